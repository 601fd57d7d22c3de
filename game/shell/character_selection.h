#pragma once
// The main menu hub's panel flow: which panel is open, the back key, credits and the exit
// window, the dress sets, and the race-start information. The normal path is theme →
// level → car → (character ↔ car) → upgrade → start; the back key walks it backwards.
//
// The hub talks to the panels it hosts (the garage's ItemSelect, the roster's
// CharacterSelect, the level list) through the small call tables below, which each panel's
// builder fills in (content/menu/menu_panels.h). A call left empty is skipped, so the hub
// also runs with some panels missing.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/component.h"

namespace engine {
class Animator;
class AudioSource;
class Button;
class Text;
}  // namespace engine

namespace game {

class MainMenuCanvasControl;

/// The garage (ItemSelect) as the hub sees it.
struct CarPanelLink {
    engine::Ref<engine::SceneObject> panel;
    std::function<void()> CurrentCarGRPSet, ResetCars, SetCarColorMode, SelectCurrent,
        SetBikeCustomization, SetDynamicBikeCustomization;
};

/// The character roster (CharacterSelect) as the hub sees it.
struct CharacterPanelLink {
    engine::Ref<engine::SceneObject> panel;
    std::function<void()> CurrentCharacterGRPSet;
};

/// The level list (LevelList) as the hub sees it.
struct LevelListLink {
    /// Shows the levels of theme `theme` ("SelectedTheme").
    std::function<void(int theme)> SetCurrentLevelList;
};

class CharacterSelection : public engine::Component {
  public:
    static inline engine::Ref<CharacterSelection> instance;

    // --- scene objects ---
    engine::Ref<engine::SceneObject> ExitWin;
    /// The character-selection area's animator (bool "COME").
    engine::Ref<engine::Animator> charSelection;
    engine::Ref<engine::SceneObject> themeSelect, levelSelect;
    CharacterPanelLink characterSelec;
    CarPanelLink carSelection;
    LevelListLink levelList;
    engine::Ref<engine::SceneObject> upgradeSelect, shop, creditCanvas;
    std::vector<engine::Ref<engine::Button>> characterSwitch;

    // --- which panel is open ---
    bool quit = false, levelSelectionOn = true, themeSelectionOn = true,
         characterSelectionOn = false, carSelectionOn = false, UpgradeOn = false, shopOn = false;

    // --- race-start information (TDinfo) ---
    int currentCoins = 0;
    std::string currentTheme, currentVehicle;
    int engineID = 0, suspensionID = 0, speedID = 0, fuelID = 0, wheelID = 0, bodyColorID = 0;
    /// The level value of the last background pre-load asked for; -1 none.
    int AsyncTheme = -1;
    bool dailyBonusOn = false, IAPOn = false;

    // --- dress sets ---
    bool tibbo = false, lunette = false, dorrin = false, vargoTheDon = false;
    /// One entry per character; exactly the current character's is true.
    std::vector<bool> characters = std::vector<bool>(4, false);
    engine::Ref<engine::SceneObject> gumbolShape, gumbolColorSet, twiggaShape, twiggaColorSet,
        chewkoShape, chewkoColorSet, vargoTheDonShape, vargoTheDonColorSet;
    engine::Ref<engine::Text> characterName, themeNameTXT, coins;
    int playerID = 0, playerCarID = 0, dressID = 0, dressColorID = 0;
    engine::Ref<engine::AudioSource> bruzzoDialougeOnExit;
    /// Scene: the characters speak the Hindi voice set (stored as "HindiAudioOn").
    bool activateHindiAudio = false;
    int carNumber = 0;
    /// Set by the menu's builder: asks the ad facade for the exit advert.
    std::function<void()> showExitAd;

    // --- panel flow (menu buttons) ---
    void ThemeSelected();
    /// Only sets `currentTheme` from `id` (the race-start report's theme names).
    void ThemeSelected(int id);
    void LevelSelected();
    void LoadThemeAsync();
    void CharacterOn();
    void CharacterSelected();
    void CarOn();
    void CarSelected();
    /// Only sets `currentVehicle` from a car id; an unknown id leaves it.
    void CarSelected(int id);
    void LevelOn();
    void LevelsOn();
    void QuitCancel();
    void GameExit();
    void OpenCredit();
    void CloseCredit();
    void ShopOn();
    void ShopOff();
    void DailyBonusOn() { dailyBonusOn = true; }
    void DailyBonusOff() { dailyBonusOn = false; }
    void SettingsOn() { dailyBonusOn = true; }
    void SettingsOff() { dailyBonusOn = false; }
    void InAppOn() { IAPOn = true; }
    void InAppOff() { IAPOn = false; }
    void CharSelectionCome();
    void CharSelectionGo();
    void SelectGumbol() { SelectPlayerSettings(0); }
    void SelectTwigga() { SelectPlayerSettings(1); }
    void SelectVargoTheDon() { SelectPlayerSettings(2); }
    void SelectChewko() { SelectPlayerSettings(3); }
    void SelectPlayerSettings(int p);
    void LoadPlayerSettings();
    /// Re-reads the current character (the in-race character UI).
    void SetPlayer();

    // --- race start ---
    /// Gathers the race-start report of the chosen items (the garage's and the upgrade
    /// screen's start buttons call it; they start the race themselves).
    void TDinfo();

    // --- analytics ---
    using Params = std::map<std::string, std::string>;
    void TDLog_Homescreen(const std::string& action);
    void TDLog_CusomizeUpgrade();
    void TDLog_LogEvent(const std::string& action, const Params& param);
    void UploadEvents();

    /// The menu's screen switcher (on the same object), or null.
    MainMenuCanvasControl* canvasControl() const;

    /// Rent-end checks and "HindiAudioOn".
    void OnCreated() override;
    /// Home-screen analytics.
    void OnStarted() override;
    /// The back key.
    void OnFrame() override;
    void OnDestroyed() override;

  private:
    void VehicleUpgradeData(int car);
    void CarBodypartUpgradeData();
    void HideTheme();
    engine::Routine CloseCreditCanvas();
    void BackKey();
};

}  // namespace game
