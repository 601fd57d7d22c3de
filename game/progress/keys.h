#pragma once
// Every key of the saved progress store, with its type and the default its readers
// assume. Indexed keys append the decimal index to a fixed word ("Car" + 3 is "Car3").
//
// Index spaces: player car c 0..12 (wheel and colour keys use c + 1), rival-group car k
// 0..3, character h 0..3, theme t 0..3, global level L 0..23 (t = L / 6), level in theme
// n = L - 6t.

#include <string>

#include "game/progress/stored_key.h"

namespace game {

/// An item key ("Car" + c, "Character" + h, ...) holds this when the item may be used.
inline constexpr int kUsable = 5;

inline constexpr int kHeroCarCount = 13;
inline constexpr int kRivalCarCount = 4;
inline constexpr int kCharacterCount = 4;
inline constexpr int kThemeCount = 4;
inline constexpr int kLevelsPerTheme = 6;
inline constexpr int kLevelCount = kThemeCount * kLevelsPerTheme;

namespace Keys {

inline std::string Indexed(const char* word, int i, const char* suffix = "") {
    return word + std::to_string(i) + suffix;
}

// --- currency and spending ---
inline const IntKey Coins{"Coins", 0};
inline const IntKey TotalCoinSpent{"TotalCoinSpent", 0};
inline const IntKey TotalCoinSpentforUpgrade{"TotalCoinSpentforUpgrade", 0};
inline const IntKey AllScoreTemp{"AllScoreTemp", 0};

// --- current selection ---
inline const IntKey CharacterID{"CharacterID", 0};
inline const IntKey SelectedCar{"SelectedCar", 0};
inline const IntKey SelectedMogwitCar{"SelectedMogwitCar", 0};
inline const IntKey SelectedTheme{"SelectedTheme", 0};
inline const IntKey SelectedLevel{"SelectedLevel", 0};
inline const IntKey LevelNumber{"LevelNumber", 0};
inline const IntKey CarID{"CarID", 0};
inline const IntKey MogwitsCarID{"MogwitsCarID", 0};
inline const IntKey LevelID{"LevelID", 0};
inline const IntKey PlayerID{"PlayerID", 0};
inline const IntKey PlayerDressID{"PlayerDressID", 0};
inline const IntKey DressColorID{"DressColorID", 0};
inline const IntKey CharacterMat{"CharacterMat", 0};

// --- ownership, rent and unlocks ---
inline IntKey Car(int c) { return {Indexed("Car", c), 0}; }
inline IntKey MogwitsCar(int k) { return {Indexed("MogwitsCar", k), 0}; }
inline IntKey RentCount(int c) { return {Indexed("RentCount", c), 3}; }
inline IntKey RentCountMgw(int k) { return {Indexed("RentCountMgw", k), 3}; }
inline IntKey UnlockPlayerCar(int c) { return {Indexed("UnlockPlayerCar", c), 0}; }
inline IntKey UnlockMogwitCar(int k) { return {Indexed("UnlockMogwitCar", k), 0}; }
inline IntKey UnlockCarP(int c) { return {Indexed("UnlockCarP", c), 0}; }
inline IntKey UnlockCarC(int k) { return {Indexed("UnlockCarC", k), 0}; }
inline IntKey Character(int h) { return {Indexed("Character", h), 0}; }
inline IntKey CharacterRentCount(int h) { return {Indexed("CharacterRentCount", h), 3}; }
inline IntKey UnlockCharacter(int h) { return {Indexed("UnlockCharacter", h), 0}; }
inline IntKey Unlock(int h) { return {Indexed("Unlock", h), 0}; }
/// Item i of a garage list of item type 0.
inline IntKey Level(int i) { return {Indexed("Level", i), 0}; }
/// 1 when global level L of theme t is unlocked: "SelectedLevel" + 12 + 2 = "SelectedLevel122".
inline IntKey SelectedLevelUnlock(int L, int t) {
    return {"SelectedLevel" + std::to_string(L) + std::to_string(t), 0};
}
/// Stars (1..3) of level n of theme t: "1_4_StarCount".
inline IntKey StarCount(int t, int n) {
    return {std::to_string(t) + "_" + std::to_string(n) + "_StarCount", 0};
}
/// Theme shop lock states (themes 1, 2, 3); the default is the shop item's own state.
inline IntKey ThemeShopItem(const std::string& itemName, int sceneDefault) {
    return {itemName, sceneDefault};
}
inline IntKey ThemeShopItemUnlock(const std::string& itemName) { return {itemName + "Unlock", 0}; }
inline const IntKey Town{"Town", 0};
inline const IntKey Hill{"Hill", 0};
inline const IntKey Winter{"Winter", 0};
inline const IntKey TownUnlock{"TownUnlock", 0};
inline const IntKey HillUnlock{"HillUnlock", 0};
inline const IntKey WinterUnlock{"WinterUnlock", 0};
inline const StringKey ThemeUnlocked{"ThemeUnlocked", "False"};
inline IntKey TryingLevel(int j) { return {Indexed("TryingLevel", j), 0}; }
inline const IntKey CurrentPlayer{"CurrentPlayer", 0};
inline IntKey AvailableID(int L) { return {Indexed("AvailableID", L), 0}; }

// --- upgrades per car (c = "SelectedCar" unless said otherwise) ---
inline IntKey Engine(int c) { return {Indexed("Engine", c), 0}; }
inline IntKey Speed(int c) { return {Indexed("Speed", c), 0}; }
inline IntKey Suspension(int c) { return {Indexed("Suspension", c), 0}; }
inline IntKey Fuel(int c) { return {Indexed("Fuel", c), 0}; }
inline IntKey EngineFullUpgrade(int c) { return {Indexed("EngineFullUpgrade", c), 0}; }
inline IntKey SpeedFullUpgrade(int c) { return {Indexed("SpeedFullUpgrade", c), 0}; }
inline IntKey SuspensionFullUpgrade(int c) { return {Indexed("SuspensionFullUpgrade", c), 0}; }
inline IntKey FuelFullUpgrade(int c) { return {Indexed("FuelFullUpgrade", c), 0}; }

// --- look of the cars (n = c + 1 for player cars) ---
inline IntKey WheelID(int n) { return {Indexed("Wheel", n, "ID"), 0}; }
inline IntKey CarColorID(int n) { return {Indexed("CarColor", n, "ID"), 0}; }
inline IntKey MgwWheelID(int x) { return {Indexed("MgwWheel", x, "ID"), 0}; }
inline IntKey MgwCarColorID(int x) { return {Indexed("MgwCarColor", x, "ID"), 0}; }

// --- race progress and records ---
inline const FloatKey VillageTheme_BestScore{"VillageTheme_BestScore", 0.f};
inline const FloatKey TownTheme_BestScore{"TownTheme_BestScore", 0.f};
inline const FloatKey JungleTheme_BestScore{"JungleTheme_BestScore", 0.f};
inline const FloatKey HillsTheme_BestScore{"HillsTheme_BestScore", 0.f};
/// The best-score key of global levels 0..3; null for the levels that have none.
inline const FloatKey* LevelBestScore(int level) {
    switch (level) {
        case 0:
            return &VillageTheme_BestScore;
        case 1:
            return &TownTheme_BestScore;
        case 2:
            return &JungleTheme_BestScore;
        case 3:
            return &HillsTheme_BestScore;
        default:
            return nullptr;
    }
}
inline const FloatKey BestScore{"BestScore", 0.f};
inline IntKey MilesBest(int L) { return {Indexed("milesBest", L), 0}; }
inline IntKey FirstTimePlayed(int L) { return {Indexed("FirstTimePlayed", L), 0}; }
inline const IntKey CurrentLevel{"CurrentLevel", 0};
inline const IntKey NextRoad{"NextRoad", 0};
inline const IntKey NextRoadCar{"NextRoadCar", 0};
inline const FloatKey RoadSpawnposition{"RoadSpawnposition", 0.f};
inline const IntKey LevelRecorded{"LevelRecorded", 0};

// --- counters of the current run and lifetime statistics ---
inline const IntKey CarBackFlips{"CarBackFlips", 0};
inline const FloatKey TotalAirTime{"TotalAirTime", 0.f};
inline const FloatKey WheelieDistance{"WheelieDistance", 0.f};
inline const IntKey reviveNumber{"reviveNumber", 0};
inline const IntKey TotalReviveCount{"TotalReviveCount", 0};
inline const IntKey FuelRevive{"FuelRevive", 0};
inline const IntKey RaceNumber{"RaceNumber", 1};
inline const IntKey TotalCarCount{"TotalCarCount", 0};
inline const IntKey GameStarted{"GameStarted", 0};
inline const IntKey ReviveGame{"ReviveGame", 0};
inline const IntKey CurrentSamosa{"CurrentSamosa", 0};
inline const IntKey Tricksbonus{"Tricksbonus", 0};

// --- first-time flags and tutorials ---
inline const BoolKey RV_FirstLaunchApp{"RV_FirstLaunchApp", true};
inline const StringKey FirstRun{"FirstRun", ""};
inline const IntKey Firstlaunch_Splash_Screen_Open{"Firstlaunch_Splash_Screen_Open", 0};
inline const IntKey Firstlaunch_User{"Firstlaunch_User", 0};
inline const IntKey First_Homescreen{"First_Homescreen", 0};
inline const IntKey First_Race{"First_Race", 0};
inline const IntKey First_Race_End{"First_Race_End", 0};
inline const IntKey First_Run{"First_Run", 0};
inline const IntKey First_run_end_and_revive{"First_run_end_and_revive", 0};
inline const IntKey FirstTutorialOn{"FirstTutorialOn", 0};
inline const IntKey SecondTutorialOn{"SecondTutorialOn", 0};
inline const IntKey ThirdTutorialOn{"ThirdTutorialOn", 0};
inline const IntKey FuelUpgradeTutorial{"FuelUpgradeTutorial", 0};

// --- settings ---
inline const FloatKey MainVol{"MainVol", 0.f};
inline const FloatKey EngineVolume{"EngineVolume", 0.f};
inline const IntKey CoinAudio{"CoinAudio", 0};
inline const FloatKey MusicVolume{"MusicVolume", 1.f};
inline const IntKey SwipeControl{"SwipeControl", 0};
inline const IntKey HindiAudioOn{"HindiAudioOn", 0};
inline const IntKey Assistance{"Assistance", 0};
inline const IntKey Loaded{"Loaded", 0};
inline const IntKey Resolution{"Resolution", 0};
inline const IntKey Quality{"Quality", 0};
inline const IntKey ShowDistance{"ShowDistance", 0};
inline const IntKey DeviceFPS{"DeviceFPS", 0};
/// The desktop window: 1 fills the screen (F11 or the settings switch).
inline const IntKey Fullscreen{"Fullscreen", 0};
/// 1 shows the frame rate and frame time in the corner.
inline const IntKey ShowFps{"ShowFps", 0};
/// The interface language (the localisation's own key), default "English".
inline const StringKey Language{"Language", "English"};

// --- ads, notifications, daily bonus and sign-in ---
inline const IntKey AIInterstitial{"AIInterstitial", 0};
inline const IntKey VehicleDailyIndex{"VehicleDailyIndex", 0};
/// Last-played calendar date; readers pass today's date as the default.
inline const StringKey BlahBlahBlackSheep{"BlahBlahBlackSheep", ""};
inline const IntKey HaveYouAnyWool{"HaveYouAnyWool", 0};
/// "yyyyMMddHHmmss"; readers pass now as the default.
inline const StringKey ButtonClickedOn{"ButtonClickedOn", ""};
inline const IntArrayKey indexList{"indexList"};
inline const IntArrayKey oldList{"oldList"};
inline const BoolKey GPGLoggedInBefore{"GPGLoggedInBefore", true};
inline const BoolKey PlayerApprovedLogin{"PlayerApprovedLogin", false};
inline const StringArrayKey GPGPlayerNames{"GPGPlayerNames"};

// --- read-only keys nothing in the game writes (readers expect these defaults) ---
inline const FloatKey CarPosX{"CarPosX", 0.f};
inline const IntKey Milestone{"Milestone", 0};
/// The dress of characters 0, 1 and 2 (read by the driver's connection).
inline const IntKey GumbolDress{"GumbolDress", 0};
inline const IntKey TwiggaDress{"TwiggaDress", 0};
inline const IntKey VargoDress{"VargoDress", 0};
inline IntKey CoinsForCar(int c) { return {Indexed("Coins", c), 0}; }
/// Read by the video-revive analytics ("active_character", "active_hover").
inline const IntKey SelectedCharacter{"SelectedCharacter", 0};
inline const IntKey SelectedVehicle{"SelectedVehicle", 0};

}  // namespace Keys

/// Level numbering helpers: theme t = L / 6, level in theme n = L - 6t.
inline int ThemeOfLevel(int level) { return level / kLevelsPerTheme; }
inline int LevelInTheme(int level) { return level - kLevelsPerTheme * ThemeOfLevel(level); }
inline std::string LevelSceneName(int level) { return "Level" + std::to_string(level); }

}  // namespace game
