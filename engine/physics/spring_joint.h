#pragma once
// A spring between the two anchors (Box2D distance joint), pulling them towards `distance`
// from either side. Frequency 0 makes it a rigid rod. Stiffness and damping come from the
// frequency and damping ratio with Box2D's b2LinearStiffness (the two bodies' reduced mass).
// The connected anchor is not worked out by default: it is the connected body's origin
// unless set (an automatic one would sit on this body's anchor, a spring of length 0).

#include "engine/physics/joint.h"

namespace engine {

class SpringJoint final : public Joint {
  public:
    SpringJoint() : Joint(false) {}

    /// Rest length, metres. With autoConfigureDistance on (the default) it is the anchors'
    /// distance when the joint is created.
    float distance() const { return distance_; }
    void SetDistance(float metres);
    bool autoConfigureDistance() const { return autoDistance_; }
    void SetAutoConfigureDistance(bool automatic);
    /// Hz; 0 = rigid.
    float frequency() const { return frequency_; }
    void SetFrequency(float hertz);
    float dampingRatio() const { return dampingRatio_; }
    void SetDampingRatio(float ratio);

  protected:
    b2Joint* Create(b2World& world, b2Body* a, b2Body* b, Vec2 anchorA, Vec2 anchorB) override;
    void Refresh() override;

  private:
    void ApplySpring();

    float distance_ = 1.f;
    bool autoDistance_ = true;
    float frequency_ = 1.f;
    float dampingRatio_ = 0.f;
    float springMass_ = -1;  ///< summed mass the stiffness was worked out for
};

}  // namespace engine
