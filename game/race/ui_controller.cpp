/*
 * Switches panels on and off and keeps Time::timeScale in step with them. Paused and Resume are a
 * pair around that scale, while NextButton and Retry set it to 1 and load the active scene again.
 * The four tab handlers share ShowTab. Settings opens its panel at once but closes it through a
 * routine, and Show and Tint skip references that are not set.
 */
#include "game/race/ui_controller.h"

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/render/animator.h"
#include "engine/ui/image.h"

namespace game {

using namespace engine;

namespace {
void Show(const Ref<SceneObject>& o, bool shown) {
    if (o) o->SetActive(shown);
}
void Tint(const Ref<Image>& i, Color c) {
    if (i) i->color = c;
}
void ReloadActiveScene() { SceneManager::LoadScene(SceneManager::GetActiveScene().name); }
}  // namespace

void UIController::MoveForward() {
    t = 0;
    isMovingForward = true;
}

void UIController::MoveBackward() {
    t = 0;
    isMovingBackward = true;
}

void UIController::Crashed() {
    // Moves on from the crash panel to the game over panel; it does not open the crash panel.
    Show(crash, false);
    Show(gameOver, true);
}

void UIController::OutofFuel() {
    Show(outofFuel, false);
    Show(gameOver, true);
}

void UIController::NextButton() {
    Show(gameOver, false);
    Time::timeScale = 1;
    ReloadActiveScene();
}

void UIController::Retry() {
    pausedGame = false;
    Show(gameOver, false);
    Time::timeScale = 1;
    ReloadActiveScene();
}

void UIController::Paused() {
    pausedGame = true;
    Time::timeScale = 0;
    Show(gamePlay, false);
    Show(pause, true);
}

void UIController::Resume() {
    pausedGame = false;
    Time::timeScale = 1;
    Show(pause, false);
    Show(gamePlay, true);
    Log::Debug("Resume ()");
}

void UIController::Quit() { Application::Quit(); }

void UIController::ShowTab(const Ref<SceneObject>& panel, const Ref<Image>& tab) {
    // Every panel and tab is set on each call, so the previous choice needs no record. The chosen
    // tab gets switchOff and the others switchOn, the reverse of the settings images, which get
    // switchOn while open.
    for (const auto* p : {&adventure, &shop, &character, &car}) Show(*p, *p == panel);
    for (const auto* i : {&themeTab, &shopTab, &characterTab, &carTab})
        Tint(*i, *i == tab ? switchOff : switchOn);
}

void UIController::Themes() { ShowTab(adventure, themeTab); }
void UIController::Shop() { ShowTab(shop, shopTab); }
void UIController::Character() { ShowTab(character, characterTab); }
void UIController::Car() { ShowTab(car, carTab); }

void UIController::Settings() {
    if (!settings) return;
    if (!settings->activeSelf()) {
        // CloseSettings leaves the animator disabled, so it is enabled again before COME is set.
        if (auto* a = settings->GetComponent<Animator>()) a->SetEnabled(true);
        settings->SetActive(true);
        if (auto* a = settings->GetComponent<Animator>()) a->SetBool("COME", true);
        Tint(setting, switchOn);
        Tint(settingsButton, switchOn);
    } else {
        StartRoutine(CloseSettings());
    }
}

Routine UIController::CloseSettings() {
    if (auto* a = settings->GetComponent<Animator>()) a->SetBool("COME", false);
    // Gives the animation started by clearing COME half a second before the animator and the panel
    // go off.
    co_await WaitSeconds(0.5f);
    if (auto* a = settings->GetComponent<Animator>()) a->SetEnabled(false);
    Show(settings, false);
    Tint(setting, switchOff);
    Tint(settingsButton, switchOff);
}

}  // namespace game
