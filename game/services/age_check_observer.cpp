/*
 * Receives the plug-in's Java callback by method name and passes the age answer on.
 */
#include "game/services/age_check_observer.h"

#include "game/services/admob_object.h"

namespace game::kestova {

AgeCheckObserver::AgeCheckObserver()
    : SdkProxy(JavaModule::Admob, "AgeCheckObserver", "AgeCheckObserver constructor") {}

engine::JavaValue AgeCheckObserver::Invoke(const std::string& method, const engine::JavaArgs& a) {
    if (method != "onAgeCheck") return {};
    const bool success = Bool(a, 0);
    // AdmobObject acts first, so subscribers hear the answer after the next start-up step was
    // requested.
    AdmobObject::onAgeCheck(success);
    onAgeCheckCalled.Raise(success);
    return {};
}

}  // namespace game::kestova
