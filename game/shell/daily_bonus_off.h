#pragma once
// The bonus message's way out: slides out, then hides 1 s later.

#include "engine/core/component.h"

namespace game {

class DailyBonusOff : public engine::Component {
  public:
    void MessageOff();
    void Deactive();
};

}  // namespace game
