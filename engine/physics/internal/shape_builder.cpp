/*
 * Places shapes on a body through an affine map, creating one fixture for each.
 */
#include "engine/physics/internal/shape_builder.h"

#include <algorithm>
#include <cmath>

namespace engine {

float ShapeBuilder::Length(float l) const {
    // Column lengths ignore rotation: axis scales 2 and 3 turn 0.5 into 1.5.
    const float sx = std::sqrt(m_[0] * m_[0] + m_[1] * m_[1]);
    const float sy = std::sqrt(m_[2] * m_[2] + m_[3] * m_[3]);
    return l * std::max(sx, sy);
}

void ShapeBuilder::Add(const b2Shape& shape) {
    b2FixtureDef def = proto_;
    def.shape = &shape;
    out_.push_back(body_->CreateFixture(&def));
}

}  // namespace engine
