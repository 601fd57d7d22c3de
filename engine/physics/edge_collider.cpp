/*
 * Turns the stored points into separate two-sided edge fixtures, one per segment, each time the
 * shapes are built.
 */
#include "engine/physics/edge_collider.h"

#include "engine/core/log.h"
#include "engine/physics/internal/shape_builder.h"

namespace engine {

void EdgeCollider::SetPoints(std::vector<Vec2> points) {
    points_ = std::move(points);
    ShapeChanged();
}

void EdgeCollider::BuildShapes(ShapeBuilder& out) const {
    if (points_.size() < 2) {
        Log::Warning(Str("EdgeCollider '", name(), "': needs two points"));
        return;
    }
    for (size_t i = 0; i + 1 < points_.size(); ++i) {
        const b2Vec2 a = out.Point(points_[i]), b = out.Point(points_[i + 1]);
        // Measured after mapping to body space, so scale counts: points 0.01 apart at scale 0.1
        // end up 0.001 m apart, under Box2D's slop.
        if (b2DistanceSquared(a, b) <= b2_linearSlop * b2_linearSlop) continue;
        b2EdgeShape edge;
        edge.SetTwoSided(a, b);
        out.Add(edge);
    }
}

}  // namespace engine
