/*
 * Runs slot rebinding as a small state machine in which `listening_` holds the control waiting for
 * a press and `ControlAction::Count` stands for none. Listen starts an Input capture, OnFrame
 * polls it, hands a captured press to ControlBindings and puts the outcome in the message line.
 * Slot texts are written by Refresh alone, so a change of binding or listening state shows only
 * once it has run.
 */
#include "game/shell/controls_menu.h"

#include "engine/input/input.h"
#include "engine/ui/localization.h"
#include "engine/ui/localized_text.h"
#include "engine/ui/text.h"

namespace game {

using namespace engine;

void ControlsMenu::OnEnabled() {
    listening_ = ControlAction::Count;
    Refresh();
    Say("", {});
}

void ControlsMenu::OnDisabled() {
    // The capture is held by Input and not by this menu, so it has to be cancelled here or it
    // would go on after the screen is gone.
    if (listening()) Input::CancelCapture();
    listening_ = ControlAction::Count;
}

void ControlsMenu::Say(const std::string& phrase, std::vector<std::string> args) {
    if (!message) return;
    if (phrase.empty()) {
        message->SetPhrase("");
        if (auto* t = message->GetComponent<Text>()) t->SetText("");
        return;
    }
    message->SetPhrase(phrase, std::move(args));
}

void ControlsMenu::Refresh() {
    for (const Row& r : rows) {
        for (int s = 0; s < ControlBindings::kKeySlots; ++s)
            if (r.keys[s]) r.keys[s]->SetText(ControlBindings::KeyText(r.action, s));
        for (int s = 0; s < ControlBindings::kPadSlots; ++s)
            if (r.pads[s]) r.pads[s]->SetText(ControlBindings::PadText(r.action, s));
        // Comes after the loops so that the dots replace the binding text just written. `pad_`
        // picks the array that `slot_` indexes.
        if (r.action == listening_) {
            auto& slot = pad_ ? r.pads[slot_] : r.keys[slot_];
            if (slot) slot->SetText("...");
        }
    }
}

// `slot` is used as an index without a check, so it must lie below kPadSlots or kKeySlots,
// whichever `pad` selects.
void ControlsMenu::Listen(ControlAction action, int slot, bool pad) {
    listening_ = action;
    slot_ = slot;
    pad_ = pad;
    Input::BeginCapture();
    Refresh();
    Say("PressAKey", {Localization::Get(ControlBindings::Phrase(action))});
}

void ControlsMenu::ResetDefaults() {
    if (listening()) Input::CancelCapture();
    listening_ = ControlAction::Count;
    ControlBindings::ResetDefaults();
    Refresh();
    Say("", {});
}

void ControlsMenu::OnFrame() {
    if (!listening()) return;
    CapturedInput in;
    if (Input::TakeCaptured(in)) {
        // The action is copied before the state is cleared because Bind and the message still need
        // it; the cleared state lets the final Refresh show the binding instead of the dots.
        const ControlAction action = listening_;
        listening_ = ControlAction::Count;
        const ControlBindings::Result r = ControlBindings::Bind(action, slot_, in);
        const std::string what = ControlBindings::InputText(in);
        if (r.ok)
            Say("KeyBound", {what, Localization::Get(ControlBindings::Phrase(action))});
        else if (r.clash != ControlAction::Count)
            Say("KeyTaken", {what, Localization::Get(ControlBindings::Phrase(r.clash))});
        else
            Say("", {});
        Refresh();
    } else if (!Input::Capturing()) {  // Escape stopped it
        listening_ = ControlAction::Count;
        Refresh();
        Say("", {});
    }
}

}  // namespace game
