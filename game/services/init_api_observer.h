#pragma once
// The answer to the SDK's API start: logs it, lets KSDK initialise the SDK, then tells
// whoever subscribed.

#include "engine/core/event.h"
#include "game/services/sdk_proxy.h"

namespace game::kestova {

class InitApiObserver : public SdkProxy {
  public:
    InitApiObserver();
    /// Raised (on the Java side's thread) after each answer: success, message.
    static inline engine::Event<bool, std::string> onApiInitCalled;

  protected:
    engine::JavaValue Invoke(const std::string& method, const engine::JavaArgs& args) override;
};

}  // namespace game::kestova
