/*
 * Compares the pressed state before and after Selectable handles a pointer, and raises press or
 * release only when that state flips; Click() runs a made-up pointer through the same handlers.
 */
#include "engine/ui/button.h"

#include <algorithm>

#include "engine/core/scene_object.h"

namespace engine {

void Button::OnPointerDown(PointerEventData& e) {
    bool wasHeld = IsPressed();
    Selectable::OnPointerDown(e);
    if (!wasHeld && IsPressed()) onPress.Raise();
}

// The pointer is looked up before the base call, which may drop it from holders_. A lift by a
// pointer that never held the button raises nothing.
void Button::OnPointerUp(PointerEventData& e) {
    bool held = std::find(holders_.begin(), holders_.end(), e.pointerId) != holders_.end();
    Selectable::OnPointerUp(e);
    if (held && !IsPressed()) onRelease.Raise();
}

void Button::OnPointerClick(PointerEventData&) {
    if (IsInteractable()) onClick.Raise();
}

bool Button::Click() {
    if (!IsInteractable()) return false;
    // A pointer id no real pointer uses.
    PointerEventData e;
    e.pointerId = -1;
    OnPointerDown(e);
    OnPointerUp(e);
    if (!IsInteractable()) return false;  // a press handler may have switched it off
    // Raised directly, because OnPointerUp raises only onRelease.
    onClick.Raise();
    return true;
}

Button* Button::FindActiveByName(const std::string& name) {
    for (Button* b : SceneObject::FindObjectsOfType<Button>())
        if (b->gameObject().name == name && b->IsInteractable()) return b;
    return nullptr;
}

Button* Button::FindForAction(InputAction a) {
    if (!a) return nullptr;
    for (Button* b : SceneObject::FindObjectsOfType<Button>())
        if (b->action == a && b->IsInteractable()) return b;
    return nullptr;
}

}  // namespace engine
