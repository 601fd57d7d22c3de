#pragma once
// An object shown only on fast devices: hidden when the race measured 50 frames per second
// or fewer.

#include "engine/core/component.h"

namespace game {

class HighFPS : public engine::Component {
  public:
    static constexpr float kHighFps = 50;
    void OnEnabled() override;
};

}  // namespace game
