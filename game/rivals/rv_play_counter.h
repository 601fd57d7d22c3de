#pragma once
// Marks an object that counts plays; no behaviour.

#include "engine/core/component.h"

namespace game {

class RV_PlayCounter : public engine::Component {};

}  // namespace game
