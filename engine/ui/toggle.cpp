/*
 * Flips a stored value on click or submit and shows it through the alpha of a graphic, refreshed
 * after each frame.
 */
#include "engine/ui/toggle.h"

#include "engine/core/scene_object.h"
#include "engine/ui/toggle_group.h"

namespace engine {

void Toggle::Show() {
    if (Graphic* g = graphic.get()) g->crossFadeAlpha = isOn_ ? 1.f : 0.f;
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    isOn_ = on;
    Show();
}

void Toggle::SetIsOn(bool on) {
    if (on == isOn_) return;
    isOn_ = on;
    Show();
    // isOn_ is already set here, and the others are turned off before this toggle's own event is
    // raised.
    if (on)
        if (ToggleGroup* g = group.get()) g->NotifyToggleOn(*this);
    onValueChanged.Raise(on);
}

void Toggle::Flip() {
    if (!IsInteractable()) return;
    ToggleGroup* g = group.get();
    if (isOn_ && g && !g->allowSwitchOff && g->isActiveAndEnabled()) return;
    SetIsOn(!isOn_);
}

void Toggle::OnPointerClick(PointerEventData&) { Flip(); }
void Toggle::OnSubmit() { Flip(); }

void Toggle::OnAfterFrame() {
    Selectable::OnAfterFrame();
    Show();
}

}  // namespace engine
