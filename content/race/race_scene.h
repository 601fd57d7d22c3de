#pragma once
// The race scene of a level: what an editor would have authored for "Level0".."Level23".
//
//   Main Camera          Camera + SmoothFollow2D (from the level world)
//   MainTerrain, Environment2D, LoadObjs      the level world (content/levels)
//   Players              every car of the race (the race grid fills it)
//   StartPoint           tag "StartPoint": the race grid with the car templates
//   ControlGRP           BlockWall (the invisible wall behind the car) and the driving
//                        HUD "GamePlayGRP/CanvasGamePlayControl" with the paddles
//   GameManager          tag "GameManager": the race manager with its wired fields
//   GameController       tag "GameController": scene loader and in-race character selector
//   UIcanvas             tag "UIcanvas": pause menu and the race panels
//   LoadingCanvas        tag "LoadingCanvas": the persistent loading overlay (only when the
//                        game was started straight into a level; the menu brings its own)
//   LevelMusic(Clone)    the level's race music

namespace content {

/// Registers "Level0".."Level23" at build positions 3..26.
void RegisterRaceScenes();
/// Builds the race scene of `level` into the scene being loaded.
void BuildRaceScene(int level);

}  // namespace content
