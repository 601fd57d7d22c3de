#pragma once
// A solid polygon. A convex outline of up to 8 points is one Box2D polygon; a larger or
// concave simple outline is cut into triangles (ear clipping), one shape each. Points in
// either winding; outlines with fewer than 3 distinct points or no area make no shape (logged).

#include <vector>

#include "engine/physics/collider.h"

namespace engine {

class PolygonCollider final : public Collider {
  public:
    /// Outline in the collider object's local space, metres.
    const std::vector<Vec2>& points() const { return points_; }
    void SetPoints(std::vector<Vec2> points);

  protected:
    void BuildShapes(ShapeBuilder& out) const override;

  private:
    std::vector<Vec2> points_{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
};

}  // namespace engine
