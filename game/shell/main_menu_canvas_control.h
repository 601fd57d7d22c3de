#pragma once
// The main menu's screen switcher: shows one full screen at a time (or an overlay over
// it), and decides when the menu starts whether it opens on the daily bonus.

#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "game/shell/screen_item.h"

namespace game {

class MainMenuCanvasControl : public engine::Component {
  public:
    /// Scene: the menu's screens; any of them may be missing (a panel not built).
    engine::Ref<ScreenItem> carSelect, characterSelect, themeSelect, levelSelect, upgrade, shopGRP,
        languageGRP, dailyBonus, noSamosaGRP, carUnavailableGRP, exitWindow, noInternet;
    /// Scene: the settings screen (a full screen, so the theme screen replaces it on back).
    engine::Ref<ScreenItem> settingsGRP;
    /// Scene: every screen.
    std::vector<engine::Ref<ScreenItem>> allScreens;
    bool willShowDailyBonusMenu = true;
    /// Set by the coin store's builder: refreshes its price display when the shop opens.
    std::function<void()> showShopPrice;

    // --- full screens ---
    void ShowThemeSelection() { ShowScreen(themeSelect, false); }
    void ShowLevelSelection() { ShowScreen(levelSelect, false); }
    void ShowCarSelection() { ShowScreen(carSelect, false); }
    void ShowCharacterSelection() { ShowScreen(characterSelect, false); }
    void ShowUpgrade() { ShowScreen(upgrade, false); }
    void ShowShop();
    void ShowLanguages() { ShowScreen(languageGRP, false); }
    /// The daily bonus and the settings also mark the hub's overlay flag (`dailyBonusOn`), so
    /// the back key takes them down.
    void ShowDailyBonus();
    void ShowSettings();
    // --- overlays ---
    void ShowNoSamosa() { ShowScreen(noSamosaGRP, true); }
    void ShowNoInternet() { ShowScreen(noInternet, true); }
    void ShowCarNotAvailable() { ShowScreen(carUnavailableGRP, true); }
    void ShowExitWindow() { ShowScreen(exitWindow, true); }

    /// Shows `screen`; unless it is an overlay, every other shown screen slides out. A
    /// missing screen still clears the others.
    void ShowScreen(const engine::Ref<ScreenItem>& screen, bool isOverlay);
    /// Hides every shown screen at once (the race start buttons).
    void HideAllScreenInstant();
    /// Adds a screen to `allScreens` (once).
    void AddScreen(ScreenItem* screen);

    /// Hides everything, shows the two message overlays and then opens the daily bonus on
    /// a new calendar day, else (once) the theme selection.
    void OnStarted() override;
    /// Pause and quit store today as the last-played day.
    void OnAppPause(bool paused) override;
    void OnAppQuit() override;
};

}  // namespace game
