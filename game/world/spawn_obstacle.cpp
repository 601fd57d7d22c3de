/*
 * Instantiates a template on the first matching contact since the last disable.
 */
#include "game/world/spawn_obstacle.h"

#include "engine/physics/collider.h"

namespace game {

void SpawnObstacle::OnTriggerEnter(engine::Collider& other) {
    if (hasSpawned || !other.CompareTag("CoinTrigger")) return;
    // Set before the template check, so a contact without a template uses up the turn too.
    hasSpawned = true;
    if (!spawnObject) return;
    engine::Transform* at = spawnPoint ? spawnPoint.get() : &transform();
    engine::Instantiate(spawnObject, at->position(), at->rotation());
}

}  // namespace game
