/*
 * Keeps a component's settings and a Box2D body in step. Setters for velocity, damping and the
 * like store the value in a field and pass it to the body if there is one, and EnsureBody later
 * builds a body from those fields, so early settings are not lost. ReadTransform carries a moved
 * transform into the body, WriteTransform carries the simulated pose back, and version_ tells a
 * move made by other code from the body's own write. Mass overrides go through ApplyMass, which
 * must run again after Box2D has worked the mass out anew from the fixtures.
 */
#include "engine/physics/rigid_body.h"

#include <box2d/box2d.h>

#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"

namespace engine {
namespace {

// Dynamic leaves the switch and shares the final return, so a value outside the enum would also
// give a dynamic body.
b2BodyType ToB2(BodyType t) {
    switch (t) {
        case BodyType::Kinematic:
            return b2_kinematicBody;
        case BodyType::Static:
            return b2_staticBody;
        case BodyType::Dynamic:
            break;
    }
    return b2_dynamicBody;
}

}  // namespace

// After OnDestroyed there is no body and registered_ is false, so this does work only for a
// component that did not go through it. Once the PhysicsWorld is gone, nothing here may be
// touched.
RigidBody::~RigidBody() {
    if (!PhysicsWorld::Alive()) return;
    DestroyBody();
    if (registered_) PhysicsWorld::Get().Remove(this, false);
}

// --- lifecycle -------------------------------------------------------------------------

void RigidBody::OnEnabled() {
    // A body created just now already has the right enabled flag; the update matters for one that
    // was kept while the component was off.
    if (EnsureBody()) UpdateEnabled();
    PhysicsWorld::MarkSwitched();
}

// The body is switched off, not destroyed, so it keeps its pose and can be enabled again later.
void RigidBody::OnDisabled() {
    UpdateEnabled();
    PhysicsWorld::MarkSwitched();
}

void RigidBody::MarkMassDirty() {
    // PhysicsWorld is told only on the change from clean to dirty, so repeated marks before a Sync
    // do not queue the body again. Before registration just the flag is set; EnsureBody clears it
    // and marks again, since a flag left true would keep the body out of the queue.
    if (!massDirty_ && registered_) PhysicsWorld::Get().MassToApply(this);
    massDirty_ = true;
    PhysicsWorld::MarkChanged();
}

// Clearing registered_ keeps the destructor from removing the component a second time.
void RigidBody::OnDestroyed() {
    DestroyBody();
    if (registered_) PhysicsWorld::Get().Remove(this);
    registered_ = false;
}

// Returns the existing body or builds one from the stored fields. Registration comes before the
// world check, so PhysicsWorld knows this component even when null is returned.
b2Body* RigidBody::EnsureBody() {
    if (body_) return body_;
    if (life().destroyed) return nullptr;
    PhysicsWorld& pw = PhysicsWorld::Get();
    if (!registered_) {
        pw.Add(this);
        registered_ = true;
    }
    b2World* world = pw.b2();
    // Box2D refuses to create bodies while its world is locked, that is during a step and its
    // callbacks.
    if (!world || world->IsLocked()) return nullptr;

    Transform& t = transform();
    const Vec3 p = t.position();
    b2BodyDef bd;
    bd.type = ToB2(type_);
    bd.position.Set(p.x, p.y);
    bd.angle = PhysicsWorld::ToRadians(t.rotation());
    // Box2D's SetLinearVelocity ignores static bodies, but a body definition's velocity is copied
    // whatever the type, so it is left at zero for a static body.
    if (type_ != BodyType::Static) {
        bd.linearVelocity.Set(velocity_.x, velocity_.y);
        bd.angularVelocity = PhysicsWorld::ToRadians(angularVelocity_);
    }
    bd.linearDamping = drag_;
    bd.angularDamping = angularDrag_;
    bd.gravityScale = gravityScale_;
    bd.bullet = detection_ == CollisionDetection::Continuous;
    bd.fixedRotation = freezeRotation_;
    bd.enabled = simulated_ && life().on;
    // Leads from a b2Body back to its component.
    bd.userData.pointer = reinterpret_cast<uintptr_t>(this);
    body_ = world->CreateBody(&bd);
    // The pose was just taken from this transform version, so ReadTransform has nothing to do
    // until the transform changes again.
    version_ = t.version();
    massDirty_ = false;  // marked anew, so that the next Sync applies it
    MarkMassDirty();
    // Colliders here and below may have been on a static body of their own until now.
    pw.ReResolveColliders();
    return body_;
}

// The colliders are looked up while body_ is still set, and contacts are flushed last, when their
// ends have been gathered.
void RigidBody::DestroyBody() {
    if (!body_) return;
    PhysicsWorld& pw = PhysicsWorld::Get();
    // Fixtures first, through their colliders, so every contact ends with an exit.
    for (Collider* c : pw.CollidersOn(*this)) c->Detach();
    b2World* world = pw.b2();
    if (world) world->DestroyBody(body_);  // joints on it go too (JointGone)
    body_ = nullptr;
    version_ = ~0ull;
    pw.ReResolveColliders();
    pw.FlushContacts();
}

// Forgets the body without a call into Box2D, for a body that is going away by other means.
// registered_ stays as it is, so a later EnsureBody builds a new body without adding the component
// twice.
void RigidBody::DropHandles() {
    body_ = nullptr;
    version_ = ~0ull;
    massDirty_ = false;
}

void RigidBody::UpdateEnabled() {
    if (!body_) return;
    PhysicsWorld::MarkChanged();
    // life().on, not isActiveAndEnabled(): during a destroy the object still reads active.
    const bool enabled = simulated_ && life().on;
    // Without a change there are no contacts to end, so the flush is skipped too.
    if (body_->IsEnabled() == enabled) return;
    body_->SetEnabled(enabled);  // ends or restarts its contacts
    PhysicsWorld::Get().FlushContacts();
}

// --- pose ------------------------------------------------------------------------------

void RigidBody::ReadTransform() {
    // Callers must make sure that there is a body, since body_ is used below without a check.
    Transform& t = transform();
    const unsigned long long v = t.version();
    if (v == version_) return;
    version_ = v;
    const Vec3 p = t.position();
    const float current = body_->GetAngle();
    // Keep the body's continuous angle: only the difference matters, and a wrapped angle
    // would throw hinge limits out by a full turn.
    const float delta = Mathf::DeltaAngle(PhysicsWorld::ToDegrees(current), t.rotation());
    const b2Vec2& bp = body_->GetPosition();
    // A new version does not have to mean a new pose; leaving here keeps a sleeping body asleep.
    if (p.x == bp.x && p.y == bp.y && delta == 0.f) return;
    // With the body at 725 degrees and the transform at 10, delta is 5 and the body goes to 730,
    // not back to 10.
    body_->SetTransform(b2Vec2(p.x, p.y), current + PhysicsWorld::ToRadians(delta));
    if (type_ == BodyType::Dynamic) {
        body_->SetAwake(true);
    } else {
        // Bodies resting on a moved static or kinematic one must notice.
        for (b2ContactEdge* ce = body_->GetContactList(); ce; ce = ce->next)
            ce->other->SetAwake(true);
    }
}

// A kinematic body at zero velocity counts as not moving, which leaves its transform in charge of
// it.
bool RigidBody::MovesByPhysics() const {
    if (!body_ || !body_->IsEnabled() || !body_->IsAwake()) return false;
    if (type_ == BodyType::Dynamic) return true;
    if (type_ == BodyType::Static) return false;
    const b2Vec2& v = body_->GetLinearVelocity();
    return v.x != 0.f || v.y != 0.f || body_->GetAngularVelocity() != 0.f;
}

void RigidBody::WriteTransform(bool force) {
    if (!body_) return;
    // A dynamic body whose transform moved with a parent that was just written keeps its
    // own physics pose.
    const bool follow =
        type_ == BodyType::Dynamic && body_->IsEnabled() && transform().version() != version_;
    // An awake dynamic body is already covered by MovesByPhysics, so follow matters for a sleeping
    // one carried along by its parent. ReadTransform must have run before the step, or a move made
    // by code would be overwritten here.
    if (force || MovesByPhysics() || follow) WriteNow();
}

void RigidBody::WriteNow() {
    Transform& t = transform();
    const b2Vec2& p = body_->GetPosition();
    // Box2D has no depth, so the transform's own z is kept. Without a parent, local z and world z
    // are the same.
    const float z = t.parent() ? t.positionZ() : t.localPosition().z;
    t.SetPosition({p.x, p.y, z});
    t.SetRotation(PhysicsWorld::ToDegrees(body_->GetAngle()));
    // Taken after both writes, so that ReadTransform does not mistake them for a move made by
    // other code.
    version_ = t.version();
}

Vec2 RigidBody::position() const {
    if (!body_) return transform().position().xy();
    const b2Vec2& p = body_->GetPosition();
    return {p.x, p.y};
}

void RigidBody::SetPosition(Vec2 position) {
    if (!body_) {
        // The transform is enough here, because EnsureBody takes the starting pose from it.
        transform().SetPosition({position.x, position.y, transform().positionZ()});
        return;
    }
    body_->SetTransform(b2Vec2(position.x, position.y), body_->GetAngle());
    if (type_ == BodyType::Dynamic) body_->SetAwake(true);
    WriteNow();
    // Writing this transform carries those below it along, so dynamic bodies among them are put
    // right now, not at the next step.
    PhysicsWorld::Get().RestoreDynamicDescendants(*this);
}

float RigidBody::rotation() const {
    return body_ ? PhysicsWorld::ToDegrees(body_->GetAngle()) : transform().rotation();
}

void RigidBody::SetRotation(float degrees) {
    if (!body_) {
        transform().SetRotation(degrees);
        return;
    }
    // The angle is not wrapped: 370 leaves the body at 370 degrees, not at 10.
    body_->SetTransform(body_->GetPosition(), PhysicsWorld::ToRadians(degrees));
    if (type_ == BodyType::Dynamic) body_->SetAwake(true);
    WriteNow();
    PhysicsWorld::Get().RestoreDynamicDescendants(*this);
}

// --- type and mass ---------------------------------------------------------------------

void RigidBody::SetBodyType(BodyType type) {
    if (type == type_) return;
    type_ = type;
    PhysicsWorld::MarkChanged();
    if (!body_) return;
    body_->SetType(ToB2(type));  // Box2D: static clears velocity; contacts end
    // SetType makes Box2D compute the mass from the fixtures again, which drops a set mass or
    // centre until this call restores it.
    ApplyMass();
    PhysicsWorld::Get().FlushContacts();
}

float RigidBody::mass() const {
    // Applies mass changes still waiting, so the value read below is current.
    PhysicsWorld::Get().Sync();
    if (body_ && type_ == BodyType::Dynamic) return body_->GetMass();
    if (!autoMass_) return mass_;
    // Box2D reports no mass for static and kinematic bodies, so the fixtures are summed here: 2 kg
    // and 3 kg give 5.
    float m = 0;
    for (Collider* c : PhysicsWorld::Get().CollidersOn(*this))
        for (b2Fixture* f : c->fixtures()) {
            b2MassData md;
            f->GetMassData(&md);
            m += md.mass;
        }
    return m > 0 ? m : 1.f;  // Box2D gives a body without density mass 1
}

void RigidBody::SetMass(float kg) {
    // Written as a negation so that NaN is caught as well as zero and negative values.
    if (!(kg > 0)) {
        Log::Warning(Str("RigidBody '", name(), "': mass must be positive, not ", kg));
        kg = 1e-4f;
    }
    // While the mass is automatic, setting even the same number must go on, because it turns
    // automatic mass off.
    if (!autoMass_ && kg == mass_) return;
    mass_ = kg;
    autoMass_ = false;
    ApplyMass();
}

void RigidBody::SetUseAutoMass(bool automatic) {
    if (automatic == autoMass_) return;
    // Turning it off brings back the last mass that was set, or the initial 1, not the current
    // automatic mass.
    autoMass_ = automatic;
    ApplyMass();
}

Vec2 RigidBody::centerOfMass() const {
    PhysicsWorld::Get().Sync();
    if (!body_) return center_;
    const b2Vec2& c = body_->GetLocalCenter();
    return {c.x, c.y};
}

void RigidBody::SetCenterOfMass(Vec2 local) {
    customCenter_ = true;
    center_ = local;
    ApplyMass();
}

void RigidBody::ResetCenterOfMass() {
    customCenter_ = false;
    ApplyMass();
}

Vec2 RigidBody::worldCenterOfMass() const {
    PhysicsWorld::Get().Sync();
    if (!body_) return transform().TransformPoint(center_).xy();
    const b2Vec2& c = body_->GetWorldCenter();
    return {c.x, c.y};
}

float RigidBody::inertia() const {
    PhysicsWorld::Get().Sync();
    if (!body_) return 0;
    const b2Vec2& c = body_->GetLocalCenter();
    // Box2D gives the inertia about the body's origin; the parallel axis theorem moves it to the
    // centre of mass. With 14 about the origin, mass 2 and centre (1, 2), the result is 14 - 2 * 5
    // = 4.
    return body_->GetInertia() - body_->GetMass() * b2Dot(c, c);
}

void RigidBody::ApplyMass() {
    massDirty_ = false;
    PhysicsWorld::MarkChanged();  // springs follow the masses at the next Sync
    // The overrides stay in their fields and take effect when SetBodyType makes the body dynamic.
    if (!body_ || type_ != BodyType::Dynamic) return;
    // Starting from the fixtures each time keeps repeated calls from scaling an inertia that was
    // already scaled.
    body_->ResetMassData();
    if (autoMass_ && !customCenter_) return;
    b2MassData md;
    body_->GetMassData(&md);
    // Inertia about the centre, scaled with the mass, then moved to the new centre.
    float centreInertia = md.I - md.mass * b2Dot(md.center, md.center);
    if (!autoMass_) {
        // Mass 2, centre (1, 0) and inertia 10 about the origin give 8 about the centre. A set
        // mass of 6 makes that 24, and a custom centre of (0, 2) gives 24 + 6 * 4 = 48 below.
        centreInertia *= md.mass > 0 ? mass_ / md.mass : 0.f;
        md.mass = mass_;
    }
    if (customCenter_) md.center.Set(center_.x, center_.y);
    // Without inertia about the centre the value must be exactly 0. The mass term alone would be
    // positive, and Box2D asserts that something remains after subtracting it.
    md.I = centreInertia > 0 ? centreInertia + md.mass * b2Dot(md.center, md.center) : 0.f;
    body_->SetMassData(&md);
}

// --- motion ----------------------------------------------------------------------------

Vec2 RigidBody::velocity() const {
    if (!body_) return type_ == BodyType::Static ? Vec2{} : velocity_;
    const b2Vec2& v = body_->GetLinearVelocity();
    return {v.x, v.y};
}

void RigidBody::SetVelocity(Vec2 velocity) {
    velocity_ = velocity;
    if (body_) body_->SetLinearVelocity(b2Vec2(velocity.x, velocity.y));
}

float RigidBody::angularVelocity() const {
    if (!body_) return type_ == BodyType::Static ? 0.f : angularVelocity_;
    return PhysicsWorld::ToDegrees(body_->GetAngularVelocity());
}

void RigidBody::SetAngularVelocity(float degreesPerSecond) {
    angularVelocity_ = degreesPerSecond;
    if (body_) body_->SetAngularVelocity(PhysicsWorld::ToRadians(degreesPerSecond));
}

Vec2 RigidBody::GetPointVelocity(Vec2 worldPoint) const {
    // Without a body the spin is left out and the origin's velocity is returned.
    if (!body_) return velocity();
    const b2Vec2 v = body_->GetLinearVelocityFromWorldPoint(b2Vec2(worldPoint.x, worldPoint.y));
    return {v.x, v.y};
}

void RigidBody::SetSimulated(bool simulated) {
    simulated_ = simulated;
    UpdateEnabled();
}

void RigidBody::SetCollisionDetection(CollisionDetection mode) {
    detection_ = mode;
    if (body_) body_->SetBullet(mode == CollisionDetection::Continuous);
}

void RigidBody::SetDrag(float drag) {
    drag_ = drag;
    if (body_) body_->SetLinearDamping(drag);
}

void RigidBody::SetAngularDrag(float drag) {
    angularDrag_ = drag;
    if (body_) body_->SetAngularDamping(drag);
}

void RigidBody::SetGravityScale(float scale) {
    gravityScale_ = scale;
    if (body_) {
        body_->SetGravityScale(scale);
        // Box2D does not wake a body for this, and a sleeping one would not feel the new gravity.
        body_->SetAwake(true);
    }
}

void RigidBody::SetFreezeRotation(bool freeze) {
    freezeRotation_ = freeze;
    if (!body_) return;
    body_->SetFixedRotation(freeze);  // resets the mass data
    ApplyMass();
}

void RigidBody::AddForce(Vec2 force, ForceMode mode) {
    // Nothing is stored for later: without a body the call has no effect.
    if (!body_) return;
    const b2Vec2 f(force.x, force.y);
    if (mode == ForceMode::Impulse)
        body_->ApplyLinearImpulseToCenter(f, true);
    else
        body_->ApplyForceToCenter(f, true);
}

void RigidBody::AddForceAtPosition(Vec2 force, Vec2 worldPoint, ForceMode mode) {
    if (!body_) return;
    // A point off the centre of mass also turns the body: (0, 10) applied 2 m to its right gives a
    // torque of 20.
    const b2Vec2 f(force.x, force.y), p(worldPoint.x, worldPoint.y);
    if (mode == ForceMode::Impulse)
        body_->ApplyLinearImpulse(f, p, true);
    else
        body_->ApplyForce(f, p, true);
}

void RigidBody::AddTorque(float torque, ForceMode mode) {
    if (!body_) return;
    if (mode == ForceMode::Impulse)
        body_->ApplyAngularImpulse(torque, true);
    else
        body_->ApplyTorque(torque, true);
}

// Without a body this is false, so IsSleeping reports true.
bool RigidBody::IsAwake() const { return body_ && body_->IsAwake(); }

void RigidBody::Sleep() {
    if (body_) body_->SetAwake(false);
}

void RigidBody::WakeUp() {
    if (body_) body_->SetAwake(true);
}

}  // namespace engine
