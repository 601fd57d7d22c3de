// The race manager's run endings: death, out of fuel, both revives, the result panel, and
// level completion with stars, unlocks, best scores and the win panel.

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/animator.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/localized_text.h"
#include "engine/ui/text.h"
#include "game/progress/keys.h"
#include "game/progress/theme_names.h"
#include "game/race/death_reason.h"
#include "game/race/game_manager.h"
#include "game/race/win_game.h"
#include "game/rivals/character_spawner.h"
#include "game/rivals/start_point.h"
#include "game/services/kad.h"
#include "game/services/play_games.h"
#include "game/vehicle/car_controller.h"
#include "game/vehicle/car_input.h"
#include "game/world/smooth_follow_2d.h"
#include "game/world/vantor_sequencial.h"
#include "game/world/vantor_terrain_2d_endless_bg.h"

namespace game {

using namespace engine;

namespace {

// An unset reference is skipped, so callers can switch panels without testing each one first.
void Show(const Ref<SceneObject>& o, bool shown) {
    if (o) o->SetActive(shown);
}

// Both pedals are let go from code, so input held at the moment of the crash does not stay
// pressed. Without a CarInput instance it does nothing.
void ReleasePaddles() {
    if (CarInput* in = CarInput::instance) {
        in->ReleaseAccelerate();
        in->ReleaseGasBrake();
    }
}

// Indices 0 to 2 have their own phrase; every other value, negative ones included, gets the last
// one.
const char* CharacterSavePhrase(int character) {
    switch (character) {
        case 0:
            return "SaveTavik";
        case 1:
            return "SaveMirra";
        case 2:
            return "SaveBendo";
        default:
            return "SaveRaskoGang";
    }
}

/// A reason line: the run's reason phrase, hidden when there is none.
void ShowReason(const Ref<LocalizedText>& line, const std::string& phrase) {
    if (!line) return;
    line->gameObject().SetActive(!phrase.empty());
    if (!phrase.empty()) line->SetPhrase(phrase);
}

/// Tints a panel button: its own picture takes the colour.
void Tint(Button& button, Color c) {
    if (auto* img = button.GetComponent<Image>()) img->color = c;
}

}  // namespace

/// The price of the next paid revive. The table is scene data; once `priceID` has run
/// past its end every further revive costs the last entry (and an empty table, nothing).
static int RevivePrice(const std::vector<int>& prices, int priceID) {
    // The empty table has to be caught before the clamp, whose upper bound would otherwise be -1,
    // below its lower bound of 0. With three prices, a priceID of 5 is clamped to 2 and gives the
    // third price.
    if (prices.empty()) return 0;
    return prices[static_cast<size_t>(std::clamp(priceID, 0, static_cast<int>(prices.size()) - 1))];
}

// --- the revive offer's buttons ---------------------------------------------------------------

void GameManager::CheckCoinsforRevive() {
    if (!coinReviveButton) return;
    // A balance equal to the price is enough, which matches the Coins >= price test in
    // ReviveOnCoin.
    if (Coins < RevivePrice(carResetPrice, priceID)) {
        Tint(*coinReviveButton, buttonOff);
    } else {
        coinReviveButton->interactable = true;
        Tint(*coinReviveButton, buttonOn);
    }
}

// Availability is read once, when a revive panel is being filled in, and videoShown records which
// state the player was offered.
static void SetupVideoButton(GameManager& gm) {
    if (!gm.watchingAddButton) return;
    if (KAD::VideoAvailable()) {
        gm.watchingAddButton->interactable = true;
        Tint(*gm.watchingAddButton, gm.buttonOn);
        gm.videoShown = "WatchVideoOn";
    } else {
        gm.watchingAddButton->interactable = false;
        Tint(*gm.watchingAddButton, gm.buttonOff);
        gm.videoShown = "WatchVideoOff";
    }
}

// --- death -----------------------------------------------------------------------------------

void GameManager::StartDead() {
    // The flag goes up before the routine starts because Dead checks it again after its wait. The
    // handle is kept in deadCar so that DeathRevive can stop the routine.
    isDead = true;
    deadCar = StartRoutine(Dead());
    OnGameOut.Raise();
}

// Ends a crashed run after a one-second delay: stops play, saves the coins, then opens either the
// revive offer or the result panel, depending on the distance.
Routine GameManager::Dead() {
    co_await WaitSeconds(1.f);
    // A revive during the wait clears isDead, and then none of the ending below may happen.
    if (!isDead) co_return;
    // Each death that gets this far costs a star; ShowWinUI subtracts the count from three.
    ++negativeStar;
    // Set once, from the length of this one frame: 1/60 s gives a factor of 0.5 and a time scale
    // of 0.45, while 1/30 s gives a factor of 1 and a scale of 0.
    Time::timeScale = Mathf::Lerp(0.9f, 0.f, Time::deltaTime * 30.f);  // slow motion
    ReleasePaddles();
    deathReason = "Flipping";
    StopRoutine(fuelDec);
    // fuelEmpty is the DeadFuel routine; stopping it keeps a pending out-of-fuel ending from
    // opening its own panel on top of the death.
    StopRoutine(fuelEmpty);

    Show(gamePlay, false);
    SaveCoinsToDisk();
    TDLog_Game_Session("End");
    TDLog_uploadEventsTD();
    UA_PlayerOut();

    // A distance of 500 or more earns the revive offer; at 499 the run goes straight to the result
    // panel.
    if (DistanceTemp >= 500) {
        Show(gameForceAd, false);
        Show(gameOverWin, false);
        Show(youLostMenu, true);
        if (carResetvalue)
            carResetvalue->SetArguments({std::to_string(RevivePrice(carResetPrice, priceID))});
        // Button states depend on the current balance and price, so they are refreshed each time
        // the offer opens.
        CheckCoinsforRevive();
        SetupVideoButton(*this);
        if (reviveMessage) reviveMessage->SetPhrase("Revive");
        if (gameOver) gameOver->SetPhrase(CharacterSavePhrase(selectedCharacterIndex));
        ShowReason(reviveReason, runEndReason);
    } else {
        Show(gameOverWin, true);
        Show(youLostMenu, false);
        Show(gameForceAd, false);
    }
    // Runs for both branches, so the result texts and the best distance are up to date even when
    // the revive offer is the panel on screen.
    GameOverInfo();
    SoundLess();
    LevelBaseBestScore();
    PushGPGData();
}

// The handle is kept so that Dead and FuelRevive can stop the ending while it is still pending.
void GameManager::StartFuelFinish() { fuelEmpty = StartRoutine(DeadFuel()); }

// The out-of-fuel ending. Unlike Dead it has no minimum distance, so the revive offer opens
// however short the run was.
Routine GameManager::DeadFuel() {
    co_await WaitEndOfFrame();
    // Saved ahead of the fuelFinished test, so the coins reach the store even if the ending is
    // then called off.
    SaveCoinsToDisk();
    if (!fuelFinished) co_return;
    deathReason = "OutofFuel";
    // Must be set before ShowReason and GameOverInfo below, which both print it.
    runEndReason = kReasonOutOfFuel;
    Show(gamePlay, false);
    Show(youLostMenu, true);
    if (carResetvalue)
        carResetvalue->SetArguments({std::to_string(RevivePrice(carResetPrice, priceID))});
    // The upgrade hint needs three things: the tutorial key still at 0, at least 400 coins, and a
    // fuelPriceID above zero, a counter that both kinds of fuel revive raise.
    if (Keys::FuelUpgradeTutorial.Get() == 0 && Coins >= 400 && fuelPriceID > 0) {
        Show(fuelUpgradeUI[0], true);
        Show(fuelUpgradeUI[1], false);
        // The animator sits on the hint's parent object, not on the hint itself.
        if (fuelUpgradeUI[0])
            if (Transform* above = fuelUpgradeUI[0]->transform().parent())
                if (auto* a = above->gameObject().GetComponent<Animator>()) a->SetEnabled(true);
    }
    CheckCoinsforRevive();
    SetupVideoButton(*this);
    if (reviveMessage) reviveMessage->SetPhrase("FuelRefill");
    if (gameOver) gameOver->SetPhrase("OutOfFuel");
    ShowReason(reviveReason, runEndReason);
    SoundLess();
    LevelBaseBestScore();
    PushGPGData();
    GameOverInfo();
    // Time stands still behind the panel until FuelRevive sets the scale back to 1.
    Time::timeScale = 0;
}

void GameManager::SoundLess() {
    // Only a main volume of exactly 1 is turned down. Both revive methods use the same test before
    // restoring the listener to 1, so any other setting is left untouched in both directions.
    if (Keys::MainVol.Get() == 1.f) AudioListener::volume = 0.25f;
}

// --- revives ---------------------------------------------------------------------------------

void GameManager::ReviveWatchingAds() {
    // The revive given for a video: no coins are taken, and the kind of ending decides which
    // revive runs.
    OnGamePlaying.Raise();
    Log::Debug(
        "============================================ ReviveWatchingAds "
        "==========================");
    Show(gameForceAd, false);
    Show(gameOverWin, false);
    Show(youLostMenu, false);
    showTrafficLight = false;
    UA_PlayerRevive("OnAd");
    KSDKLoaded = false;
    // FuelRevive clears fuelFinished and DeathRevive clears isDead, so the else keeps it to one
    // revive per call. If both flags are set, fuel goes first here, whereas ReviveOnCoin looks at
    // isDead first.
    if (fuelFinished) {
        FuelRevive();
        // A refill by video also moves the coin price on by one step; a video revive after a crash
        // leaves the price where it was.
        ++priceID;
        ++fuelPriceID;
    } else if (isDead) {
        DeathRevive();
    }
    reviveBy = "Video";
    Keys::reviveNumber.Add(1);
    reviveNumber = Keys::reviveNumber.Get();
    Keys::TotalReviveCount.Add(1);
    // Undoes the drop to 0.25 made by SoundLess.
    if (Keys::MainVol.Get() == 1.f) AudioListener::volume = 1;
    TDLog_uploadEventsTD();
}

void GameManager::ReviveOnCoin() {
    OnGamePlaying.Raise();
    UA_PlayerRevive("OnCoin");
    showTrafficLight = false;
    Keys::reviveNumber.Add(1);
    reviveNumber = Keys::reviveNumber.Get();

    // Read once, before pay raises priceID, so the deduction and both spending totals use the same
    // amount. With prices 100 and 200 and priceID 0, this revive takes 100 and the next one asks
    // for 200.
    const int price = RevivePrice(carResetPrice, priceID);
    auto pay = [&] {
        Coins -= price;
        SaveCoinsToDisk();
        samosaSpend += price;
        Keys::TotalCoinSpent.Add(price);
        ++priceID;
    };
    // The branches exclude each other, so a run that is both dead and out of fuel pays once and
    // gets the death revive.
    if (isDead && Coins >= price) {
        pay();
        DeathRevive();
    } else if (fuelFinished && Coins >= price) {
        pay();
        ++fuelPriceID;
        FuelRevive();
    }
    // Refreshed after either branch, since pay may have changed the balance.
    if (CoinTXT) CoinTXT->SetText(std::to_string(Coins));
    reviveBy = "Coin";
    if (Keys::MainVol.Get() == 1.f) AudioListener::volume = 1;
    Keys::TotalReviveCount.Add(1);
    TDLog_uploadEventsTD();
}

// Continues the same run where the car stopped: the tank goes back to 100, the panels switch back
// and time runs again. The road and the distance are kept, unlike in a death revive.
void GameManager::FuelRevive() {
    // Cleared first, because DeadFuel goes ahead only while this flag is set.
    fuelFinished = false;
    StopRoutine(fuelEmpty);
    TotalFuel = 100;
    FuelReset();
    Show(youLostMenu, false);
    Show(gamePlay, true);
    Time::timeScale = 1;
    FuelReviveCarReset();
    Show(fuelUpgradeUI[0], false);
    Show(fuelUpgradeUI[1], false);
}

void GameManager::FuelReviveCarReset() {
    if (!player) return;
    Vec3 p = player->position();
    // Lifted 7 units and set level, so the car comes back upright and clear of the spot where it
    // stopped; x is unchanged, so no distance is gained or lost.
    player->SetPosition({p.x, p.y + 7, p.z});
    player->SetRotation(0);
    // Only character indices up to 2 have their character removed and set up again through the
    // spawner.
    if (selectedCharacterIndex <= 2)
        if (auto* spawner = player->gameObject().GetComponentInParent<CharacterSpawner>()) {
            spawner->RemoveCharacter();
            spawner->ResetCharacter();
        }
}

void GameManager::DeathRevive() {
    // First half of a death revive: clears the death state and has the road generated again.
    // DeathReviveReady does the second half, replacing the car and restarting the run.
    isDead = false;
    // Dead may still be in its one-second wait, and would otherwise be left running into the
    // revived run.
    StopRoutine(deadCar);
    // Re-arms ShowRevive, which opens the offer only while this is false.
    videoError = false;
    gameStarted = false;
    Show(gamePlay, true);
    Show(youLostMenu, false);
    StartFuelCalculation();
    if (SceneObject* road = SceneObject::FindWithTag("RoadSpawner"))
        if (auto* gen = road->GetComponent<VantorSequencial>())
            gen->GenRoad(Keys::CurrentLevel.Get());
}

void GameManager::DeathReviveReady() {
    GotRevived();
    // Characters above 2 use a separate car selection whose object numbers start 7 higher: a
    // SelectedMogwitCar of 1 looks for "/Players/Car8(Clone)".
    const int n =
        selectedCharacterIndex <= 2 ? Keys::SelectedCar.Get() : Keys::SelectedMogwitCar.Get() + 7;
    car = SceneObject::Find("/Players/Car" + std::to_string(n) + "(Clone)");
    // The wrecked car is removed before the grid's ResetCar is called below.
    if (car) Destroy(car.get());

    StartPoint* grid = StartPoint::instance;
    const int c = Keys::NextRoadCar.Get();
    // Road pieces are counted in steps of 200 units, so c = 3 resumes at distance 600 with the
    // grid at x = 600. For c = 0 the distance is 0 but the grid stands at x = 15, the same offset
    // that LevelBaseBestScore subtracts.
    DistanceTemp = 200.f * static_cast<float>(c);
    if (grid) {
        Vec3 p = grid->transform().position();
        const float x = c == 0 ? 15.f : 200.f * static_cast<float>(c);
        grid->transform().SetPosition({x, undergroundActive ? -10.f : YPosition, p.z});
    }
    deactivateAIs = false;
    // The grid has to be moved first, so that the reset happens at the new position.
    if (grid) grid->ResetCar();
    Time::timeScale = 1;
    StartRoutine(StartRoutineBody());

    // Null without a grid; FuelReviveCarReset tests for that before it uses player.
    player = grid ? &grid->transform() : nullptr;
    if (DistanceTXT) DistanceTXT->SetText(std::to_string(static_cast<int>(DistanceTemp)));
    TotalFuel = 100;
    if (fuelNeedle) fuelNeedle->transform().SetLocalRotation(0);
    carReset = true;
    trickBonus = false;
    if (auto* cam = SceneObject::FindObjectOfType<SmoothFollow2D>()) cam->ResetCam();

    TurnOffLowFuelWarning();
    ResetSound();
}

void GameManager::ShowRevive() {
    // videoError works as a latch: the offer is reopened once, and not again until DeathRevive
    // clears it.
    if (videoError || !gameStarted || !isDead) return;
    Show(gameForceAd, false);
    Show(gameOverWin, false);
    Show(youLostMenu, true);
    videoError = true;
}

void GameManager::GotRevived() {
    // Closes the ending panels only while an ending is in force; with both flags down it leaves
    // them alone.
    if (!isDead && !fuelFinished) return;
    Show(gameForceAd, false);
    Show(gameOverWin, false);
    Show(youLostMenu, false);
}

// --- result panel ------------------------------------------------------------------------------

void GameManager::GameOverInfo() {
    const int L = Keys::SelectedLevel.Get();
    // The world's name as the menu shows it (levels below 0 count as the first world's, above
    // 23 as the last one's).
    if (themeNameSetTXTPRO)
        LocalizedText::Show(*themeNameSetTXTPRO, ThemeNamePhrase(L < 0 ? 0 : L / kLevelsPerTheme));
    // Why the run ended, on a run that ended short of the finish (a finished one shows none).
    ShowReason(resultReason, isDead || fuelFinished ? runEndReason : std::string());
    // Rounded down once, so the shown distance and the stored best agree: 731.8 shows 731 and
    // replaces a best of 730, but not one of 731.
    const int d = static_cast<int>(std::floor(DistanceTemp));
    if (currentDistanceTXTPRO) currentDistanceTXTPRO->SetText(std::to_string(d));
    if (static_cast<float>(d) > Keys::BestScore.Get()) Keys::BestScore.Set(static_cast<float>(d));
    if (bestDistanceTXTPRO)
        bestDistanceTXTPRO->SetText(std::to_string(static_cast<int>(Keys::BestScore.Get())));
    // coinsCollection already includes the trick coins, so they are taken out here and shown on
    // their own line. A collection of 120 with 30 from tricks shows 90, 30 and a total of 120.
    if (currentCollectionTXTPRO)
        currentCollectionTXTPRO->SetText(std::to_string(coinsCollection - tricksCollection));
    if (trickBonusTXTPRO) trickBonusTXTPRO->SetText(std::to_string(tricksCollection));
    total = coinsCollection;
    if (totalCollectionTXTPRO) totalCollectionTXTPRO->SetText(std::to_string(total));
}

void GameManager::GoRaceEnd() {
    GetCurrentTheme();
    GetCurrentCar();
    GetCurrentCharacter();
    attemptType = "Pressed Retry Button";
    TDLog_Run_End_Revive("RaceEnd");
    TDLog_Run_End_Revive_Extend("RaceEnd");
}

// --- level completion ------------------------------------------------------------------------

void GameManager::LevelComplete() {
    // Silences the run, saves it, moves the stored progress on to the next level and schedules the
    // win panel.
    TurnOffLowFuelWarning();
    if (playercontroller && playercontroller->EngineSoundS)
        playercontroller->EngineSoundS->SetMute(true);
    if (SceneObject* music = SceneObject::Find("LevelMusic(Clone)"))
        if (auto* src = music->GetComponent<AudioSource>()) src->SetMute(true);
    SaveCoinsToDisk();
    GoRaceEnd();
    // From here on LevelBaseBestScore returns at once, so the car's position no longer changes the
    // level's best score.
    levelCompleted = true;
    Show(gamePlay, false);
    StopRoutine(fuelDec);

    if (SceneObject* road = SceneObject::FindWithTag("RoadSpawner"))
        if (auto* gen = road->GetComponent<VantorSequencial>()) gen->follow = nullptr;
    for (SceneObject* bg : SceneObject::FindAllWithTag("BGSpawner"))
        for (auto* layer : bg->GetComponents<VantorTerrain2DEndlessBG>()) layer->follow = nullptr;

    const int t = Keys::SelectedTheme.Get();
    const int k = Keys::LevelNumber.Get();
    const int L = Keys::SelectedLevel.Get();
    const int nextL = engine::Mathf::AddSaturated(L, 1);  // a damaged store never wraps it
    // The keys below move on to the next level at once, while ShowWinUI runs three seconds later;
    // these copies let it credit the stars to the level just finished.
    completedTheme_ = t;
    completedLevelInTheme_ = k;
    completedLevel_ = L;
    // Levels within a theme run from 0 to 5, so 0 to 4 stay in the same theme. Finishing k = 1 of
    // theme 1 at L = 7 stores level number 2, selects level 8 and unlocks it under theme 1.
    if (k <= 4) {
        Keys::LevelNumber.Set(k + 1);
        Keys::SelectedLevel.Set(nextL);
        Keys::SelectedLevelUnlock(nextL, t).Set(1);
    } else if (t >= 0 && t <= 2) {
        // The tables are indexed by the theme just finished but hold the entries of the one it
        // opens. Finishing theme 0 at L = 5 selects theme 1, sets the two Town keys, and unlocks
        // and selects level 6 as number 0.
        static const IntKey* kShop[] = {&Keys::Town, &Keys::Hill, &Keys::Winter};
        static const IntKey* kOwned[] = {&Keys::TownUnlock, &Keys::HillUnlock, &Keys::WinterUnlock};
        static const char* kName[] = {"VALLEY THEME", "MOUNTAIN THEME", "JUNGLE THEME"};
        Keys::SelectedTheme.Set(t + 1);
        kShop[t]->Set(1);
        kOwned[t]->Set(1);
        Keys::ThemeUnlocked.Set(kName[t]);
        Keys::LevelNumber.Set(0);
        Keys::SelectedLevel.Set(nextL);
        Keys::SelectedLevelUnlock(nextL, t + 1).Set(1);
    } else {
        // The last theme: the game starts over at the first level.
        Keys::SelectedTheme.Set(0);
        Keys::LevelNumber.Set(0);
        Keys::SelectedLevelUnlock(0, 0).Set(1);
        // ShowWinUI reads this 0 as the end of a theme, just like 6, 12 and 18.
        Keys::SelectedLevel.Set(0);
    }
    Invoke("ShowWinUI", 3.f, [this] { ShowWinUI(); });
}

void GameManager::ShowWinUI() {
    // No deaths give 3 stars, one gives 2, and two or more give 1, so a finished level never
    // stores zero.
    const int stars = std::max(1, 3 - negativeStar);
    Keys::StarCount(completedTheme_, completedLevelInTheme_).Set(stars);
    // SelectedLevel already names the next level, so a theme has just ended when it is the first
    // of a theme: finishing level 5 leaves 6 here. This has to stay in step with the key changes
    // in LevelComplete.
    const int now = Keys::SelectedLevel.Get();
    const bool themeDone = now == 0 || now == 6 || now == 12 || now == 18;
    Show(winHome, themeDone);
    Show(winButtonGRP, !themeDone);
    Show(youWinMenu, true);
    // Keyboard and controller focus starts on the panel's first button.
    if (const Ref<SceneObject>& group = themeDone ? winHome : winButtonGRP)
        if (auto* first = group->GetComponentInChildren<Button>()) first->Select();
    if (youWinMenu)
        if (Transform* grp = youWinMenu->transform().Find("WinMenuGRP"))
            if (auto* win = grp->gameObject().GetComponent<WinGame>()) win->SetWinWindow();
    if (winStarAnim) {
        winStarAnim->Play("0");
        // The triggers are named by star count, "1" to "3", and fire after state "0" has been
        // started.
        winStarAnim->SetTrigger(std::to_string(stars));
    }
    if (KAD* ads = KAD::instance) {
        // Scenes with an odd build index show a video, those with an even one an interstitial.
        if (SceneManager::GetActiveScene().buildIndex % 2 != 0)
            ads->ShowVideo("Win_Screen");
        else
            ads->ShowInterstitial("Win_Screen");
    }
}

void GameManager::LevelCompleteScore(int levelID) {
    static const float kScore[] = {2000, 1200, 6000, 10000};
    // Slots outside the table are ignored, including -1, the default of LevelCompleteScript's
    // currentLevelID.
    if (levelID < 0 || levelID > 3) return;
    if (const FloatKey* key = Keys::LevelBestScore(levelID)) key->Set(kScore[levelID]);
}

void GameManager::LevelBaseBestScore() {
    // A completed level has been given its fixed score by LevelCompleteScore, so the position is
    // not used.
    if (levelCompleted) return;
    SceneObject* car = SceneObject::FindWithTag("Player");
    if (!car) return;
    const FloatKey* key = Keys::LevelBestScore(Keys::SelectedLevel.Get());
    if (!key) return;
    // Measured from the car itself, less the starting x of 15: a car at 515.7 scores 500. Only a
    // higher score is stored.
    const float b = std::floor(car->transform().position().x - 15.f);
    if (b > key->Get()) key->Set(b);
}

void GameManager::PushGPGData() {
    // The leaderboard gets one number, the best across the four themes, rounded up.
    const float best =
        std::max({Keys::VillageTheme_BestScore.Get(), Keys::TownTheme_BestScore.Get(),
                  Keys::JungleTheme_BestScore.Get(), Keys::HillsTheme_BestScore.Get()});
    PlayGames::ReportScore(PlayGames::kLeaderboard, static_cast<int>(std::ceil(best)));
    // Nothing here remembers earlier unlocks, so a condition that still holds is sent again at
    // every call.
    auto unlockIf = [](bool condition, const char* id) {
        if (condition) PlayGames::UnlockAchievement(id);
    };
    // Both ends of the range are included, and the first value of zero or less ends the check.
    auto allPositive = [](const char* word, int from, int to) {
        for (int i = from; i <= to; ++i)
            if (Prefs::GetInt(Keys::Indexed(word, i)) <= 0) return false;
        return true;
    };
    unlockIf(Coins > 99999, PlayGames::kRich);
    unlockIf(Keys::CarBackFlips.Get() >= 500, PlayGames::kFlips);
    unlockIf(Keys::TotalAirTime.Get() >= 3600, PlayGames::kAirTime);
    unlockIf(Keys::WheelieDistance.Get() >= 20, PlayGames::kWheelie);
    bool carsBought = allPositive("UnlockCar", 1, 6);
    bool carsUsable = true;
    // Cars 0 to 5 are checked by their usable state, as an alternative to the purchase keys 1 to
    // 6; either full set earns the achievement.
    for (int i = 0; i <= 5; ++i) carsUsable = carsUsable && Keys::Car(i).Get() == kUsable;
    unlockIf(carsBought || carsUsable, PlayGames::kAllCars);
    unlockIf(Prefs::GetInt("UnlockLunette") > 0 && Prefs::GetInt("UnlockDorrin") > 0,
             PlayGames::kAllCharacters);
    unlockIf(Keys::TotalReviveCount.Get() >= 50, PlayGames::kRevives);
    unlockIf(Prefs::GetInt("LevelComplete0") > 0, PlayGames::kFirstLevel);
    unlockIf(Keys::VillageTheme_BestScore.Get() >= 6000, PlayGames::kFirstThemeScore);
    bool fullUpgrades = true;
    // A single missing upgrade on any car fails the whole check, and the && then skips the
    // remaining reads.
    for (int i = 0; i < Keys::TotalCarCount.Get(); ++i)
        fullUpgrades = fullUpgrades && Keys::EngineFullUpgrade(i).Get() > 0 &&
                       Keys::SuspensionFullUpgrade(i).Get() > 0 &&
                       Keys::FuelFullUpgrade(i).Get() > 0 && Keys::SpeedFullUpgrade(i).Get() > 0;
    unlockIf(fullUpgrades, PlayGames::kFullUpgrades);
    unlockIf(Keys::TotalCoinSpent.Get() > 99999, PlayGames::kBigSpender);
}

}  // namespace game
