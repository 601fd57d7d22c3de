#pragma once
// The result of Physics::Raycast.

#include "engine/core/math.h"

namespace engine {

class Collider;
class RigidBody;

/// The closest hit of a ray; `collider` is null (and the hit reads false) on a miss.
/// The pointers are valid until objects are destroyed at the end of the frame.
struct RaycastHit {
    Collider* collider = nullptr;
    RigidBody* rigidbody = nullptr;  ///< the collider's body; null for body-less colliders
    Vec2 point;                      ///< world point where the ray met the surface
    Vec2 normal;                     ///< unit surface normal at `point`
    float distance = 0;              ///< metres from the origin to `point`
    float fraction = 0;              ///< distance / the ray's length, 0..1
    explicit operator bool() const { return collider != nullptr; }
};

}  // namespace engine
