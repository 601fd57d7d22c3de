/*
 * Keeps one loading overlay alive across scenes and runs the scene loads behind it. The menu's
 * pre-load request starts a load whose activation is held back; starting the race releases it if
 * the pick still matches, then loads the selected scene. The load routines write the progress
 * value, and the after-frame hook copies it to the bar. The level always comes from the stored
 * key, not from a parameter.
 */
#include "game/shell/persistent.h"

#include <algorithm>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/ui/image.h"
#include "engine/ui/opacity_group.h"
#include "game/progress/keys.h"

namespace game {

using namespace engine;

std::string SelectedLevelScene() {
    int sel = Keys::SelectedLevel.Get();
    if (sel < 0 || sel >= kLevelCount) {
        Log::Warning("SelectedLevel " + std::to_string(sel) + " is not a level; loading level 0");
        sel = 0;
        Keys::SelectedLevel.Set(sel);
    }
    return LevelSceneName(sel);
}

void Persistent::OnCreated() {
    loading = GetComponent<OpacityGroup>();
    if (instance && instance != this) {
        // A second copy arrives with a re-loaded scene: the first one stays.
        justLoadedGame = false;
        // Destroying this copy leaves the shared pointer alone, because the destroy hook clears it
        // only for the instance it points to.
        Destroy(&gameObject());
        return;
    }
    instance = this;
    data = Data::LoadResource();
    DontDestroyOnLoad(&gameObject());
    Application::sleepTimeout = -1;  // never sleep
}

void Persistent::OnDestroyed() {
    if (instance == this) instance = nullptr;
}

void Persistent::OnAfterFrame() {
    if (progressBar) progressBar->fillAmount = std::clamp(progress, 0.f, 1.f);
}

void Persistent::SetShown(bool shown) {
    shown_ = shown;
    if (loading) {
        loading->alpha = shown ? 1.f : 0.f;
        // A hidden overlay lets taps through to the screen under it.
        loading->blocksRaycasts = shown;
    }
    if (overlayVisual) overlayVisual->SetActive(shown);
}

void Persistent::LoadASync() {
    justLoadedGame = false;
    const int sel = Keys::SelectedLevel.Get();
    const int prev = AsyncTheme;
    // Starting from -1, picking level 2 sets flag 2, starts the load and leaves 2 in AsyncTheme.
    // Picking 5 next sets flag 5, but the previous value is no longer -1, so nothing loads and
    // only the pick is noted.
    if (sel != prev || prev == -1) {
        bool newRequest = false;
        if (sel >= 0 && sel < static_cast<int>(asyncWaitFlags.size()) && asyncWaitFlags[sel] == 0) {
            asyncWaitFlags[sel] = 1;
            newRequest = true;
        }
        // One pre-load per visit to the menu: a later pick is corrected when the race starts.
        if (newRequest && prev == -1) {
            asyncWait = SceneManager::LoadSceneAsync(LevelSceneName(sel));
            asyncWait->allowSceneActivation = false;
            Invoke("ShowLoading", 0.1f, [this] { ShowLoading(); });
        }
    }
    AsyncTheme = sel;
}

void Persistent::ShowLoading() {
    if (!asyncWait) return;
    progress = asyncWait->progress();
    // Each call books the next one, so the polling ends by itself at 0.9.
    if (progress < 0.9f) Invoke("ShowLoading", 0.1f, [this] { ShowLoading(); });
}

void Persistent::Load() {
    SetShown(true);
    justLoadedGame = false;
    if (AsyncTheme == Keys::SelectedLevel.Get() && asyncWait)
        asyncWait->allowSceneActivation = true;
    // With -1 and cleared flags, the next menu visit can start a pre-load again.
    AsyncTheme = -1;
    asyncWaitFlags.fill(0);
    LoadFresh();
}

void Persistent::LoadFresh() { StartRoutine(LoadAfterWait(SelectedLevelScene())); }

// The name is taken by value because the routine outlives the call that started it.
Routine Persistent::LoadAfterWait(std::string levelName) {
    SetShown(true);
    progress = 0;
    auto op = SceneManager::LoadSceneAsync(levelName);
    while (!op->isDone()) {
        progress = op->progress();
        co_await NextFrame();
    }
    // The last value read in the loop may be below 1, so the full bar is set here.
    progress = 1;
}

void Persistent::Retry() {
    SetShown(true);
    // The time scale is global, so a paused or slowed value could carry over into the reloaded
    // scene.
    Time::timeScale = 1;
    Log::Debug("Retry ()");
    std::string levelName = SelectedLevelScene();
    // The values are passed as parameters, which a coroutine copies into its own frame; captures
    // would live in the temporary lambda and be gone when the routine resumes.
    StartRoutine([](Persistent* self, std::string name) -> Routine {
        self->progress = 0;
        co_await NextFrame();
        auto op = SceneManager::LoadSceneAsync(name);
        // The bar creeps towards full rather than showing the real progress.
        while (!op->isDone()) {
            // Each frame adds 1.5% of what is left: 0, then 0.015, then about 0.0298.
            self->progress += (1.f - self->progress) * 0.015f;
            co_await NextFrame();
        }
    }(this, levelName));
}

void Persistent::UnloadLoadingScene() { StartRoutine(Unload()); }

Routine Persistent::Unload() {
    co_await NextFrame();
    SetShown(false);
    justLoadedGame = true;
}

void Persistent::ResetLoading() { SetShown(false); }

}  // namespace game
