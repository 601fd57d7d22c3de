/*
 * Keeps one copy alive across scene loads and checks each frame whether a held pointer should move
 * the build list on by one. The clock restarts whenever the active scene's handle changes, which
 * spaces the steps out.
 */
#include "game/shell/click_for_next_scene.h"

#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/input/input.h"

namespace game {

using namespace engine;

void ClickForNextScene::OnStarted() {
    if (instance && instance != this) {
        // Returning right after this keeps the first copy registered as the instance.
        Destroy(&gameObject());
        return;
    }
    instance = this;
    DontDestroyOnLoad(&gameObject());
}

void ClickForNextScene::OnAppQuit() {
    if (instance == this) instance = nullptr;
}

void ClickForNextScene::OnDestroyed() {
    if (instance == this) instance = nullptr;
}

void ClickForNextScene::OnFrame() {
    if (instance != this) return;
    const Scene active = SceneManager::GetActiveScene();
    if (active.handle != sceneHandle_) {  // a scene loaded since the last frame
        sceneHandle_ = active.handle;
        sceneLoadedAt_ = Time::realtimeSinceStartup;
    }
    bool held = false;
    for (const PointerEvent& p : Input::HeldPointers())
        if (!p.fromAction && (p.pointerId == 0 || p.pointerId == 1)) held = true;
    if (!held || Time::realtimeSinceStartup - sceneLoadedAt_ <= 1.0) return;
    const int count = SceneManager::sceneCountInBuildSettings();
    if (count <= 0) {
        Log::Warning("No scenes to load: No scenes in Build Settings.");
        return;
    }
    // With three scenes lvl runs 0, 1, 2, 0, so the first step loads scene 1.
    lvl = (lvl + 1) % count;
    SceneManager::LoadScene(lvl);
}

}  // namespace game
