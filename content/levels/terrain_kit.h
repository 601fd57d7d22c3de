#pragma once
// The terrain kit: builds the scene objects of a road piece from its designer data — the
// ground mesh (textured fill and a surface strip), the one-sided chain collider on the
// ground layer, and the objects the road logic finds by path:
//
//   <piece>                           GroundPiece, MilestoneValueCalculate, fill mesh, chain
//     Edge                            surface strip
//     RoadObjects/HightScore          checkpoint group (active when the piece shows one)
//       Flag, SpawnPoint, CarSpawningPoint
//       Mt/CanvasCheckPoint/TextCheckPoint   the distance label
//       ParticleTrigger               ParticleSpawner on a trigger box
//     RoadObjects/FuelGrp             fuel cans (active when the layout gives the piece fuel)
//     RoadObjects/Coins               coin groups
//     RoadObjects/Hazards             kill zones ("DestroyZone") and crash points ("CrashPoint")
//     RoadObjects/Zones               underground and tilt-tutorial triggers
//     RoadObjects/SetPieces           empty places for interactive scenery
//
// Background layer pieces are pictures only (BuildBackgroundPiece).

#include <string>
#include <vector>

#include "content/levels/level_data.h"
#include "content/levels/level_world.h"
#include "engine/core/math.h"

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine

namespace game {
class GroundPiece;
}

namespace content {

/// The pictures of one theme's road.
struct TerrainArt {
    std::string fill = "ground0_fill";
    std::string edge = "ground0_edge";
    /// The art of the theme: 0..3; the cave art is used on underground pieces.
    int theme = 0;
    /// False builds no meshes or sprites at all (the level tool's layout run).
    bool pictures = true;
};

class TerrainKit {
  public:
    /// The art of theme `theme` (0..3).
    static TerrainArt ArtOf(int theme);

    /// Builds road piece `index` of `level` under `parent`, at local (index × width, 0).
    /// Checkpoint and fuel groups are switched as the stored layout says; set-piece slots
    /// are appended to `slots` when given.
    static game::GroundPiece* BuildRoadPiece(engine::Transform& parent, const LevelData& level,
                                             int index, const TerrainArt& art,
                                             std::vector<SetPieceSlot>* slots = nullptr);

    /// A background piece: a picture `width` metres wide repeated from the piece's left end,
    /// over a flat fill of `below` (the picture's bottom colour) reaching far down, so no sky
    /// shows under a layer where the road dips.
    static game::GroundPiece* BuildBackgroundPiece(engine::Transform& parent,
                                                   const std::string& name,
                                                   const std::string& sprite,
                                                   const std::string& sortingLayer, int order,
                                                   float width, engine::Color below);

    /// Height of the drop point of a revived car above the ground at a checkpoint, metres.
    static constexpr float kDropAboveGround = 4.f;
    /// Height of a checkpoint trigger: a car flying over the flag still passes it.
    static constexpr float kCheckpointTriggerHeight = 30.f;
    /// Where the distance board stands (the distance meter reads the road's x from 200 m).
    static constexpr float kDistanceBoardAt = 250.f;
    /// Where the start tape crosses the road: just ahead of the start grid (x = 15).
    static constexpr float kStartTapeAt = 21.f;
};

}  // namespace content
