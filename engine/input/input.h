#pragma once
// Keyboard, mouse, touch and game controller, read once per frame (frame step 1).
//
// Everything that points (mouse button, finger, a paddle binding of a key or controller
// trigger) arrives as a PointerEvent, so the UI sees one path: a paddle held with the
// Right key is pressed exactly like a paddle held with a finger. The back key is Escape,
// the Android back button and the controller's B / back button.
//
// Tests and the `--input` timeline inject the same events with the Inject* calls; they
// are delivered at the next poll.

#include <string>
#include <vector>

#include "engine/core/math.h"

namespace engine {

enum class Key {
    Unknown,
    Escape,  ///< also the Android back button
    Left, Right, Up, Down,
    A, D, S, W, P, R, M, Space, Return, Tab, Backspace, F1, F2,
    Count
};

/// A virtual control that keys and controller triggers drive like a held finger.
enum class Paddle { Throttle, Brake };

struct PointerEvent {
    enum class Type { Down, Move, Up };
    Type type = Type::Down;
    /// Stable while the pointer is held: 0 mouse, 1.. fingers, 100+ paddle bindings.
    int pointerId = 0;
    /// Window pixels, origin top-left (paddle bindings carry no position).
    Vec2 position;
    /// Set for events of a paddle binding: the UI routes them to the button bound to it.
    bool fromPaddle = false;
    Paddle paddle = Paddle::Throttle;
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
    static bool IsPaddleHeld(Paddle p);

    /// Navigation for keyboard and controller focus: -1/0/+1 per axis went down this frame.
    static Vec2 NavigationThisFrame();
    /// Submit (Return / Space / controller A) went down this frame.
    static bool SubmitPressed();

    /// The window was asked to close this frame.
    static bool QuitRequested();

    /// Application notifications that arrived this frame (window focus, a phone sending
    /// the app to the background and back); the app loop passes them to World.
    enum class AppEvent { Pause, Resume, FocusLost, FocusGained };
    static const std::vector<AppEvent>& AppEvents();
    static void InjectAppEvent(AppEvent e);

    // --- injection (tests, --input timelines) ---
    static void InjectKey(Key k, bool down);
    static void InjectPointer(PointerEvent e);
    static void InjectPaddle(Paddle p, bool down);
    static void InjectBack();

    /// Window size in pixels, for pointer coordinates (set by the display).
    static void SetWindowSize(int w, int h);
    static Vec2 WindowSize();

    /// Called by the frame loop's input hook.
    static void Poll();
    static void Reset();
};

}  // namespace engine
