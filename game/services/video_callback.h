#pragma once
// The mediation's rewarded-video callbacks. Each is logged; "video completed" also sets
// AdsManager::willReward, which the main thread pays out when the app is in front again.

#include "game/services/sdk_proxy.h"

namespace game::kestova {

class VideoCallback : public SdkProxy {
  public:
    VideoCallback();

  protected:
    engine::JavaValue Invoke(const std::string& method, const engine::JavaArgs& args) override;
};

}  // namespace game::kestova
