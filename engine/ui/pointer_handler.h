#pragma once
// What a component implements to receive pointers from the EventSystem. A pointer goes
// down on the topmost raycast target under it; the first component up from that object
// that handles presses gets Down, then Up when that pointer lifts (wherever it is by then)
// and Click when it lifts still over the same object without having dragged something
// else. The first component up that handles drags gets BeginDrag once the pointer moved
// EventSystem::dragThreshold pixels, then Drag and EndDrag.

#include "engine/core/math.h"

namespace engine {

struct PointerEventData {
    int pointerId = 0;
    Vec2 position;            ///< screen pixels, origin bottom-left
    Vec2 pressPosition;       ///< where it went down
    Vec2 delta;               ///< moved since the last event
    bool fromAction = false;  ///< held by an input action (no position)
    bool dragging = false;
    bool eligibleForClick = true;
};

class PointerHandler {
  public:
    virtual ~PointerHandler() = default;
    virtual bool HandlesPress() const { return true; }
    virtual bool HandlesDrag() const { return false; }
    virtual void OnPointerDown(PointerEventData& /*e*/) {}
    virtual void OnPointerUp(PointerEventData& /*e*/) {}
    virtual void OnPointerClick(PointerEventData& /*e*/) {}
    virtual void OnPointerEnter(PointerEventData& /*e*/) {}
    virtual void OnPointerExit(PointerEventData& /*e*/) {}
    virtual void OnBeginDrag(PointerEventData& /*e*/) {}
    virtual void OnDrag(PointerEventData& /*e*/) {}
    virtual void OnEndDrag(PointerEventData& /*e*/) {}
};

}  // namespace engine
