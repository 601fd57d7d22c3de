#pragma once
// A 2D affine map (2x2 linear part plus translation), read from a Transform's world pose.
// Renderers use it to place every corner of a sprite with one matrix instead of walking
// the transform chain per corner.

#include "engine/core/math.h"
#include "engine/core/transform.h"

namespace engine {

struct Affine2D {
    Vec2 origin;    ///< image of (0, 0)
    Vec2 ex{1, 0};  ///< image of the local x unit vector (without translation)
    Vec2 ey{0, 1};  ///< image of the local y unit vector
    float z = 0;    ///< world z of the origin

    Vec2 Apply(Vec2 p) const { return origin + ex * p.x + ey * p.y; }
    Vec2 ApplyLinear(Vec2 p) const { return ex * p.x + ey * p.y; }
    /// Neither rotated nor sheared: ex along +x or -x, ey along +y or -y.
    bool AxisAligned() const { return std::fabs(ex.y) < 1e-6f && std::fabs(ey.x) < 1e-6f; }
    /// The world pose of `t` (three points through its chain).
    static Affine2D Of(const Transform& t) {
        Affine2D m;
        Vec3 o = t.TransformPoint({0, 0, 0});
        m.origin = o.xy();
        m.z = o.z;
        m.ex = t.TransformPoint({1, 0, 0}).xy() - m.origin;
        m.ey = t.TransformPoint({0, 1, 0}).xy() - m.origin;
        return m;
    }
};

}  // namespace engine
