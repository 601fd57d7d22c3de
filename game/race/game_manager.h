#pragma once
// The race manager: the hub of one run. One per race scene, reached through `instance`.
//
// It reads the stored character, coins and level; runs the start routine (start lights,
// first-race tutorial, start banners); measures the frame rate; keeps the distance meter
// and the invisible wall behind the car; handles the back key, pause, the in-scene fast
// restart and the application's pause, focus and quit notifications; and raises the three
// race events. The same component carries the fuel, coin and award logic, death, revive
// and the result panels, and level completion (their operations are grouped below).

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/core/reset.h"
#include "engine/core/routine.h"
#include "engine/core/world.h"

namespace engine {
class AudioClip;
class AudioSource;
class Animator;
class Button;
class Image;
class LocalizedText;
class Text;
}  // namespace engine

namespace game {

class CarController;
class UpgradeLoader;
class ScreenshotShare;

/// Handler of the race events: no arguments, no result.
using GameStateHandler = engine::Event<>;

/// What a fast restart puts back: the race manager's per-run state, with its first values.
/// FastRestart assigns a fresh one, so a restart cannot drift from these defaults; the
/// manager's fields of the same names refer into it.
struct GameManagerRun {
    bool undergroundActive = false;
    float YPosition = 20;
    bool gameStarted = false;
    bool startBannersShown = false;
    float miles = 200;
    float milesTargets = 1000;
    float milesBest = 200;
    int upgradePoint = 4;
    int friendsCarSpawned = 0;
    bool fuelReviveDone = true;
    bool KSDKLoaded = false;
    bool showTrafficLight = true;
    int priceID = 0;
    int fuelPriceID = 0;
    bool videoError = false;
    bool isDead = false;
    float DistanceTemp = 0;
    float TotalFuel = 100;
};

class GameManager : public engine::Component {
  public:
    using Clip = std::shared_ptr<engine::AudioClip>;
    template <class T>
    using Ref = engine::Ref<T>;

    static inline engine::Ref<GameManager> instance;

    /// The per-run state (see GameManagerRun); the fields below of the same names refer
    /// into it.
    GameManagerRun run;

