#pragma once
// An object left out on slow devices: hidden when the race measured fewer than 30 frames
// per second.

#include "engine/core/component.h"

namespace game {

class FixFPS : public engine::Component {
  public:
    static constexpr float kMinimumFps = 30;
    void OnEnabled() override;
};

}  // namespace game
