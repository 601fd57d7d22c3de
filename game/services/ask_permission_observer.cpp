/*
 * Relays one Java callback, picked out by its method name, as a plain bool.
 */
#include "game/services/ask_permission_observer.h"

#include "game/services/admob_object.h"

namespace game::kestova {

AskPermissionObserver::AskPermissionObserver()
    : SdkProxy(JavaModule::Admob, "AskPermissionObserver", "AskPermissionObserver constructor") {}

engine::JavaValue AskPermissionObserver::Invoke(const std::string& method,
                                                const engine::JavaArgs& a) {
    // Other method names get an empty value. AdmobObject's handler returns before subscribers run.
    if (method != "onAskPermission") return {};
    const bool success = Bool(a, 0);
    AdmobObject::onAskPermission(success);
    onAskPermissionCalled.Raise(success);
    return {};
}

}  // namespace game::kestova
