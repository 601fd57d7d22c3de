#pragma once
// A trap by the road that kicks the player's car: when a collider of the player's car
// (layer PlayerInteractionLYR) enters its trigger, the trap springs ("COME") and, `delay`
// seconds of real time later, the car gets an impulse — `force` for a hero driver,
// `mogwitCarForce` for the rival group's light cars. One kick per pass: the car's other
// colliders entering meanwhile do not kick again.

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {
class Animator;
}

namespace game {

class AnimatorSingle : public engine::Component {
  public:
    /// Set on the scene object.
    engine::Ref<engine::Animator> trapAnimator;
    /// Impulses, N·s.
    engine::Vec2 force{250, 250};
    engine::Vec2 mogwitCarForce{3, 18};
    /// Seconds of real time from the spring to the kick.
    float delay = 0.5f;

    void OnDisabled() override { pending_ = false; }
    void OnTriggerEnter(engine::Collider& other) override;

  private:
    engine::Routine Kick(engine::Ref<engine::Collider> other);
    bool pending_ = false;
};

}  // namespace game
