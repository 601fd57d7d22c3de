#pragma once
// Layout data of a UI object, a component beside its Transform.
//
// UI units: an overlay canvas scales its root so that one unit is one pixel of the
// 1920 x 1080 reference screen; world positions of UI objects are screen pixels from the
// bottom-left corner. The rectangle of an object follows its parent's rectangle:
//   size  = (anchorMax - anchorMin) x parent size + sizeDelta
//   pivot = the point of the rectangle (0..1) that sits on the object's position
//   position = the anchor reference point (anchors interpolated by the pivot) + anchoredPosition
// so an object anchored to a corner stays at that corner whatever the screen's shape.
//
// anchoredPosition is the truth; the layout writes the Transform's local position from it
// (at once when it is set, and before input and drawing whenever a layout input changed).
// Moving the Transform directly (SetLocalPosition, SetPosition, an animation of a non-UI
// object) is taken over: the anchored position follows the move. Rotation and scale stay
// the Transform's (the fuel needle turns its Transform).
//
// Layout inputs: the anchors, pivot and size delta below, the hierarchy, which objects are
// active, and the screen. Between changes of these a layout would write nothing new (a
// position depends only on them and the anchored position), so canvases skip it; see
// RectTransform::LayoutStamp.

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/animation_target.h"

namespace engine {

/// An axis-aligned rectangle in an object's local UI units.
struct UiRect {
    Vec2 min, max;
    Vec2 size() const { return max - min; }
    Vec2 center() const { return (min + max) * 0.5f; }
    float width() const { return max.x - min.x; }
    float height() const { return max.y - min.y; }
    bool Contains(Vec2 p) const {
        return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
    }
};

/// A layout input (anchor, pivot, size delta): reads as a Vec2 (`Vec2(r.pivot).x` for a
/// part), and an assignment that changes the value counts as a layout change.
class LayoutVec2 {
  public:
    constexpr LayoutVec2(Vec2 v) : v_(v) {}  // NOLINT: implicit, it stands for a Vec2
    constexpr LayoutVec2(const LayoutVec2&) = default;
    LayoutVec2& operator=(Vec2 v);
    LayoutVec2& operator=(const LayoutVec2& o) { return *this = o.v_; }
    constexpr operator Vec2() const { return v_; }  // NOLINT: implicit, as above
    constexpr bool operator==(Vec2 o) const { return v_ == o; }

  private:
    Vec2 v_;
};

class RectTransform : public Component, public AnimationTarget {
  public:
    LayoutVec2 anchorMin{{0.5f, 0.5f}};
    LayoutVec2 anchorMax{{0.5f, 0.5f}};
    LayoutVec2 pivot{{0.5f, 0.5f}};
    LayoutVec2 sizeDelta{{100, 100}};

    RectTransform();
    ~RectTransform() override;

    /// Bumped by every change of a layout input that the hierarchy stamps do not see: a
    /// LayoutVec2 that changed, a RectTransform made or gone. A canvas lays out again when
    /// this, Transform::HierarchyStamp or SceneObject::ActivationStamp moved since its
    /// last layout.
    static unsigned long long LayoutStamp();

    /// The RectTransform of `object`, added when it has none.
    static RectTransform& Of(SceneObject& object);

    Vec2 anchoredPosition() const;
    void SetAnchoredPosition(Vec2 p);
    /// Both anchors at once (a stretch when they differ).
    void SetAnchors(Vec2 min, Vec2 max) {
        anchorMin = min;
        anchorMax = max;
    }
    /// Sets sizeDelta so the rectangle is `size` with the current anchors.
    void SetSize(Vec2 size);

    /// The rectangle in local units, the pivot at (0, 0).
    UiRect rect() const;
    /// The parent's rectangle size (0 without a parent RectTransform).
    Vec2 ParentSize() const;
    RectTransform* parentRect() const;
    /// World corners: bottom-left, bottom-right, top-right, top-left.
    void GetWorldCorners(Vec2 out[4]) const;
    /// A world (screen) point in this object's local units; false when the transform
    /// cannot be inverted (zero scale).
    bool WorldToLocal(Vec2 world, Vec2& local) const;
    bool ContainsWorldPoint(Vec2 world) const;

    /// Writes the local position from the anchored position (taking over outside moves
    /// first). The canvas does it every frame, parents before children.
    void ApplyLayout();

    bool GetAnimatedPosition(Vec2& out) const override {
        out = anchoredPosition();
        return true;
    }
    bool SetAnimatedPosition(Vec2 p) override {
        SetAnchoredPosition(p);
        return true;
    }

  private:
    Vec2 ReferencePoint() const;
    void Adopt();
    void Write();
    Vec2 anchored_{};
    bool anchoredSet_ = false;
    bool written_ = false;
    Vec2 writtenLocal_{};
    Vec2 lastRef_{};
};

}  // namespace engine
