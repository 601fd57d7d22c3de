/*
 * Manages the life of a Box2D joint from the component's side. Changed settings only destroy the
 * joint and mark the world changed; SyncWithScene later builds it through the subclass's Create,
 * once both bodies exist. While the joint lives, a sync just calls Refresh.
 */
#include "engine/physics/joint.h"

#include <box2d/box2d.h>

#include "engine/core/log.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"

namespace engine {

Joint::~Joint() {
    // The world may be gone before the component; its joints are then gone too.
    if (!PhysicsWorld::Alive()) return;
    DestroyJoint();
    if (registered_) PhysicsWorld::Get().Remove(this, false);
}

void Joint::OnEnabled() {
    if (!registered_) {
        PhysicsWorld::Get().Add(this);
        registered_ = true;
    }
    PhysicsWorld::MarkSwitched();
    Recreate();
}

void Joint::OnDisabled() {
    PhysicsWorld::MarkSwitched();
    DestroyJoint();
}

void Joint::OnDestroyed() {
    DestroyJoint();
    if (registered_) PhysicsWorld::Get().Remove(this);
    // Keeps the destructor from removing this joint a second time.
    registered_ = false;
}

void Joint::Recreate() { DestroyJoint(); }

void Joint::DestroyJoint() {
    PhysicsWorld::MarkChanged();  // the next Sync creates it again
    if (joint_) {
        if (b2World* w = PhysicsWorld::Get().b2()) w->DestroyJoint(joint_);
    }
    // Cleared by hand, because Box2D calls SayGoodbye only for joints that die with a body.
    joint_ = nullptr;
}

// Must not call DestroyJoint: Box2D is already freeing this joint.
void Joint::JointGone() {
    joint_ = nullptr;
    PhysicsWorld::MarkChanged();
}

RigidBody* Joint::connectedBody() const { return connected_.get(); }

void Joint::SetConnectedBody(RigidBody* body) {
    if (body == connected_.get()) return;
    connected_ = body;
    // Lets SyncWithScene tell a connected body that died from one never set, which would mean the
    // ground.
    hasConnected_ = body != nullptr;
    Recreate();
}

void Joint::SetAnchor(Vec2 local) {
    if (local == anchor_) return;
    anchor_ = local;
    Recreate();
}

void Joint::SetConnectedAnchor(Vec2 point) {
    connectedAnchor_ = point;
    // An explicit anchor turns automatic placement off, or the next creation would overwrite it.
    autoConnected_ = false;
    Recreate();
}

void Joint::SetAutoConfigureConnectedAnchor(bool automatic) {
    if (automatic == autoConnected_) return;
    autoConnected_ = automatic;
    Recreate();
}

void Joint::SetEnableCollision(bool collide) {
    if (collide == collide_) return;
    collide_ = collide;
    Recreate();
}

RigidBody* Joint::attachedRigidbody() const { return GetComponent<RigidBody>(); }

void Joint::SyncWithScene() {
    if (!life().on || life().destroyed) return;
    if (joint_) {
        Refresh();
        return;
    }
    RigidBody* own = GetComponent<RigidBody>();
    if (!own) {
        if (!warned_) Log::Warning(Str("joint on '", name(), "' needs a RigidBody on its object"));
        warned_ = true;
        return;
    }
    b2Body* a = own->b2body();
    RigidBody* other = connected_.get();
    if (hasConnected_ && !other) return;  // its connected body is gone
    PhysicsWorld& pw = PhysicsWorld::Get();
    // A connected body that is not in the world yet (inactive object): wait for it.
    b2Body* b = other ? other->b2body() : pw.GroundBody();
    if (!a || !b) return;
    if (a == b) {
        if (!warned_) Log::Warning(Str("joint on '", name(), "' is connected to its own body"));
        warned_ = true;
        return;
    }
    // Both anchors then name the same world point: with unrotated bodies at (2, 1) and (5, 1),
    // anchor (0, 0.5) is world (2, 1.5) and becomes (-3, 0.5) on b.
    if (autoConnected_) {
        const b2Vec2 world = a->GetWorldPoint(b2Vec2(anchor_.x, anchor_.y));
        const b2Vec2 local = b->GetLocalPoint(world);
        connectedAnchor_ = {local.x, local.y};
    }
    joint_ = Create(*pw.b2(), a, b, anchor_, connectedAnchor_);
    if (!joint_) return;
    // ContactRecorder::SayGoodbye finds this component through the pointer; without it joint_
    // would dangle once a body is destroyed.
    joint_->GetUserData().pointer = reinterpret_cast<uintptr_t>(this);
    Refresh();
}

}  // namespace engine
