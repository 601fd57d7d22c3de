#pragma once
// Conversions between the engine's 2D and 3D vectors, as the replay records need them.

#include <vector>

#include "engine/core/math.h"

namespace game {

class RV_Extensions {
  public:
    /// Same x and y, in the same order (z dropped).
    static std::vector<engine::Vec2> toVector2Array(const std::vector<engine::Vec3>& v);
    /// Same x and y with z = 0.
    static std::vector<engine::Vec3> toVector3Array(const std::vector<engine::Vec2>& v);
    static engine::Vec2 getV2fromV3(engine::Vec3 v) { return {v.x, v.y}; }
    static engine::Vec3 getV3fromV2(engine::Vec2 v) { return {v.x, v.y, 0}; }
};

}  // namespace game
