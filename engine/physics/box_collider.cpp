/*
 * Turns a width and height into one Box2D polygon in the body's space; a new size only marks the
 * collider dirty, and BuildShapes runs at the next rebuild.
 */
#include "engine/physics/box_collider.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/physics/internal/shape_builder.h"

namespace engine {

void BoxCollider::SetSize(Vec2 size) {
    if (size == size_) return;
    size_ = size;
    ShapeChanged();
}

void BoxCollider::BuildShapes(ShapeBuilder& out) const {
    const float hx = std::fabs(size_.x) * 0.5f, hy = std::fabs(size_.y) * 0.5f;
    b2PolygonShape box;
    if (out.AxisAligned()) {
        // Size 2 × 1 at scale 1.5 gives half extents 1.5 and 0.75; fabs keeps them positive under
        // a mirroring scale.
        const float sx = hx * std::fabs(out.ScaleX()), sy = hy * std::fabs(out.ScaleY());
        if (sx <= b2_linearSlop || sy <= b2_linearSlop) {
            Log::Warning(Str("BoxCollider '", name(), "': too small for a shape"));
            return;
        }
        box.SetAsBox(sx, sy, out.Point({0, 0}), 0.f);
    } else {
        const b2Vec2 v[4] = {out.Point({-hx, -hy}), out.Point({hx, -hy}), out.Point({hx, hy}),
                             out.Point({-hx, hy})};
        if (b2Distance(v[0], v[1]) <= b2_linearSlop || b2Distance(v[1], v[2]) <= b2_linearSlop) {
            Log::Warning(Str("BoxCollider '", name(), "': too small for a shape"));
            return;
        }
        // Set computes the convex hull itself, so corners whose order a mirrored frame reversed
        // still work.
        box.Set(v, 4);
    }
    out.Add(box);
}

}  // namespace engine
