/*
 * Runs a routine from start that instantiates one template per frame under a container and
 * refreshes the list of pieces found there.
 */
#include "game/world/terrain_spawner_new.h"

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "game/world/ground_piece.h"

namespace game {

void TerrainSpawnerNew::OnStarted() { StartRoutine(Spawn()); }

engine::Routine TerrainSpawnerNew::Spawn() {
    while (spawning && spawnAmount < kCopies) {
        // A turn without a template or container still counts: two templates give two copies, and
        // the third turn adds nothing.
        if (groundContainer && spawnAmount < static_cast<int>(terrainTemplates.size())) {
            engine::Instantiate(terrainTemplates[static_cast<size_t>(spawnAmount)],
                                groundContainer.get());
            // Rebuilt from nothing, so pieces from earlier turns are not listed twice.
            terrains.clear();
            for (GroundPiece* p :
                 groundContainer->gameObject().GetComponentsInChildren<GroundPiece>(true))
                terrains.emplace_back(p);
        }
        ++spawnAmount;
        co_await engine::NextFrame();
    }
}

}  // namespace game
