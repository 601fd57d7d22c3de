/*
 * Gathers keyboard, mouse, touch and controller input, from SDL and from injected calls, into one
 * shared state that the getters read. Init hangs Poll on the world's Input phase; Poll clears the
 * last frame's edges and events, runs the queued injections and then passes each SDL event to
 * Handle. Key and button presses reach the bound actions and commands: an action becomes a pointer
 * event with an id from 100 up, beside 0 for the mouse and 1 to 99 for fingers. Lists of holders
 * let several sources share a key or action, with an edge only at the first press and the last
 * release. A capture that has been begun takes the next press before any of this.
 */
#include "engine/input/input.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <map>
#include <thread>

#include "engine/core/log.h"
#include "engine/core/reset.h"
#include "engine/core/world.h"

namespace engine {
namespace {

constexpr size_t kKeys = static_cast<size_t>(Key::Count);
constexpr int kActionPointer = 100;  // + InputAction::index
constexpr int kMaxFingers = 99;      // pointer ids 1..99; 100+ belong to input actions

// Who holds a key or an action. A key or action is held while any holder is, so a key and
// a trigger bound to the same action let go only when both do.
using Holder = int64_t;
// Holder numbers must not overlap, or one source could let go what another holds. These two fixed
// ones lie below the keyboard's (from 1000), the key bindings' (from 5000) and the controllers'
// (from 100000).
constexpr Holder kInjected = 1;
constexpr Holder kBackTap = 2;
Holder KeyboardHolder(SDL_Scancode sc) { return 1000 + sc; }
// The holder an action sees for a bound key. It depends on the key and not on who pressed it,
// because SetKey has already merged the key's own holders into one edge.
Holder KeyBindingHolder(Key k) { return 5000 + static_cast<Holder>(k); }
// Each controller gets a block of 64 numbers, one per part: controller 2, button 5 is 100000 + 2 *
// 64 + 5 = 100133.
Holder ControllerHolder(SDL_JoystickID id, int part) { return 100000 + int64_t{id} * 64 + part; }
// Parts must stay below 64: above that they would run into the next controller's block, and
// ControllerRemoved, which lets go of parts 0 to 63, would miss them.
constexpr int kPartTriggerLeft = 40, kPartTriggerRight = 41;  // after the button numbers

// The sources that hold one key or action now, each listed at most once. Add and Remove report
// only the change between held and not held. With a keyboard and an injected press on one key, Add
// gives true then false, and the two Removes give false then true.
struct Holders {
    std::vector<Holder> list;
    /// True when this made it held.
    bool Add(Holder h) {
        if (std::find(list.begin(), list.end(), h) != list.end()) return false;
        list.push_back(h);
        return list.size() == 1;
    }
    /// True when this let it go.
    bool Remove(Holder h) {
        auto it = std::find(list.begin(), list.end(), h);
        // Letting go of something never held is normal, for instance after a capture took the
        // press or Reset cleared the list, and must not count as a release.
        if (it == list.end()) return false;
        list.erase(it);
        return list.empty();
    }
};

// What is remembered about one controller between axis events, so that an analog value gives one
// press or one step and not one per event. The handle stays null while only axis events have been
// seen.
struct Controller {
    SDL_GameController* handle = nullptr;
    bool trigger[2] = {false, false};  // left, right
    int stick[2] = {0, 0};             // left stick x, y as -1/0/+1 (SDL: y down)
};

// All input state, in one object. Some of it lasts one poll (down, up, events, app, navigation and
// the quit, back and submit flags), some lasts as long as something is held, and the registered
// actions, command bindings, watchers and window size survive Reset.
struct State {
    bool initialized = false;
    bool pollSdl = false;
    bool ownsSdl = false;
    int hook = 0;

    std::array<Holders, kKeys> keys;
    // Edges of the current poll. Both can be true for the same key when it went down and up
    // between two polls; GetKey then reads false though the key was pressed.
    std::array<bool, kKeys> down{}, up{};
    struct Action {
        std::string name;
        ActionBinding binding;
        Holders holders;
    };
    std::vector<Action> actions;  ///< registered by the game; Reset keeps them
    // BoundCommands casts the index into this array back to a Command, so the entries must stand
    // in the order of that enumeration. DefaultCommandBinding runs while the state is being
    // constructed and therefore must not call S().
    std::array<ActionBinding, static_cast<size_t>(Command::Count)> commands = {
        Input::DefaultCommandBinding(Command::Back), Input::DefaultCommandBinding(Command::Submit),
        Input::DefaultCommandBinding(Command::Left), Input::DefaultCommandBinding(Command::Right),
        Input::DefaultCommandBinding(Command::Up),   Input::DefaultCommandBinding(Command::Down)};
    bool capturing = false, captured = false;
    CapturedInput capture;
    std::vector<PointerEvent> events;
    std::map<int, PointerEvent> held;  ///< pointer id -> its latest event
    std::vector<Input::AppEvent> app;
    bool quit = false, back = false, submit = false;
    bool activity = false;  ///< anything arrived during this poll
    Vec2 navigation;

