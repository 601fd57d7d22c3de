#pragma once
// A Box2D body on a SceneObject. Colliders on the object and on its children (down to the
// next RigidBody) give it its shapes; joints connect it to other bodies.
//
// Pose: a dynamic body writes its pose into its transform after every step, whatever its
// parent; a static body, and a kinematic body that is not moving by its velocity, follows
// its transform (and its parents' moves) before every step. A transform moved by code puts
// any body there before the next step (a dynamic body keeps its velocity and wakes up). So
// "make the wheels static children of the car body, lift the body, put them back" works.
//
// Body type switches (Box2D's b2Body::SetType):
//   - to Static: velocity and angular velocity become zero; the body stops where it is.
//   - Dynamic ↔ Kinematic: velocity and angular velocity are kept; a kinematic body goes on
//     moving at that velocity, untouched by gravity, forces and contacts.
//   - Static → Dynamic or Kinematic: starts at rest.
//   - Every switch clears accumulated forces, wakes the body and ends its contacts (exits
//     now; those still touching begin again at the next step). Non-dynamic bodies have no
//     mass in Box2D; mass() still reports what the body weighs when dynamic.
//
// Angles are degrees (counter-clockwise), angular velocity degrees per second; forces in
// newtons, torques in newton-metres, impulses in N·s and N·m·s.

#include "engine/core/component.h"
#include "engine/core/math.h"

class b2Body;

namespace engine {

enum class BodyType { Dynamic, Kinematic, Static };
/// Continuous detection makes the body a Box2D "bullet": no tunnelling through other
/// dynamic bodies either. Box2D already stops every dynamic body tunnelling through static
/// ones.
enum class CollisionDetection { Discrete, Continuous };
enum class ForceMode { Force, Impulse };

class RigidBody final : public Component {
  public:
    RigidBody() = default;
    ~RigidBody() override;

    BodyType bodyType() const { return type_; }
    void SetBodyType(BodyType type);
    bool isKinematic() const { return type_ == BodyType::Kinematic; }

    /// Kilograms. Automatic (the default): the sum of the colliders' density × area. Setting
    /// a mass turns automatic mass off; rotational inertia scales with it.
    float mass() const;
    void SetMass(float kg);
    bool useAutoMass() const { return autoMass_; }
    void SetUseAutoMass(bool automatic);
    /// Centre of mass in the body's local frame (metres). Automatic unless set.
    Vec2 centerOfMass() const;
    void SetCenterOfMass(Vec2 local);
    void ResetCenterOfMass();
    Vec2 worldCenterOfMass() const;
    /// Rotational inertia about the centre of mass, kg·m² (0 with frozen rotation).
    float inertia() const;

    /// World position of the body origin (its object's position) and rotation in degrees
    /// (continuous: not wrapped to 0..360). Setting them moves body and transform at once.
    Vec2 position() const;
    void SetPosition(Vec2 position);
    float rotation() const;
    void SetRotation(float degrees);

    /// Linear velocity of the origin, m/s. Static bodies ignore it.
    Vec2 velocity() const;
    void SetVelocity(Vec2 velocity);
    /// Degrees per second, counter-clockwise positive.
    float angularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);
    /// Velocity of a world point fixed to the body, m/s.
    Vec2 GetPointVelocity(Vec2 worldPoint) const;

    /// Off: b2Body::SetEnabled(false): no contacts, no forces, no joints; the pose stays.
    /// A disabled RigidBody component or an inactive object is not simulated either.
    bool simulated() const { return simulated_; }
    void SetSimulated(bool simulated);
    CollisionDetection collisionDetection() const { return detection_; }
    void SetCollisionDetection(CollisionDetection mode);
    /// Linear and angular damping, 1/s (Box2D's damping).
    float drag() const { return drag_; }
    void SetDrag(float drag);
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float drag);
    float gravityScale() const { return gravityScale_; }
    void SetGravityScale(float scale);
    bool freezeRotation() const { return freezeRotation_; }
    void SetFreezeRotation(bool freeze);

    /// Forces act during the next step (Box2D clears them after each step); impulses change
    /// the velocity at once. Only dynamic bodies respond. They wake the body.
    void AddForce(Vec2 force, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(Vec2 force, Vec2 worldPoint, ForceMode mode = ForceMode::Force);
    void AddTorque(float torque, ForceMode mode = ForceMode::Force);

    bool IsAwake() const;
    bool IsSleeping() const { return !IsAwake(); }
    /// Box2D's SetAwake(false): also zeroes velocity and forces.
    void Sleep();
    void WakeUp();

    void OnEnabled() override;
    void OnDisabled() override;
    void OnDestroyed() override;

    // --- engine-internal ---
    /// The Box2D body, created on demand (null while the world cannot have one).
    b2Body* EnsureBody();
    b2Body* b2body() const { return body_; }
    /// Before a step: follow a moved transform.
    void ReadTransform();
    /// After a step: write the pose into the transform when physics moved it.
    void WriteTransform(bool force);
    bool MovesByPhysics() const;
    /// Colliders changed the shapes: apply mass overrides again at the next Sync.
    void MarkMassDirty();
    void ApplyMass();
    bool massDirty() const { return massDirty_; }
    void DropHandles();

  private:
    void DestroyBody();
    void UpdateEnabled();
    void WriteNow();

    BodyType type_ = BodyType::Dynamic;
    bool autoMass_ = true;
    float mass_ = 1.f;
    bool customCenter_ = false;
    Vec2 center_{};
    Vec2 velocity_{};
    float angularVelocity_ = 0;  ///< degrees per second, until the body exists
    bool simulated_ = true;
    CollisionDetection detection_ = CollisionDetection::Discrete;
    float drag_ = 0, angularDrag_ = 0, gravityScale_ = 1;
    bool freezeRotation_ = false;

    b2Body* body_ = nullptr;
    bool registered_ = false;
    bool massDirty_ = false;
    unsigned long long version_ = ~0ull;  ///< transform version the body last agreed with
};

}  // namespace engine
