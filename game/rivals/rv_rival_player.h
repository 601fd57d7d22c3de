#pragma once
// Marks a rival player object; no behaviour.

#include "engine/core/component.h"

namespace game {

class RV_RivalPlayer : public engine::Component {};

}  // namespace game
