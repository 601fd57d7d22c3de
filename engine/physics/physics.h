#pragma once
// Scene-wide physics queries and settings, by the names game code uses.

#include <cstdint>
#include <limits>

#include "engine/core/math.h"
#include "engine/physics/raycast_hit.h"

namespace engine {

class Physics {
  public:
    /// Every layer but 2 ("Ignore Raycast").
    static constexpr uint32_t kDefaultRaycastLayers = ~(1u << 2);

    /// m/s², default (0, -9.81).
    static Vec2 gravity();
    static void SetGravity(Vec2 gravity);

    /// The closest collider on a layer in `layerMask` that the ray from `origin` along
    /// `direction` (any length; normalised here) meets within `distance` metres. Triggers
    /// are hit like any collider, so leave their layers out of the mask to pass through
    /// them. A ray that starts inside a polygon or circle does not hit it, and one-sided
    /// chains are hit from their front only (Box2D). A zero direction or distance hits
    /// nothing.
    static RaycastHit Raycast(Vec2 origin, Vec2 direction,
                              float distance = std::numeric_limits<float>::infinity(),
                              uint32_t layerMask = kDefaultRaycastLayers);

    /// The collision matrix (layers 0-31, symmetric; everything collides by default).
    /// Takes effect for existing contacts at the next step.
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layerA, int layerB);
    /// The layers that `layer` collides with.
    static uint32_t GetLayerCollisionMask(int layer);

    /// An infinite ray is cast this far, metres.
    static constexpr float kMaxRayLength = 1.0e5f;
};

}  // namespace engine