    // Closures run in the order they were injected. Nothing injected shows in the getters before
    // the next Poll.
    std::vector<std::function<void()>> pending;  ///< injected, applied at the next poll
    std::map<SDL_FingerID, int> fingers;         ///< SDL finger -> pointer id
    std::map<SDL_JoystickID, Controller> controllers;
    std::vector<std::pair<int, std::function<void(const SDL_Event&)>>> watchers;
    int nextWatcher = 1;
    int windowW = 0, windowH = 0;
    // Set between a minimise and the restore after it, so that each gives one Pause and one
    // Resume.
    bool minimized = false;
};

// Built on first use, so code that runs during static initialization, such as an action registered
// from a global, finds a complete state whatever the order of the source files.
State& S() {
    static State s;
    return s;
}

size_t Index(Key k) { return static_cast<size_t>(k); }

// The one place where pointer events enter the state, for mouse, fingers, actions and injected
// events alike. It keeps `held` in step with the event list: Down adds the pointer, Up removes it,
// and a Move refreshes it only while it is held. The event itself is listed in every case.
void Pointer(PointerEvent e) {
    State& s = S();
    if (e.type == PointerEvent::Type::Up) {
        s.held.erase(e.pointerId);
    } else if (e.type == PointerEvent::Type::Down || s.held.count(e.pointerId)) {
        s.held[e.pointerId] = e;
    }
    s.events.push_back(e);
}

// Adds or removes one holder of an action and, when that changes whether the action is held, sends
// a pointer event for it. Action 3 speaks as pointer 103. An index outside the registered actions
// is ignored.
void SetAction(InputAction a, Holder h, bool pressed) {
    State& s = S();
    if (a.index < 0 || a.index >= static_cast<int>(s.actions.size())) return;
    Holders& holders = s.actions[static_cast<size_t>(a.index)].holders;
    // A second source pressing an action that is already held, or one of two letting go, ends
    // here, so listeners see one Down and one Up per hold.
    if (pressed ? !holders.Add(h) : !holders.Remove(h)) return;
    PointerEvent e;
    e.type = pressed ? PointerEvent::Type::Down : PointerEvent::Type::Up;
    e.pointerId = kActionPointer + a.index;
    e.fromAction = true;
    e.action = a;
    Pointer(e);
}

// Writes only the axis that is not zero, so Left and Up in the same poll give the diagonal (-1,
// 1). Of two opposite steps in one poll the later wins.
void Navigate(float x, float y) {
    State& s = S();
    if (x != 0) s.navigation.x = x;
    if (y != 0) s.navigation.y = y;
}

PadButton TriggerButton(Trigger t) {
    return t == Trigger::Left    ? PadButton::LeftTrigger
           : t == Trigger::Right ? PadButton::RightTrigger
                                 : PadButton::None;
}

bool Binds(const ActionBinding& b, Key k, PadButton button) {
    if (k != Key::Unknown && std::find(b.keys.begin(), b.keys.end(), k) != b.keys.end())
        return true;
    // A key press comes with button None, and a binding without a trigger also maps to None.
    // Without this line every such binding would match every key.
    if (button == PadButton::None) return false;
    return TriggerButton(b.trigger) == button ||
           std::find(b.buttons.begin(), b.buttons.end(), button) != b.buttons.end();
}

// Every action bound to `k` (or to controller input `button`) is pressed or let go by `h`.
void BoundActions(Key k, PadButton button, Holder h, bool pressed) {
    // Several actions may share one input; each gets the same holder and its own pointer event.
    const auto& actions = S().actions;
    for (size_t i = 0; i < actions.size(); ++i)
        if (Binds(actions[i].binding, k, button)) SetAction({static_cast<int>(i)}, h, pressed);
}

// The commands bound to `k` or `button` take effect (on the press only).
void BoundCommands(Key k, PadButton button) {
    State& s = S();
    for (size_t c = 0; c < s.commands.size(); ++c) {
        if (!Binds(s.commands[c], k, button)) continue;
        switch (static_cast<Command>(c)) {
            case Command::Back:
                s.back = true;
                break;
            case Command::Submit:
                s.submit = true;
                break;
            case Command::Left:
                Navigate(-1, 0);
                break;
            case Command::Right:
                Navigate(1, 0);
                break;
            case Command::Up:
                Navigate(0, 1);
                break;
            case Command::Down:
                Navigate(0, -1);
                break;
            case Command::Count:
                break;
        }
    }
}

// A capture takes the press. True when it did (the press does nothing else).
bool Captures(Key k, PadButton button) {
    // Called for presses only, and before the press is recorded as held. The later release then
    // finds no holder and does nothing, so a captured key or button leaves no stray Up behind.
    State& s = S();
    if (!s.capturing) return false;
    s.capturing = false;
    // Escape ends the capture with `captured` still false, and the press is swallowed, so
    // cancelling a rebind does not also count as Back.
    if (k == Key::Escape) return true;  // cancelled
    s.capture = {k, button};
    s.captured = true;
    return true;
}

// What a key does besides being held: the actions bound to it, back, navigation.
void KeyEdge(Key k, bool pressed) {
    BoundActions(k, PadButton::None, KeyBindingHolder(k), pressed);
    if (pressed) BoundCommands(k, PadButton::None);
}

// Every key press and release goes through here, whether from the keyboard or injected. The order
// matters: a capture gets the press first, then the holder list decides whether this is a real
// edge, and only an edge sets down or up and reaches the bindings.
void SetKey(Key k, Holder h, bool pressed) {
    if (k == Key::Unknown || k == Key::Count) return;
    State& s = S();
    if (pressed && Captures(k, PadButton::None)) return;
    const size_t i = Index(k);
    if (pressed ? !s.keys[i].Add(h) : !s.keys[i].Remove(h)) return;
    (pressed ? s.down : s.up)[i] = true;
    KeyEdge(k, pressed);
}

Key FromKeycode(SDL_Keycode code) {
    // The letters and digits without a key of their own above come from their names.
    if ((code >= SDLK_a && code <= SDLK_z) || (code >= SDLK_0 && code <= SDLK_9)) {
        // SDL's codes for letters and digits are their ASCII values. 'b' (98) less 32 is 'B',
        // which KeyFromName finds by that name; '7' becomes "Num7".
        const char c = static_cast<char>(code);
        const std::string name = c >= '0' && c <= '9' ? std::string("Num") + c
                                                      : std::string(1, static_cast<char>(c - 32));
        return Input::KeyFromName(name);
    }
    switch (code) {
        case SDLK_ESCAPE:
        // Android's back button arrives as its own key code and is treated as Escape, so what is
        // bound to Escape also answers to it.
        case SDLK_AC_BACK:
            return Key::Escape;
        case SDLK_LEFT:
            return Key::Left;
        case SDLK_RIGHT:
            return Key::Right;
        case SDLK_UP:
            return Key::Up;
        case SDLK_DOWN:
            return Key::Down;
        case SDLK_a:
            return Key::A;
        case SDLK_d:
            return Key::D;
        case SDLK_s:
            return Key::S;
        case SDLK_w:
            return Key::W;
        case SDLK_p:
            return Key::P;
        case SDLK_r:
            return Key::R;
        case SDLK_m:
            return Key::M;
        case SDLK_o:
            return Key::O;
        case SDLK_h:
            return Key::H;
        case SDLK_v:
            return Key::V;
        case SDLK_SPACE:
            return Key::Space;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return Key::Return;
        case SDLK_TAB:
            return Key::Tab;
        case SDLK_BACKSPACE:
            return Key::Backspace;
        case SDLK_F1:
            return Key::F1;
        case SDLK_F2:
            return Key::F2;
        case SDLK_F11:
            return Key::F11;
        case SDLK_F3:
            return Key::F3;
        case SDLK_F4:
            return Key::F4;
        case SDLK_F5:
            return Key::F5;
        case SDLK_F6:
            return Key::F6;
        case SDLK_F7:
            return Key::F7;
        case SDLK_F8:
            return Key::F8;
        case SDLK_F9:
            return Key::F9;
        case SDLK_F10:
            return Key::F10;
        case SDLK_F12:
            return Key::F12;
        case SDLK_LSHIFT:
            return Key::LeftShift;
        case SDLK_RSHIFT:
            return Key::RightShift;
        case SDLK_LCTRL:
            return Key::LeftCtrl;
        case SDLK_RCTRL:
            return Key::RightCtrl;
        case SDLK_LALT:
            return Key::LeftAlt;
        case SDLK_RALT:
            return Key::RightAlt;
        case SDLK_DELETE:
            return Key::Delete;
        case SDLK_INSERT:
            return Key::Insert;
        case SDLK_HOME:
            return Key::Home;
        case SDLK_END:
            return Key::End;
        case SDLK_PAGEUP:
            return Key::PageUp;
        case SDLK_PAGEDOWN:
            return Key::PageDown;
        case SDLK_COMMA:
            return Key::Comma;
        case SDLK_PERIOD:
            return Key::Period;
        case SDLK_SLASH:
            return Key::Slash;
        case SDLK_SEMICOLON:
            return Key::Semicolon;
        case SDLK_MINUS:
            return Key::Minus;
        case SDLK_EQUALS:
            return Key::Equals;
        default:
            return Key::Unknown;
    }
}

// Lets go of every mouse button and finger: after focus is lost their up events never come.
void ReleaseTouches() {
    State& s = S();
    // The ids are collected first because Pointer erases from `held`, which would break a walk
    // over that same map.
    std::vector<int> ids;
    for (auto& [id, e] : s.held)
        if (!e.fromAction) ids.push_back(id);
    for (int id : ids) {
        // A copy of the latest event, so the Up is reported where the pointer was last seen.
        // Pointers held by actions are left alone; their keys and buttons let go by themselves.
        PointerEvent e = s.held[id];
        e.type = PointerEvent::Type::Up;
        Pointer(e);
    }
    // Motion or a late up from these fingers now finds no entry in the map and is dropped, until
    // they touch down anew.
    s.fingers.clear();
}

// Mouse positions come in window points; pointer positions are in WindowSize() pixels.
Vec2 MousePosition(Uint32 windowId, int x, int y) {
    // Scales by the ratio of the set size to the window's own size: at a set width of 1920 and a
    // window 960 points wide, x = 100 becomes 200. Without a set size or a usable window the point
    // passes unchanged.
    const State& s = S();
    SDL_Window* w = SDL_GetWindowFromID(windowId);
    int pw = 0, ph = 0;
    if (w) SDL_GetWindowSize(w, &pw, &ph);
    if (s.windowW > 0 && pw > 0 && ph > 0)
        return {x * static_cast<float>(s.windowW) / pw, y * static_cast<float>(s.windowH) / ph};
    return {static_cast<float>(x), static_cast<float>(y)};
}

// SDL gives touches as fractions of the window, so 0.5 across a width of 1920 is 960. With no size
// set, the window that was touched is measured, which need not be the one WindowSize would pick.
Vec2 TouchPosition(Uint32 windowId, float x, float y) {
    Vec2 size = Input::WindowSize();
    if (S().windowW <= 0) {
        if (SDL_Window* w = SDL_GetWindowFromID(windowId)) {
            int pw = 0, ph = 0;
            SDL_GetWindowSize(w, &pw, &ph);
            size = {static_cast<float>(pw), static_cast<float>(ph)};
        }
    }
    return {x * size.x, y * size.y};
}

// Gives an SDL finger a small pointer id at touch-down and uses it until the finger lifts. With
// ids 1 and 2 down, lifting 1 and touching again gives 1 once more, since the search starts at the
// lowest.
void Finger(const SDL_TouchFingerEvent& f, PointerEvent::Type type) {
    State& s = S();
    int id = 0;
    if (type == PointerEvent::Type::Down) {
        // A second down for a finger already tracked is dropped; it would take a new id and leave
        // the old pointer held for good.
        if (s.fingers.count(f.fingerId)) return;
        // The lowest free id, so a finger lifted and put down again keeps its number.
        for (int candidate = 1; candidate <= kMaxFingers && !id; ++candidate)
            if (!s.held.count(candidate)) id = candidate;
        // All 99 ids are taken: the finger gets no entry, so its moves and its up are ignored as
        // well.
        if (!id) return;
        s.fingers[f.fingerId] = id;
    } else {
        auto it = s.fingers.find(f.fingerId);
        if (it == s.fingers.end()) return;
        id = it->second;
        if (type == PointerEvent::Type::Up) s.fingers.erase(it);
    }
    PointerEvent e;
    e.type = type;
    e.pointerId = id;
    e.position = TouchPosition(f.windowID, f.x, f.y);
    Pointer(e);
}

// Takes SDL's device index, which is good only for opening. From then on the controller is known
// by its instance id, the number that button, axis and removal events carry.
void ControllerAdded(int deviceIndex) {
    SDL_GameController* gc = SDL_GameControllerOpen(deviceIndex);
    if (!gc) {
        Log::Warning(Str("Input: cannot open controller ", deviceIndex, ": ", SDL_GetError()));
        return;
    }
    const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(gc));
    // The entry may exist already with a null handle, made by an axis event; it is then completed
    // here and its trigger and stick state kept.
    auto& c = S().controllers[id];
    if (c.handle) {
        SDL_GameControllerClose(gc);  // already open (SDL reports a device once per open)
        return;
    }
    c.handle = gc;
    const char* name = SDL_GameControllerName(gc);
    Log::Debug(Str("Input: controller connected: ", name ? name : "unnamed"));
}

void ControllerRemoved(SDL_JoystickID id) {
    State& s = S();
    auto it = s.controllers.find(id);
    // Let go of whatever it held: its up events will never come.
    for (int part = 0; part < 64; ++part) {
        SetKey(Key::Escape, ControllerHolder(id, part), false);
        for (size_t a = 0; a < s.actions.size(); ++a)
            SetAction({static_cast<int>(a)}, ControllerHolder(id, part), false);
    }
    if (it == s.controllers.end()) return;
    if (it->second.handle) SDL_GameControllerClose(it->second.handle);
    s.controllers.erase(it);
    Log::Debug("Input: controller disconnected");
}

PadButton FromControllerButton(int button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A:
            return PadButton::A;
        case SDL_CONTROLLER_BUTTON_B:
            return PadButton::B;
        case SDL_CONTROLLER_BUTTON_X:
            return PadButton::X;
        case SDL_CONTROLLER_BUTTON_Y:
            return PadButton::Y;
        case SDL_CONTROLLER_BUTTON_BACK:
            return PadButton::Back;
        case SDL_CONTROLLER_BUTTON_START:
            return PadButton::Start;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
            return PadButton::LeftShoulder;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
            return PadButton::RightShoulder;
        case SDL_CONTROLLER_BUTTON_LEFTSTICK:
            return PadButton::LeftStick;
        case SDL_CONTROLLER_BUTTON_RIGHTSTICK:
            return PadButton::RightStick;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return PadButton::DpadUp;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return PadButton::DpadDown;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return PadButton::DpadLeft;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return PadButton::DpadRight;
        default:
            return PadButton::None;
    }
}

