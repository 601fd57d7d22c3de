#pragma once
// The mediation's interstitial callbacks: each is only logged.

#include "game/services/sdk_proxy.h"

namespace game::kestova {

class InterstitialCallback : public SdkProxy {
  public:
    InterstitialCallback();

  protected:
    engine::JavaValue Invoke(const std::string& method, const engine::JavaArgs& args) override;
};

}  // namespace game::kestova
