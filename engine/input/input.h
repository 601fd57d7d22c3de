#pragma once
// Keyboard, mouse, touch and game controller, read once per frame (frame step 1).
//
// Everything that points (mouse button, finger, an input action held by its key or
// controller trigger) arrives as a PointerEvent, so the UI sees one path: an action held with
// its key is pressed exactly like the button bound to it held with a finger. The game names
// its own actions (RegisterAction); the engine knows none. The back key is Escape, the
// Android back button and the controller's B / back button.
//
// Tests and the `--input` timeline inject the same events with the Inject* calls; they
// are delivered at the next poll.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/math.h"

union SDL_Event;

namespace engine {

// clang-format off
enum class Key {
    Unknown,
    Escape,  ///< also the Android back button
    Left, Right, Up, Down,
    A, D, S, W, P, R, M, Space, Return, Tab, Backspace, F1, F2,
    F11,  ///< fullscreen on and off (desktop)
    O, H, V,  ///< developer keys of the menus (choose a locked level, clear the store, add coins)
    // The rest of the keyboard a player may bind a control to.
    B, C, E, F, G, I, J, K, L, N, Q, T, U, X, Y, Z,
    Num0, Num1, Num2, Num3, Num4, Num5, Num6, Num7, Num8, Num9,
    F3, F4, F5, F6, F7, F8, F9, F10, F12,
    LeftShift, RightShift, LeftCtrl, RightCtrl, LeftAlt, RightAlt,
    Delete, Insert, Home, End, PageUp, PageDown,
    Comma, Period, Slash, Semicolon, Minus, Equals,
    Count
};
// clang-format on

/// A virtual control that keys and controller triggers drive like a held finger, registered
/// by the game with Input::RegisterAction. A default InputAction is none.
struct InputAction {
    int index = -1;
    bool valid() const { return index >= 0; }
    explicit operator bool() const { return valid(); }
    bool operator==(const InputAction&) const = default;
};

/// A controller's analogue trigger (pressed past Input::kTriggerPress).
enum class Trigger { None, Left, Right };

/// A controller input a control can be bound to: a button of SDL's game-controller layout
/// or an analogue trigger pressed past Input::kTriggerPress.
enum class PadButton {
    None,
    A,
    B,
    X,
    Y,
    Back,
    Start,
    LeftShoulder,
    RightShoulder,
    LeftStick,
    RightStick,
    DpadUp,
    DpadDown,
    DpadLeft,
    DpadRight,
    LeftTrigger,
    RightTrigger,
};

/// What holds an action: any of its keys, its controller trigger or any of its controller
/// buttons (which may name a trigger too).
struct ActionBinding {
    ActionBinding() = default;
    ActionBinding(std::vector<Key> k, Trigger t = Trigger::None, std::vector<PadButton> b = {})
        : keys(std::move(k)), trigger(t), buttons(std::move(b)) {}
    std::vector<Key> keys;
    Trigger trigger = Trigger::None;
    std::vector<PadButton> buttons;
    bool operator==(const ActionBinding&) const = default;
};

/// The fixed commands of every screen: back, submit and the four moves of the keyboard and
/// controller focus. Their keys and buttons can be rebound like actions' (the controller's
/// left stick always moves the focus too; the Android back button is always back).
enum class Command { Back, Submit, Left, Right, Up, Down, Count };

/// One press the binding capture took: a key, or a controller button or trigger.
struct CapturedInput {
    Key key = Key::Unknown;
    PadButton button = PadButton::None;
    bool isPad() const { return button != PadButton::None; }
    bool operator==(const CapturedInput&) const = default;
};

struct PointerEvent {
    enum class Type { Down, Move, Up };
    Type type = Type::Down;
    /// Stable while the pointer is held: 0 mouse, 1.. fingers, 100+ input actions.
    int pointerId = 0;
    /// Window pixels, origin top-left (actions carry no position).
    Vec2 position;
    /// Set for events of an input action: the UI routes them to the button bound to it.
    bool fromAction = false;
    InputAction action;
};

class Input {
  public:
    /// Opens the game-controller subsystem and registers the frame-step-1 poll.
    /// Safe to call with no display (headless: only injected events arrive).
    static void Init(bool pollSdlEvents);
    static void Shutdown();

    static bool GetKey(Key k);      ///< held
    static bool GetKeyDown(Key k);  ///< went down this frame
    static bool GetKeyUp(Key k);    ///< went up this frame
    /// The back key went down this frame (Escape, Android back, controller B / back).
    static bool BackPressed();

