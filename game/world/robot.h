#pragma once
// Starts its animator at a random phase: the float parameter "Offset" gets a random value
// from 0 to 1 when first started.

#include "engine/core/component.h"

namespace game {

class Robot : public engine::Component {
  public:
    void OnStarted() override;
};

}  // namespace game
