#pragma once
// The race's two paddles as input actions of the engine: throttle (Right, D, Up and the
// controller's right trigger) and brake (Left, A, Down and the left trigger). The first
// call registers both; the names are the ones `--input` timelines press.

#include "engine/input/input.h"

namespace game {

class PaddleActions {
  public:
    static engine::InputAction Throttle();
    static engine::InputAction Brake();
    /// "throttle" or "brake" as an action; none for any other name.
    static engine::InputAction ByName(const std::string& name);
};

}  // namespace game
