#include "game/race/level_canvas_control.h"

#include "engine/render/animator.h"
#include "game/race/game_manager.h"

namespace game {

using namespace engine;

void LevelCanvasControl::OnStarted() {
    HideAllScreenInstant();
    ShowScreen(gamePlayGRP, false);
}

void LevelCanvasControl::HideAllScreenInstant() {
    for (auto& s : allScreens)
        if (s && s->shown()) s->Hide(1, true);
}

void LevelCanvasControl::ShowScreen(const Ref<ScreenItem>& screen, bool isOverlay) {
    if (!screen) return;
    screen->Show();
    if (isOverlay) return;
    for (auto& s : allScreens)
        if (s && s != screen && s->shown()) s->Hide(2, false);
}

void LevelCanvasControl::ShowShop() {
    if (pauseGRP && pauseGRP->shown()) {
        pauseOn = true;
        gameOverOn = false;
    } else if (gameOver && gameOver->shown()) {
        gameOverOn = true;
        pauseOn = false;
    }
    hudUnderShop_ = gamePlayGRP && gamePlayGRP->shown();
    // The run's coins live in the race manager until a save point; the store reads and
    // credits the stored balance, so it gets the run's balance first (else it shows the
    // balance from the start of the run, and a purchase would be credited against it).
    if (GameManager::instance) GameManager::instance->SaveCoinsToDisk();
    // The store is the race manager's own copy, made when the manager was created.
    if (!shopGRP && GameManager::instance && GameManager::instance->shopInstance)
        shopGRP = GameManager::instance->shopInstance->GetComponent<ScreenItem>();
    ShowScreen(shopGRP, false);
}

void LevelCanvasControl::CloseShop() {
    if (pauseOn) {
        pauseOn = false;
        ShowScreen(pauseGRP, false);
    } else if (gameOverOn) {
        ShowScreen(gameOver, false);
        gameOverOn = false;
    }
    // Back to what was on screen before: the HUD stays under the pause menu, so resuming
    // finds the paddles, gauges and pause button where they were.
    if (hudUnderShop_ && gamePlayGRP) ShowScreen(gamePlayGRP, true);
    hudUnderShop_ = false;
}

}  // namespace game
