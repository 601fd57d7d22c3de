#pragma once
// Engine-internal: places a collider's shapes on its body. Points come in the collider
// object's local space; the builder adds the offset, maps them into the body's frame and
// creates one fixture per shape with the collider's density, material, trigger flag and
// layer filter.

#include <box2d/box2d.h>

#include <array>
#include <vector>

#include "engine/core/math.h"

namespace engine {

class ShapeBuilder {
  public:
    /// `frame` maps collider space to body space: (a, b, c, d, tx, ty) with
    /// x' = a x + c y + tx, y' = b x + d y + ty.
    ShapeBuilder(b2Body* body, const std::array<float, 6>& frame, Vec2 offset,
                 const b2FixtureDef& proto, std::vector<b2Fixture*>& out)
        : body_(body), m_(frame), offset_(offset), proto_(proto), out_(out) {}

    /// A collider-space point (offset added) in body space.
    b2Vec2 Point(Vec2 p) const {
        const float x = p.x + offset_.x, y = p.y + offset_.y;
        return {m_[0] * x + m_[2] * y + m_[4], m_[1] * x + m_[3] * y + m_[5]};
    }
    /// Lengths scale by the larger axis scale (circles stay circles).
    float Length(float l) const;
    /// True when the map only scales and translates (boxes stay axis-aligned boxes).
    bool AxisAligned() const { return m_[1] == 0 && m_[2] == 0; }
    float ScaleX() const { return m_[0]; }
    float ScaleY() const { return m_[3]; }

    /// Creates a fixture for `shape`.
    void Add(const b2Shape& shape);

  private:
    b2Body* body_;
    std::array<float, 6> m_;
    Vec2 offset_;
    const b2FixtureDef& proto_;
    std::vector<b2Fixture*>& out_;
};

}  // namespace engine
