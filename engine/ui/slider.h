#pragma once
// A slider: a value between minValue and maxValue set by pressing or dragging along it, or
// by navigation while it has the focus (a tenth of the range per step, or 1 with whole
// numbers). `fillRect` stretches from the start to the value and `handleRect` sits at it
// (their anchors are written every frame); the pointer maps onto the handle's parent
// rectangle (else the fill's parent, else the slider's own).

#include "engine/core/event.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"

namespace engine {

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public Selectable {
  public:
    float minValue = 0, maxValue = 1;
    bool wholeNumbers = false;
    SliderDirection direction = SliderDirection::LeftToRight;
    Ref<RectTransform> fillRect, handleRect;
    Event<float> onValueChanged;

    float value() const { return value_; }
    /// Clamps (and rounds with wholeNumbers); raises onValueChanged when it changes.
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    /// 0..1 along the range.
    float normalizedValue() const;
    void SetNormalizedValue(float t) { SetValue(minValue + (maxValue - minValue) * t); }

    bool HandlesDrag() const override { return true; }
    void OnPointerDown(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    bool OnMove(Vec2 direction) override;
    void OnAfterFrame() override;

  private:
    float Clamp(float v) const;
    void FromPointer(Vec2 screen);
    void UpdateRects();
    bool Horizontal() const {
        return direction == SliderDirection::LeftToRight ||
               direction == SliderDirection::RightToLeft;
    }
    bool Reversed() const {
        return direction == SliderDirection::RightToLeft ||
               direction == SliderDirection::TopToBottom;
    }
    float value_ = 0;
};

}  // namespace engine
