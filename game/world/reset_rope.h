#pragma once
// A rope bridge of planks on hinges: simulated while its road piece is in play, still
// while it is parked.

#include <vector>

#include "engine/core/component.h"

namespace engine {
class RigidBody;
class SceneObject;
}  // namespace engine

namespace game {

class ResetRope : public engine::Component {
  public:
    /// Set on the scene object: the bridge whose rigid bodies are switched.
    engine::Ref<engine::SceneObject> Bridge;
    /// State: the rigid bodies under `Bridge`.
    std::vector<engine::Ref<engine::RigidBody>> bridgeContents;

    void OnEnabled() override;
    void OnDisabled() override;

  private:
    void Simulate(bool on);
};

}  // namespace game
