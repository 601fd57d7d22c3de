/*
 * Boots the game by loading the menu scene in the background while the splash and the language
 * window are up. OnStarted starts the load routine and decides whether the language must be asked
 * for; the routine then moves the bar, opens the window when the splash is over and holds the
 * scene back until switchToMainScene is set. Closing the window sets that flag, and LoadGame drops
 * this path for another scene.
 */
#include "game/shell/level_autoload.h"

#include <algorithm>

#include "engine/core/scene_manager.h"
#include "engine/core/splash_screen.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/ui/image.h"
#include "game/progress/keys.h"

namespace game {

using namespace engine;

void LevelAutoload::OnCreated() { instance = this; }

void LevelAutoload::OnDestroyed() {
    if (instance == this) instance = nullptr;
}

void LevelAutoload::OnStarted() {
    LoadFterWait();
    // The language window waits for the engine's splash, as the scene itself would.
    if (Keys::RV_FirstLaunchApp.Get()) {
        askLanguage_ = true;
        // Stored as soon as the question is queued, not when it is answered, so quitting with the
        // window open does not bring it back next time.
        Keys::RV_FirstLaunchApp.Set(false);
        // If the splash is still up, LoadAfterWait opens the window later.
        if (SplashScreen::isFinished()) ShowLanguageWindow();
    } else {
        switchToMainScene = true;
    }
}

void LevelAutoload::ShowLanguageWindow() {
    if (!askLanguage_) return;
    // Cleared on the first opening, because LoadAfterWait calls this every frame after the splash
    // and would otherwise reopen a closed window.
    askLanguage_ = false;
    if (languageCanvas) languageCanvas->SetActive(true);
}

void LevelAutoload::OnFrame() {
    if (Input::BackPressed() && languageCanvas && languageCanvas->activeInHierarchy())
        CloseLanguageWindowContinueSceneLoad();
}

void LevelAutoload::LoadFterWait() {
    if (!isLoading) levelLoadEnum = StartRoutine(LoadAfterWait(kMenuScene));
    isLoading = true;
}

void LevelAutoload::ShowProgress(float value) {
    if (!progress) return;
    progress->gameObject().SetActive(true);
    progress->fillAmount = value;
}

Routine LevelAutoload::LoadAfterWait(std::string levelName) {
    if (companyCanvas)
        if (Transform* splash = companyCanvas->transform().Find("splash"))
            splash->gameObject().SetActive(true);
    ShowProgress(0.2f);
    if (permissionsGo) permissionsGo->SetActive(false);
    // The engine's start-up splash: the atlases and sounds being loaded fill the bar.
    while (!SplashScreen::workDone()) {
        // Half of the start-up work puts the bar at 0.2 + 0.6 * 0.5 = 0.5.
        ShowProgress(0.2f + kSplashShare * SplashScreen::progress());
        co_await NextFrame();
    }
    auto op = SceneManager::LoadSceneAsync(levelName);
    // Without this the menu would replace the boot scene as soon as it was ready, even with the
    // language still unchosen.
    op->allowSceneActivation = false;
    while (!op->isDone()) {
        // A load held from activation stops at 0.9 once it is ready.
        const float ready = std::min(1.f, op->progress() / 0.9f);
        // Progress 0.45 gives ready 0.5 and a bar of 0.9; progress 0.9 fills it.
        ShowProgress(0.2f + kSplashShare + (0.8f - kSplashShare) * ready);
        // Nothing comes over the logo before the splash is over.
        if (SplashScreen::isFinished()) {
            ShowLanguageWindow();
            if (switchToMainScene) op->allowSceneActivation = true;
        }
        co_await NextFrame();
    }
}

void LevelAutoload::CloseLanguageWindowContinueSceneLoad() {
    if (languageCanvas) languageCanvas->SetActive(false);
    switchToMainScene = true;
}

void LevelAutoload::LoadGame(SceneObject* /*loadButton*/) {
    // Stops the menu routine first, so that two routines do not write to the same bar.
    if (levelLoadEnum) StopRoutine(levelLoadEnum);
    levelLoadEnum = {};
    StartRoutine(LoadSceneContinue());
}

Routine LevelAutoload::LoadSceneContinue() {
    ShowProgress(0.2f);
    auto op = SceneManager::LoadSceneAsync(kMainScene);
    while (!op->isDone()) {
        // The bar already stands at 0.2, so lower values are skipped to keep it from jumping back.
        if (op->progress() > 0.2f) ShowProgress(op->progress());
        co_await NextFrame();
    }
}

Routine LevelAutoload::PermissionMode() { co_await WaitSeconds(3.f); }

}  // namespace game
