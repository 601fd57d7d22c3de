#include "game/vehicle/paddle_actions.h"

namespace game {
namespace {

using engine::ActionBinding;
using engine::Input;
using engine::InputAction;
using engine::Key;
using engine::Trigger;

struct Registered {
    InputAction throttle, brake;
};

// The action of that name, registered with `binding` unless it already is (the player's
// rebound controls may have registered it first; their binding stays).
InputAction Ensure(const char* name, ActionBinding binding) {
    if (InputAction a = Input::FindAction(name)) return a;
    return Input::RegisterAction(name, std::move(binding));
}

// Registered once per process: the engine keeps registrations across resets.
const Registered& Actions() {
    static const Registered r{
        Ensure("throttle", ActionBinding{{Key::Right, Key::D, Key::Up}, Trigger::Right}),
        Ensure("brake", ActionBinding{{Key::Left, Key::A, Key::Down}, Trigger::Left}),
    };
    return r;
}

}  // namespace

InputAction PaddleActions::Throttle() { return Actions().throttle; }
InputAction PaddleActions::Brake() { return Actions().brake; }

InputAction PaddleActions::ByName(const std::string& name) {
    if (name == "throttle") return Throttle();
    if (name == "brake") return Brake();
    return {};
}

}  // namespace game
