/*
 * Runs the ad start-up as a chain of callbacks: the age check's observer calls back into the
 * static handlers here, which go on to the permission request or straight to the mediation. Both
 * branches end in InitMediation.
 */
#include "game/services/admob_object.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/services/age_check_observer.h"
#include "game/services/ask_permission_observer.h"
#include "game/services/interstitial_callback.h"
#include "game/services/ksdk_admob.h"
#include "game/services/video_callback.h"

namespace game {

using namespace engine;
using kestova::KSDKAdmob;

void AdmobObject::OnCreated() { DontDestroyOnLoad(&gameObject()); }

void AdmobObject::OnStarted() {
    instance = this;
    // Stored before the age check starts, because the static handlers use this context when the
    // answers arrive.
    context = JavaRuntime::CurrentActivity();
    KSDKAdmob::AdMobMediation::checkAgeEligibility(context,
                                                   std::make_shared<kestova::AgeCheckObserver>());
}

void AdmobObject::OnDestroyed() {
    if (instance == this) instance = nullptr;
}

void AdmobObject::onAgeCheck(bool success) {
    if (success) {
        KSDKAdmob::Util::setPermissionDialog(true);
        KSDKAdmob::Util::askPermission(context, std::make_shared<kestova::AskPermissionObserver>());
        Log::Debug("========AgeCheckSuccess========");
    } else {
        // A failed check skips only the permission request; the mediation still starts.
        Log::Debug("========AgeCheckNotSucceded========");
        InitMediation();
    }
}

// The answer is ignored: granted or refused, the mediation starts now.
void AdmobObject::onAskPermission(bool) { InitMediation(); }

void AdmobObject::InitMediation() {
    KSDKAdmob::AdMobMediation::init(context, std::make_shared<kestova::VideoCallback>(),
                                    std::make_shared<kestova::InterstitialCallback>());
}

}  // namespace game
