#pragma once
// The base of every collider: shape placement, trigger flag, density, material, and where
// its contacts are reported.
//
// Attachment: a collider puts its shapes on the RigidBody of its own object, else on that of
// the nearest parent. A collider without any RigidBody above it gets a static body of its own
// that follows its transform (road pieces move during a run). Shapes take the collider
// object's pose relative to the body object and the body object's scale.
//
// Contacts (dispatched after each physics step, never from inside Box2D):
//   - Trigger: when either collider is a trigger, the components of each collider's object
//     get OnTriggerEnter(other collider) / OnTriggerExit(other collider). Only that object,
//     not the body's.
//   - Collision: otherwise each side gets OnCollisionEnter / OnCollisionExit(Collision) on
//     the components of the collider's object and, when the body sits on another object,
//     on the components of the body's object too (each component once).
//   - A side hears callbacks only while its collider (and its RigidBody component, if any)
//     is active and enabled, and only its components that are active and enabled (started
//     or not: an object made during a step may touch something in that very step).
//   - Several Box2D contacts between the same two colliders (chain segments, several
//     shapes) make one enter and one exit.
//   - Box2D makes no contact unless one side is dynamic: two static or kinematic bodies
//     never meet, triggers included.
//   - When a collider stops (it or its RigidBody component disabled or destroyed, its
//     object deactivated or destroyed) the other sides get their exits at once; the
//     stopping side's own components get none (it is off).
//     Making a body not simulated or changing its type ends its contacts the same way, with
//     exits on both sides; contacts that still touch begin again at the next step.
//   - Changing a collider's shape, offset or trigger flag rebuilds it at the next Sync: its
//     contacts end, and those that still touch begin again at the following step.

#include <array>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/physics/physics_material.h"

class b2Body;
class b2Fixture;

namespace engine {

class RigidBody;
class ShapeBuilder;

class Collider : public Component {
  public:
    ~Collider() override;

    /// A trigger reports overlaps (OnTriggerEnter/Exit) and pushes nothing.
    bool isTrigger() const { return trigger_; }
    void SetTrigger(bool trigger);
    /// Shape offset in the collider object's local space, metres.
    Vec2 offset() const { return offset_; }
    void SetOffset(Vec2 offset);
    /// kg/m²; gives the body its mass while the body's mass is automatic. Default 1.
    /// Triggers weigh nothing.
    float density() const { return density_; }
    void SetDensity(float density);
    const PhysicsMaterial& material() const { return material_; }
    /// Takes effect at once, on existing contacts too.
    void SetMaterial(const PhysicsMaterial& material);

    /// The RigidBody the shapes are on; null when the collider has its own static body.
    RigidBody* attachedRigidbody() const;
    /// True when a world point lies inside the shapes (edges and chains contain nothing).
    bool OverlapPoint(Vec2 worldPoint) const;

    void OnEnabled() override;
    void OnDisabled() override;
    void OnDestroyed() override;

    // --- engine-internal ---
    /// Brings the fixtures up to date (PhysicsWorld::Sync).
    void SyncWithScene();
    /// Destroys the fixtures now (ending their contacts) and rebuilds them at the next Sync.
    void Detach();
    void MarkForResolve() { resolve_ = true; }  // PhysicsWorld::ReResolveColliders marks the change
    /// Box2D re-checks the layer collision matrix for this collider's contacts.
    void ApplyFilter();
    /// The layer the fixtures were filtered with (0..31).
    int filterLayer() const { return layer_ < 0 ? 0 : layer_; }
    /// Box2D destroyed `fixture` with its body.
    void FixtureGone(b2Fixture* fixture);
    /// The world went away; forget every Box2D handle.
    void DropHandles();
    const std::vector<b2Fixture*>& fixtures() const { return fixtures_; }
    /// The Box2D body the fixtures are on (null while there are none).
    b2Body* b2body() const { return body_; }

  protected:
    Collider() = default;
    /// Adds the shapes through `out` (points in the collider object's local space; the
    /// builder applies the offset and places them on the body).
    virtual void BuildShapes(ShapeBuilder& out) const = 0;
    /// Subclasses call this when their geometry changed.
    void ShapeChanged();

  private:
    using Frame = std::array<float, 6>;  ///< affine map collider space → body space
    Frame ComputeFrame(const SceneObject& bodyObject) const;
    void Rebuild();
    void DestroyFixtures();
    void MassChanged();

    bool trigger_ = false;
    Vec2 offset_{};
    float density_ = 1.f;
    PhysicsMaterial material_{};

    bool registered_ = false;
    bool dirty_ = true;    ///< fixtures must be (re)built
    bool resolve_ = true;  ///< look for the body again
    Ref<RigidBody> rigidbody_;
    /// The parents (Transform::HierarchyStamp) at the last look for the body, and whether it
    /// found one.
    unsigned long long lookedAtHierarchy_ = ~0ull;
    bool foundBody_ = false;
    b2Body* body_ = nullptr;       ///< the b2Body the fixtures are on
    b2Body* ownStatic_ = nullptr;  ///< the static body of a body-less collider
    std::vector<b2Fixture*> fixtures_;
    Frame frame_{};
    /// What frame_ was last found from at a move: the body, Transform::VersionBelow(the
    /// body's transform) and the body's lossy scale (~0: work it out at the next move).
    const RigidBody* frameBody_ = nullptr;
    unsigned long long frameBetween_ = ~0ull;
    Vec3 frameScale_{};
    unsigned long long version_ = ~0ull;
    int layer_ = -1;
};

}  // namespace engine
