#pragma once
// The rest pose of one part of a ActivateRigidBody set piece, taken in the part's parent's space.

#include "engine/core/math.h"

namespace game {

struct RigidBodyLocation {
    /// Local position, metres.
    engine::Vec2 position;
    /// Local rotation about the screen axis, degrees.
    float rotation = 0;
};

}  // namespace game