// A controller button: the actions bound to it are held by it, the commands bound to it
// act on its press.
void ControllerButton(SDL_JoystickID id, int button, bool pressed) {
    // Buttons without a PadButton of their own are dropped here, so they cannot end a capture
    // either.
    const PadButton b = FromControllerButton(button);
    if (b == PadButton::None) return;
    if (pressed && Captures(Key::Unknown, b)) return;
    BoundActions(Key::Unknown, b, ControllerHolder(id, button), pressed);
    if (pressed) BoundCommands(Key::Unknown, b);
}

// Turns analog travel into presses and steps. Triggers hold actions as buttons do; the left stick
// only navigates, one step each time it enters a direction, and is never captured or bound. Other
// axes are ignored.
void ControllerAxis(SDL_JoystickID id, int axis, int value) {
    Controller& c = S().controllers[id];  // also for a controller seen before it was opened
    // The raw value runs from -32768 to 32767, so the far negative end comes out just past -1 and
    // has to be clamped.
    const float travel = std::clamp(value / 32767.f, -1.f, 1.f);
    if (axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT || axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT) {
        const bool right = axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT;
        bool& on = c.trigger[right ? 1 : 0];
        // Two thresholds: pressed once travel reaches kTriggerPress, and let go only when it has
        // fallen to kTriggerRelease. A trigger trembling around one value does not flicker.
        const bool now = on ? travel > Input::kTriggerRelease : travel >= Input::kTriggerPress;
        if (now == on) return;
        // Stored before the capture check, so a captured pull is remembered as pressed and further
        // axis events do not press the actions behind it.
        on = now;
        const PadButton b = right ? PadButton::RightTrigger : PadButton::LeftTrigger;
        if (now && Captures(Key::Unknown, b)) return;
        BoundActions(Key::Unknown, b,
                     ControllerHolder(id, right ? kPartTriggerRight : kPartTriggerLeft), now);
        if (now) BoundCommands(Key::Unknown, b);
        return;
    }
    if (axis != SDL_CONTROLLER_AXIS_LEFTX && axis != SDL_CONTROLLER_AXIS_LEFTY) return;
    int& dir = c.stick[axis == SDL_CONTROLLER_AXIS_LEFTX ? 0 : 1];
    const float magnitude = std::abs(travel);
    // Between the two thresholds the old direction stands. Swinging straight from right to left
    // goes from 1 to -1 and counts as a new step.
    int now = dir;
    if (magnitude >= Input::kTriggerPress)
        now = travel > 0 ? 1 : -1;
    else if (magnitude <= Input::kTriggerRelease)
        now = 0;
    if (now == dir) return;
    dir = now;
    // Returning to the middle only re-arms the stick; it is not a step.
    if (now == 0) return;
    if (axis == SDL_CONTROLLER_AXIS_LEFTX)
        Navigate(static_cast<float>(now), 0);
    else
        Navigate(0, static_cast<float>(-now));  // SDL's stick y grows downwards
}

