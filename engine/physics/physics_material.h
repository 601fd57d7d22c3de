#pragma once
// Surface properties of a collider.

namespace engine {

/// Friction and bounciness of a collider's surface. Box2D mixes the two sides of a contact:
/// friction = sqrt(frictionA × frictionB), bounciness = max(bouncinessA, bouncinessB).
struct PhysicsMaterial {
    float friction = 0.4f;   ///< Coulomb friction, usually 0..1
    float bounciness = 0.f;  ///< restitution, 0 (no bounce) .. 1 (elastic)
    constexpr bool operator==(const PhysicsMaterial&) const = default;
};

}  // namespace engine
