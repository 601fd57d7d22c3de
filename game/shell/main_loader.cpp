/*
 * Shows the splash, waits one frame and two seconds, then loads the next scene by build index and
 * copies the load's progress to the bar each frame. The operation is kept in a member so that
 * MakeMainActive can reach it from outside the routine.
 */
#include "game/shell/main_loader.h"

#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/core/transform.h"
#include "engine/ui/image.h"

namespace game {

using namespace engine;

void MainLoader::OnStarted() {
    instance = this;
    isLoading = true;
    levelLoadEnum = StartRoutine(LoadAfterWait(kNextBuildIndex));
}

void MainLoader::OnDestroyed() {
    if (instance == this) instance = nullptr;
}

Routine MainLoader::LoadAfterWait(int buildIndex) {
    if (companyCanvas)
        if (Transform* splash = companyCanvas->transform().Find("splash"))
            splash->gameObject().SetActive(true);
    if (progress) progress->gameObject().SetActive(true);
    co_await NextFrame();
    // The engine shows no start-up splash of its own; the splash stays up 2 s.
    co_await WaitSeconds(2.f);
    async = SceneManager::LoadSceneAsync(buildIndex);
    while (!async->isDone()) {
        if (progress) progress->fillAmount = async->progress();
        co_await NextFrame();
    }
}

void MainLoader::MakeMainActive() {
    Log::Debug("===== MakeMainActive");
    // The operation is null until the splash wait is over; a call before that only hides the
    // permissions panel.
    if (async) async->allowSceneActivation = true;
    if (permissionsGo) permissionsGo->SetActive(false);
}

}  // namespace game