void Handle(const SDL_Event& e) {
    State& s = S();
    switch (e.type) {
        case SDL_QUIT:
        case SDL_APP_TERMINATING:
            s.quit = true;
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            ReleaseTouches();
            s.app.push_back(Input::AppEvent::Pause);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            s.app.push_back(Input::AppEvent::Resume);
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_CLOSE:
                    s.quit = true;
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    ReleaseTouches();
                    s.app.push_back(Input::AppEvent::FocusLost);
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    s.app.push_back(Input::AppEvent::FocusGained);
                    break;
                // A minimised desktop window is what a phone sent to the background is.
                case SDL_WINDOWEVENT_MINIMIZED:
                    // Guarded by the flag because a restore also follows a maximised window, which
                    // never paused; it must not send a Resume.
                    if (!s.minimized) s.app.push_back(Input::AppEvent::Pause);
                    s.minimized = true;
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                    if (s.minimized) s.app.push_back(Input::AppEvent::Resume);
                    s.minimized = false;
                    break;
                default:
                    break;
            }
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // Auto-repeat is not a new press. It must not reach SetKey, where it could end a
            // capture begun while the key was still down.
            if (e.key.repeat) break;
            // The Android back button is always back, whatever Escape is bound to.
            if (e.key.keysym.sym == SDLK_AC_BACK && e.type == SDL_KEYDOWN && !s.capturing)
                s.back = true;
            // The holder is the physical key, so two keys that give the same Key, such as Return
            // and the keypad's Enter, hold it separately and it lets go with the last of them.
            SetKey(FromKeycode(e.key.keysym.sym), KeyboardHolder(e.key.keysym.scancode),
                   e.type == SDL_KEYDOWN);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // Touches also arrive as mouse events; the finger events already carry them.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            const bool pressed = e.type == SDL_MOUSEBUTTONDOWN;
            // Drops a down while the button is already held and an up while it is not, such as the
            // real up that follows ReleaseTouches after focus was lost.
            if (pressed == (s.held.count(0) > 0)) break;
            PointerEvent p;
            p.type = pressed ? PointerEvent::Type::Down : PointerEvent::Type::Up;
            p.pointerId = 0;
            p.position = MousePosition(e.button.windowID, e.button.x, e.button.y);
            Pointer(p);
            break;
        }
        case SDL_MOUSEMOTION:
            // Mouse motion counts only during a press, so hovering sends no events and does not
            // touch `held`.
            if (e.motion.which == SDL_TOUCH_MOUSEID || !s.held.count(0)) break;
            {
                PointerEvent p;
                p.type = PointerEvent::Type::Move;
                p.pointerId = 0;
                p.position = MousePosition(e.motion.windowID, e.motion.x, e.motion.y);
                Pointer(p);
            }
            break;
        case SDL_FINGERDOWN:
            Finger(e.tfinger, PointerEvent::Type::Down);
            break;
        case SDL_FINGERMOTION:
            Finger(e.tfinger, PointerEvent::Type::Move);
            break;
        case SDL_FINGERUP:
            Finger(e.tfinger, PointerEvent::Type::Up);
            break;
        case SDL_CONTROLLERDEVICEADDED:
            ControllerAdded(e.cdevice.which);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            ControllerRemoved(e.cdevice.which);
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            ControllerButton(e.cbutton.which, e.cbutton.button, e.type == SDL_CONTROLLERBUTTONDOWN);
            break;
        case SDL_CONTROLLERAXISMOTION:
            ControllerAxis(e.caxis.which, e.caxis.axis, e.caxis.value);
            break;
        default:
            break;
    }
}

