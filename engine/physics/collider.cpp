#include "engine/physics/collider.h"

#include <box2d/box2d.h>

#include <cmath>

#include "engine/core/transform.h"
#include "engine/physics/internal/shape_builder.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"

namespace engine {
namespace {

using Frame = std::array<float, 6>;

Frame Multiply(const Frame& m, const Frame& o) {
    return {m[0] * o[0] + m[2] * o[1],        m[1] * o[0] + m[3] * o[1],
            m[0] * o[2] + m[2] * o[3],        m[1] * o[2] + m[3] * o[3],
            m[0] * o[4] + m[2] * o[5] + m[4], m[1] * o[4] + m[3] * o[5] + m[5]};
}

Frame Local(const Transform& t) {
    const Vec3 p = t.localPosition(), s = t.localScale();
    const float r = t.localRotation() * kDeg2Rad;
    const float cs = std::cos(r), sn = std::sin(r);
    return {cs * s.x, sn * s.x, -sn * s.y, cs * s.y, p.x, p.y};
}

int ClampLayer(int layer) { return layer >= 0 && layer < 32 ? layer : 0; }

}  // namespace

Collider::~Collider() {
    if (!PhysicsWorld::Alive()) return;
    DestroyFixtures();
    if (ownStatic_ && PhysicsWorld::Get().b2()) PhysicsWorld::Get().b2()->DestroyBody(ownStatic_);
    ownStatic_ = nullptr;
    if (registered_) PhysicsWorld::Get().Remove(this, false);
}

// --- lifecycle -------------------------------------------------------------------------

void Collider::OnEnabled() {
    if (!registered_) {
        PhysicsWorld::Get().Add(this);
        registered_ = true;
    }
    dirty_ = true;
    resolve_ = true;
    PhysicsWorld::MarkSwitched();
}

void Collider::ShapeChanged() {
    dirty_ = true;
    PhysicsWorld::MarkChanged();
}

void Collider::OnDisabled() {
    // Off now: no more contacts, ray casts miss it, the other sides hear their exits.
    PhysicsWorld::MarkSwitched();
    Detach();
    if (ownStatic_) {
        PhysicsWorld::Get().b2()->DestroyBody(ownStatic_);
        ownStatic_ = nullptr;
    }
}

void Collider::OnDestroyed() {
    DestroyFixtures();
    if (ownStatic_) PhysicsWorld::Get().b2()->DestroyBody(ownStatic_);
    ownStatic_ = nullptr;
    if (registered_) PhysicsWorld::Get().Remove(this);
    registered_ = false;
    PhysicsWorld::Get().FlushContacts();
}

void Collider::Detach() {
    DestroyFixtures();
    dirty_ = true;
    resolve_ = true;
    PhysicsWorld::MarkChanged();
    PhysicsWorld::Get().FlushContacts();
}

void Collider::DestroyFixtures() {
    if (body_) {
        for (b2Fixture* f : fixtures_) body_->DestroyFixture(f);  // ends their contacts
        if (RigidBody* rb = rigidbody_.get(); rb && !fixtures_.empty()) rb->MarkMassDirty();
    }
    fixtures_.clear();
    body_ = nullptr;
}

void Collider::FixtureGone(b2Fixture* fixture) {
    std::erase(fixtures_, fixture);
    if (fixtures_.empty()) body_ = nullptr;
    dirty_ = true;
    PhysicsWorld::MarkChanged();
}

void Collider::DropHandles() {
    fixtures_.clear();
    body_ = nullptr;
    ownStatic_ = nullptr;
    dirty_ = true;
    resolve_ = true;
    version_ = ~0ull;
    PhysicsWorld::MarkChanged();
}

// --- settings --------------------------------------------------------------------------

void Collider::SetTrigger(bool trigger) {
    if (trigger == trigger_) return;
    trigger_ = trigger;
    dirty_ = true;  // rebuilt so the pair's enter and exit agree on their kind
    PhysicsWorld::MarkChanged();
}

void Collider::SetOffset(Vec2 offset) {
    if (offset == offset_) return;
    offset_ = offset;
    dirty_ = true;
    PhysicsWorld::MarkChanged();
}

void Collider::SetDensity(float density) {
    density_ = density;
    for (b2Fixture* f : fixtures_) f->SetDensity(trigger_ ? 0.f : density);
    MassChanged();
}

void Collider::MassChanged() {
    if (RigidBody* rb = rigidbody_.get(); rb && !fixtures_.empty()) rb->MarkMassDirty();
}

void Collider::SetMaterial(const PhysicsMaterial& material) {
    material_ = material;
    if (fixtures_.empty()) return;
    for (b2Fixture* f : fixtures_) {
        f->SetFriction(material.friction);
        f->SetRestitution(material.bounciness);
    }
    // Box2D mixes friction and restitution when a contact begins; refresh touching ones.
    for (b2ContactEdge* ce = body_->GetContactList(); ce; ce = ce->next) {
        b2Contact* c = ce->contact;
        if (c->GetFixtureA()->GetUserData().pointer == reinterpret_cast<uintptr_t>(this) ||
            c->GetFixtureB()->GetUserData().pointer == reinterpret_cast<uintptr_t>(this)) {
            c->ResetFriction();
            c->ResetRestitution();
        }
    }
}

RigidBody* Collider::attachedRigidbody() const {
    if (resolve_) return GetComponentInParent<RigidBody>();
    return rigidbody_.get();
}

bool Collider::OverlapPoint(Vec2 worldPoint) const {
    PhysicsWorld::Get().Sync();
    const b2Vec2 p(worldPoint.x, worldPoint.y);
    for (b2Fixture* f : fixtures_)
        if (f->TestPoint(p)) return true;
    return false;
}

// --- building --------------------------------------------------------------------------

Collider::Frame Collider::ComputeFrame(const SceneObject& bodyObject) const {
    // Collider space → body object space through the local poses in between (exact and
    // independent of where the body is), then the body object's scale.
    Frame m{1, 0, 0, 1, 0, 0};
    const Transform* stop = &bodyObject.transform();
    for (const Transform* t = &transform(); t && t != stop; t = t->parent())
        m = Multiply(Local(*t), m);
    const Vec3 s = stop->lossyScale();
    return {s.x * m[0], s.y * m[1], s.x * m[2], s.y * m[3], s.x * m[4], s.y * m[5]};
}

void Collider::SyncWithScene() {
    if (!life().on || life().destroyed) return;
    Transform& t = transform();
    const unsigned long long v = t.version();
    const bool moved = v != version_;
    // A move can re-parent the collider under another body; a body on the collider's own
    // object stays its body until one comes or goes (resolve_). The nearest body above
    // changes only with the parents or with the found one going (a body made or gone marks
    // every collider for resolve_): a collider carried along by its car finds the same one.
    RigidBody* found = rigidbody_.get();
    const bool ownBody = found && &found->gameObject() == &gameObject();
    const bool lookAgain =
        resolve_ || (moved && !ownBody &&
                     (lookedAtHierarchy_ != Transform::HierarchyStamp() ||
                      (found ? found->life().going || found->life().destroyed : foundBody_)));
    RigidBody* rb = found;
    if (lookAgain) {
        rb = GetComponentInParent<RigidBody>();
        if (rb != found) dirty_ = true;
        rigidbody_ = rb;
        resolve_ = false;
        lookedAtHierarchy_ = Transform::HierarchyStamp();
        foundBody_ = rb != nullptr;
    }
    if (rb && rb->b2body() != body_) dirty_ = true;
    if (moved && !dirty_) {
        version_ = v;
        // The frame depends on the poses between the collider and its body and on the body
        // object's scale: a car driving on (its body written every step) leaves it as it was.
        const Transform& stop = rb ? rb->transform() : t;
        const unsigned long long between = t.VersionBelow(stop);
        const Vec3 scale = stop.lossyScale();
        if (rb != frameBody_ || between != frameBetween_ || !(scale == frameScale_)) {
            const Frame f = ComputeFrame(rb ? rb->gameObject() : gameObject());
            if (f != frame_) dirty_ = true;
            frameBody_ = rb;
            frameBetween_ = dirty_ ? ~0ull : between;
            frameScale_ = scale;
        }
        if (!dirty_ && !rb && ownStatic_) {
            // A body-less collider: its own static body follows the transform.
            const Vec3 p = t.position();
            const float angle = PhysicsWorld::ToRadians(t.rotation());
            const b2Vec2& bp = ownStatic_->GetPosition();
            if (p.x != bp.x || p.y != bp.y || angle != ownStatic_->GetAngle()) {
                ownStatic_->SetTransform(b2Vec2(p.x, p.y), angle);
                for (b2ContactEdge* ce = ownStatic_->GetContactList(); ce; ce = ce->next)
                    ce->other->SetAwake(true);
            }
        }
    }
    if (dirty_)
        Rebuild();
    else if (ClampLayer(gameObject().layer) != layer_)
        ApplyFilter();
}

void Collider::Rebuild() {
    DestroyFixtures();
    PhysicsWorld& pw = PhysicsWorld::Get();
    b2World* world = pw.b2();
    if (!world || world->IsLocked()) return;
    Transform& t = transform();
    RigidBody* rb = rigidbody_.get();
    b2Body* target = nullptr;
    if (rb) {
        target = rb->EnsureBody();
        if (ownStatic_) {
            world->DestroyBody(ownStatic_);
            ownStatic_ = nullptr;
        }
    } else {
        const Vec3 p = t.position();
        const float angle = PhysicsWorld::ToRadians(t.rotation());
        if (!ownStatic_) {
            b2BodyDef bd;
            bd.position.Set(p.x, p.y);
            bd.angle = angle;
            ownStatic_ = world->CreateBody(&bd);
        } else {
            ownStatic_->SetTransform(b2Vec2(p.x, p.y), angle);
        }
        target = ownStatic_;
    }
    if (!target) return;  // stays dirty; tried again at the next Sync

    version_ = t.version();
    frame_ = ComputeFrame(rb ? rb->gameObject() : gameObject());
    frameBetween_ = ~0ull;  // worked out again at the next move
    layer_ = ClampLayer(gameObject().layer);

    b2FixtureDef proto;
    proto.density = trigger_ ? 0.f : density_;  // a pickup trigger must not weigh the car down
    proto.friction = material_.friction;
    proto.restitution = material_.bounciness;
    proto.isSensor = trigger_;
    proto.userData.pointer = reinterpret_cast<uintptr_t>(this);
    body_ = target;
    ShapeBuilder builder(target, frame_, offset_, proto, fixtures_);
    BuildShapes(builder);
    dirty_ = false;
    if (rb) rb->MarkMassDirty();
}

void Collider::ApplyFilter() {
    layer_ = ClampLayer(gameObject().layer);
    for (b2Fixture* f : fixtures_) f->Refilter();
}

}  // namespace engine
