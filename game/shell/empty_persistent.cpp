/*
 * Drives a loading overlay whose routines load the selected level's scene. Creation queues a
 * delayed load; Load and Retry show the overlay, stop the routines already running and queue a new
 * one. Each routine waits, starts the asynchronous load and feeds the bar once a frame until it is
 * done.
 */
#include "game/shell/empty_persistent.h"

#include <algorithm>

#include "engine/core/scene_manager.h"
#include "engine/ui/image.h"
#include "engine/ui/opacity_group.h"
#include "game/shell/persistent.h"

namespace game {

using namespace engine;

void EmptyPersistent::OnCreated() {
    instance = this;
    loading = GetComponent<OpacityGroup>();
    StartRoutine(LoadAfterWait(SelectedLevelScene(), kWaitSeconds));
}

void EmptyPersistent::OnDestroyed() {
    // A newer overlay may already hold the slot, so only the current holder clears it.
    if (instance == this) instance = nullptr;
}

void EmptyPersistent::SetShown(bool shown) {
    if (!loading) return;
    loading->alpha = shown ? 1.f : 0.f;
    loading->blocksRaycasts = shown;
}

void EmptyPersistent::SetProgress(float p) {
    if (progress) progress->fillAmount = std::clamp(p, 0.f, 1.f);
}

Routine EmptyPersistent::LoadAfterWait(std::string levelName, float wait) {
    // The bar stays hidden during the wait, when there is no load to measure.
    if (progress) progress->gameObject().SetActive(false);
    co_await WaitSeconds(wait);
    if (progress) progress->gameObject().SetActive(true);
    SetProgress(0);
    auto op = SceneManager::LoadSceneAsync(levelName);
    while (!op->isDone()) {
        SetProgress(op->progress());
        co_await NextFrame();
    }
}

void EmptyPersistent::Load() {
    SetShown(true);
    checkCanvasSize = true;
    StopAllRoutines();  // one load at a time
    StartRoutine(LoadAfterWait(SelectedLevelScene(), kWaitSeconds));
}

void EmptyPersistent::Retry() {
    SetShown(true);
    StopAllRoutines();  // one load at a time
    StartRoutine(ReloadScene(SelectedLevelScene()));
}

Routine EmptyPersistent::ReloadScene(std::string levelName) {
    SetProgress(0);
    co_await WaitSeconds(1);
    auto op = SceneManager::LoadSceneAsync(levelName);
    float shown = 0;
    while (!op->isDone()) {
        // Each frame closes 1.5% of the remaining gap (0.015, then about 0.0298), so the pace
        // follows the frame rate, not the load.
        shown += (1.f - shown) * 0.015f;  // creeps towards full, as the app's overlay does
        SetProgress(shown);
        co_await NextFrame();
    }
}

Routine EmptyPersistent::Unload() {
    co_await WaitSeconds(0.5f);
    SetShown(false);
}

void EmptyPersistent::ResetLoading() { SetShown(false); }

}  // namespace game
