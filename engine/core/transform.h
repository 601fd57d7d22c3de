#pragma once
// Position, rotation and scale of a SceneObject, and its place in the hierarchy.
//
// Rotations on screen are about the z axis, in degrees, counter-clockwise. The x and y
// Euler angles are kept (particle effects are authored turned to (-90, 0, 0)) but change
// nothing on screen. World pose = parent's world pose applied to the local pose:
// scale, then rotate, then translate (no shear from non-uniform parent scale).

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

class Transform final : public Component {
  public:
    // --- local pose ---
    Vec3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vec3 p);
    Vec3 localEulerAngles() const { return localEuler_; }
    void SetLocalEulerAngles(Vec3 e);
    /// Local rotation about the screen axis, degrees.
    float localRotation() const { return localEuler_.z; }
    void SetLocalRotation(float degrees);
    Vec3 localScale() const { return localScale_; }
    void SetLocalScale(Vec3 s);

    // --- world pose ---
    Vec3 position() const;
    /// position().z alone (the z of every level summed), without working out the rest.
    float positionZ() const;
    void SetPosition(Vec3 p);
    /// World rotation about the screen axis, degrees in [0, 360).
    float rotation() const;
    void SetRotation(float degrees);
    Vec3 eulerAngles() const;
    void SetEulerAngles(Vec3 e);
    Vec3 lossyScale() const;
    Vec2 right() const;  ///< world direction of local +x
    Vec2 up() const;     ///< world direction of local +y

    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;
    Vec2 TransformDirection(Vec2 local) const;
    Vec2 InverseTransformDirection(Vec2 world) const;

    void Translate(Vec3 delta);  ///< in world space
    void Rotate(float degrees);

    // --- hierarchy ---
    Transform* parent() const { return parent_; }
    /// Re-parents; with worldPositionStays the world pose is kept.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform& root();
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& children() const { return children_; }
    int GetSiblingIndex() const;
    void SetAsLastSibling();
    void SetAsFirstSibling();
    /// A descendant by name path relative to this transform ("RoadObjects/HightScore"),
    /// inactive ones included, children whose Destroy was called left out; null when missing.
    Transform* Find(const std::string& path) const;
    bool IsChildOf(const Transform& ancestor) const;
    /// "Parent/Child/Grandchild" from the root.
    std::string Path() const;

    /// Bumped on every change of this transform or any ancestor; lets caches notice moves.
    unsigned long long version() const;
    /// Bumped on every change of this transform or a parent below `ancestor` (version() as
    /// if the chain ended under it; the whole chain when `ancestor` is none of the parents).
    unsigned long long VersionBelow(const Transform& ancestor) const;
    /// Bumped on every change of any transform: nothing moved while it stays the same.
    static unsigned long long ChangeStamp();
    /// Bumped whenever any transform changes parent (or leaves its parent).
    static unsigned long long HierarchyStamp();
    /// Bumped on every change of a transform with a body, collider or joint on its object or
    /// below it: the moves Box2D has to hear of (a speedometer needle's are not).
    static unsigned long long PhysicsMoveStamp();
    /// Engine-internal (PhysicsWorld): a physics component came (+1) or went (-1) here.
    void CountPhysics(int delta);

  private:
    friend class SceneObject;
    friend class World;
    friend struct TransformWorld;
    void Touch();
    void Detach();

    Vec3 localPosition_{};
    Vec3 localEuler_{};
    Vec3 localScale_{1, 1, 1};
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    unsigned long long version_ = 0;
    int physicsBelow_ = 0;  ///< physics components on this object and its descendants
    /// version() as last worked out, valid while ChangeStamp() is still cachedAt_.
    mutable unsigned long long cachedVersion_ = 0;
    mutable unsigned long long cachedAt_ = ~0ull;
    /// The world matrix (columns (a, b), (c, d), translation) as last worked out, valid while
    /// version() and HierarchyStamp() are still what they were then.
    mutable float world_[6] = {};
    mutable unsigned long long worldVersion_ = ~0ull, worldHierarchy_ = ~0ull;
    /// rotation() as last worked out, valid as world_ is.
    mutable float rotation_ = 0;
    mutable unsigned long long rotationVersion_ = ~0ull, rotationHierarchy_ = ~0ull;
    float WorkOutRotation() const;
    /// The local matrix as last worked out, valid while version_ is still localVersion_.
    mutable float local_[6] = {};
    mutable unsigned long long localVersion_ = ~0ull;
};

}  // namespace engine
