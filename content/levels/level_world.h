#pragma once
// The road world of a race scene, built from assets/levels/LevelN.json.
//
// The race-scene builder calls BuildLevelWorld once, inside its scene builder, after it
// has created the main camera and before its own objects that look the road up:
//
//   content::LevelWorldRefs refs;
//   refs.camera = cameraObject;                 // carries engine::Camera
//   content::LevelWorld world = content::BuildLevelWorld(level, refs);
//   world.finishMarker->AddComponent<game::LevelCompleteScript>();  // and its decorations
//   startPoint->transform().SetPosition({15, world.startDropHeight, 0});
//
// It builds:
//   "MainTerrain" (tag "RoadSpawner")   the road generator (VantorSequencial) with every
//                                       piece of the level in its pool "GroundContainer",
//                                       checkpoints, pickups, hazards and the set pieces
//                                       built into their slots (set_piece_builder.h)
//   "Environment2D"                     the scene's Environment2D and background layers
//                                       (tag "BGSpawner", switched off until the car spawns)
//   "LoadObjs" (tag "LoadObjs")         GStrings and the shared effects "FX/HighScoreFx",
//                                       "FX/SamosaCollectFX", "FX/FuelCollectFx/Particle System"
//   SmoothFollow2D on the camera        with the 24 sky colours (assets/art/theme_colors.json)
//   the loading cover                   a full-view picture in front of the camera
//
// A missing or broken level file is logged and replaced by a flat road of the same
// checkpoint layout, so the scene still runs.

#include <string>
#include <vector>

#include "engine/core/object.h"

namespace engine {
class SceneObject;
}

namespace game {
class SmoothFollow2D;
class VantorSequencial;
}  // namespace game

namespace content {

/// Pictures per background layer and theme: the layer's pool holds one piece of each.
inline constexpr int kLayerPictures = 3;
/// The sprite names of `layer`'s pictures ("far", "mid" or "near") in theme `theme`:
/// "bg<t>_<layer>", "bg<t>_<layer>_1", ...
std::vector<std::string> LayerPictures(int theme, const std::string& layer);

/// The parallax factors of background layer `layer` (0 far, 1 mid, 2 near) on a road whose
/// surface lies between `lowestRoad` and `highestRoad`: the vertical factor keeps the layer
/// within a few metres of the same height on screen over the whole road.
struct LayerParallax {
    float xSpeed, ySpeed, yOffset;
};
LayerParallax LayerParallaxFor(int layer, float lowestRoad, float highestRoad);

/// What the race-scene builder hands over.
struct LevelWorldRefs {
    /// The main camera object; SmoothFollow2D is added to it. Null: "Main Camera" is created.
    engine::SceneObject* camera = nullptr;
};

/// A set-piece slot on the road and the object its scenery is built under.
struct SetPieceSlot {
    std::string kind;  ///< e.g. "bridge", "stoneFall", "pumpkin" (see assets/levels/README.md)
    engine::Ref<engine::SceneObject> object;
};

/// What was built, for the race-scene builder to wire its own components to.
struct LevelWorld {
    engine::Ref<engine::SceneObject> mainTerrain;  ///< tag "RoadSpawner"
    engine::Ref<game::VantorSequencial> road;
    engine::Ref<engine::SceneObject> environment;  ///< carries Environment2D
    engine::Ref<engine::SceneObject> loadObjs;     ///< tag "LoadObjs"
    /// The finish marker "ThemeComplete": a trigger box on the last piece; the race
    /// builder adds LevelCompleteScript and its celebration objects.
    engine::Ref<engine::SceneObject> finishMarker;
    /// Level 0 only: the two tilt-tutorial trigger zones in road order (the second is the
    /// last tutorial); the race builder adds TiltTutorial.
    std::vector<engine::Ref<engine::SceneObject>> tiltTutorialZones;
    std::vector<SetPieceSlot> setPieces;
    engine::Ref<engine::SceneObject> camera;
    engine::Ref<game::SmoothFollow2D> follow;
    /// Height at which the race grid drops the car at x = 15: 20, or -10 on the
    /// underground start of level 8.
    float startDropHeight = 20.f;
    /// The lowest point of the road's surface, metres.
    float lowestRoad = 0.f;
    int pieceCount = 0;
    /// False when the level file was missing or broken and the fallback road was built.
    bool loaded = false;
};

/// Builds the road world of level `level` (0..23; others are logged and clamped) into the
/// scene being built.
LevelWorld BuildLevelWorld(int level, const LevelWorldRefs& refs = {});

}  // namespace content
