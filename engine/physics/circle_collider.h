#pragma once
// A circle centred on the collider's offset. A non-uniform scale takes the larger axis.

#include "engine/physics/collider.h"

namespace engine {

class CircleCollider final : public Collider {
  public:
    /// Metres (before the object's scale). Default 0.5.
    float radius() const { return radius_; }
    void SetRadius(float radius);

  protected:
    void BuildShapes(ShapeBuilder& out) const override;

  private:
    float radius_ = 0.5f;
};

}  // namespace engine
