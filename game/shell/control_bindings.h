#pragma once
// The player's controls: what drives the car (throttle, brake), pauses and goes back, and
// moves the menus' focus, on the keyboard and a controller. Each control has three key
// slots and two controller slots; the choice is kept in the store ("Bind" + the control's
// name, e.g. "BindThrottle" = "Right,D,Up;RightTrigger") and applied when the game starts.
// Defaults are the keys the game always had.
//
// A key or button may serve two controls only when they are never needed together: the
// driving controls (throttle, brake, pause/back) and the menu controls (back, select and
// the four moves) are two groups, and a binding that would give one press two meanings in
// one group is refused.

#include <string>

#include "engine/input/input.h"

namespace game {

enum class ControlAction {
    Throttle,
    Brake,
    Back,
    MenuLeft,
    MenuRight,
    MenuUp,
    MenuDown,
    Submit,
    Count
};

class ControlBindings {
  public:
    static constexpr int kKeySlots = 3;
    static constexpr int kPadSlots = 2;
    static constexpr int kCount = static_cast<int>(ControlAction::Count);

    /// "Throttle", "MenuLeft", ... (the store's key is "Bind" + this).
    static const char* Name(ControlAction a);
    /// The phrase naming it on screen ("ActionThrottle", ...).
    static std::string Phrase(ControlAction a);

    /// What it answers to now, and by default.
    static engine::ActionBinding Get(ControlAction a);
    static engine::ActionBinding Default(ControlAction a);

    /// The text of a slot ("" when empty): key slots 0..2, then controller slots 0..1.
    static std::string KeyText(ControlAction a, int slot);
    static std::string PadText(ControlAction a, int slot);

    struct Result {
        bool ok = false;
        /// When refused: the control that already answers to the press (or the same one).
        ControlAction clash = ControlAction::Count;
        bool reserved = false;  ///< F11 (full screen) is not for binding
    };
    /// Puts `input` into a slot of the control (a key into key slot `slot`, a controller
    /// press into controller slot `slot`), stores and applies it; refused on a clash.
    static Result Bind(ControlAction a, int slot, const engine::CapturedInput& input);
    /// Every control back to its default, stored and applied.
    static void ResetDefaults();
    /// Applies the stored choices; text that does not read is logged and its default used.
    static void LoadStored();

    /// "Right", "J", "RightTrigger", ... as a player reads it.
    static std::string InputText(const engine::CapturedInput& input);

    /// The store's text of a binding and back (false for text that does not read).
    static std::string Format(const engine::ActionBinding& b);
    static bool Parse(const std::string& text, engine::ActionBinding& out);

  private:
    static void Apply(ControlAction a, const engine::ActionBinding& b);
};

}  // namespace game
