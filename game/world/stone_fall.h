#pragma once
// A stone held on a ledge above the road that falls one second after the car's pickup
// collider passes its trigger. Switched off and on (with its road piece) it is back up.

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {
class RigidBody;
}

namespace game {

class StoneFall : public engine::Component {
  public:
    /// Set on the scene object.
    engine::Ref<engine::RigidBody> rigidStone;
    /// State: the stone's rest pose. Kept in its parent's space, so a road piece that is
    /// moved between two runs still gets its stone back on the ledge.
    engine::Vec3 stoneLocation{};
    float stoneRotation = 0;

    static constexpr float kFallDelay = 1.f;

    void OnEnabled() override;
    void OnDisabled() override;
    void OnTriggerEnter(engine::Collider& other) override;

  private:
    engine::Routine Fall();
};

}  // namespace game