void Inject(std::function<void()> f) { S().pending.push_back(std::move(f)); }

}  // namespace

// May be called more than once: SDL is opened once, the hook is added once, and polling can be
// switched on by a later call. If SDL's event subsystem cannot be opened, polling stays off and
// only injected input arrives.
void Input::Init(bool pollSdlEvents) {
    State& s = S();
    if (pollSdlEvents && !s.ownsSdl) {
        if (SDL_InitSubSystem(SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER) == 0) {
            s.ownsSdl = true;
        } else {
            // No controllers then, but keys, mouse and touch of a window still arrive.
            Log::Warning(Str("Input: no game controllers: ", SDL_GetError()));
            if (SDL_InitSubSystem(SDL_INIT_EVENTS) == 0) s.ownsSdl = true;
        }
    }
    // Init(false) from a module that only needs the hook never turns polling off again.
    s.pollSdl = s.pollSdl || (pollSdlEvents && s.ownsSdl);
    if (!s.initialized) {
        // First in its phase, whenever it was opened: every other input hook (the UI's
        // event system) reads what this poll delivered.
        s.hook = World::Get().AddHook(
            FramePhase::Input, [] { Input::Poll(); }, -100);
        s.initialized = true;
    }
}

// Closes the controllers while their SDL subsystem still runs, then drops the state through Reset.
// Registered actions, bindings and watchers stay, so a later Init continues with them, but it must
// ask for SDL polling again.
void Input::Shutdown() {
    State& s = S();
    if (s.hook) World::Get().RemoveHook(s.hook);
    s.hook = 0;
    for (auto& [id, c] : s.controllers)
        if (c.handle) SDL_GameControllerClose(c.handle);
    s.controllers.clear();
    if (s.ownsSdl) SDL_QuitSubSystem(SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER);
    s.ownsSdl = s.pollSdl = s.initialized = false;
    Reset();
}

