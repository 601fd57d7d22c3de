#pragma once
// A ladder standing free by the road that the car can knock over; switched off and on
// (with its road piece) it stands again where it stood.

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {
class RigidBody;
}

namespace game {

class ResetLadder : public engine::Component {
  public:
    /// Set on the scene object.
    engine::Ref<engine::RigidBody> rigidLadder;
    /// State: the ladder's rest pose, in its parent's space.
    engine::Vec3 ladderLocation{};
    float ladderRotation = 0;

    void OnEnabled() override;
    void OnDisabled() override;
};

}  // namespace game
