#pragma once
// A two-sided polyline: one Box2D edge per segment, solid from both sides (no ghost
// vertices, so a body sliding across a joint between segments may catch on it; ground
// that bodies roll on is better a ChainCollider).

#include <vector>

#include "engine/physics/collider.h"

namespace engine {

class EdgeCollider final : public Collider {
  public:
    /// At least two points, in the collider object's local space, metres. Segments shorter
    /// than Box2D's linear slop are skipped.
    const std::vector<Vec2>& points() const { return points_; }
    void SetPoints(std::vector<Vec2> points);

  protected:
    void BuildShapes(ShapeBuilder& out) const override;

  private:
    std::vector<Vec2> points_{{-0.5f, 0}, {0.5f, 0}};
};

}  // namespace engine
