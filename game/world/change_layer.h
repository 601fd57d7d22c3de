#pragma once
// An object that counts as ground (layer 8) for three seconds after each pass of the car's
// pickup collider, and otherwise sits on the player's layer (11): the car's ground probe
// sees it only while the car is on it, and computer cars pass through it at rest.

#include "engine/core/component.h"

namespace game {

class ChangeLayer : public engine::Component {
  public:
    static constexpr int kGroundLayer = 8;
    static constexpr int kRestLayer = 11;
    static constexpr float kHold = 3.f;

    void OnDisabled() override;
    void OnTriggerEnter(engine::Collider& other) override;

  private:
    engine::Routine Hold();
};

}  // namespace game
