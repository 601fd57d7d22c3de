#pragma once
// Two input actions as a racing game registers them, for the engine's own tests (the game's
// are game::PaddleActions). Registered together, throttle first: pointer ids 100 and 101.

#include "engine/input/input.h"

namespace engine::test {

inline void RegisterTestActions() {
    static const bool once = [] {
        Input::RegisterAction("throttle", {{Key::Right, Key::D, Key::Up}, Trigger::Right});
        Input::RegisterAction("brake", {{Key::Left, Key::A, Key::Down}, Trigger::Left});
        return true;
    }();
    (void)once;
}
inline InputAction Throttle() {
    RegisterTestActions();
    return Input::FindAction("throttle");
}
inline InputAction Brake() {
    RegisterTestActions();
    return Input::FindAction("brake");
}

}  // namespace engine::test
