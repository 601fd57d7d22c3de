#pragma once
// A strip of ground pieces taken in list order (or at random from index 6 on when
// `normalTerrains` is off), following the car forwards and backwards. Its pieces can be
// made from templates when the component is created.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/world.h"

namespace game {

class GroundPiece;

class SequencialTerrain : public engine::Component {
  public:
    engine::Ref<engine::Transform> groundContainer;
    engine::Ref<GroundPiece> startGround;
    engine::Ref<engine::Transform> follow;
    /// The pieces in order (found under `groundContainer`).
    std::vector<engine::Ref<GroundPiece>> terrains;
    /// Templates of the pieces made when created.
    std::vector<engine::Template> grounds;
    engine::Ref<engine::Transform> terrainSpawner;
    /// Copies made of `grounds` when created (0: use the pieces already in the pool).
    int terrainCount = 3;
    engine::Ref<GroundPiece> leftGround, middleGround, rightGround;
    bool parallaxScrolling = false;
    float xSpeed = 1.f, ySpeed = 1.f;
    float yOffset = 0.f;
    int leftTerrainIndex = 0, rightTerrainIndex = 0;
    /// True: pieces in list order; false: at random from index 6 on.
    bool normalTerrains = true;
    bool harderTerrains = false, hardestTerrains = false;
    float distance = 0.f;
    bool carSpawned = false;

    /// Pieces before this index are skipped by the random pick.
    static constexpr int kFirstRandomPiece = 6;

    void OnCreated() override;
    void OnStarted() override;
    void OnFrame() override;

  private:
    engine::Routine StartStrip();
    GroundPiece* NextPiece();
    GroundPiece* PreviousPiece();
    GroundPiece* Take(GroundPiece* piece);
    bool ready_ = false;
};

}  // namespace game
