#include "game/shell/persistent.h"

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "game/progress/keys.h"

namespace game {

using namespace engine;

void Persistent::OnCreated() {
    if (instance && instance != this) {
        // A second copy arrives with a re-loaded scene: the first one stays.
        justLoadedGame = false;
        Destroy(&gameObject());
        return;
    }
    instance = this;
    DontDestroyOnLoad(&gameObject());
    Application::sleepTimeout = -1;  // never sleep
}

void Persistent::OnDestroyed() {
    if (instance == this) instance = nullptr;
}

void Persistent::SetShown(bool shown) {
    shown_ = shown;
    if (overlayVisual) overlayVisual->SetActive(shown);
}

void Persistent::LoadFresh() {
    StartRoutine(LoadAfterWait(LevelSceneName(Keys::SelectedLevel.Get())));
}

Routine Persistent::LoadAfterWait(std::string levelName) {
    SetShown(true);
    progress = 0;
    auto op = SceneManager::LoadSceneAsync(levelName);
    while (!op->isDone()) {
        progress = op->progress();
        co_await NextFrame();
    }
    progress = 1;
}

void Persistent::Retry() {
    SetShown(true);
    Time::timeScale = 1;
    Log::Debug("Retry ()");
    std::string levelName = LevelSceneName(Keys::SelectedLevel.Get());
    StartRoutine([](Persistent* self, std::string name) -> Routine {
        self->progress = 0;
        co_await NextFrame();
        auto op = SceneManager::LoadSceneAsync(name);
        // The bar creeps towards full rather than showing the real progress.
        while (!op->isDone()) {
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