// Empties the holder lists directly, so no Up events or key-up edges are sent for what was held.
// Injections still waiting are dropped too. Polling, the hook and open controllers are untouched.
void Input::Reset() {
    State& s = S();
    for (auto& k : s.keys) k.list.clear();
    for (auto& a : s.actions) a.holders.list.clear();
    s.down.fill(false);
    s.up.fill(false);
    s.events.clear();
    s.held.clear();
    s.app.clear();
    s.quit = s.back = s.submit = s.minimized = s.activity = false;
    s.capturing = s.captured = false;
    s.navigation = {};
    s.pending.clear();
    s.fingers.clear();
    // With the memory cleared, a trigger still pulled counts as a new press at its next axis
    // event.
    for (auto& [id, c] : s.controllers) {
        c.trigger[0] = c.trigger[1] = false;
        c.stick[0] = c.stick[1] = 0;
    }
}

// Begins a new frame of input. The edges, events and flags of the last poll go first, so code that
// reads them must run between two polls; what is held carries over.
void Input::Poll() {
    State& s = S();
    s.down.fill(false);
    s.up.fill(false);
    s.events.clear();
    s.app.clear();
    s.quit = s.back = s.submit = false;
    s.navigation = {};
    // Injected first: they were made before this poll, SDL's events are read now.
    auto pending = std::move(s.pending);
    s.pending.clear();
    s.activity = !pending.empty();
    for (auto& f : pending) f();
    if (!s.pollSdl) return;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        s.activity = true;
        Handle(e);
        // Watchers see every raw SDL event after Handle has applied it, including kinds Handle
        // ignores. Injected input never reaches them.
        for (auto& [id, w] : s.watchers) w(e);
    }
}

// A held pointer counts as activity even when no event came, so a still finger or a held action
// does not look idle. A held key bound to no action does not count.
bool Input::HadActivity() {
    const State& s = S();
    return s.activity || !s.held.empty();
}

