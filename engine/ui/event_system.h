#pragma once
// Routes the frame's pointer events to the UI and keeps the keyboard / controller focus.
//
// Installed by the first canvas: a hook of the frame's input step (after Input's own poll)
// lays out the canvases, then hands every PointerEvent of the frame to the topmost raycast
// target under it (see PointerHandler for who gets what). Pointers are independent: two
// fingers hold two paddles at once, each released by its own lift. Input action events
// (fromAction) go to the button bound to that action (Button::action) instead of a place
// on screen. Navigation moves the focus to the nearest selectable in that direction (the
// first one, top-left, when nothing has it); Submit clicks the focused one.
//
// Pointer positions arrive in window pixels from the top-left (Input) and are turned into
// screen pixels from the bottom-left, the canvases' world units.

#include <map>

#include "engine/core/math.h"
#include "engine/input/input.h"

namespace engine {

class Graphic;
class Selectable;

class EventSystem {
  public:
    /// A pointer must move this many screen pixels before a drag begins.
    static inline float dragThreshold = 10;

    /// Registers the input hook once (canvases do it when created). Hooks run in the order
    /// they were added: call Input::Init before the first canvas is made, or the UI sees
    /// each frame's pointer events one frame late.
    static void Install();
    /// The hook: layout, this frame's pointer events, navigation.
    static void Update();
    /// Handles one pointer event (window pixels, as Input delivers them).
    static void Process(const PointerEvent& e);
    /// Navigation (-1/0/+1 per axis) and submit, as Input reports them for a frame.
    static void Navigate(Vec2 move, bool submit);

    /// The topmost raycast target at a screen point (pixels, bottom-left origin); null
    /// when the point is over no UI.
    static Graphic* Raycast(Vec2 screen);
    /// Window pixels (top-left origin) to screen pixels (bottom-left origin).
    static Vec2 ToScreen(Vec2 window);

    static Selectable* selected();
    static void SetSelected(Selectable* s);
    /// Pointers currently held down.
    static int HeldPointerCount();
    /// Forgets held pointers, hover and focus (tests, fresh runs).
    static void Reset();
};

}  // namespace engine
