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

// Registered once per process: the engine keeps registrations across resets.
const Registered& Actions() {
    static const Registered r{
        Input::RegisterAction("throttle",
                              ActionBinding{{Key::Right, Key::D, Key::Up}, Trigger::Right}),
        Input::RegisterAction("brake",
                              ActionBinding{{Key::Left, Key::A, Key::Down}, Trigger::Left}),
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
