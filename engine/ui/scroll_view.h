#pragma once
// A scroll view: drags its `content` rectangle inside the `viewport` (default: its own
// rectangle) on the enabled axes, then lets it glide (inertia) and springs it back inside
// the viewport's bounds (elastic) or stops it at them (clamped).
//
// Follows the usual scroll-rect model: while dragged, content that is pulled past its
// bounds moves less and less (rubber band); after release the velocity decays by
// `decelerationRate` per second and out-of-bounds content returns within about
// `elasticity` seconds. Runs on unscaled time, so menus scroll while the game is paused.
// onBeginDrag / onEndDrag mark a drag (snap scrollers listen to them); onValueChanged
// carries the normalised position whenever the content moved.

#include "engine/core/event.h"
#include "engine/ui/pointer_handler.h"
#include "engine/ui/rect_transform.h"

namespace engine {

enum class ScrollMovement { Unrestricted, Elastic, Clamped };

class ScrollView : public Component, public PointerHandler {
  public:
    Ref<RectTransform> content;
    Ref<RectTransform> viewport;
    bool horizontal = true, vertical = true;
    ScrollMovement movementType = ScrollMovement::Elastic;
    float elasticity = 0.1f;
    bool inertia = true;
    float decelerationRate = 0.135f;
    Event<> onBeginDrag, onEndDrag;
    Event<Vec2> onValueChanged;

    /// Content speed in UI units per second.
    Vec2 velocity;
    bool dragging() const { return dragging_; }
    void StopMovement() { velocity = {}; }
    /// 0..1 per axis: 0 shows the content's left / bottom end, 1 its right / top end.
    Vec2 normalizedPosition() const;
    void SetNormalizedPosition(Vec2 p);

    bool HandlesPress() const override { return false; }
    bool HandlesDrag() const override { return true; }
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;
    void OnAfterFrame() override;
    void OnDisabled() override;

  private:
    RectTransform* View() const;
    /// Content bounds in viewport units, grown to at least the view's size.
    UiRect ContentBounds() const;
    Vec2 CalculateOffset(Vec2 delta) const;
    void SetContentPosition(Vec2 p);

    bool dragging_ = false;
    int dragPointer_ = 0;
    Vec2 pointerStart_, contentStart_;
    Vec2 prevPosition_;
    bool havePrev_ = false;
};

}  // namespace engine