// Waits up to `seconds` and returns early when an SDL event is waiting, which stays in the queue
// for the next Poll. When SDL is not polled, nothing cuts the sleep short.
void Input::WaitForEvent(double seconds) {
    const State& s = S();
    auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    if (!s.pollSdl) {
        std::this_thread::sleep_until(until);
        return;
    }
    // SDL blocks on the window system's connection, unless joysticks must be polled.
    if (s.controllers.empty() && SDL_NumJoysticks() <= 0) {
        // Cut down to whole milliseconds: a wait of 0.0005 s gives 0 and returns at once.
        const int ms = static_cast<int>(seconds * 1000);
        if (ms > 0) SDL_WaitEventTimeout(nullptr, ms);
        return;
    }
    // With a joystick present the queue is pumped and peeked at every 10 ms, so an event is
    // noticed up to about that much late, and the wait may overrun by as much.
    while (std::chrono::steady_clock::now() < until) {
        SDL_PumpEvents();
        if (SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

// The bound check keeps Key::Count and anything above it out of the arrays. Key::Unknown passes it
// but always reads false, since SetKey refuses it.
bool Input::GetKey(Key k) { return k < Key::Count && !S().keys[Index(k)].list.empty(); }
bool Input::GetKeyDown(Key k) { return k < Key::Count && S().down[Index(k)]; }
bool Input::GetKeyUp(Key k) { return k < Key::Count && S().up[Index(k)]; }
bool Input::BackPressed() { return S().back; }

// A reference to the live list: its contents are replaced at the next Poll, so copy what must last
// longer.
const std::vector<PointerEvent>& Input::PointerEvents() { return S().events; }

// Comes in order of pointer id: the mouse, then fingers, then actions from 100 up. Each entry is
// the pointer's latest Down or Move.
std::vector<PointerEvent> Input::HeldPointers() {
    std::vector<PointerEvent> out;
    for (auto& [id, e] : S().held) out.push_back(e);
    return out;
}

namespace {
// Key names: the order of the Key enumeration (Unknown and Count have none).
const char* const kKeyNames[] = {
    "",         "Escape", "Left",      "Right",      "Up",       "Down",      "A",
    "D",        "S",      "W",         "P",          "R",        "M",         "Space",
    "Return",   "Tab",    "Backspace", "F1",         "F2",       "F11",       "O",
    "H",        "V",      "B",         "C",          "E",        "F",         "G",
    "I",        "J",      "K",         "L",          "N",        "Q",         "T",
    "U",        "X",      "Y",         "Z",          "Num0",     "Num1",      "Num2",
    "Num3",     "Num4",   "Num5",      "Num6",       "Num7",     "Num8",      "Num9",
    "F3",       "F4",     "F5",        "F6",         "F7",       "F8",        "F9",
    "F10",      "F12",    "LeftShift", "RightShift", "LeftCtrl", "RightCtrl", "LeftAlt",
    "RightAlt", "Delete", "Insert",    "Home",       "End",      "PageUp",    "PageDown",
    "Comma",    "Period", "Slash",     "Semicolon",  "Minus",    "Equals"};
// Catches a key added without a name, but not names in the wrong order; a swapped pair would still
// compile and change what both name look-ups return.
static_assert(std::size(kKeyNames) == kKeys, "a name for every key");

// Indexed by the value of PadButton, so the order must follow that enumeration. The empty first
// entry stands for None.
const char* const kPadNames[] = {"",
                                 "A",
                                 "B",
                                 "X",
                                 "Y",
                                 "Back",
                                 "Start",
                                 "LeftShoulder",
                                 "RightShoulder",
                                 "LeftStick",
                                 "RightStick",
                                 "DpadUp",
                                 "DpadDown",
                                 "DpadLeft",
                                 "DpadRight",
                                 "LeftTrigger",
                                 "RightTrigger"};
}  // namespace

std::string Input::KeyName(Key k) {
    const size_t i = Index(k);
    return i < std::size(kKeyNames) ? kKeyNames[i] : "";
}

// Exact and case-sensitive. Index 0 is skipped because it is the nameless Unknown, which is also
// the answer for a name not found.
Key Input::KeyFromName(const std::string& name) {
    if (name.empty()) return Key::Unknown;
    for (size_t i = 1; i < std::size(kKeyNames); ++i)
        if (name == kKeyNames[i]) return static_cast<Key>(i);
    return Key::Unknown;
}

std::string Input::PadButtonName(PadButton b) {
    const size_t i = static_cast<size_t>(b);
    return i < std::size(kPadNames) ? kPadNames[i] : "";
}

PadButton Input::PadButtonFromName(const std::string& name) {
    if (name.empty()) return PadButton::None;
    for (size_t i = 1; i < std::size(kPadNames); ++i)
        if (name == kPadNames[i]) return static_cast<PadButton>(i);
    return PadButton::None;
}

ActionBinding Input::GetActionBinding(InputAction a) {
    const auto& actions = S().actions;
    if (a.index < 0 || a.index >= static_cast<int>(actions.size())) return {};
    return actions[static_cast<size_t>(a.index)].binding;
}

// An action index that was never registered is ignored, as GetActionBinding answers it with an
// empty binding.
void Input::SetActionBinding(InputAction a, ActionBinding binding) {
    auto& actions = S().actions;
    if (a.index < 0 || a.index >= static_cast<int>(actions.size())) return;
    actions[static_cast<size_t>(a.index)].binding = std::move(binding);
}

// Each entry lists keys, then a trigger, then controller buttons; any one of them is enough to
// give the command.
ActionBinding Input::DefaultCommandBinding(Command c) {
    switch (c) {
        case Command::Back:
            return {{Key::Escape}, Trigger::None, {PadButton::B, PadButton::Back}};
        case Command::Submit:
            return {{Key::Return, Key::Space}, Trigger::None, {PadButton::A}};
        case Command::Left:
            return {{Key::Left}, Trigger::None, {PadButton::DpadLeft}};
        case Command::Right:
            return {{Key::Right}, Trigger::None, {PadButton::DpadRight}};
        case Command::Up:
            return {{Key::Up}, Trigger::None, {PadButton::DpadUp}};
        case Command::Down:
            return {{Key::Down}, Trigger::None, {PadButton::DpadDown}};
        case Command::Count:
            break;
    }
    return {};
}

ActionBinding Input::GetCommandBinding(Command c) {
    const size_t i = static_cast<size_t>(c);
    return i < S().commands.size() ? S().commands[i] : ActionBinding{};
}

void Input::SetCommandBinding(Command c, ActionBinding binding) {
    const size_t i = static_cast<size_t>(c);
    if (i < S().commands.size()) S().commands[i] = std::move(binding);
}

// Arms the capture for the next press and discards an earlier result that nobody took.
void Input::BeginCapture() {
    State& s = S();
    s.capturing = true;
    s.captured = false;
}

// Only stops waiting. A press captured before this call can still be fetched with TakeCaptured.
void Input::CancelCapture() { S().capturing = false; }
bool Input::Capturing() { return S().capturing; }

// Hands out each captured press once. `out` is left as it was when there is none. For a key the
// button is None, and for a button or trigger the key is Unknown.
bool Input::TakeCaptured(CapturedInput& out) {
    State& s = S();
    if (!s.captured) return false;
    s.captured = false;
    out = s.capture;
    return true;
}

// Registering a known name again replaces its binding and returns the same index. Actions are only
// ever appended, so an index, and the pointer id made from it, stays valid for the whole run.
InputAction Input::RegisterAction(const std::string& name, ActionBinding binding) {
    auto& actions = S().actions;
    InputAction a = FindAction(name);
    if (!a) {
        a.index = static_cast<int>(actions.size());
        actions.push_back({name, {}, {}});
    }
    actions[static_cast<size_t>(a.index)].binding = std::move(binding);
    return a;
}

InputAction Input::FindAction(const std::string& name) {
    const auto& actions = S().actions;
    for (size_t i = 0; i < actions.size(); ++i)
        if (actions[i].name == name) return {static_cast<int>(i)};
    return {};
}

std::string Input::ActionName(InputAction a) {
    const auto& actions = S().actions;
    return a.index >= 0 && a.index < static_cast<int>(actions.size())
               ? actions[static_cast<size_t>(a.index)].name
               : std::string();
}

// True while any source holds the action, so it also sees a press from an earlier frame, which
// PointerEvents no longer lists.
bool Input::IsActionHeld(InputAction a) {
    const auto& actions = S().actions;
    return a.index >= 0 && a.index < static_cast<int>(actions.size()) &&
           !actions[static_cast<size_t>(a.index)].holders.list.empty();
}
Vec2 Input::NavigationThisFrame() { return S().navigation; }
bool Input::SubmitPressed() { return S().submit; }
bool Input::QuitRequested() { return S().quit; }
const std::vector<Input::AppEvent>& Input::AppEvents() { return S().app; }

void Input::InjectAppEvent(AppEvent e) {
    Inject([e] { S().app.push_back(e); });
}
// Injected presses have a holder of their own: an injected up does not let go of a key the player
// is still pressing, and an injected down lasts until an injected up.
void Input::InjectKey(Key k, bool down) {
    Inject([k, down] { SetKey(k, kInjected, down); });
}
// Goes straight to Pointer, without the duplicate checks made for mouse and fingers; the caller
// chooses the id and must pair each Down with an Up.
void Input::InjectPointer(PointerEvent e) {
    Inject([e] { Pointer(e); });
}
void Input::InjectAction(InputAction a, bool down) {
    Inject([a, down] { SetAction(a, kInjected, down); });
}
void Input::InjectBack() {
    // A tap: down and up in the same frame, as a phone's back button reports it.
    Inject([] {
        // Goes through SetKey, so it sets Back only while Escape is bound to that command, and a
        // waiting capture takes it as a cancel. If Escape is already held elsewhere, the tap makes
        // no edge.
        SetKey(Key::Escape, kBackTap, true);
        SetKey(Key::Escape, kBackTap, false);
    });
}
void Input::InjectQuit() {
    Inject([] { S().quit = true; });
}

// Ids count up from 1 and are not reused, so removing an old id twice cannot hit a newer watcher.
int Input::AddEventWatcher(std::function<void(const SDL_Event&)> watcher) {
    State& s = S();
    s.watchers.emplace_back(s.nextWatcher, std::move(watcher));
    return s.nextWatcher++;
}

void Input::RemoveEventWatcher(int id) {
    std::erase_if(S().watchers, [id](const auto& w) { return w.first == id; });
}

// A size of zero or less in either direction makes WindowSize go back to asking SDL for the
// window.
void Input::SetWindowSize(int w, int h) {
    S().windowW = w;
    S().windowH = h;
}

// Takes the set size first, then the window with keyboard focus, then the one under the mouse. The
// fixed size at the end keeps the result usable when there is no window at all, as when nothing
// opened SDL's video.
Vec2 Input::WindowSize() {
    const State& s = S();
    if (s.windowW > 0 && s.windowH > 0)
        return {static_cast<float>(s.windowW), static_cast<float>(s.windowH)};
    if (SDL_WasInit(SDL_INIT_VIDEO)) {
        if (SDL_Window* w = SDL_GetKeyboardFocus() ? SDL_GetKeyboardFocus() : SDL_GetMouseFocus()) {
            int pw = 0, ph = 0;
            SDL_GetWindowSize(w, &pw, &ph);
            return {static_cast<float>(pw), static_cast<float>(ph)};
        }
    }
    return {1920, 1080};
}

namespace {
// Calls Reset and not Shutdown, so a fresh run begins with nothing held while the frame hook and
// the registered actions stay in place.
const engine::ResetHook kReset{"Input", [] { Input::Reset(); }};
}  // namespace

}  // namespace engine
