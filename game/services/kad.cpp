/*
 * Decides which advert to show and hands it to the mediation. The video and interstitial methods
 * ask the publisher switches and the mediation's readiness, log the spot and then open the advert.
 * ShowInterstitialAd alternates between the two kinds through isAltInterstitial, which OnCreated
 * loads and each advert break saves again. Focus changes mute the game around an advert and bring
 * the sound back.
 */
#include "game/services/kad.h"

#include "engine/audio/audio_listener.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/platform/ad_mediation.h"
#include "game/progress/keys.h"
#include "game/race/game_manager.h"
#include "game/services/ad_reward.h"
#include "game/services/kestova_sdk.h"
#include "game/services/ksdk_admob.h"
#include "game/services/publisher_switches.h"

namespace game {

using namespace engine;
using kestova::KESTOVASDK;
using Mediation = kestova::KSDKAdmob::AdMobMediation;

void KAD::OnCreated() {
    instance = this;
    const int stored = Keys::AIInterstitial.Get();
    // Only 0 and 1 have a meaning: a stored 2 is logged and counts as 0, and the key keeps it
    // until the next advert break saves.
    if (stored != 0 && stored != 1)
        Log::Warning("AIInterstitial holds " + std::to_string(stored) + "; read as 0");
    isAltInterstitial = stored == 1 ? 1 : 0;
}

void KAD::OnDestroyed() {
    if (instance == this) instance = nullptr;
}

bool KAD::IsVideoAvailable() const { return Mediation::isVideoAdAvailable(); }

void KAD::ShowVideoAd(const std::string& reward) {
    if (PublisherSwitches::Current().VideosAllowed()) {
        if (IsVideoAvailable()) {
            // The reward kind is set before the video opens, so it is in place when the video
            // ends.
            if (AdReward::instance)
                AdReward::instance->selectedReward = reward;
            else
                Log::Warning("no AdReward object: the video for " + reward + " pays nothing");
            LogSpotIndex(reward, Mediation::VIDEO);
            Mediation::showAdMobRewardedVideo();
            Log::Debug("===== KSDKAdmob isVideoAdAvailable True");
        } else {
            Log::Debug("===== KSDKAdmob isVideoAdAvailable False");
        }
    }
    Log::Debug("===== Video Ad showing =====");
}

void KAD::ShowVideo(const std::string& paramAdSpot) {
    if (PublisherSwitches::Current().VideosAllowed() && IsVideoAvailable()) {
        // A video that pays nothing must not pay a kind left armed by an earlier video
        // that was closed early.
        if (AdReward::instance) AdReward::instance->CancelReward();
        LogSpotIndex(paramAdSpot, Mediation::VIDEO);
        Mediation::showAdMobRewardedVideo();
    }
    Log::Debug("===== Video Ad Showing =======");
}

// With both kinds ready and allowed, breaks go interstitial, video, interstitial: the flag starts
// at 0 and becomes 1, 0, 1.
void KAD::ShowInterstitialAd(const std::string& paramSpot) {
    const PublisherSwitches sw = PublisherSwitches::Current();
    if (isAltInterstitial == 1 || !sw.InterstitialsAllowed()) {
        if (sw.VideosAllowed() && IsVideoAvailable()) {
            ShowVideoAd(paramSpot);  // the spot name is the reward kind: it pays nothing
            isAltInterstitial = 0;
            Keys::AIInterstitial.Set(isAltInterstitial);
            return;
        }
        if (!sw.InterstitialsAllowed()) {
            Keys::AIInterstitial.Set(isAltInterstitial);
            return;
        }
        // A video was due but none is ready: an interstitial instead.
    }
    if (Mediation::isInterstitialAdAvailable()) {
        LogSpotIndex(paramSpot, Mediation::INTERSTITIAL);
        Mediation::showAdMobInterstitial();
        isAltInterstitial = 1;
        isBackFromInterstitial = true;
    }
    // With no interstitial ready the flag is saved unchanged, so the next break starts from the
    // same choice.
    Keys::AIInterstitial.Set(isAltInterstitial);
}

// Leaves isAltInterstitial alone, so it does not shift the alternation of the advert breaks.
void KAD::ShowInterstitial(const std::string& paramSpot) {
    if (PublisherSwitches::Current().InterstitialsAllowed() &&
        Mediation::isInterstitialAdAvailable()) {
        LogSpotIndex(paramSpot, Mediation::INTERSTITIAL);
        Mediation::showAdMobInterstitial();
        isBackFromInterstitial = true;
    }
    Log::Debug("===== Showing Interstitial =====");
}

void KAD::ShowInterstitialAdDelayed() {
    // Switches and readiness are checked when the half second is over, not when the timer is set.
    Invoke("ShowInterstitial", 0.5f, [this] { ShowInterstitial("Delayed"); });
}

void KAD::ShowExitAd() {
    if (!KESTOVASDK::ExitAds::isExitAdReady()) {
        Log::Debug("Exit ad not ready");
        return;
    }
    LogSpotIndex("ExitAd, ", Mediation::INTERSTITIAL);
    KESTOVASDK::ExitAds::showExitAd();
}

bool KAD::IsCrossPromoReady() {
    const bool ready = KESTOVASDK::CrossPromotion::isCPReady();
    Log::Debug(ready ? "True" : "False");
    return ready;
}

void KAD::ShowCrossPromo(SceneObject* parentMG) {
    if (IsCrossPromoReady()) StartRoutine(CPWait(parentMG));
}

// The Ref is taken by value, so the coroutine owns its copy across the wait; it is tested
// afterwards because the button may be gone by then.
Routine KAD::CPWait(Ref<SceneObject> parentMG) {
    co_await WaitRealSeconds(0.4f);
    LogSpotIndex("CrossPromo, ", Mediation::INTERSTITIAL);
    KESTOVASDK::CrossPromotion::showCP();
    if (parentMG) Destroy(parentMG.get());
}

void KAD::LogSpotIndex(const std::string& paramSpotName, int paramAdType) {
    Mediation::logSpotIndex(paramSpotName, paramAdType);
}

void KAD::TurnOffAudio() { AudioListener::volume = 0; }

void KAD::TurnOnAudio() {
    // A key never saved reads as 1. The comparison is exact: a stored 0.5 leaves the volume as it
    // is.
    if (Keys::MainVol.Get(1.f) == 1.f) AudioListener::volume = 1;
}

void KAD::OnVideoClosed() {
    // Relies on selectedReward still holding the kind that ShowVideoAd put there.
    if (AdReward::instance && AdReward::instance->selectedReward == "REVIVE" &&
        GameManager::instance)
        GameManager::instance->ShowRevive();
}

void KAD::OnAppFocus(bool focused) {
    // The advert's activity takes the focus while it shows: the game is silent meanwhile.
    if (!focused && AdMediation::IsShowing()) {
        TurnOffAudio();
        // Marks a mute made here, so regaining focus without an advert before it leaves the sound
        // alone.
        mutedForAdvert_ = true;
    } else if (focused && mutedForAdvert_) {
        mutedForAdvert_ = false;
        TurnOnAudio();
    }
}

}  // namespace game
