/*
 * Builds a Box2D wheel joint from stored settings and keeps the two in step. Setters store their
 * value and pass it to the joint if there is one, while a new axis needs a new joint. The
 * suspension is tuned for the mass of body B alone: Create and ApplySpring record that mass in
 * springMass_, and Refresh tunes again when it has changed. Angles and motor speeds are degrees
 * here and radians in Box2D.
 */
#include "engine/physics/wheel_joint.h"

#include <box2d/box2d.h>

#include <cassert>
#include <utility>

#include "engine/physics/physics_world.h"

namespace engine {
namespace {

// The cast is unchecked; it holds because Create makes a wheel joint.
b2WheelJoint* Wheel(b2Joint* j) { return static_cast<b2WheelJoint*>(j); }

// Box2D's car example, term for term (the peer check compares bits).
void Spring(const JointSuspension& s, float mass, float& stiffness, float& damping) {
    // For 1 kg at 2 Hz and ratio 0.7, omega is about 12.57, stiffness about 157.9 and damping
    // about 17.6. Keep the order of the factors, since another order can round differently.
    const float omega = 2.0f * b2_pi * s.frequency;
    stiffness = mass * omega * omega;
    damping = 2.0f * mass * s.dampingRatio * omega;
}

}  // namespace

void WheelJoint::SetAxis(Vec2 local) {
    if (local == axis_) return;
    axis_ = local;
    // Box2D takes the axis at creation and has no setter for it.
    Recreate();
}

void WheelJoint::SetSuspension(const JointSuspension& suspension) {
    suspension_ = suspension;
    if (joint_) ApplySpring();
}

void WheelJoint::SetMotor(const JointMotor& motor) {
    // This does not switch the motor on; SetUseMotor does.
    SetMotorSpeed(motor.motorSpeed);
    SetMaxMotorTorque(motor.maxMotorTorque);
}

void WheelJoint::SetMotorSpeed(float degreesPerSecond) {
    motor_.motorSpeed = degreesPerSecond;
    // 360 degrees per second becomes about 6.28 radians per second.
    if (joint_) Wheel(joint_)->SetMotorSpeed(PhysicsWorld::ToRadians(degreesPerSecond));
}

void WheelJoint::SetMaxMotorTorque(float torque) {
    motor_.maxMotorTorque = torque;
    if (joint_) Wheel(joint_)->SetMaxMotorTorque(torque);
}

void WheelJoint::SetUseMotor(bool use) {
    useMotor_ = use;
    if (joint_) Wheel(joint_)->EnableMotor(use);
}

void WheelJoint::SetUseLimits(bool use) {
    // The bounds stay stored while limits are off, so switching them on again restores the same
    // range.
    useLimits_ = use;
    if (joint_) Wheel(joint_)->EnableLimit(use);
}

void WheelJoint::SetLimits(float lower, float upper) {
    // Builds with asserts stop here; in the others the swap below turns (2, -1) into (-1, 2).
    assert(lower <= upper && "wheel joint limits: lower above upper");
    if (lower > upper) std::swap(lower, upper);  // Box2D asserts lower <= upper
    lower_ = lower;
    upper_ = upper;
    if (joint_) Wheel(joint_)->SetLimits(lower, upper);
}

float WheelJoint::jointSpeed() const {
    return joint_ ? PhysicsWorld::ToDegrees(Wheel(joint_)->GetJointAngularSpeed()) : 0.f;
}

float WheelJoint::jointTranslation() const {
    return joint_ ? Wheel(joint_)->GetJointTranslation() : 0.f;
}

b2Joint* WheelJoint::Create(b2World& world, b2Body* a, b2Body* b, Vec2 anchorA, Vec2 anchorB) {
    b2WheelJointDef jd;
    jd.bodyA = a;
    jd.bodyB = b;
    jd.collideConnected = enableCollision();
    jd.localAnchorA.Set(anchorA.x, anchorA.y);
    jd.localAnchorB.Set(anchorB.x, anchorB.y);
    jd.localAxisA.Set(axis_.x, axis_.y);
    // Normalize returns 0 for a vector too short to have a direction, and the axis then falls back
    // to up. An axis of (0, 3) becomes (0, 1).
    if (jd.localAxisA.Normalize() == 0.f) jd.localAxisA.Set(0.f, 1.f);
    jd.enableMotor = useMotor_;
    jd.motorSpeed = PhysicsWorld::ToRadians(motor_.motorSpeed);
    jd.maxMotorTorque = motor_.maxMotorTorque;
    jd.enableLimit = useLimits_;
    jd.lowerTranslation = lower_;
    jd.upperTranslation = upper_;
    // Recording the mass here keeps Refresh from tuning again until it changes. The values go in
    // through the definition, because ApplySpring needs a joint that already exists.
    springMass_ = b->GetMass();
    Spring(suspension_, springMass_, jd.stiffness, jd.damping);
    return world.CreateJoint(&jd);
}

void WheelJoint::Refresh() {
    // Only the wheel's mass counts; a change in the car's mass leaves the spring alone.
    if (joint_->GetBodyB()->GetMass() != springMass_) ApplySpring();
}

void WheelJoint::ApplySpring() {
    springMass_ = joint_->GetBodyB()->GetMass();
    float stiffness, damping;
    Spring(suspension_, springMass_, stiffness, damping);
    Wheel(joint_)->SetStiffness(stiffness);
    Wheel(joint_)->SetDamping(damping);
}

}  // namespace engine
