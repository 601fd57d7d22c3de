#include "engine/physics/physics_world.h"

#include <box2d/box2d.h>

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/internal/contact_recorder.h"
#include "engine/physics/joint.h"
#include "engine/physics/rigid_body.h"

namespace engine {
namespace {

bool g_alive = false;

int Depth(const Transform& t) {
    int d = 0;
    for (const Transform* p = t.parent(); p; p = p->parent()) ++d;
    return d;
}

// Calls the contact callback on every active and enabled component of `object`, at most
// once per component across the calls of one delivery. Components not started yet hear it
// too (an object made during a step may touch something in that step): no event is lost.
template <class F>
void CallComponents(SceneObject& object, std::vector<Ref<Component>>& done, F&& call) {
    if (!object.activeInHierarchy()) return;
    std::vector<Ref<Component>> targets;
    targets.reserve(object.components().size());
    for (auto& c : object.components()) targets.emplace_back(c.get());
    for (auto& r : targets) {
        Component* c = r.get();
        if (!c || !c->life().on || c->life().destroyed) continue;
        if (std::find(done.begin(), done.end(), r) != done.end()) continue;
        done.push_back(r);
        call(*c);
    }
}

}  // namespace

PhysicsWorld& PhysicsWorld::Get() {
    static PhysicsWorld w;
    return w;
}

PhysicsWorld::PhysicsWorld() {
    // The frame loop must outlive us: components it destroys at exit call back here.
    World::Get();
    layerMasks_.fill(0xffffffffu);
    g_alive = true;
}

PhysicsWorld::~PhysicsWorld() {
    g_alive = false;
    // No RemoveHook: at exit the frame loop runs no more frames.
    for (RigidBody* b : bodies_) b->DropHandles();
    for (Collider* c : colliders_) c->DropHandles();
    for (Joint* j : joints_) j->DropHandles();
    world_.reset();
}

bool PhysicsWorld::Alive() { return g_alive; }

void PhysicsWorld::Init() {
    if (world_) return;
    world_ = std::make_unique<b2World>(b2Vec2(gravity_.x, gravity_.y));
    recorder_ = std::make_unique<ContactRecorder>(layerMasks_);
    world_->SetContactListener(recorder_.get());
    world_->SetContactFilter(recorder_.get());
    world_->SetDestructionListener(recorder_.get());
    if (!hook_)
        hook_ =
            World::Get().AddHook(FramePhase::PhysicsStep, [this] { Step(Time::fixedDeltaTime); });
    // Components that outlived a Shutdown come back.
    for (Collider* c : colliders_) c->MarkForResolve();
    MarkChanged();
}

void PhysicsWorld::Shutdown() {
    if (hook_) World::Get().RemoveHook(hook_);
    hook_ = 0;
    for (RigidBody* b : bodies_) b->DropHandles();
    for (Collider* c : colliders_) c->DropHandles();
    for (Joint* j : joints_) j->DropHandles();
    ground_ = nullptr;
    world_.reset();
    if (recorder_) recorder_->Clear();
    recorder_.reset();
    dispatching_ = false;
    syncDepth_ = 0;
    MarkChanged();
}

void PhysicsWorld::Reset() {
    Shutdown();
    gravity_ = {0, -9.81f};
    velocityIterations = 8;
    positionIterations = 3;
    layerMasks_.fill(0xffffffffu);
    Init();
}

void PhysicsWorld::SetGravity(Vec2 g) {
    gravity_ = g;
    if (world_) world_->SetGravity(b2Vec2(g.x, g.y));
}

uint32_t PhysicsWorld::LayerMask(int layer) const {
    if (layer < 0 || layer >= 32) return 0;
    return layerMasks_[static_cast<size_t>(layer)];
}

void PhysicsWorld::SetLayersCollide(int a, int b, bool collide) {
    if (a < 0 || a >= 32 || b < 0 || b >= 32) {
        Log::Warning(Str("layer collision: no layer pair (", a, ", ", b, ")"));
        return;
    }
    auto set = [&](int row, int bit) {
        uint32_t& m = layerMasks_[static_cast<size_t>(row)];
        m = collide ? (m | (1u << bit)) : (m & ~(1u << bit));
    };
    set(a, b);
    set(b, a);
    Refilter(a, b);
    MarkChanged();
}

void PhysicsWorld::Refilter(int layerA, int layerB) {
    for (Collider* c : colliders_)
        if (c->gameObject().layer == layerA || c->gameObject().layer == layerB) c->ApplyFilter();
}

// --- registry --------------------------------------------------------------------------

void PhysicsWorld::Add(RigidBody* body) {
    Init();
    bodies_.push_back(body);
    body->transform().CountPhysics(+1);
    MarkSwitched();
}
void PhysicsWorld::Remove(RigidBody* body, bool counted) {
    std::erase(bodies_, body);
    std::erase(onBodies_, body);
    std::erase(massToApply_, body);
    std::erase(order_, body);
    if (counted) body->transform().CountPhysics(-1);
    MarkSwitched();
}
void PhysicsWorld::Add(Collider* collider) {
    Init();
    colliders_.push_back(collider);
    collider->transform().CountPhysics(+1);
    MarkSwitched();
}
void PhysicsWorld::Remove(Collider* collider, bool counted) {
    std::erase(colliders_, collider);
    std::erase(onColliders_, collider);
    if (counted) collider->transform().CountPhysics(-1);
    MarkSwitched();
}
void PhysicsWorld::Add(Joint* joint) {
    Init();
    joints_.push_back(joint);
    joint->transform().CountPhysics(+1);
    MarkSwitched();
}
void PhysicsWorld::Remove(Joint* joint, bool counted) {
    std::erase(joints_, joint);
    std::erase(onJoints_, joint);
    if (counted) joint->transform().CountPhysics(-1);
    MarkSwitched();
}

void PhysicsWorld::ReResolveColliders() {
    for (Collider* c : colliders_) c->MarkForResolve();
    MarkChanged();
}

std::vector<Collider*> PhysicsWorld::CollidersOn(const RigidBody& body) const {
    std::vector<Collider*> out;
    for (Collider* c : colliders_)
        if (body.b2body() && c->b2body() == body.b2body()) out.push_back(c);
    return out;
}

b2Body* PhysicsWorld::GroundBody() {
    Init();
    if (!ground_) {
        b2BodyDef bd;
        ground_ = world_->CreateBody(&bd);
    }
    return ground_;
}

// --- stepping --------------------------------------------------------------------------

void PhysicsWorld::Sync() {
    Init();
    if (Time::inPhysicsStep && syncedMoves_ == Transform::PhysicsMoveStamp() &&
        syncedChanges_ == changes_) {
        FlushContacts();
        return;
    }
    ++syncDepth_;
    ListSwitchedOn();
    // Index loops: Sync runs no game code, but keep it safe against registry changes. What
    // is off is left out: it keeps its pose and reads its transform when it comes on.
    for (size_t i = 0; i < onBodies_.size(); ++i) {
        RigidBody* b = onBodies_[i];
        if (!b->b2body()) b->EnsureBody();
        if (b->b2body()) b->ReadTransform();
    }
    for (size_t i = 0; i < onColliders_.size(); ++i) onColliders_[i]->SyncWithScene();
    for (size_t i = 0; i < massToApply_.size(); ++i)
        if (massToApply_[i]->massDirty()) massToApply_[i]->ApplyMass();
    massToApply_.clear();
    for (size_t i = 0; i < onJoints_.size(); ++i) onJoints_[i]->SyncWithScene();
    --syncDepth_;
    if (Time::inPhysicsStep) {
        syncedMoves_ = Transform::PhysicsMoveStamp();
        syncedChanges_ = changes_;
    }
    FlushContacts();
}

void PhysicsWorld::ListSwitchedOn() {
    if (listedAt_ == switches_) return;
    listedAt_ = switches_;
    auto on = [](auto& all, auto& out) {
        out.clear();
        for (auto* c : all)
            if (c->life().on) out.push_back(c);
    };
    on(bodies_, onBodies_);
    on(colliders_, onColliders_);
    on(joints_, onJoints_);
}

void PhysicsWorld::Step(float dt) {
    Sync();
    world_->Step(dt, velocityIterations, positionIterations);
    WriteBack();
    // Between steps anything may change (layers too): the next step's first Sync walks.
    syncedMoves_ = syncedChanges_ = ~0ull;
    FlushContacts();
}

void PhysicsWorld::WriteBack() {
    // Parents before children: writing a parent moves its children's transforms, which the
    // children then overwrite with their own physics pose. The order (creation order within
    // a depth) only changes when bodies come, go or change type, or parents change.
    // A body that is off has no b2Body that moves (it is disabled): nothing to write.
    ListSwitchedOn();
    if (orderChanges_ != changes_ || orderHierarchy_ != Transform::HierarchyStamp()) {
        orderChanges_ = changes_;
        orderHierarchy_ = Transform::HierarchyStamp();
        keyed_.clear();
        for (RigidBody* b : onBodies_) keyed_.emplace_back(Depth(b->transform()), b);
        std::stable_sort(keyed_.begin(), keyed_.end(),
                         [](const auto& x, const auto& y) { return x.first < y.first; });
        order_.clear();
        for (auto& [depth, b] : keyed_) order_.push_back(b);
    }
    for (RigidBody* b : order_)
        if (b->b2body() && b->bodyType() != BodyType::Static) b->WriteTransform(false);
}

void PhysicsWorld::RestoreDynamicDescendants(const RigidBody& root) {
    for (RigidBody* b : bodies_) {
        if (b == &root || !b->b2body() || b->bodyType() != BodyType::Dynamic) continue;
        if (b->transform().IsChildOf(root.transform())) b->WriteTransform(true);
    }
}

// --- contacts --------------------------------------------------------------------------

void PhysicsWorld::FlushContacts() {
    if (!recorder_ || recorder_->events.empty()) return;
    if (dispatching_ || syncDepth_ > 0 || (world_ && world_->IsLocked())) return;
    Dispatch();
}

void PhysicsWorld::Dispatch() {
    dispatching_ = true;
    // Callbacks may add events (a collider switched off in a callback): they join the walk.
    for (size_t i = 0; recorder_ && i < recorder_->events.size(); ++i) {
        const ContactRecorder::Event e = recorder_->events[i];
        auto* a = static_cast<Collider*>(Object::Lookup(e.a));
        auto* b = static_cast<Collider*>(Object::Lookup(e.b));
        if (!a || !b) continue;
        for (int side = 0; side < 2; ++side) {
            Collider* self = side == 0 ? a : b;
            Collider* other = side == 0 ? b : a;
            // A side that is stopping (its collider or its body component switched off)
            // hears nothing; its partner does.
            if (!self->life().on || self->life().destroyed) continue;
            if (RigidBody* rb = self->attachedRigidbody(); rb && !rb->life().on) continue;
            std::vector<Ref<Component>> done;
            if (e.trigger) {
                CallComponents(self->gameObject(), done, [&](Component& c) {
                    if (e.enter)
                        c.OnTriggerEnter(*other);
                    else
                        c.OnTriggerExit(*other);
                });
                continue;
            }
            Collision col;
            col.collider = other;
            col.rigidbody = other->attachedRigidbody();
            col.ownCollider = self;
            col.ownRigidbody = self->attachedRigidbody();
            // Recorded from a's point of view (normal a → b, velocity b − a); each side sees
            // the normal coming from the other and the other's velocity relative to its own.
            col.normal = side == 0 ? -e.normal : e.normal;
            col.relativeVelocity = side == 0 ? e.relativeVelocity : -e.relativeVelocity;
            col.contactCount = e.pointCount;
            for (int p = 0; p < e.pointCount; ++p)
                col.contacts[p] = {e.points[p], col.normal, e.separations[p]};
            auto call = [&](Component& c) {
                if (e.enter)
                    c.OnCollisionEnter(col);
                else
                    c.OnCollisionExit(col);
            };
            CallComponents(self->gameObject(), done, call);
            if (RigidBody* rb = col.ownRigidbody; rb && &rb->gameObject() != &self->gameObject())
                CallComponents(rb->gameObject(), done, call);
        }
    }
    if (recorder_) recorder_->events.clear();
    dispatching_ = false;
}

}  // namespace engine
