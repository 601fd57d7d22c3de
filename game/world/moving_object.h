#pragma once
// A platform that carries the player's car across a gap. When a wheel of the player's car
// first touches it, the car is stopped and taken along under the platform, the driver
// figure is held still, the platform's animator is told to go ("GO"), and five seconds
// later the car is handed back to "/Players" with its driver loose again.
//
// Every car's wheels carry the tag "PlayerWheel"; only the player's (on the layer
// PlayerInteractionLYR) starts the ride, so a computer car cannot take the platform away.

#include "engine/core/component.h"

namespace engine {
class Animator;
class SceneObject;
}  // namespace engine

namespace game {

class MovingObject : public engine::Component {
  public:
    /// Set on the scene object: the platform's animator (bool "GO").
    engine::Ref<engine::Animator> moveAnim;
    /// Optional: a wall on the platform, off at rest (the ride's animation may show it).
    engine::Ref<engine::SceneObject> blockCollision;
    /// State: a ride has started since the platform was last enabled.
    bool movingStarted = false;
    /// State: the carried car's wheel group and root.
    engine::Ref<engine::Transform> wheelGRP, main;

    static constexpr float kRideTime = 5.f;

    void OnEnabled() override;
    void OnDisabled() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

  private:
    engine::Routine Ride();
    /// Holds the driver figure of the carried car still (false) or lets it go (true).
    void DriverLoose(bool loose);
    /// Hands the car back to "/Players" (or the scene root).
    void Release();
};

}  // namespace game
