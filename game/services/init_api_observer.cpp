/*
 * A Java proxy that picks one callback out by name and unpacks its arguments by position.
 */
#include "game/services/init_api_observer.h"

#include "engine/core/log.h"
#include "game/services/ksdk.h"

namespace game::kestova {

InitApiObserver::InitApiObserver()
    : SdkProxy(JavaModule::Sdk, "InitApiObserver", "InitApiObserver constructor") {}

engine::JavaValue InitApiObserver::Invoke(const std::string& method, const engine::JavaArgs& a) {
    if (method != "onApiInit") return {};
    const bool success = Bool(a, 0);
    const std::string message = Str(a, 1);
    engine::Log::Debug("onAPiInit success:" + Text(success) + " message:" + message);
    // KSDK comes before the event, so subscribers run after KSDK::onApiInit has returned.
    KSDK::onApiInit(success, message);
    onApiInitCalled.Raise(success, message);
    return {};
}

}  // namespace game::kestova
