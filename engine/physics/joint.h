#pragma once
// The base of every joint. A joint sits on an object with a RigidBody (Box2D's body A) and
// connects it to `connectedBody` (body B); with no connected body it holds its body to a
// fixed world point (`connectedAnchor` is then in world space). When the connected body is
// destroyed the Box2D joint goes with it; it does not fall back to a world point.
//
// The Box2D joint exists while the component is active and enabled and both bodies have
// a Box2D body: disabling the component removes it, enabling it puts it back. Changing the
// connected body, anchors or axis re-creates it at the next Sync; motor, limit and spring
// settings apply at once. A joint on a body that is not simulated does nothing.

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

class b2Body;
class b2Joint;
class b2World;

namespace engine {

class RigidBody;

/// A joint motor: target speed in degrees per second (Box2D's sign: the connected body
/// turns relative to this one, counter-clockwise positive) and the most it may apply.
struct JointMotor {
    float motorSpeed = 0;      ///< degrees per second
    float maxMotorTorque = 0;  ///< N·m
    constexpr bool operator==(const JointMotor&) const = default;
};

class Joint : public Component {
  public:
    ~Joint() override;

    RigidBody* connectedBody() const;
    void SetConnectedBody(RigidBody* body);
    /// In this body's local frame, metres.
    Vec2 anchor() const { return anchor_; }
    void SetAnchor(Vec2 local);
    /// In the connected body's local frame (world space with no connected body).
    Vec2 connectedAnchor() const { return connectedAnchor_; }
    void SetConnectedAnchor(Vec2 point);
    /// On (the default): the connected anchor is worked out when the joint is created so
    /// that it starts where `anchor` is now.
    bool autoConfigureConnectedAnchor() const { return autoConnected_; }
    void SetAutoConfigureConnectedAnchor(bool automatic);
    /// Whether the two connected bodies still collide with each other (default no).
    bool enableCollision() const { return collide_; }
    void SetEnableCollision(bool collide);

    /// The body this joint is on (this object's RigidBody).
    RigidBody* attachedRigidbody() const;
    /// True while the Box2D joint exists.
    bool isConnected() const { return joint_ != nullptr; }

    void OnEnabled() override;
    void OnDisabled() override;
    void OnDestroyed() override;

    // --- engine-internal ---
    /// Creates or refreshes the Box2D joint (PhysicsWorld::Sync).
    void SyncWithScene();
    /// Box2D destroyed the joint with one of its bodies.
    void JointGone();
    void DropHandles() { joint_ = nullptr; }
    b2Joint* b2joint() const { return joint_; }

  protected:
    explicit Joint(bool autoConfigureConnectedAnchor = true)
        : autoConnected_(autoConfigureConnectedAnchor) {}
    /// Creates the Box2D joint between `a` and `b` with local anchors `anchorA`, `anchorB`;
    /// `b` is the ground body when there is no connected body. Set `collideConnected` from
    /// enableCollision().
    virtual b2Joint* Create(b2World& world, b2Body* a, b2Body* b, Vec2 anchorA, Vec2 anchorB) = 0;
    /// Per-Sync upkeep of an existing joint (springs follow the bodies' masses).
    virtual void Refresh() {}
    /// Subclasses call this when a setting needs the joint re-created.
    void Recreate();

    b2Joint* joint_ = nullptr;

  private:
    void DestroyJoint();

    Ref<RigidBody> connected_;
    bool hasConnected_ = false;  ///< a connected body was set (it may have died since)
    Vec2 anchor_{};
    Vec2 connectedAnchor_{};
    bool autoConnected_ = true;
    bool collide_ = false;
    bool registered_ = false;
    bool warned_ = false;
};

}  // namespace engine