    /// Pointer events of this frame, in arrival order.
    static const std::vector<PointerEvent>& PointerEvents();
    /// Positions of pointers held right now (window pixels).
    static std::vector<PointerEvent> HeldPointers();

    /// Registers (or finds) the action called `name` and sets its binding. The same name
    /// always gives the same action; registrations outlive Reset and Shutdown.
    static InputAction RegisterAction(const std::string& name, ActionBinding binding);
    /// The action registered as `name`, or none.
    static InputAction FindAction(const std::string& name);
    static std::string ActionName(InputAction a);
    static bool IsActionHeld(InputAction a);
    /// The binding an action holds now (empty for none).
    static ActionBinding GetActionBinding(InputAction a);
    /// Rebinds a registered action (keys held now keep holding it until let go).
    static void SetActionBinding(InputAction a, ActionBinding binding);

    /// A command's binding; defaults: back Escape and the controller's B and Back, submit
    /// Return, Space and A, the moves the arrow keys and the d-pad.
    static ActionBinding GetCommandBinding(Command c);
    static void SetCommandBinding(Command c, ActionBinding binding);
    static ActionBinding DefaultCommandBinding(Command c);

    /// Binding capture: the next key or controller press goes to TakeCaptured() and does
    /// nothing else (not even its key-up). Escape cancels a capture; so does CancelCapture.
    static void BeginCapture();
    static void CancelCapture();
    static bool Capturing();
    /// The press a capture took, once; nothing while capturing or after a cancel.
    static bool TakeCaptured(CapturedInput& out);

    /// Names for storing and showing bindings ("Right", "J", "Num4", "LeftShift"; "A",
    /// "DpadUp", "RightTrigger"); the FromName calls give Unknown / None for other text.
    static std::string KeyName(Key k);
    static Key KeyFromName(const std::string& name);
    static std::string PadButtonName(PadButton b);
    static PadButton PadButtonFromName(const std::string& name);

    /// Navigation for keyboard and controller focus: -1/0/+1 per axis went down this frame
    /// (x right, y up; arrow keys, controller d-pad and left stick).
    static Vec2 NavigationThisFrame();
    /// Submit (Return / Space / controller A) went down this frame.
    static bool SubmitPressed();

    /// The window was asked to close this frame.
    static bool QuitRequested();

    /// Anything arrived this frame (a key, a pointer, a controller, a window or app
    /// notification), or a pointer or paddle is held: the player is doing something.
    static bool HadActivity();
    /// Sleeps until an event is waiting in SDL's queue or `seconds` have passed, leaving
    /// the event for the next poll. Returns at once when events are pending; without SDL
    /// polling it just sleeps. With a controller open SDL must poll it, so the wait is cut
    /// into short sleeps instead.
    static void WaitForEvent(double seconds);

    /// Application notifications that arrived this frame (window focus, a phone sending
    /// the app to the background and back); the app loop passes them to World.
    enum class AppEvent { Pause, Resume, FocusLost, FocusGained };
    static const std::vector<AppEvent>& AppEvents();
    static void InjectAppEvent(AppEvent e);

    // --- injection (tests, --input timelines) ---
    static void InjectKey(Key k, bool down);
    static void InjectPointer(PointerEvent e);
    static void InjectAction(InputAction a, bool down);
    static void InjectBack();
    /// As if the window were closed: QuitRequested() at the next poll.
    static void InjectQuit();

    /// Sees every SDL event the poll reads, after Input handled it (the display watches
    /// window events this way: Input is the one place that pumps SDL's queue). Returns an
    /// id for RemoveEventWatcher.
    static int AddEventWatcher(std::function<void(const SDL_Event&)> watcher);
    static void RemoveEventWatcher(int id);

    /// Window size in pixels, for pointer coordinates (set by the display; touches arrive
    /// normalised and are scaled by it, mouse positions are scaled from window points to it).
    /// Unset, it is the window's own size, or 1920×1080 without a window.
    static void SetWindowSize(int w, int h);
    static Vec2 WindowSize();

    /// Trigger travel (0..1) at which a controller trigger presses its action, and below
    /// which it lets go again (the gap keeps a trigger held near one point from chattering).
    static constexpr float kTriggerPress = 0.5f;
    static constexpr float kTriggerRelease = 0.25f;

    /// Called by the frame loop's input hook: clears the last frame's edges and events,
    /// delivers what was injected since, then reads SDL's queue (when polling SDL).
    static void Poll();
    /// Forgets every held key, pointer and action and everything pending (tests, fresh runs);
    /// the registered actions stay.
    static void Reset();
};

}  // namespace engine
