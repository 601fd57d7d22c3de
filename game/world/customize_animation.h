#pragma once
// Trucks (or any animated scenery) that drive off one after another when the car's pickup
// collider passes the trigger: each animator gets "COME" in turn, `animationOffset`
// seconds apart; an animated object with UnparentObjects leaves its road piece while it
// drives. Everything is put back — parked again, "COME" off, state "Init" — when the race
// manager announces a new start (OnGamePlaying) and when this is switched off.

#include <vector>

#include "engine/core/component.h"

namespace engine {
class Animator;
}

namespace game {

class UnparentObjects;

class CustomizeAnimation : public engine::Component {
  public:
    /// Seconds between two animators.
    float animationOffset = 0.5f;
    /// Set on the scene object, in the order they start.
    std::vector<engine::Ref<engine::Animator>> animatorData;
    /// State: the animators have been started.
    bool activate = false;
    /// State: the last animated object that left its parent.
    engine::Ref<UnparentObjects> currentTruck;
    /// Optional: switched off while the animation runs (the trigger itself, so it fires once).
    engine::Ref<engine::Collider> collisionComponent;

    /// Back to the rest state.
    void ResetAnimation();

    void OnEnabled() override;
    void OnDisabled() override;
    void OnTriggerEnter(engine::Collider& other) override;

  private:
    engine::Routine Animate();
};

}  // namespace game
