#pragma once
// A trigger zone on the road that knows whether a car's pickup collider (tagged
// "CoinTrigger") is inside it.

#include "engine/core/component.h"

namespace game {

class CameraOffset : public engine::Component {
  public:
    /// True while a collider tagged "CoinTrigger" is inside the zone.
    bool changecameraPosition = false;

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
};

}  // namespace game
