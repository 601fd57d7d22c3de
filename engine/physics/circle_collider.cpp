/*
 * Builds one Box2D circle at the collider's offset, its radius scaled into the body's space; one
 * too small after scaling adds no shape.
 */
#include "engine/physics/circle_collider.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/physics/internal/shape_builder.h"

namespace engine {

void CircleCollider::SetRadius(float radius) {
    if (radius == radius_) return;
    radius_ = radius;
    ShapeChanged();
}

void CircleCollider::BuildShapes(ShapeBuilder& out) const {
    b2CircleShape circle;
    circle.m_p = out.Point({0, 0});
    // The sign is dropped, so radius -0.5 builds the same circle as 0.5.
    circle.m_radius = out.Length(std::fabs(radius_));
    if (circle.m_radius <= b2_linearSlop) {
        Log::Warning(Str("CircleCollider '", name(), "': too small for a shape"));
        return;
    }
    out.Add(circle);
}

}  // namespace engine
