#pragma once
// The ad-mediation plug-in's answer to the permission request: passed to AdmobObject, then
// to subscribers.

#include "engine/core/event.h"
#include "game/services/sdk_proxy.h"

namespace game::kestova {

class AskPermissionObserver : public SdkProxy {
  public:
    AskPermissionObserver();
    /// Raised (on the Java side's thread) after each answer.
    static inline engine::Event<bool> onAskPermissionCalled;

  protected:
    engine::JavaValue Invoke(const std::string& method, const engine::JavaArgs& args) override;
};

}  // namespace game::kestova