    // --- fields, in the order of the race manager's table ---
    int freeRaceLimit = 2;
    Ref<engine::Text> DistanceTXT;
    Ref<engine::Text> CoinTXT;
    Ref<engine::Text> LastRecord;
    Ref<engine::Text> currentCollectionTXTPRO, trickBonusTXTPRO, totalCollectionTXTPRO,
        currentDistanceTXTPRO, bestDistanceTXTPRO, themeNameSetTXTPRO;
    Ref<engine::Image> currentCar;
    std::vector<std::string> carList = std::vector<std::string>(4);
    Ref<engine::SceneObject> blockWall;
    Ref<engine::Animator> tutorial;
    Ref<engine::Animator> fireTVTutorial;
    Ref<engine::Animator> messageAnim, LevelIDAnim;
    bool& undergroundActive = run.undergroundActive;
    int totalLevelNo = 6;
    float sessionTime = 0;
    std::string currTheme = "NEIGHBOURHOOD THEME", currCar = "TibboCarOne", currCharacter = "Tibbo";
    Ref<ScreenshotShare> gamePlaySnapshot;
    Ref<engine::Transform> player;
    bool Started = false;
    bool PlayerDeadSound = false;
    static inline bool carReset = false;
    bool trickBonus = true;
    bool friendsCarActive = false;
    int targetV = 0;
    float& TotalFuel = run.TotalFuel;
    float FuelTime = 0.27f;
    float FuelVal = 0.1f;
    Ref<engine::Image> fuelNeedle;
    Ref<engine::SceneObject> lowFuel;
    bool fuelFinishing = false;
    Ref<engine::AudioSource> fuelAlarm;
    int nextLevelNum = 0;
    int Coins = 0;
    Ref<engine::AudioSource> coinSound, fuelSound, gumbolSound;
    std::vector<Clip> gumbolvoice, lunetteVoice, dorrinVoice;
    Ref<engine::SceneObject> carUpgradeGRP;
    Ref<engine::SceneObject> fuelUpgradeUI[2];
    Clip playNext;
    int number = 0;
    float deviceFPS = 60;
    int nextMilestoneValue = 200;
    Ref<engine::SceneObject> coinAwardedBox;
    Ref<engine::Text> awardedText;
    Ref<engine::LocalizedText> awardedMsg;
    Ref<engine::Animator> awardAnimator;
    int& friendsCarSpawned = run.friendsCarSpawned;
    Ref<engine::SceneObject> youWinMenu;
    Ref<engine::Animator> winStarAnim;
    Ref<engine::SceneObject> winButtonGRP, winHome, winCanvas;
    Ref<engine::SceneObject> youLostMenu, gamePlay, gameForceAd, gameOverWin;
    Ref<engine::LocalizedText> carResetvalue, gameOver, reviveMessage;
    /// The reason lines of the revive offer and of the result panel, and the phrase they show
    /// once the run has ended by a death or an empty tank (game/race/death_reason.h); empty
    /// while the run is live.
    Ref<engine::LocalizedText> reviveReason, resultReason;
    std::string runEndReason;
    Ref<engine::Button> coinReviveButton, watchingAddButton;
    std::vector<int> carResetPrice;
    int& priceID = run.priceID;
    int& fuelPriceID = run.fuelPriceID;
    engine::Color buttonOn, buttonOff;
    Ref<engine::Text> nextThemeText;
    engine::Template shop;  ///< the coin store panel; a copy is made at creation
    Ref<engine::SceneObject> shopInstance;
    int winnerAwardedCoins = 30000;
    bool& gameStarted = run.gameStarted;
    /// The start banners showed in this run (a revive does not show them again; a fast
    /// restart starts a new run and clears it).
    bool& startBannersShown = run.startBannersShown;
    /// How long the start banners stay, seconds: they cover the road ahead.
    static constexpr float kStartBannerSeconds = 2.f;
    /// How long the rented car's note stays unless tapped away, seconds.
    static constexpr float kRentedCarSeconds = 4.f;
    int tricksCollection = 0, coinsCollection = 0;
    int currentPoint = 0;
    int total = 0;
    bool& videoError = run.videoError;
    bool quit = false;
    Ref<CarController> playercontroller;
    Ref<UpgradeLoader> carUpgradeLoader;
    int engineUpgradeID = 0, speedUpgradeID = 0;
    int& upgradePoint = run.upgradePoint;
    std::string state = "False";
    std::string attemptType = "False", raceStartPage = "False", deathReason = "No Death";
    int samosaSpend = 0;
    std::string videoShown = "False", reviveBy = "Cancel";
    int reviveNumber = 0;
    std::string videoButtonClicked = "False";
    bool levelCompleted = false;
    int retryCount = 0;
    float& DistanceTemp = run.DistanceTemp;
    float playerMotorPower = 0, playerMaxSpeed = 0;
    float currentmiles = 0;
    int currentlevel = 0;
    float& miles = run.miles;
    float& milesTargets = run.milesTargets;
    float& milesBest = run.milesBest;
    bool deactivateAIs = false;
    Ref<engine::LocalizedText> levelIDtext;
    Ref<engine::SceneObject> trafficLight;
    Ref<engine::Image> acceleratePaddle, brakePaddle;
    float& YPosition = run.YPosition;
    engine::RoutineHandle fuelEmpty, fuelDec, deadCar, trafficLightSetup;
    bool& fuelReviveDone = run.fuelReviveDone;
    bool ActiveHindiDialouge = false;
    bool& KSDKLoaded = run.KSDKLoaded;
    bool& showTrafficLight = run.showTrafficLight;
    static inline GameStateHandler OnGameOut, OnGamePlaying, OnGameRetry;
    int selectedCharacterIndex = 0;
    int negativeStar = 0;
    float playerPosition = 0;
    float updateInterval = 0.5f;
    float accum = 0;
    int frames = 0;
    float timeleft = 0;
    Ref<engine::SceneObject> car;
    bool c500 = false;
    bool& isDead = run.isDead;
    bool fuelFinished = false;

    static int SelectedCharacterID() { return instance ? instance->selectedCharacterIndex : 0; }

    // --- what the race's other components tell the manager (instead of writing its fields) ---
    /// The driver was hit: the run is lost and the bone-break sound is due.
    void CarCrashed() {
        isDead = true;
        PlayerDeadSound = true;
    }
    /// True once after CarCrashed: the driver's bone-break sound plays on that landing.
    bool TakePlayerDeadSound() { return std::exchange(PlayerDeadSound, false); }
    /// A new road (or a fresh start on one): the checkpoint tallies start from zero.
    void ClearCollections() { tricksCollection = coinsCollection = 0; }
    void SetFriendsCarActive(bool active) { friendsCarActive = active; }
    void SetAIsDeactivated(bool deactivated) { deactivateAIs = deactivated; }
    void SetUnderground(bool underground) { undergroundActive = underground; }
    /// Height from which the next cars are dropped onto the road.
    void SetDropHeight(float y) { YPosition = y; }
    /// A landing that earned air time: the trick bonus shows again.
    void AllowTrickBonus() { trickBonus = true; }
    /// The in-race upgrade offer may come back at a later checkpoint.
    void OfferUpgradeAgain() { KSDKLoaded = false; }
    void ClearLevelCompleted() { levelCompleted = false; }
    /// A fuel can: the tank is full again and the empty-tank end is off.
    void FuelCanCollected() {
        TurnOffLowFuelWarning();
        AddFuel(100);
        fuelFinished = false;
    }

