#pragma once
// A smooth one-sided polyline (Box2D chain): bodies slide across its joints without
// catching. One-sided: it collides only from the right-hand side of its direction of
// travel, so list a ground's top-surface points from right to left (from +x to -x); the
// surface then faces up. Ray casts from the back side pass through it. A mirrored object
// (odd number of negative scales) flips the side. Open chains continue straight past their
// ends (ghost vertices extrapolated from the end segments).

#include <vector>

#include "engine/physics/collider.h"

namespace engine {

class ChainCollider final : public Collider {
  public:
    /// Points in the collider object's local space, metres; points closer than Box2D's
    /// linear slop to the previous one are dropped.
    const std::vector<Vec2>& points() const { return points_; }
    void SetPoints(std::vector<Vec2> points);
    /// Closed loop (the last point joins the first); at least 3 points.
    bool loop() const { return loop_; }
    void SetLoop(bool loop);

  protected:
    void BuildShapes(ShapeBuilder& out) const override;

  private:
    std::vector<Vec2> points_{{0.5f, 0}, {-0.5f, 0}};
    bool loop_ = false;
};

}  // namespace engine
