#pragma once
// What a component hears about a collision in OnCollisionEnter / OnCollisionExit.

#include "engine/core/math.h"

namespace engine {

class Collider;
class RigidBody;
class SceneObject;

/// One point of a contact manifold, in world space.
struct ContactPoint {
    Vec2 point;
    Vec2 normal;           ///< unit, from the other collider towards this side's collider
    float separation = 0;  ///< metres; negative while the shapes overlap
};

/// A collision as seen from one side. "Own" is the side whose components are called; the
/// unprefixed fields describe the other side. The pointers are valid during the callback only.
struct Collision {
    Collider* collider = nullptr;       ///< the other collider
    RigidBody* rigidbody = nullptr;     ///< its body; null for a collider without a RigidBody
    Collider* ownCollider = nullptr;    ///< this side's collider
    RigidBody* ownRigidbody = nullptr;  ///< this side's body; null without a RigidBody
    /// Contact points when the contact began (0..2); none on exit.
    int contactCount = 0;
    ContactPoint contacts[2];
    /// Unit normal from the other collider towards this side (zero on exit).
    Vec2 normal;
    /// Velocity of the other side minus this side's (m/s), at the first contact point on
    /// enter (before the solver ran), at the body centres on exit.
    Vec2 relativeVelocity;

    /// The other collider's object.
    SceneObject& gameObject() const;
};

}  // namespace engine
