/*
 * Keeps one clamped number and mirrors it into the anchors of the fill and the handle. Presses,
 * drags and navigation steps all end in SetValue, which stores through SetValueWithoutNotify and
 * raises the event only if the stored number moved. The anchors are written again after each
 * frame, so direct writes to the range or the direction show without a call.
 */
#include "engine/ui/slider.h"

#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"

namespace engine {

// Sorting the bounds lets minValue exceed maxValue: with 10 and 0, an input of 12 still becomes
// 10.
float Slider::Clamp(float v) const {
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = Mathf::Clamp(v, lo, hi);
    return wholeNumbers ? std::round(v) : v;
}

void Slider::SetValueWithoutNotify(float v) {
    value_ = Clamp(v);
    UpdateRects();
}

void Slider::SetValue(float v) {
    float old = value_;
    SetValueWithoutNotify(v);
    // Compared after clamping, so pushing a full slider further raises nothing.
    if (value_ != old) onValueChanged.Raise(value_);
}

float Slider::normalizedValue() const {
    return maxValue == minValue ? 0.f : Mathf::InverseLerp(minValue, maxValue, value_);
}

void Slider::FromPointer(Vec2 screen) {
    RectTransform* area = nullptr;
    if (RectTransform* h = handleRect.get()) area = h->parentRect();
    if (!area)
        if (RectTransform* f = fillRect.get()) area = f->parentRect();
    if (!area) area = GetComponent<RectTransform>();
    Vec2 local;
    if (!area || !area->WorldToLocal(screen, local)) return;
    UiRect r = area->rect();
    float t = Horizontal() ? Mathf::InverseLerp(r.min.x, r.max.x, local.x)
                           : Mathf::InverseLerp(r.min.y, r.max.y, local.y);
    SetNormalizedValue(Reversed() ? 1 - t : t);
}

void Slider::OnPointerDown(PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (IsInteractable() && !e.fromAction) FromPointer(e.position);
}

void Slider::OnDrag(PointerEventData& e) {
    if (IsInteractable()) FromPointer(e.position);
}

bool Slider::OnMove(Vec2 d) {
    float along = Horizontal() ? d.x : d.y;
    if (along == 0 || !IsInteractable()) return false;
    if (Reversed()) along = -along;
    float step = wholeNumbers ? 1.f : (maxValue - minValue) * 0.1f;
    SetValue(value_ + (along > 0 ? step : -step));
    // The move counts as used even when the value already stood at its end.
    return true;
}

void Slider::UpdateRects() {
    float t = normalizedValue();
    if (Reversed()) t = 1 - t;
    const int axis = Horizontal() ? 0 : 1;
    auto set = [axis](LayoutVec2& v, float x) {
        Vec2 p = v;
        (axis == 0 ? p.x : p.y) = x;
        v = p;
    };
    if (RectTransform* f = fillRect.get()) {
        // A normalized value of 0.3 gives t = 0.7 when reversed: the fill spans 0.7 to 1 and the
        // handle sits at 0.7.
        if (Reversed()) {
            set(f->anchorMin, t);
            set(f->anchorMax, 1);
        } else {
            set(f->anchorMin, 0);
            set(f->anchorMax, t);
        }
    }
    if (RectTransform* h = handleRect.get()) {
        set(h->anchorMin, t);
        set(h->anchorMax, t);
    }
}

void Slider::OnAfterFrame() {
    Selectable::OnAfterFrame();
    UpdateRects();
}

}  // namespace engine