    // --- run control ---
    bool isLowFPS() const { return deviceFPS < 30; }
    bool isLowFPS(int bb) const { return deviceFPS < bb; }
    void StartFuelCalculation();
    void TutorialCome();
    void TutorialComplete();
    /// A tutorial (the first-race pages or a tilt hint) waiting for its tap when the pause
    /// menu's Resume comes ends as its own button ends it: the time runs again with the
    /// overlay gone and the tutorial done, instead of a running race under an overlay that
    /// still waits. True when one was ended.
    bool EndWaitingTutorials();
    void Paused();
    void ShowStore();
    /// Closes the coin store as its close button does (the back key uses it): back to the
    /// pause menu or the result panel it was opened from.
    void CloseStore();
    void FastRestart();
    void GoHome();
    void GoBack();
    void GoRetry();
    void GoResume();
    void GoPaused();
    void SetPlayerExitState(const std::string& exitState) { state = exitState; }

    // --- fuel, coins and awards ---
    void AddCoin(int value);
    void AddToTotalCoins(int amount);
    void SaveCoinsToDisk();
    void SetGumbolVoice();
    void AddFuel(int value);
    void FuelReset();
    void TurnOffLowFuelWarning();
    void FuelCheckUp();
    void UpgradeFuelTime();
    void UpgardeTime();
    void CarEngineUpgrade();
    void CarSpeedUpgrade();
    void CarComboUpgrade();
    void AwardIfNotOut(int coins, const std::string& txt, float delay);
    void AwardAdd(int coins, const std::string& txt);
    void AwardDebug(const std::string&) {}

    // --- death, revive and race end ---
    void StartDead();
    void StartFuelFinish();
    void ReviveWatchingAds();
    void ReviveOnCoin();
    void ClickedOnVideo() { videoButtonClicked = "True"; }
    void ShowRevive();
    void CheckCoinsforRevive();
    void DeathRevive();
    void DeathReviveReady();
    void GotRevived();
    void GameOverInfo();
    void GoRaceEnd();

    // --- level completion ---
    void LevelComplete();
    void LevelCompleteScore(int levelID);
    void LevelBaseBestScore();

    // --- analytics (publisher events and the engine's custom events) ---
    void TDLog_LogEvent(const std::string& action, const std::map<std::string, std::string>& param);
    void TDLog_uploadEventsTD();
    void TDLog_Run(const std::string& action);
    void TDLog_FirstRace(const std::string& action);
    void TDLog_Run_End_Revive(const std::string& action);
    void TDLog_Run_End_Revive_Extend(const std::string& action);
    void TDLog_Retry(const std::string& action);
    void TDLog_Game_Session(const std::string& action);
    void TDLog_Game_Pause(const std::string& action);
    void TDLog_Ads(const std::string& action);
    void UA_PlayerRevive(const std::string& reviveMethod);
    void UA_PlayerOut();
    void UA_PlayerDead();
    void UA_LevelEnd();

    /// The race state the run report names: "loading", "lights", "tutorial", "live",
    /// "paused", "dead", "outOfFuel", "finished".
    std::string RaceStateName() const;
    /// The race panel shown: "gamePlay", "pause", "revive", "result", "win", "forcedVideo",
    /// "shop", or "none" when not even the driving HUD is up.
    std::string PanelName() const;

    // --- component callbacks ---
    void OnCreated() override;
    void OnStarted() override;
    void OnFrame() override;
    void OnAfterFrame() override;
    void OnAppPause(bool paused) override;
    void OnAppFocus(bool focused) override;
    void OnAppQuit() override;
    void OnDestroyed() override;

  private:
    /// The low-fuel alarm sound and its blinking sign off (what every way out of low fuel does).
    void StopFuelAlarm();
    engine::Routine StartRoutineBody();
    engine::Routine StartTrafficLight();
    engine::Routine DriveStart();
    /// A car rented by video serves this one race: its note comes as the run sets off and
    /// goes when tapped, or by itself a few seconds later.
    void ShowRentedCar();
    engine::Routine FuelDecrease();
    engine::Routine AwardIfNotOutCall(int coins, std::string txt, float delay);
    engine::Routine Awardfalse();
    engine::Routine Dead();
    engine::Routine DeadFuel();
    void StartLog();
    void StopAnim();
    void FPSUpdate();
    void GetCurrentTheme();
    void GetCurrentCar();
    void GetCurrentCharacter();
    void ResetSound();
    void RetryCompletedLevel();
    void CoinDistance(float value);
    void LoadKSDKAD();
    void FuelRevive();
    void FuelReviveCarReset();
    void SoundLess();
    void ShowWinUI();
    void PushGPGData();
    void BackKey();
    void DistanceMeter();
    std::string HudCoinText() const;

    // Theme and in-theme index of the level just completed (before the progress advanced).
    int completedTheme_ = 0;
    int completedLevelInTheme_ = 0;
    /// The level completed in this scene, -1 before the finish: a retry plays it again.
    int completedLevel_ = -1;
};

/// Back to a fresh process's values on engine::ResetAll (an inline variable: it registers
/// wherever this header is used).
inline const engine::ResetHook kResetGameManager{"GameManager",
                                                 [] { GameManager::carReset = false; }};

}  // namespace game
