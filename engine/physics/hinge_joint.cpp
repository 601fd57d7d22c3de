/*
 * Keeps limit and motor settings in degrees and hands them to a Box2D revolute joint in radians.
 * Each setter stores its value first and passes it on only while a joint exists. Create copies the
 * stored values into the definition, so settings outlive the joint they were applied to.
 */
#include "engine/physics/hinge_joint.h"

#include <box2d/box2d.h>

#include <cassert>
#include <utility>

#include "engine/physics/physics_world.h"

namespace engine {
namespace {

// The unchecked cast holds because joint_ comes from Create, which makes a revolute joint here.
b2RevoluteJoint* Hinge(b2Joint* j) { return static_cast<b2RevoluteJoint*>(j); }

}  // namespace

void HingeJoint::SetUseLimits(bool use) {
    useLimits_ = use;
    if (joint_) Hinge(joint_)->EnableLimit(use);
}

void HingeJoint::SetLimits(const JointAngleLimits& limits) {
    assert(limits.min <= limits.max && "hinge limits: min above max");
    limits_ = limits;
    // Reached with swapped values only where assert is compiled out; Box2D needs lower <= upper.
    if (limits_.min > limits_.max) std::swap(limits_.min, limits_.max);
    if (joint_)
        Hinge(joint_)->SetLimits(PhysicsWorld::ToRadians(limits_.min),
                                 PhysicsWorld::ToRadians(limits_.max));
}

void HingeJoint::SetUseMotor(bool use) {
    useMotor_ = use;
    if (joint_) Hinge(joint_)->EnableMotor(use);
}

void HingeJoint::SetMotor(const JointMotor& motor) {
    motor_ = motor;
    if (!joint_) return;
    Hinge(joint_)->SetMotorSpeed(PhysicsWorld::ToRadians(motor.motorSpeed));
    Hinge(joint_)->SetMaxMotorTorque(motor.maxMotorTorque);
}

float HingeJoint::jointAngle() const {
    return joint_ ? PhysicsWorld::ToDegrees(Hinge(joint_)->GetJointAngle()) : 0.f;
}

float HingeJoint::jointSpeed() const {
    return joint_ ? PhysicsWorld::ToDegrees(Hinge(joint_)->GetJointSpeed()) : 0.f;
}

b2Joint* HingeJoint::Create(b2World& world, b2Body* a, b2Body* b, Vec2 anchorA, Vec2 anchorB) {
    b2RevoluteJointDef jd;
    jd.bodyA = a;
    jd.bodyB = b;
    jd.collideConnected = enableCollision();
    jd.localAnchorA.Set(anchorA.x, anchorA.y);
    jd.localAnchorB.Set(anchorB.x, anchorB.y);
    // Makes the present pose angle zero: with a at 30 and b at 50 degrees the reference is 20, so
    // b turning to 60 reads as 10.
    jd.referenceAngle = b->GetAngle() - a->GetAngle();
    jd.enableLimit = useLimits_;
    jd.lowerAngle = PhysicsWorld::ToRadians(limits_.min);
    jd.upperAngle = PhysicsWorld::ToRadians(limits_.max);
    jd.enableMotor = useMotor_;
    jd.motorSpeed = PhysicsWorld::ToRadians(motor_.motorSpeed);
    jd.maxMotorTorque = motor_.maxMotorTorque;
    return world.CreateJoint(&jd);
}

}  // namespace engine
