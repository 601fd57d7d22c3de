/*
 * Switches the hub's panels on and off and keeps one flag for each step, which the back key later
 * reads to decide where to return. A step therefore has to change its panels and its flags
 * together. Most slides are animator flags, and the credits add short delays so that their
 * movement can be seen. The player's choices live in stored keys; the members hold copies, which
 * TDinfo refreshes and TDLog_CusomizeUpgrade reports. The stored character and car are checked at
 * creation, before the start step logs the home screen.
 */
#include "game/shell/character_selection.h"

#include "engine/audio/audio_source.h"
#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/platform/analytics_queue.h"
#include "engine/platform/publisher_util.h"
#include "engine/render/animator.h"
#include "engine/ui/button.h"
#include "engine/ui/localized_text.h"
#include "engine/ui/text.h"
#include "game/progress/keys.h"
#include "game/progress/theme_names.h"
#include "game/shell/main_menu_canvas_control.h"
#include "game/shell/persistent.h"

namespace game {

using namespace engine;

namespace {

/// The state of the character area's animator that slides it in.
constexpr const char* kCharacterSelectionCome = "Come";

void SetActive(const Ref<SceneObject>& o, bool active) {
    if (o) o->SetActive(active);
}

Animator* AnimatorOf(const Ref<SceneObject>& o) {
    return o ? o->GetComponent<Animator>() : nullptr;
}

/// Sets "COME" on a panel's animator, when it has one.
void Come(const Ref<SceneObject>& o, bool come) {
    if (Animator* a = AnimatorOf(o)) a->SetBool("COME", come);
}

void Call(const std::function<void()>& f) {
    if (f) f();
}

std::string UserType() { return PublisherUtil::isOnline() ? "Online" : "Offline"; }

}  // namespace

MainMenuCanvasControl* CharacterSelection::canvasControl() const {
    return GetComponent<MainMenuCanvasControl>();
}

void CharacterSelection::OnCreated() {
    instance = this;
    // playerID keeps this value even when the stored id is reset below. If character 3 is no
    // longer unlocked, CharacterID becomes 0 but playerID stays 3, so the car check still looks at
    // the list that character used.
    playerID = Keys::CharacterID.Get();
    // A character that is not owned (for example a rented one) served its race.
    if (playerID != 0 && Keys::UnlockCharacter(playerID).Get() == 0) {
        Keys::Character(playerID).Set(0);
        Keys::CharacterID.Set(0);
    }
    // The same for the car, in the car list of the character read above.
    const bool rival = playerID > 2;
    const IntKey& selected = rival ? Keys::SelectedMogwitCar : Keys::SelectedCar;
    playerCarID = selected.Get();
    const IntKey unlock =
        rival ? Keys::UnlockMogwitCar(playerCarID) : Keys::UnlockPlayerCar(playerCarID);
    // An unlock value of 0 means not owned: the car's own key is cleared and the selection falls
    // back to car 0 of the same list. playerCarID keeps the number read before that.
    if (unlock.Get() == 0) {
        (rival ? Keys::MogwitsCar(playerCarID) : Keys::Car(playerCarID)).Set(0);
        selected.Set(0);
    }
    Keys::HindiAudioOn.Set(activateHindiAudio ? 1 : 0);
}

void CharacterSelection::OnDestroyed() {
    if (instance == this) instance = nullptr;
}

void CharacterSelection::OnStarted() {
    // This has to come before the key is set: TDLog_Homescreen names the event First_Homescreen
    // while that key is 0, and later starts report Homescreen.
    TDLog_Homescreen("HomeScreen_Opened");
    UploadEvents();
    Keys::First_Homescreen.Set(1);
}

// --- panel flow ---

void CharacterSelection::ThemeSelected() {
    levelSelectionOn = true;
    themeSelectionOn = false;
    const int theme = Keys::SelectedTheme.Get();
    if (themeNameTXT) LocalizedText::Show(*themeNameTXT, ThemeNamePhrase(theme));
    SetActive(themeSelect, false);
    SetActive(levelSelect, true);
    SetActive(characterSelec.panel, false);
    SetActive(carSelection.panel, false);
    carSelectionOn = false;
    // The theme comes from the store and not from an argument, so SelectedTheme must be written
    // before this method runs.
    if (levelList.SetCurrentLevelList) levelList.SetCurrentLevelList(theme);
}

void CharacterSelection::ThemeSelected(int id) {
    switch (id) {
        case 0:
            currentTheme = "DUNMOOR THEME";
            break;
        case 1:
            currentTheme = "VALLEY THEME";
            break;
        case 2:
            currentTheme = "MOUNTAIN THEME";
            break;
        default:
            currentTheme = "JUNGLE THEME";
            break;
    }
}

void CharacterSelection::LevelSelected() {
    levelSelectionOn = false;
    SetActive(levelSelect, false);
    SetActive(characterSelec.panel, false);
    SetActive(carSelection.panel, true);
    Come(carSelection.panel, true);
    Call(carSelection.CurrentCarGRPSet);
    carSelectionOn = true;
}

void CharacterSelection::LoadThemeAsync() {
    SceneObject* overlay = SceneObject::FindWithTag("LoadingCanvas");
    Persistent* p = overlay ? overlay->GetComponent<Persistent>() : nullptr;
    const int sel = Keys::SelectedLevel.Get();
    // A pre-load is asked for only when the level differs from the last one. With AsyncTheme at -1
    // and level 4 it starts, a second call at level 4 skips it, and a change to level 5 starts
    // another. Without the LoadingCanvas object or its Persistent component nothing is loaded.
    if (p && (AsyncTheme == -1 || AsyncTheme != sel)) p->LoadASync();
    AsyncTheme = sel;
}

void CharacterSelection::CharacterOn() {
    Come(carSelection.panel, false);
    SetActive(characterSelec.panel, true);
    Call(characterSelec.CurrentCharacterGRPSet);
    // ResetCars runs while the car panel is still active, before the line that switches it off;
    // LevelOn and LevelsOn keep the same order.
    Call(carSelection.ResetCars);
    SetActive(carSelection.panel, false);
    carSelectionOn = false;
    characterSelectionOn = true;
    levelSelectionOn = false;
}

void CharacterSelection::CharacterSelected() {
    SetActive(characterSelec.panel, false);
    SetActive(carSelection.panel, true);
    Come(carSelection.panel, true);
    Call(carSelection.CurrentCarGRPSet);
    Call(carSelection.SetCarColorMode);
    characterSelectionOn = false;
    carSelectionOn = true;
}

// The garage gets only its slide-out flag here and its object stays active. carSelectionOn is
// cleared so that a back press on the upgrade screen falls through to CarOn instead of LevelsOn.
void CharacterSelection::CarSelected() {
    Come(carSelection.panel, false);
    Call(carSelection.SelectCurrent);
    carSelectionOn = false;
    UpgradeOn = true;
    Come(upgradeSelect, true);
}

void CharacterSelection::CarSelected(int id) {
    static const char* const kRivalCars[] = {"MOGWITS CAR ONE", "MOGWITS CAR TWO",
                                             "MOGWITS CAR THREE", "MOGWITS CAR FOUR"};
    static const char* const kHeroCars[] = {"CAR ONE ",    "CAR TWO", "CAR THREE",  "CAR FOUR",
                                            "CAR FIVE",    "CAR SIX", "CAR SEVEN",  "CAR EIGHT",
                                            "CAR NINE",    "CAR TEN", "CAR ELEVEN", "CAR TWELVE",
                                            "CAR THIRTEEN"};
    // Characters above 2 use the rival list. The bounds 4 and 13 match the array lengths and must
    // change with them. Id 1 gives MOGWITS CAR TWO for character 3 but CAR TWO for character 0; id
    // 4 with character 3 changes nothing.
    if (Keys::CharacterID.Get() > 2) {
        if (id >= 0 && id < 4) currentVehicle = kRivalCars[id];
    } else if (id >= 0 && id < 13) {
        currentVehicle = kHeroCars[id];
    }
}

void CharacterSelection::CarOn() {
    if (charSelection) charSelection->Play(kCharacterSelectionCome);
    Come(upgradeSelect, false);
    SetActive(upgradeSelect, false);
    SetActive(carSelection.panel, true);
    Call(carSelection.CurrentCarGRPSet);
    Come(carSelection.panel, true);
    Call(carSelection.SetBikeCustomization);
    Call(carSelection.SetDynamicBikeCustomization);
    // Closes the character panel and clears characterSelectionOn, so CarOn works as the way back
    // from the roster as well as from the upgrade screen.
    CharacterSelected();
    Call(carSelection.SetCarColorMode);
    carSelectionOn = true;
    UpgradeOn = false;
}

void CharacterSelection::LevelOn() {
    if (coins) coins->SetText(std::to_string(Keys::Coins.Get()));
    if (charSelection) charSelection->Play(kCharacterSelectionCome);
    SetActive(levelSelect, false);
    SetActive(themeSelect, true);
    SetActive(characterSelec.panel, false);
    Come(carSelection.panel, false);
    // The car panel is reset only when its animator reports a playback position below a
    // tenth of itself, which only a negative position is: it slides out and stays built.
    if (Animator* a = AnimatorOf(carSelection.panel); a && a->normalizedTime() < 0.f) {
        Call(carSelection.ResetCars);
        SetActive(carSelection.panel, false);
        carSelectionOn = false;
    }
    characterSelectionOn = false;
    levelSelectionOn = false;
    themeSelectionOn = true;
}

// Unlike LevelOn, this resets and closes the car panel without asking its animator, and clears the
// flags of the later steps, so the next back press leads to LevelOn.
void CharacterSelection::LevelsOn() {
    SetActive(levelSelect, true);
    SetActive(themeSelect, false);
    SetActive(characterSelec.panel, false);
    Come(carSelection.panel, false);
    SetActive(upgradeSelect, false);
    Call(carSelection.ResetCars);
    SetActive(carSelection.panel, false);
    levelSelectionOn = true;
    themeSelectionOn = characterSelectionOn = carSelectionOn = UpgradeOn = shopOn = false;
}

void CharacterSelection::QuitCancel() {
    quit = false;
    SetActive(themeSelect, true);
    SetActive(ExitWin, false);
    // Both flags return to their starting values. BackKey tests themeSelectionOn first, so the
    // next press opens the exit window again instead of going to LevelOn.
    levelSelectionOn = true;
    themeSelectionOn = true;
}

void CharacterSelection::GameExit() { Application::Quit(); }

void CharacterSelection::HideTheme() { SetActive(themeSelect, false); }

void CharacterSelection::OpenCredit() {
    SetActive(creditCanvas, true);
    Come(creditCanvas, true);
    Invoke("HideTheme", 0.75f, [this] { HideTheme(); });
}

void CharacterSelection::CloseCredit() {
    Log::Debug("Credit Closed");
    StartRoutine(CloseCreditCanvas());
}

Routine CharacterSelection::CloseCreditCanvas() {
    Come(creditCanvas, false);
    // The theme panel returns at once, while the canvas stays active for half a second so that its
    // slide-out can be seen; switching it off first would cut the movement short.
    SetActive(themeSelect, true);
    co_await WaitSeconds(0.5f);
    SetActive(creditCanvas, false);
}

void CharacterSelection::ShopOn() {
    shopOn = true;
    SetActive(shop, true);
}

void CharacterSelection::ShopOff() {
    shopOn = false;
    SetActive(shop, false);
}

void CharacterSelection::CharSelectionCome() {
    if (charSelection) charSelection->SetBool("COME", true);
    for (auto& b : characterSwitch)
        if (b) {
            b->SetEnabled(true);
            b->interactable = true;
        }
}

void CharacterSelection::CharSelectionGo() {
    if (charSelection) charSelection->SetBool("COME", false);
    for (auto& b : characterSwitch)
        if (b) {
            b->interactable = false;
            b->SetEnabled(false);
        }
}

// --- dress sets ---

void CharacterSelection::SelectPlayerSettings(int p) {
    // One id goes into all three keys, which keeps dress and colour equal as LoadPlayerSettings
    // requires. That call runs 0.15 seconds later and reads the members at that moment, so after
    // two quick picks the last one shows.
    Keys::PlayerID.Set(p);
    Keys::PlayerDressID.Set(p);
    Keys::DressColorID.Set(p);
    playerID = Keys::PlayerID.Get();
    dressID = Keys::PlayerDressID.Get();
    dressColorID = Keys::DressColorID.Get();
    Invoke("LoadPlayerSettings", 0.15f, [this] { LoadPlayerSettings(); });
    for (size_t i = 0; i < characters.size(); ++i) characters[i] = static_cast<int>(i) == playerID;
}

void CharacterSelection::LoadPlayerSettings() {
    // Everything is switched off first, so only the matching case turns its parts on. When the
    // colour id differs from the dress id, no dress is shown and the name text stays as it was.
    tibbo = lunette = dorrin = vargoTheDon = false;
    SetActive(gumbolShape, false);
    SetActive(gumbolColorSet, false);
    SetActive(twiggaShape, false);
    SetActive(twiggaColorSet, false);
    if (dressColorID != dressID) return;
    auto name = [this](const char* n) {
        if (characterName) characterName->SetText(n);
    };
    switch (dressID) {
        case 0:
            tibbo = true;
            SetActive(gumbolShape, true);
            SetActive(gumbolColorSet, true);
            name("TAVIK");
            break;
        case 1:
            lunette = true;
            SetActive(twiggaShape, true);
            SetActive(twiggaColorSet, true);
            name("MIRRA");
            break;
        case 2:
            vargoTheDon = true;
            name("BENDO");
            break;
        case 3:
            dorrin = true;
            name("RASKO GANG");
            break;
        default:
            break;
    }
}

void CharacterSelection::SetPlayer() {
    playerID = Keys::CharacterID.Get();
    dressID = Keys::PlayerDressID.Get();
    dressColorID = Keys::DressColorID.Get();
    for (size_t i = 0; i < characters.size(); ++i) characters[i] = static_cast<int>(i) == playerID;
}

// --- race start ---

void CharacterSelection::TDinfo() {
    currentCoins = Keys::Coins.Get();
    ThemeSelected(Keys::SelectedLevel.Get());
    // The split at 3 is the one CarSelected(int) uses, so number and name come from the same list:
    // character 4 with SelectedMogwitCar 2 gives carNumber 2 and MOGWITS CAR THREE.
    carNumber =
        Keys::CharacterID.Get() < 3 ? Keys::SelectedCar.Get() : Keys::SelectedMogwitCar.Get();
    CarSelected(carNumber);
    VehicleUpgradeData(carNumber);
    CarBodypartUpgradeData();
}

void CharacterSelection::VehicleUpgradeData(int car) {
    engineID = Keys::Engine(car).Get();
    suspensionID = Keys::Suspension(car).Get();
    speedID = Keys::Speed(car).Get();
    fuelID = Keys::Fuel(car).Get();
}

void CharacterSelection::CarBodypartUpgradeData() {
    // The wheel and colour keys count cars from one: selected car 0 reads entry 1.
    const int k = Keys::SelectedCar.Get() + 1;
    wheelID = Keys::WheelID(k).Get();
    bodyColorID = Keys::CarColorID(k).Get();
}

// --- back key ---

void CharacterSelection::OnFrame() {
    if (Input::BackPressed()) BackKey();
}

// One press runs one branch, so the order of the tests is their priority. Credits and overlays
// come before the panel flags because those flags can stay set underneath them. SettingsOn raises
// dailyBonusOn too, so the settings close through the same branch.
void CharacterSelection::BackKey() {
    MainMenuCanvasControl* screens = canvasControl();
    if (creditCanvas && creditCanvas->activeInHierarchy()) {
        CloseCredit();
    } else if (dailyBonusOn) {
        if (screens) screens->ShowThemeSelection();
        dailyBonusOn = false;
    } else if (IAPOn) {
        if (screens) screens->ShowThemeSelection();
        IAPOn = false;
    } else if (quit) {
        QuitCancel();
    } else if (themeSelectionOn) {
        // levelSelectionOn can still be true at this point, but quit is tested before it, so the
        // next press cancels the exit window.
        themeSelectionOn = false;
        quit = true;
        if (showExitAd) showExitAd();
        SetActive(ExitWin, true);
        SetActive(themeSelect, false);
        if (activateHindiAudio && bruzzoDialougeOnExit) bruzzoDialougeOnExit->Play();
    } else if (levelSelectionOn) {
        LevelOn();
    } else if (carSelectionOn) {
        LevelsOn();
    } else {
        // Reached when no theme, level or car flag is set, as on the upgrade screen and in the
        // roster.
        CarOn();
    }
}

// --- analytics ---

void CharacterSelection::TDLog_LogEvent(const std::string& action, const Params& param) {
    AnalyticsQueue::LogEvent(action, param);
}

void CharacterSelection::UploadEvents() { AnalyticsQueue::Upload(); }

void CharacterSelection::TDLog_Homescreen(const std::string& action) {
    Params p;
    p["Date"] = PublisherUtil::getCurrentDate();
    p["app_version"] = PublisherUtil::getAppVersion();
    p["user_id"] = PublisherUtil::getUserId();
    p["Session_id"] = PublisherUtil::getSessionID();
    p["Action"] = action;
    p["User_type"] = UserType();
    TDLog_LogEvent(Keys::First_Homescreen.Get() == 0 ? "First_Homescreen" : "Homescreen", p);
}

void CharacterSelection::TDLog_CusomizeUpgrade() {
    Params p;
    p["Date"] = PublisherUtil::getCurrentDate();
    p["Time"] = PublisherUtil::getCurrentTime();
    p["app_version"] = PublisherUtil::getAppVersion();
    p["user_id"] = PublisherUtil::getUserId();
    p["Session_id"] = PublisherUtil::getSessionID();
    // Coins, theme, vehicle, wheel and colour come from the members that TDinfo fills and are not
    // refreshed here, while the level number and the upgrade spend are read from the store now. A
    // wheelID of 2 is sent as Wheel2.
    p["CurrentCoins"] = std::to_string(currentCoins);
    p["Currentworld"] = currentTheme;
    p["CurrentLevel"] = std::to_string(Keys::LevelNumber.Get());
    p["CurrentVehicleSelected"] = currentVehicle;
    p["CoinSpendforUpgrade"] = std::to_string(Keys::TotalCoinSpentforUpgrade.Get());
    p["VehicleChangedto"] = currentVehicle;
    p["PartUpgraded"] = "Wheel" + std::to_string(wheelID);
    p["ColourChanged"] = "CarColor" + std::to_string(bodyColorID);
    p["User_type"] = UserType();
    TDLog_LogEvent("CusomizeUpgrade", p);
}

}  // namespace game
