/*
 * Switches the menu's screens through ShowScreen, which the other Show methods call with their own
 * screen and an overlay flag. A full screen hides the other active entries of allScreens, so a
 * screen missing from that list is not hidden by it. The opening screen is chosen at start by
 * comparing the stored last date with today.
 */
#include "game/shell/main_menu_canvas_control.h"

#include <algorithm>

#include "game/shell/character_selection.h"
#include "game/shell/date_time_manager.h"

namespace game {

using namespace engine;

void MainMenuCanvasControl::ShowScreen(const Ref<ScreenItem>& screen, bool isOverlay) {
    if (screen) screen->Show();
    if (isOverlay) return;
    for (auto& s : allScreens)
        if (s && s != screen && s->gameObject().activeSelf()) s->Hide(0.01f, false);
}

void MainMenuCanvasControl::HideAllScreenInstant() {
    for (auto& s : allScreens)
        if (s && s->gameObject().activeSelf()) s->Hide(1.f, true);
}

void MainMenuCanvasControl::AddScreen(ScreenItem* screen) {
    if (!screen) return;
    if (std::find(allScreens.begin(), allScreens.end(), Ref<ScreenItem>(screen)) ==
        allScreens.end())
        allScreens.push_back(screen);
}

void MainMenuCanvasControl::ShowShop() {
    ShowScreen(shopGRP, false);
    if (showShopPrice) showShopPrice();
}

void MainMenuCanvasControl::ShowDailyBonus() {
    ShowScreen(dailyBonus, false);
    // The hub is looked up on this same object; without it the screen still opens, but no flag is
    // set.
    if (auto* hub = GetComponent<CharacterSelection>()) hub->DailyBonusOn();
}

void MainMenuCanvasControl::ShowSettings() {
    ShowScreen(settingsGRP, false);
    if (auto* hub = GetComponent<CharacterSelection>()) hub->SettingsOn();
}

void MainMenuCanvasControl::OnStarted() {
    // Must come first, or it would hide the screens opened below.
    HideAllScreenInstant();
    ShowScreen(noSamosaGRP, true);
    ShowScreen(noInternet, true);
    // The stored date is renewed on pause and quit, so returning on the same day skips the bonus.
    if (!DateTimeManager::SameDate(DateTimeManager::GetLastDate(),
                                   DateTimeManager::GetCurrentDate())) {
        ShowDailyBonus();
    } else if (willShowDailyBonusMenu) {
        // Used up only on this path; opening the daily bonus leaves the flag set.
        willShowDailyBonusMenu = false;
        ShowThemeSelection();
    }
}

void MainMenuCanvasControl::OnAppPause(bool paused) {
    if (paused) DateTimeManager::SetLastDate();
}

void MainMenuCanvasControl::OnAppQuit() { DateTimeManager::SetLastDate(); }

}  // namespace game
