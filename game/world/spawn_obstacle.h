#pragma once
// Creates a copy of `spawnObject` at `spawnPoint` on the first contact of a car's pickup
// collider; fires again only after it has been disabled and enabled.

#include "engine/core/component.h"
#include "engine/core/world.h"

namespace game {

class SpawnObstacle : public engine::Component {
  public:
    engine::Template spawnObject;
    engine::Ref<engine::Transform> spawnPoint;
    bool hasSpawned = false;

    void OnDisabled() override { hasSpawned = false; }
    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
