/*
 * Tracks which pointers hold or hover over a control and shows the resulting state on its graphic.
 * Pointer events edit two lists of pointer ids; CurrentState reduces these, the focus and the
 * interactable checks to one state, and UpdateVisual turns that into a tint or a replacement
 * sprite. Focus itself lives in the EventSystem, which holds one selected object for all controls.
 */
#include "engine/ui/selectable.h"

#include <algorithm>

#include "engine/core/scene_object.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"

namespace engine {

bool Selectable::IsInteractable() const {
    return interactable && isActiveAndEnabled() && groups_.AllowsInteraction(gameObject());
}

bool Selectable::IsSelected() const { return EventSystem::selected() == this; }

void Selectable::Select() { EventSystem::SetSelected(this); }

// The order of the tests is the priority: a control that cannot be used looks disabled even while
// held, and a press hides hover and focus.
Selectable::State Selectable::CurrentState() const {
    if (!IsInteractable()) return State::Disabled;
    if (IsPressed()) return State::Pressed;
    if (!hovering_.empty()) return State::Highlighted;
    if (IsSelected()) return State::Selected;
    return State::Normal;
}

// An assigned graphic wins; otherwise the one on the same object is used.
Graphic* Selectable::Target() const {
    if (Graphic* g = targetGraphic.get()) return g;
    return GetComponent<Graphic>();
}

void Selectable::UpdateVisual() {
    Graphic* g = Target();
    if (!g) return;
    const State s = CurrentState();
    if (transition == SelectionTransition::ColorTint) {
        const Color* c = &colors.normalColor;
        switch (s) {
            case State::Normal:
                break;
            case State::Highlighted:
                c = &colors.highlightedColor;
                break;
            case State::Pressed:
                c = &colors.pressedColor;
                break;
            case State::Selected:
                c = &colors.selectedColor;
                break;
            case State::Disabled:
                c = &colors.disabledColor;
                break;
        }
        float k = colors.colorMultiplier;
        // The multiplier scales alpha as well as the colour channels.
        g->stateTint = {c->r * k, c->g * k, c->b * k, c->a * k};
    } else {
        // Clears a tint left from an earlier ColorTint transition.
        g->stateTint = Color::white();
    }
    if (auto* img = dynamic_cast<Image*>(g)) {
        if (transition == SelectionTransition::SpriteSwap) {
            const Sprite* sp = nullptr;
            switch (s) {
                case State::Normal:
                    break;
                case State::Highlighted:
                    sp = &highlightedSprite;
                    break;
                case State::Pressed:
                    sp = &pressedSprite;
                    break;
                case State::Selected:
                    sp = &selectedSprite;
                    break;
                case State::Disabled:
                    sp = &disabledSprite;
                    break;
            }
            // A state without a sprite of its own clears the override, so the previous state's
            // sprite does not linger.
            img->overrideSprite = sp && *sp ? *sp : Sprite{};
        }
    }
}

void Selectable::OnPointerDown(PointerEventData& e) {
    if (!IsInteractable()) return;
    // Each pointer is listed once, so a repeated press needs only one release.
    if (std::find(holders_.begin(), holders_.end(), e.pointerId) == holders_.end())
        holders_.push_back(e.pointerId);
    // A tap also moves the focus here, as on a desktop.
    if (!e.fromAction) Select();
    UpdateVisual();
}

// Runs without an IsInteractable check, so a control turned off during a press still lets go of
// the pointer.
void Selectable::OnPointerUp(PointerEventData& e) {
    std::erase(holders_, e.pointerId);
    UpdateVisual();
}

// Kept by pointer id: with two fingers over the control, one leaving does not end the highlight.
void Selectable::OnPointerEnter(PointerEventData& e) {
    if (std::find(hovering_.begin(), hovering_.end(), e.pointerId) == hovering_.end())
        hovering_.push_back(e.pointerId);
}

void Selectable::OnPointerExit(PointerEventData& e) { std::erase(hovering_, e.pointerId); }

void Selectable::OnDisabled() {
    // The pointers holding it stay: a finger still down on a paddle whose panel is switched
    // off (and maybe on again) lifts later, and its release must still arrive.
    hovering_.clear();
    // Checked first so that disabling this control does not take the focus from another.
    if (IsSelected()) EventSystem::SetSelected(nullptr);
    UpdateVisual();
}

std::vector<Selectable*> Selectable::AllActive() {
    return SceneObject::FindObjectsOfType<Selectable>();
}

}  // namespace engine
