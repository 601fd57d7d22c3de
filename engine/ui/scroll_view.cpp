/*
 * Turns pointer drags into content movement and carries that movement on after release.
 * OnBeginDrag records the pointer and content start, OnDrag places the content relative to them,
 * and OnAfterFrame measures velocity during the drag, then uses it to glide or spring back. Both
 * paths ask CalculateOffset how far the content lies out of bounds and move it through
 * SetContentPosition. Changes of position are reported from OnAfterFrame, whatever caused them.
 */
#include "engine/ui/scroll_view.h"

#include <algorithm>
#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"

namespace engine {
namespace {
// Compresses an overshoot so that it grows ever more slowly and stays below viewSize, keeping its
// sign. Example: 100 over in a view of 500 gives (1 - 1 / 1.11) x 500, about 49.5.
float RubberDelta(float over, float viewSize) {
    if (viewSize <= 0) return 0;
    return (1 - 1 / (std::fabs(over) * 0.55f / viewSize + 1)) * viewSize * Mathf::Sign(over);
}
}  // namespace

RectTransform* ScrollView::View() const {
    if (RectTransform* v = viewport.get()) return v;
    return GetComponent<RectTransform>();
}

UiRect ScrollView::ContentBounds() const {
    RectTransform* c = content.get();
    RectTransform* v = View();
    if (!c || !v) return {};
    Vec2 corners[4];
    // Going through world corners brings the content's own scale and rotation into the bounds.
    c->GetWorldCorners(corners);
    Vec2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
    for (const Vec2& w : corners) {
        Vec2 l;
        if (!v->WorldToLocal(w, l)) return {};
        lo = {std::min(lo.x, l.x), std::min(lo.y, l.y)};
        hi = {std::max(hi.x, l.x), std::max(hi.y, l.y)};
    }
    // Content smaller than the view counts as view-sized about its pivot.
    UiRect view = v->rect();
    Vec2 size = hi - lo, vs = view.size();
    for (int axis = 0; axis < 2; ++axis) {
        float excess = (axis ? vs.y : vs.x) - (axis ? size.y : size.x);
        // Example: a view 300 high, content 100 high with pivot y 1: the excess of 200 all goes
        // below, so short content rests at the top. With pivot 0.5 it would be 100 on each side.
        if (excess > 0) {
            const Vec2 pivot = c->pivot;
            float pv = axis ? pivot.y : pivot.x;
            float& l = axis ? lo.y : lo.x;
            float& h = axis ? hi.y : hi.x;
            l -= excess * pv;
            h += excess * (1 - pv);
        }
    }
    return {lo, hi};
}

// Returns the correction that brings the content back to the view's edges after a move by `delta`,
// zero where it still covers the view. Example: view 0..100, content 0..300, delta 20 puts the
// left edge at 20, so the offset is -20.
Vec2 ScrollView::CalculateOffset(Vec2 delta) const {
    Vec2 offset;
    if (movementType == ScrollMovement::Unrestricted || !View()) return offset;
    UiRect b = ContentBounds();
    UiRect view = View()->rect();
    if (horizontal) {
        float lo = b.min.x + delta.x, hi = b.max.x + delta.x;
        if (lo > view.min.x)
            offset.x = view.min.x - lo;
        else if (hi < view.max.x)
            offset.x = view.max.x - hi;
    }
    if (vertical) {
        float lo = b.min.y + delta.y, hi = b.max.y + delta.y;
        if (lo > view.min.y)
            offset.y = view.min.y - lo;
        else if (hi < view.max.y)
            offset.y = view.max.y - hi;
    }
    return offset;
}

void ScrollView::SetContentPosition(Vec2 p) {
    RectTransform* c = content.get();
    if (!c) return;
    Vec2 cur = c->anchoredPosition();
    // A disabled axis keeps its current value, whatever the caller computed for it.
    if (!horizontal) p.x = cur.x;
    if (!vertical) p.y = cur.y;
    if (p != cur) c->SetAnchoredPosition(p);
}

void ScrollView::OnBeginDrag(PointerEventData& e) {
    RectTransform* v = View();
    if (dragging_ || !content || !v) return;  // one finger drags at a time
    // From where the finger went down: the content follows it exactly, without losing
    // the drag threshold.
    if (!v->WorldToLocal(e.pressPosition, pointerStart_)) return;
    dragging_ = true;
    dragPointer_ = e.pointerId;
    contentStart_ = content->anchoredPosition();
    velocity = {};
    onBeginDrag.Raise();
}

void ScrollView::OnDrag(PointerEventData& e) {
    RectTransform* v = View();
    if (!dragging_ || e.pointerId != dragPointer_ || !content || !v) return;
    Vec2 local;
    if (!v->WorldToLocal(e.position, local)) return;
    // Worked out from the start of the drag, not the last event, so corrections made along the way
    // do not add up.
    Vec2 pos = contentStart_ + (local - pointerStart_);
    Vec2 offset = CalculateOffset(pos - content->anchoredPosition());
    pos += offset;
    // The content now sits exactly at its bound; elastic movement gives back a compressed part of
    // the overshoot. With an offset of -100 in a view of 500 it ends about 49.5 past the bound.
    if (movementType == ScrollMovement::Elastic) {
        UiRect view = v->rect();
        if (offset.x != 0) pos.x -= RubberDelta(offset.x, view.width());
        if (offset.y != 0) pos.y -= RubberDelta(offset.y, view.height());
    }
    SetContentPosition(pos);
}

void ScrollView::OnEndDrag(PointerEventData& e) {
    if (!dragging_ || e.pointerId != dragPointer_) return;
    dragging_ = false;
    onEndDrag.Raise();
}

void ScrollView::OnDisabled() {
    // Listeners get the end of a drag cut short here; the later OnEndDrag is ignored because
    // dragging_ is already false.
    if (dragging_) onEndDrag.Raise();
    dragging_ = false;
    velocity = {};
}

void ScrollView::OnAfterFrame() {
    RectTransform* c = content.get();
    if (!c) return;
    const float dt = Time::unscaledDeltaTime;
    if (dt <= 0) return;
    Vec2 offset = CalculateOffset({});
    if (!dragging_ && (offset != Vec2{} || velocity != Vec2{})) {
        Vec2 pos = c->anchoredPosition();
        for (int axis = 0; axis < 2; ++axis) {
            if (!(axis ? vertical : horizontal)) continue;
            float& p = axis ? pos.y : pos.x;
            float& v = axis ? velocity.y : velocity.x;
            float off = axis ? offset.y : offset.x;
            if (movementType == ScrollMovement::Elastic && off != 0) {
                p = Mathf::SmoothDamp(p, p + off, v, elasticity, dt);
                if (std::fabs(v) < 1) v = 0;
            } else if (inertia) {
                // Raising the rate to dt makes the decay independent of the frame rate: at 0.135,
                // a speed of 1000 is 135 after one second, however many frames that took.
                v *= std::pow(decelerationRate, dt);
                // Decay alone would never reach zero, so speeds below one unit per second count as
                // stopped.
                if (std::fabs(v) < 1) v = 0;
                p += v * dt;
            } else {
                v = 0;
            }
        }
        if (movementType == ScrollMovement::Clamped)
            pos += CalculateOffset(pos - c->anchoredPosition());
        SetContentPosition(pos);
    }
    Vec2 now = c->anchoredPosition();
    if (dragging_ && inertia && havePrev_) {
        Vec2 fresh = (now - prevPosition_) / dt;
        // Blends towards the measured speed instead of taking it whole, so one uneven frame does
        // not decide the glide. At 60 frames per second each frame contributes about a sixth.
        velocity = Vec2::Lerp(velocity, fresh, dt * 10);
    }
    if (!havePrev_ || now != prevPosition_) {
        // The first run only records a starting position and raises nothing. A listener that moves
        // the content is reported next frame, since `now` was read before the call.
        if (havePrev_) onValueChanged.Raise(normalizedPosition());
        prevPosition_ = now;
        havePrev_ = true;
    }
}

Vec2 ScrollView::normalizedPosition() const {
    RectTransform* v = View();
    if (!v || !content) return {};
    UiRect b = ContentBounds(), view = v->rect();
    Vec2 out;
    float sx = b.width() - view.width(), sy = b.height() - view.height();
    // Example: content 300 wide in a view of 100 leaves 200 spare; with its left edge 50 before
    // the view's, the result is 0.25. Without spare the axis reads 0.
    out.x = sx > 0 ? (view.min.x - b.min.x) / sx : 0.f;
    out.y = sy > 0 ? (view.min.y - b.min.y) / sy : 0.f;
    return out;
}

void ScrollView::SetNormalizedPosition(Vec2 p) {
    RectTransform* v = View();
    RectTransform* c = content.get();
    if (!v || !c) return;
    UiRect b = ContentBounds(), view = v->rect();
    Vec2 pos = c->anchoredPosition();
    float sx = b.width() - view.width(), sy = b.height() - view.height();
    // Move the content so that view.min - bounds.min = p x spare.
    if (sx > 0) pos.x += (view.min.x - b.min.x) - p.x * sx;
    if (sy > 0) pos.y += (view.min.y - b.min.y) - p.y * sy;
    SetContentPosition(pos);
    // A glide still under way would carry the content off the position just set.
    velocity = {};
}

}  // namespace engine
