#pragma once
// The crash detector on the player's car: a kill zone or a crash point kills the driver.

#include <vector>

#include "engine/core/component.h"

namespace game {

class GameManager;

class CarCrash : public engine::Component {
  public:
    engine::Ref<GameManager> manager;
    bool playerCrash = false;
    std::vector<engine::Ref<engine::SceneObject>> carBodyParts;
    engine::Ref<engine::SceneObject> carIdentity;
    engine::Ref<engine::SceneObject> carDestroyParticle;

    void OnStarted() override;
    void OnTriggerEnter(engine::Collider& other) override;
    /// Hides the wrecked car: its identity, its body sprites and its driver.
    void DestroyCar();

  private:
    void KillDriver(const engine::SceneObject& hazard);
};

}  // namespace game
