#pragma once
// A hinge (Box2D revolute joint): the two bodies share the anchor point and turn about it.
// The joint angle is the connected body's rotation relative to this body, counter-clockwise
// positive, minus what it was when the joint was created; limits and motor use the same
// sign, in degrees.

#include "engine/physics/joint.h"

namespace engine {

/// Hinge limits in degrees, relative to the angle at creation.
struct JointAngleLimits {
    float min = 0;
    float max = 0;
    constexpr bool operator==(const JointAngleLimits&) const = default;
};

class HingeJoint final : public Joint {
  public:
    bool useLimits() const { return useLimits_; }
    void SetUseLimits(bool use);
    const JointAngleLimits& limits() const { return limits_; }
    /// min > max is a mistake; the two are swapped.
    void SetLimits(const JointAngleLimits& limits);

    bool useMotor() const { return useMotor_; }
    void SetUseMotor(bool use);
    const JointMotor& motor() const { return motor_; }
    void SetMotor(const JointMotor& motor);

    /// Degrees, and degrees per second (0 when not connected).
    float jointAngle() const;
    float jointSpeed() const;

  protected:
    b2Joint* Create(b2World& world, b2Body* a, b2Body* b, Vec2 anchorA, Vec2 anchorB) override;

  private:
    bool useLimits_ = false;
    JointAngleLimits limits_{};
    bool useMotor_ = false;
    JointMotor motor_{};
};

}  // namespace engine
