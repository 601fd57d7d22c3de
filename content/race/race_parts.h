#pragma once
// The parts of a race scene, built by race_scene.cpp, race_hud.cpp and race_panels.cpp.

#include <vector>

#include "engine/core/scene_object.h"

namespace game {
class GameManager;
class CarInput;
class LoadingScenes;
class Pause;
}  // namespace game

namespace content {

/// Handles, not pointers: the panels' buttons keep a copy for as long as they live.
struct RaceParts {
    int level = 0;
    engine::Ref<game::GameManager> gm;
    engine::Ref<engine::SceneObject> controlGrp;  ///< "ControlGRP"
    engine::Ref<engine::SceneObject> uiCanvas;    ///< tag "UIcanvas"
    engine::Ref<game::Pause> pause;
    engine::Ref<game::LoadingScenes> loader;
    /// Level 0's two tilt-tutorial zones on the road, in road order.
    std::vector<engine::Ref<engine::SceneObject>> tiltZones;
};

/// The driving HUD under ControlGRP ("GamePlayGRP/CanvasGamePlayControl"): paddles, pause
/// button, meters, gauges, start lights, banners, award pop-up, low-fuel warning, tutorial.
void BuildRaceHud(RaceParts& parts);
/// The race panels on UIcanvas: pause menu, revive offer, result, win, forced video, the
/// fuel upgrade offer and the coin store entry.
void BuildRacePanels(RaceParts& parts);

}  // namespace content
