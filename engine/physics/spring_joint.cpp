/*
 * Creates and tunes a Box2D distance joint as a spring or, at frequency 0, as a rigid rod. Create
 * fixes the length and its range, and ApplySpring turns frequency and damping ratio into stiffness
 * and damping for the current masses. Setters retune a live joint where they can and re-create it
 * where the range or the measured length has to change. Refresh retunes it when the summed mass of
 * the bodies differs from springMass_.
 */
#include "engine/physics/spring_joint.h"

#include <box2d/box2d.h>

#include <cfloat>

#include "engine/physics/physics_world.h"

namespace engine {
namespace {

// The cast is unchecked; it holds because Create makes a distance joint.
b2DistanceJoint* Distance(b2Joint* j) { return static_cast<b2DistanceJoint*>(j); }

}  // namespace

void SpringJoint::SetDistance(float metres) {
    distance_ = metres;
    autoDistance_ = false;
    if (joint_) Distance(joint_)->SetLength(metres);
}

void SpringJoint::SetAutoConfigureDistance(bool automatic) {
    if (automatic == autoDistance_) return;
    autoDistance_ = automatic;
    // When this turns automatic on, the length has to be measured again, which Create does.
    Recreate();
}

void SpringJoint::SetFrequency(float hertz) {
    // Rigid (0) and springy joints differ in their length range: re-create when crossing.
    const bool crossed = (hertz > 0) != (frequency_ > 0);
    frequency_ = hertz;
    if (crossed)
        Recreate();
    else if (joint_)
        ApplySpring();
}

void SpringJoint::SetDampingRatio(float ratio) {
    dampingRatio_ = ratio;
    if (joint_) ApplySpring();
}

b2Joint* SpringJoint::Create(b2World& world, b2Body* a, b2Body* b, Vec2 anchorA, Vec2 anchorB) {
    b2DistanceJointDef jd;
    jd.bodyA = a;
    jd.bodyB = b;
    jd.collideConnected = enableCollision();
    jd.localAnchorA.Set(anchorA.x, anchorA.y);
    jd.localAnchorB.Set(anchorB.x, anchorB.y);
    if (autoDistance_) {
        // Measured between the anchors in world space: (0, 0) and (3, 4) give a length of 5.
        const b2Vec2 d = b->GetWorldPoint(jd.localAnchorB) - a->GetWorldPoint(jd.localAnchorA);
        distance_ = d.Length();
    }
    jd.length = distance_;
    // A spring may take any length from 0 up, so only its stiffness holds it. For a rod, both ends
    // of the range equal the distance.
    jd.minLength = frequency_ > 0 ? 0.f : distance_;
    jd.maxLength = frequency_ > 0 ? FLT_MAX : distance_;
    b2Joint* j = world.CreateJoint(&jd);
    // ApplySpring works on joint_, so it must be set before that call.
    joint_ = j;
    ApplySpring();
    return j;
}

void SpringJoint::Refresh() {
    // springMass_ starts at -1, which no sum of masses equals.
    if (joint_->GetBodyA()->GetMass() + joint_->GetBodyB()->GetMass() != springMass_) ApplySpring();
}

void SpringJoint::ApplySpring() {
    b2Body* a = joint_->GetBodyA();
    b2Body* b = joint_->GetBodyB();
    springMass_ = a->GetMass() + b->GetMass();
    float stiffness = 0, damping = 0;
    // At 1 Hz, ratio 0.5 and two 2 kg bodies, the reduced mass is 1 kg, giving a stiffness of
    // about 39.5 and a damping of about 6.28.
    if (frequency_ > 0) b2LinearStiffness(stiffness, damping, frequency_, dampingRatio_, a, b);
    Distance(joint_)->SetStiffness(stiffness);
    Distance(joint_)->SetDamping(damping);
}

}  // namespace engine
