#pragma once
// Fills a piece container from templates, one template per frame (the first three).

#include <vector>

#include "engine/core/component.h"
#include "engine/core/world.h"

namespace game {

class GroundPiece;

class TerrainSpawnerNew : public engine::Component {
  public:
    engine::Ref<engine::Transform> groundContainer;
    std::vector<engine::Template> terrainTemplates;
    /// The pieces found under `groundContainer` after each copy.
    std::vector<engine::Ref<GroundPiece>> terrains;
    /// Templates copied so far.
    int spawnAmount = 0;
    bool spawning = true;

    /// Templates copied in all.
    static constexpr int kCopies = 3;

    void OnStarted() override;

  private:
    engine::Routine Spawn();
};

}  // namespace game
