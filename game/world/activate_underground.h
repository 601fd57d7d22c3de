#pragma once
// Marks the start (isInUnderground true) or the end (false) of an underground stretch:
// a car's pickup collider passing sets the race manager's `undergroundActive`, which drops
// revived and rival cars at height -10 and gives the wheels the underground dust colours.

#include "engine/core/component.h"

namespace game {

class ActivateUnderground : public engine::Component {
  public:
    /// Set on the scene object.
    bool isInUnderground = true;

    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
