#pragma once
// On a computer-driven car: a destroy zone or a crash point removes the car.

#include "engine/core/component.h"

namespace game {

class CarController;
class GameManager;

class DestroyAI : public engine::Component {
  public:
    engine::Ref<GameManager> manager;
    engine::Ref<CarController> carController;
    bool playerCrash = false;
    float collisionTime = 0;
    engine::Ref<engine::SceneObject> carDestroyParticle;

    void OnEnabled() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnCollisionExit(const engine::Collision& collision) override;
    void OnTriggerEnter(engine::Collider& other) override;

  private:
    /// The car root: the object two levels above this part.
    engine::SceneObject* CarRoot() const;
};

}  // namespace game
