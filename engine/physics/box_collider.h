#pragma once
// A rectangle centred on the collider's offset.

#include "engine/physics/collider.h"

namespace engine {

class BoxCollider final : public Collider {
  public:
    /// Full width and height in metres (before the object's scale). Default 1 × 1.
    Vec2 size() const { return size_; }
    void SetSize(Vec2 size);

  protected:
    void BuildShapes(ShapeBuilder& out) const override;

  private:
    Vec2 size_{1, 1};
};

}  // namespace engine
