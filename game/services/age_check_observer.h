#pragma once
// The ad-mediation plug-in's age check answer: passed to AdmobObject, then to subscribers.

#include "engine/core/event.h"
#include "game/services/sdk_proxy.h"

namespace game::kestova {

class AgeCheckObserver : public SdkProxy {
  public:
    AgeCheckObserver();
    /// Raised (on the Java side's thread) after each answer.
    static inline engine::Event<bool> onAgeCheckCalled;

  protected:
    engine::JavaValue Invoke(const std::string& method, const engine::JavaArgs& args) override;
};

}  // namespace game::kestova
