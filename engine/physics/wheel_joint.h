#pragma once
// A wheel on a suspension: the connected body (the wheel) slides along `axis` of this body
// (the car) on a spring and turns freely, optionally driven by a motor.
//
// Motor speed is in degrees per second with Box2D's sign: the wheel's spin relative to the
// car, counter-clockwise positive, so a negative speed turns a wheel forward (clockwise) and
// drives a car to +x. The spring is tuned for the connected body's mass, as Box2D's car
// example does: stiffness = m ω², damping = 2 m ζ ω with ω = 2π × frequency; it follows
// the wheel's mass when that changes. Frequency 0: no spring (free along the axis).

#include "engine/physics/joint.h"

namespace engine {

/// Suspension spring: frequency in Hz, damping ratio (1 = critically damped).
struct JointSuspension {
    float frequency = 2.f;
    float dampingRatio = 0.7f;
    constexpr bool operator==(const JointSuspension&) const = default;
};

class WheelJoint final : public Joint {
  public:
    /// Suspension direction in this body's local frame (normalised), default up.
    Vec2 axis() const { return axis_; }
    void SetAxis(Vec2 local);
    const JointSuspension& suspension() const { return suspension_; }
    void SetSuspension(const JointSuspension& suspension);

    const JointMotor& motor() const { return motor_; }
    void SetMotor(const JointMotor& motor);
    /// Degrees per second (see above).
    float motorSpeed() const { return motor_.motorSpeed; }
    void SetMotorSpeed(float degreesPerSecond);
    /// N·m.
    float maxMotorTorque() const { return motor_.maxMotorTorque; }
    void SetMaxMotorTorque(float torque);
    bool useMotor() const { return useMotor_; }
    void SetUseMotor(bool use);

    /// Travel limits along the axis, metres (off by default); lower above upper is a
    /// mistake and the two are swapped.
    bool useLimits() const { return useLimits_; }
    void SetUseLimits(bool use);
    float lowerTranslation() const { return lower_; }
    float upperTranslation() const { return upper_; }
    void SetLimits(float lower, float upper);

    /// The wheel's spin relative to the body, degrees per second (0 when not connected).
    float jointSpeed() const;
    /// The wheel's travel along the axis, metres.
    float jointTranslation() const;

  protected:
    b2Joint* Create(b2World& world, b2Body* a, b2Body* b, Vec2 anchorA, Vec2 anchorB) override;
    void Refresh() override;

  private:
    void ApplySpring();

    Vec2 axis_{0, 1};
    JointSuspension suspension_{};
    JointMotor motor_{};
    bool useMotor_ = false;
    bool useLimits_ = false;
    float lower_ = 0, upper_ = 0;
    float springMass_ = -1;  ///< wheel mass the spring was tuned for
};

}  // namespace engine
