#pragma once
// A bridge of planks that falls when the car drives on it: one second after the car's
// pickup collider entered the bridge's trigger the planks drop, and three seconds later
// they freeze where they lie. Switched off and on (with its road piece) it is whole again.

#include <vector>

#include "engine/core/component.h"
#include "game/world/bridge_location.h"

namespace engine {
class RigidBody;
}

namespace game {

class BreakableBridge : public engine::Component {
  public:
    /// Set on the scene object: the planks.
    std::vector<engine::Ref<engine::RigidBody>> bridgeParts;
    /// State: the planks' rest poses, in the order of `bridgeParts`.
    std::vector<BridgeLocation> brokenBridge;

    /// Seconds from the car's arrival to the fall, and from the fall to the freeze.
    static constexpr float kFallDelay = 1.f, kSettleTime = 3.f;

    void OnEnabled() override;
    void OnDisabled() override;
    void OnTriggerEnter(engine::Collider& other) override;

  private:
    engine::Routine Break(engine::Ref<engine::Collider> other);
};

}  // namespace game
