/*
 * Connects each control to the engine's input system and to the stored preferences. Throttle and
 * Brake are named input actions, while the other controls map to engine commands; Get and Apply
 * hide that difference. Bind checks a press against the live bindings, then applies and stores the
 * changed one, and LoadStored reads the same text back through Parse. Get puts triggers among the
 * buttons, so slot numbers, clash tests and stored text share one form.
 */
#include "game/shell/control_bindings.h"

#include <algorithm>
#include <sstream>

#include "engine/core/log.h"
#include "engine/storage/prefs.h"

namespace game {

using namespace engine;

namespace {

// Indexed by ControlAction, so the order must follow the enum. The names also form the store keys:
// after renaming one, a choice saved under the old name would no longer be found.
constexpr const char* kNames[] = {"Throttle",  "Brake",  "Back",     "MenuLeft",
                                  "MenuRight", "MenuUp", "MenuDown", "Submit"};

bool Driving(ControlAction a) {
    return a == ControlAction::Throttle || a == ControlAction::Brake || a == ControlAction::Back;
}
bool Menu(ControlAction a) { return !Driving(a) || a == ControlAction::Back; }
// Back belongs to both groups, so it clashes with every control. Throttle and MenuRight have no
// group in common and may use the same key; Throttle and Brake may not.
bool ShareAGroup(ControlAction a, ControlAction b) {
    return (Driving(a) && Driving(b)) || (Menu(a) && Menu(b));
}

Command CommandOf(ControlAction a) {
    switch (a) {
        case ControlAction::Back:
            return Command::Back;
        case ControlAction::MenuLeft:
            return Command::Left;
        case ControlAction::MenuRight:
            return Command::Right;
        case ControlAction::MenuUp:
            return Command::Up;
        case ControlAction::MenuDown:
            return Command::Down;
        case ControlAction::Submit:
            return Command::Submit;
        // Throttle and Brake have no command; the callers handle them before asking.
        default:
            return Command::Count;
    }
}

// The race's paddle actions by their registered names ("throttle", "brake"), registered
// here with their defaults when the race has not yet done it.
InputAction Paddle(ControlAction a) {
    const char* name = a == ControlAction::Throttle ? "throttle" : "brake";
    // An action that is already registered is used as it stands, so its current binding is not
    // replaced by the default.
    if (InputAction found = Input::FindAction(name)) return found;
    return Input::RegisterAction(name, ControlBindings::Default(a));
}

std::string StoreKey(ControlAction a) { return std::string("Bind") + ControlBindings::Name(a); }

// The controller slots of a binding: its trigger first, then its buttons.
std::vector<PadButton> PadSlots(const ActionBinding& b) {
    std::vector<PadButton> out;
    if (b.trigger == Trigger::Left) out.push_back(PadButton::LeftTrigger);
    if (b.trigger == Trigger::Right) out.push_back(PadButton::RightTrigger);
    // A trigger given both ways counts once: Trigger::Right with RightTrigger among the buttons
    // yields a single slot.
    for (PadButton p : b.buttons)
        if (std::find(out.begin(), out.end(), p) == out.end()) out.push_back(p);
    return out;
}

bool Answers(const ActionBinding& b, const CapturedInput& in) {
    if (in.isPad()) {
        const auto pads = PadSlots(b);
        return std::find(pads.begin(), pads.end(), in.button) != pads.end();
    }
    return std::find(b.keys.begin(), b.keys.end(), in.key) != b.keys.end();
}

}  // namespace

const char* ControlBindings::Name(ControlAction a) {
    const int i = static_cast<int>(a);
    return i >= 0 && i < kCount ? kNames[i] : "";
}

std::string ControlBindings::Phrase(ControlAction a) { return std::string("Action") + Name(a); }

ActionBinding ControlBindings::Default(ControlAction a) {
    switch (a) {
        case ControlAction::Throttle:
            return {{Key::Right, Key::D, Key::Up}, Trigger::None, {PadButton::RightTrigger}};
        case ControlAction::Brake:
            return {{Key::Left, Key::A, Key::Down}, Trigger::None, {PadButton::LeftTrigger}};
        case ControlAction::Count:
            return {};
        default:
            return Input::DefaultCommandBinding(CommandOf(a));
    }
}

ActionBinding ControlBindings::Get(ControlAction a) {
    ActionBinding b;
    switch (a) {
        case ControlAction::Throttle:
            b = Input::GetActionBinding(Paddle(a));
            break;
        case ControlAction::Brake:
            b = Input::GetActionBinding(Paddle(a));
            break;
        case ControlAction::Count:
            return {};
        default:
            b = Input::GetCommandBinding(CommandOf(a));
            break;
    }
    // One form for every control: triggers among the buttons.
    return {b.keys, Trigger::None, PadSlots(b)};
}

// Changes the live binding only; Bind and ResetDefaults look after the store themselves.
void ControlBindings::Apply(ControlAction a, const ActionBinding& b) {
    switch (a) {
        case ControlAction::Throttle:
            Input::SetActionBinding(Paddle(a), b);
            break;
        case ControlAction::Brake:
            Input::SetActionBinding(Paddle(a), b);
            break;
        case ControlAction::Count:
            break;
        default:
            Input::SetCommandBinding(CommandOf(a), b);
            break;
    }
}

std::string ControlBindings::KeyText(ControlAction a, int slot) {
    const ActionBinding b = Get(a);
    return slot >= 0 && slot < static_cast<int>(b.keys.size()) ? Input::KeyName(b.keys[slot]) : "";
}

std::string ControlBindings::PadText(ControlAction a, int slot) {
    const ActionBinding b = Get(a);
    return slot >= 0 && slot < static_cast<int>(b.buttons.size())
               ? Input::PadButtonName(b.buttons[slot])
               : "";
}

std::string ControlBindings::InputText(const CapturedInput& in) {
    return in.isPad() ? Input::PadButtonName(in.button) : Input::KeyName(in.key);
}

// A control with nothing bound gives a lone semicolon, which Parse accepts as an empty binding.
std::string ControlBindings::Format(const ActionBinding& b) {
    std::string out;
    for (size_t i = 0; i < b.keys.size(); ++i) out += (i ? "," : "") + Input::KeyName(b.keys[i]);
    out += ";";
    const auto pads = PadSlots(b);
    for (size_t i = 0; i < pads.size(); ++i) out += (i ? "," : "") + Input::PadButtonName(pads[i]);
    return out;
}

bool ControlBindings::Parse(const std::string& text, ActionBinding& out) {
    const size_t semi = text.find(';');
    if (semi == std::string::npos) return false;
    ActionBinding b;
    auto each = [](const std::string& list, auto&& f) {
        std::stringstream ss(list);
        std::string item;
        bool ok = true;
        // Empty items are skipped, so "Right,,D" reads as two keys, while one unknown name makes
        // the whole text fail.
        while (std::getline(ss, item, ','))
            if (!item.empty()) ok = f(item) && ok;
        return ok;
    };
    const bool keys = each(text.substr(0, semi), [&](const std::string& n) {
        const Key k = Input::KeyFromName(n);
        if (k == Key::Unknown) return false;
        b.keys.push_back(k);
        return true;
    });
    const bool pads = each(text.substr(semi + 1), [&](const std::string& n) {
        const PadButton p = Input::PadButtonFromName(n);
        if (p == PadButton::None) return false;
        b.buttons.push_back(p);
        return true;
    });
    // The result is handed over only after every check has passed, so a failed read leaves the
    // caller's binding as it was. Four keys or three buttons are refused.
    if (!keys || !pads || b.keys.size() > kKeySlots || b.buttons.size() > kPadSlots) return false;
    out = b;
    return true;
}

ControlBindings::Result ControlBindings::Bind(ControlAction a, int slot,
                                              const CapturedInput& input) {
    Result r;
    if (a == ControlAction::Count || (!input.isPad() && input.key == Key::Unknown)) return r;
    if (!input.isPad() && input.key == Key::F11) {
        r.reserved = true;
        return r;
    }
    // The scan includes the control itself, so a press it already answers to is refused with clash
    // equal to a, even when meant for another slot. Nothing has been changed or stored by then.
    for (int i = 0; i < kCount; ++i) {
        const auto other = static_cast<ControlAction>(i);
        if (!Answers(Get(other), input)) continue;
        if (other == a || ShareAGroup(a, other)) {
            r.clash = other;
            return r;
        }
    }
    // Get returns triggers as buttons, so a button's index here is the slot number PadText uses,
    // and the same form is written back.
    ActionBinding b = Get(a);
    if (input.isPad()) {
        slot = std::clamp(slot, 0, kPadSlots - 1);
        if (slot < static_cast<int>(b.buttons.size()))
            b.buttons[slot] = input.button;
        else
            b.buttons.push_back(input.button);
    } else {
        // Filled slots stay contiguous: with one key bound, a press for slot 2 is appended and
        // lands in slot 1. A filled slot is overwritten, and the clamp keeps the list within three
        // keys.
        slot = std::clamp(slot, 0, kKeySlots - 1);
        if (slot < static_cast<int>(b.keys.size()))
            b.keys[slot] = input.key;
        else
            b.keys.push_back(input.key);
    }
    Apply(a, b);
    Prefs::SetString(StoreKey(a), Format(b));
    Log::Debug(Str("controls: ", Name(a), " = ", Format(b)));
    r.ok = true;
    return r;
}

void ControlBindings::ResetDefaults() {
    for (int i = 0; i < kCount; ++i) {
        const auto a = static_cast<ControlAction>(i);
        Apply(a, Default(a));
        // Deleting the entry is enough, because LoadStored uses Default for a control that has
        // none.
        Prefs::DeleteKey(StoreKey(a));
    }
}

void ControlBindings::LoadStored() {
    for (int i = 0; i < kCount; ++i) {
        const auto a = static_cast<ControlAction>(i);
        // Starting from the default means that a control with no stored entry is applied as well.
        ActionBinding b = Default(a);
        if (Prefs::HasKey(StoreKey(a))) {
            const std::string text = Prefs::GetString(StoreKey(a), "");
            if (!Parse(text, b)) {
                Log::Warning(Str("controls: cannot read ", StoreKey(a), " ('", text,
                                 "'); using the default"));
                b = Default(a);
            }
        }
        Apply(a, b);
    }
}

}  // namespace game
