#pragma once
// A log with a pumpkin at each end: when the player's car rolls onto the log, the pumpkin
// under it is squashed and the other is thrown into the air, then squashed as it flies.
// Only the player's car (layer PlayerInteractionLYR) sets it off; it fires once until its
// pumpkins are whole again.

#include "engine/core/component.h"

namespace game {

class CoconutCrush;

class DualPumpkin : public engine::Component {
  public:
    /// Set on the scene object.
    engine::Ref<CoconutCrush> crushPumpkin, throwPumpkin;
    /// Upward force on the thrown pumpkin's rigid body for one physics step, newtons.
    float throwingForce = 200.f;

    static constexpr float kCrushDelay = 0.2f, kThrowCrushDelay = 0.1f;

    void OnDisabled() override { fired_ = false; }
    void OnEnabled() override { fired_ = false; }
    void OnTriggerEnter(engine::Collider& other) override;

  private:
    engine::Routine Throw();
    bool fired_ = false;
};

}  // namespace game
