/*
 * Condenses Box2D's contact callbacks into one enter and one exit per collider pair. BeginContact
 * and EndContact count the touching contacts in a shared map and queue an event only when the
 * count leaves or returns to zero. The goodbye callbacks make joints and colliders drop handles
 * that Box2D is about to free.
 */
#include "engine/physics/internal/contact_recorder.h"

#include "engine/physics/collider.h"
#include "engine/physics/joint.h"

namespace engine {
namespace {

// The smaller index goes in the high half, so order doesn't matter: indices 7 and 3 give (3 << 32)
// | 7 either way round.
uint64_t PairKey(const Collider* a, const Collider* b) {
    uint64_t x = a->id().index, y = b->id().index;
    if (x > y) std::swap(x, y);
    return (x << 32) | y;
}

}  // namespace

void ContactRecorder::Clear() {
    events.clear();
    pairs_.clear();
}

bool ContactRecorder::ShouldCollide(b2Fixture* fa, b2Fixture* fb) {
    const Collider* a = ColliderOf(fa);
    const Collider* b = ColliderOf(fb);
    if (!a || !b) return b2ContactFilter::ShouldCollide(fa, fb);
    const int la = a->filterLayer(), lb = b->filterLayer();
    // Tests bit lb in the row of layer la; only a's row is read, so the matrix has to be symmetric
    // for fixture order not to matter.
    return (masks_[static_cast<size_t>(la)] >> lb) & 1u;
}

void ContactRecorder::BeginContact(b2Contact* contact) {
    b2Fixture* fa = contact->GetFixtureA();
    b2Fixture* fb = contact->GetFixtureB();
    Collider* a = ColliderOf(fa);
    Collider* b = ColliderOf(fb);
    if (!a || !b) return;
    Pair& pair = pairs_[PairKey(a, b)];
    if (pair.contacts++ > 0) return;
    // Remembered for the exit, which must be of the same kind as the enter.
    pair.trigger = fa->IsSensor() || fb->IsSensor();

    Event e;
    e.enter = true;
    e.trigger = pair.trigger;
    // Ids rather than pointers, since a collider may be destroyed before the event is dispatched.
    e.a = a->id();
    e.b = b->id();
    if (!e.trigger) {
        b2WorldManifold wm;
        contact->GetWorldManifold(&wm);
        e.pointCount = contact->GetManifold()->pointCount;
        for (int i = 0; i < e.pointCount; ++i) {
            e.points[i] = {wm.points[i].x, wm.points[i].y};
            e.separations[i] = wm.separations[i];
        }
        e.normal = {wm.normal.x, wm.normal.y};
        // Without a manifold point, the velocities are compared at b's centre of mass.
        const b2Vec2 at = e.pointCount > 0 ? wm.points[0] : fb->GetBody()->GetWorldCenter();
        const b2Vec2 rel = fb->GetBody()->GetLinearVelocityFromWorldPoint(at) -
                           fa->GetBody()->GetLinearVelocityFromWorldPoint(at);
        e.relativeVelocity = {rel.x, rel.y};
    }
    events.push_back(e);
}

void ContactRecorder::EndContact(b2Contact* contact) {
    b2Fixture* fa = contact->GetFixtureA();
    b2Fixture* fb = contact->GetFixtureB();
    Collider* a = ColliderOf(fa);
    Collider* b = ColliderOf(fb);
    if (!a || !b) return;
    auto it = pairs_.find(PairKey(a, b));
    // No pair is left after Clear, so late ends are ignored.
    if (it == pairs_.end()) return;
    if (--it->second.contacts > 0) return;
    Event e;
    e.enter = false;
    e.trigger = it->second.trigger;
    e.a = a->id();
    e.b = b->id();
    const b2Vec2 rel = fb->GetBody()->GetLinearVelocity() - fa->GetBody()->GetLinearVelocity();
    e.relativeVelocity = {rel.x, rel.y};
    pairs_.erase(it);
    events.push_back(e);
}

void ContactRecorder::SayGoodbye(b2Joint* joint) {
    if (auto* j = reinterpret_cast<Joint*>(joint->GetUserData().pointer)) j->JointGone();
}

void ContactRecorder::SayGoodbye(b2Fixture* fixture) {
    if (Collider* c = ColliderOf(fixture)) c->FixtureGone(fixture);
}

}  // namespace engine
