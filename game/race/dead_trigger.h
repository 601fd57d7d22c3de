#pragma once
// The roof trigger of a car: a player's car that lands on its roof is set back on its
// wheels a second later; an overturned friend's car freezes and is removed.

#include <vector>

#include "engine/core/component.h"

namespace engine {
class RigidBody;
}

namespace game {

class CarController;
class CharacterSpawner;
class GameManager;

class DeadTrigger : public engine::Component {
  public:
    engine::Ref<GameManager> manager;
    engine::Ref<CarController> carController;
    engine::Ref<CharacterSpawner> character;
    bool playerCrash = false;
    bool willFlip = true;
    float collisionTime = 0;
    engine::Ref<engine::Transform> root;
    engine::Ref<engine::Transform> wheelRoot;
    std::vector<engine::Ref<engine::RigidBody>> wheels;
    int themeID = 0;
    bool enter = false;

    void OnEnabled() override;
    void OnTriggerEnter(engine::Collider& other) override;
    /// Removes the car (friends' cars): one fewer friend on the road.
    void DestroyCar();

  private:
    engine::Routine RightThePlayer();
    bool destroying_ = false;
};

}  // namespace game
