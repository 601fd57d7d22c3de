// The race manager: creation, start routine, start lights, run start, tutorial, frame-rate
// meter, back key, distance meter and block wall, fast restart, app notifications and
// panel hooks. Fuel, coins and awards live in game_manager_economy.cpp; death, revive and
// the result panel in game_manager_end.cpp; the analytics builders in
// game_manager_analytics.cpp.

#include "game/race/game_manager.h"

#include <cmath>

#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/physics/box_collider.h"
#include "engine/render/animator.h"
#include "engine/ui/image.h"
#include "engine/ui/localization.h"
#include "engine/ui/localized_text.h"
#include "engine/ui/text.h"
#include "game/progress/keys.h"
#include "game/race/got_it_window_control.h"
#include "game/race/level_canvas_control.h"
#include "game/race/level_complete_script.h"
#include "game/race/pause.h"
#include "game/race/run_replay.h"
#include "game/race/tilt_tutorial.h"
#include "game/rivals/rv_persistent.h"
#include "game/rivals/start_point.h"
#include "game/services/in_app_price_set.h"
#include "game/services/kad.h"
#include "game/shell/date_time_manager.h"
#include "game/shell/loading_scenes.h"
#include "game/shell/persistent.h"
#include "game/vehicle/car_controller.h"
#include "game/vehicle/car_input.h"
#include "game/vehicle/upgrade_loader.h"
#include "game/world/smooth_follow_2d.h"
#include "game/world/vantor_sequencial.h"

namespace game {

using namespace engine;

namespace {

void SetText(const Ref<Text>& t, const std::string& s) {
    if (t) t->SetText(s);
}

SmoothFollow2D* MainCameraFollow() { return SceneObject::FindObjectOfType<SmoothFollow2D>(); }

void UnmuteLevelMusic(bool mute = false) {
    if (SceneObject* music = SceneObject::Find("LevelMusic(Clone)"))
        if (auto* src = music->GetComponent<AudioSource>()) src->SetMute(mute);
}

}  // namespace

// --- creation ----------------------------------------------------------------------------

void GameManager::OnCreated() {
    instance = this;
    selectedCharacterIndex = Keys::CharacterID.Get();
    Application::vSync = false;
    Application::targetFrameRate = 60;
    // The frame-rate meter must see the real rate, so a race never drops to the still rate.
    Application::restWhenStill = false;
    GetCurrentTheme();
    GetCurrentCar();
    GetCurrentCharacter();
    upgradePoint = 4;
    Keys::FuelRevive.Set(0);
    Keys::reviveNumber.Set(0);
    Keys::Firstlaunch_Splash_Screen_Open.Set(1);
    Keys::Firstlaunch_User.Set(1);
    if (shop) {
        Transform* parent = transform().parent();
        shopInstance = Instantiate(shop, parent);
        shopInstance->SetActive(false);
    }
    ActiveHindiDialouge = Localization::CurrentLanguage() == "Hindi";
    Keys::CurrentLevel.Set(0);
    const int car = Keys::SelectedCar.Get();
    engineUpgradeID = Keys::Engine(car).Get();
    speedUpgradeID = Keys::Speed(car).Get();
    if (SceneObject* grid = SceneObject::FindWithTag("StartPoint")) {
        Vec3 p = grid->transform().position();
        grid->transform().SetPosition({15, p.y, p.z});
    }
}

void GameManager::OnDestroyed() {
    if (instance == this) instance = nullptr;
    Application::restWhenStill = true;
}

void GameManager::OnStarted() { StartRoutine(StartRoutineBody()); }

// --- start routine -------------------------------------------------------------------------

Routine GameManager::StartRoutineBody() {
    if (levelIDtext) levelIDtext->SetArguments({std::to_string(Keys::LevelNumber.Get() + 1)});
    fuelFinishing = false;
    fuelFinished = false;
    runEndReason.clear();
    Coins = Keys::Coins.Get();
    SetText(CoinTXT, std::to_string(Coins));
    SetText(DistanceTXT, "0");
    TDLog_Game_Session("Start");

    co_await WaitEndOfFrame();
    TDLog_uploadEventsTD();

    if (SceneObject* p = SceneObject::FindWithTag("Player")) {
        player = &p->transform();
        carUpgradeLoader = p->GetComponentInParent<UpgradeLoader>();
        playercontroller = p->GetComponent<CarController>();
        const float engineVolume = Keys::EngineVolume.Get();
        if (auto* own = p->GetComponent<AudioSource>()) own->SetVolume(engineVolume);
        if (auto* up = p->GetComponentInParent<AudioSource>()) up->SetVolume(engineVolume);
    }
    gamePlaySnapshot = nullptr;  // the screenshot sharer arrives with the sharing feature
    UnmuteLevelMusic();
    if (SceneObject* finish = SceneObject::Find("ThemeComplete"))
        milesBest = finish->transform().position().x;
    SetText(LastRecord, std::to_string(static_cast<int>(milesBest)) + " m");

    if (showTrafficLight) {
        StopRoutine(trafficLightSetup);
        trafficLightSetup = StartRoutine(StartTrafficLight());
    }

    if (Keys::SelectedLevel.Get() == 0) {
        if (Keys::FirstTutorialOn.Get() == 0) {
            co_await WaitRealSeconds(3.f);
            // Not under the pause menu: it comes when the player is back in the race.
            for (Pause* p = Pause::Find(); p && p->IsShown(); p = Pause::Find())
                co_await NextFrame();
            if (tutorial) {
                tutorial->gameObject().SetActive(true);
                tutorial->SetBool("COME", true);
            }
            Time::timeScale = 0;  // the game stands still until the tutorial is acknowledged
        } else if (tutorial) {
            tutorial->SetEnabled(false);
            tutorial->gameObject().SetActive(false);
        }
    }

    Started = true;
    OnGamePlaying.Raise();
    Invoke("StartLog", 0.5f, [this] { StartLog(); });
}

Routine GameManager::StartTrafficLight() {
    co_await WaitSeconds(0.5f);
    if (trafficLight) trafficLight->SetActive(true);
    co_await WaitSeconds(Keys::FirstTutorialOn.Get() != 0 ? 2.f : 3.f);
    // On the first level before the tutorial was acknowledged the run starts from the
    // tutorial's button instead.
    if (Keys::SelectedLevel.Get() != 0 || Keys::FirstTutorialOn.Get() == 1) StartFuelCalculation();
    co_await WaitRealSeconds(1.f);
    if (trafficLight) trafficLight->SetActive(false);
}

void GameManager::StartFuelCalculation() {
    fuelReviveDone = true;
    if (gameStarted) return;
    gameStarted = true;
    // The car ignored the paddles until now: apply the ones already held.
    if (CarInput* in = CarInput::instance) {
        if (in->accelerateOn)
            in->Gas();
        else if (in->brakeOn)
            in->Brake();
    }
    if (!RV_Persistent::isRecordingMode) {
        Time::timeScale = 1;
        StopRoutine(fuelDec);
        fuelDec = StartRoutine(FuelDecrease());
    }
    StartRoutine(DriveStart());
}

void GameManager::ShowRentedCar() {
    GotItWindowControl* note = GotItWindowControl::instance.get();
    if (!note || Keys::CharacterID.Get() > 2) return;
    // The free car 0 is never rented; another one not bought is a rented car (its rental
    // was used up as the race started: a rented car serves one race).
    const int car = Keys::SelectedCar.Get();
    if (car == 0 || Keys::UnlockPlayerCar(car).Get() != 0) return;
    note->WindowCome(car);
    CancelInvoke("RentedCarGo");  // one from before a restart would send this one away
    Invoke("RentedCarGo", kRentedCarSeconds, [] {
        if (GotItWindowControl* n = GotItWindowControl::instance.get())
            if (n->gameObject().activeSelf()) n->WindowGo();
    });
}

Routine GameManager::DriveStart() {
    if (startBannersShown) co_return;
    startBannersShown = true;
    for (Animator* a : {messageAnim.get(), LevelIDAnim.get()}) {
        if (!a) continue;
        a->gameObject().SetActive(true);
        a->SetEnabled(true);
        a->SetBool("COME", true);
    }
    // They slide out in the last moments, so they are gone when the time is up.
    co_await WaitSeconds(kStartBannerSeconds - 0.4f);
    if (messageAnim) messageAnim->SetBool("COME", false);
    if (LevelIDAnim) LevelIDAnim->SetBool("COME", false);
    co_await WaitSeconds(0.4f);
    if (messageAnim) {
        messageAnim->SetEnabled(false);
        messageAnim->gameObject().SetActive(false);
    }
    if (LevelIDAnim) LevelIDAnim->gameObject().SetActive(false);
    ShowRentedCar();  // once the banners are out of its way
}

void GameManager::TutorialCome() {
    if (!tutorial) return;
    tutorial->SetEnabled(true);
    tutorial->SetBool("COME", true);
}

void GameManager::TutorialComplete() {
    if (tutorial) tutorial->SetBool("COME", false);
    Time::timeScale = 1;
    Keys::FirstTutorialOn.Set(1);
    Invoke("StopAnim", 0.5f, [this] { StopAnim(); });
    StartFuelCalculation();
}

bool GameManager::EndWaitingTutorials() {
    bool ended = false;
    if (tutorial && tutorial->gameObject().activeInHierarchy() &&
        Keys::FirstTutorialOn.Get() == 0) {
        TutorialComplete();
        ended = true;
    }
    for (TiltTutorial* tilt : SceneObject::FindObjectsOfType<TiltTutorial>())
        if (tilt->waiting()) {
            tilt->TilttutorialComplete();
            ended = true;
        }
    return ended;
}

void GameManager::StopAnim() {
    if (tutorial) Destroy(&tutorial->gameObject());
}

void GameManager::Paused() { quit = true; }

void GameManager::ShowStore() {
    if (!shopInstance) return;
    SaveCoinsToDisk();  // the store shows and credits the stored balance: the run's one
    shopInstance->SetActive(true);
    // The store's price component fills its prices when the store panel is enabled.
}

void GameManager::CloseStore() {
    if (!shopInstance) return;
    if (auto* prices = shopInstance->GetComponent<InAppPriceSet>())
        prices->HideShop();
    else
        shopInstance->SetActive(false);
    if (auto* screens = SceneObject::FindObjectOfType<LevelCanvasControl>()) screens->CloseShop();
}

// --- every frame ---------------------------------------------------------------------------

void GameManager::OnFrame() {
    FPSUpdate();
    // While the run is replayed, back skips the replay, not the race.
    if (Input::BackPressed() && !RunReplay::TakesBack()) BackKey();
}

void GameManager::FPSUpdate() {
    // A stopped game (pause menu, revive offer, tutorial) measures nothing: its frames have
    // no frame time, and counting them would make any device look slow after a pause (and
    // then drop the friends' cars of the next start).
    if (Time::timeScale <= 0 || Time::deltaTime <= 0) return;
    timeleft -= Time::deltaTime;
    accum += Time::timeScale / Time::deltaTime;
    ++frames;
    if (timeleft <= 0) {
        deviceFPS = frames > 0 ? accum / static_cast<float>(frames) : deviceFPS;
        timeleft = updateInterval;
        accum = 0;
        frames = 0;
    }
}

void GameManager::BackKey() {
    // The store first, whatever the run's state: it may sit over the result panel, and the
    // back key then closes only the store.
    if (shopInstance && shopInstance->activeSelf()) {
        CloseStore();
        return;
    }
    if (isDead || fuelFinished || levelCompleted) {
        if (gameForceAd && gameForceAd->activeSelf() && !levelCompleted) {
            gameForceAd->SetActive(false);
            if (youLostMenu) youLostMenu->SetActive(true);
        } else if (isDead && youLostMenu && youLostMenu->activeSelf() && !levelCompleted) {
            youLostMenu->SetActive(false);
            if (gameOverWin) gameOverWin->SetActive(true);
        } else {
            if (LoadingScenes* ls = LoadingScenes::Find()) ls->HomeMenu();
            if (Pause* p = Pause::Find()) p->Exit();
        }
        return;
    }
    Pause* p = Pause::Find();
    if (!quit) {
        quit = true;
        if (p) p->PauseGame();
    } else {
        if (p) p->Resume();
        quit = false;
    }
}

// --- after every frame: distance meter and block wall ---------------------------------------

void GameManager::OnAfterFrame() {
    if (!Started || isDead) return;
    DistanceMeter();
    // Low fuel: thresholds 20 and 0.2.
    if (TotalFuel <= 20) {
        if (TotalFuel >= 0.2f && !fuelFinishing) FuelCheckUp();
        if (fuelFinishing && TotalFuel <= 0) FuelReset();
    }
}

void GameManager::DistanceMeter() {
    if (!player || !playercontroller || levelCompleted) return;
    if (playercontroller->controlType != CarController::ControlType::PLAYER) return;
    const float x = player->position().x;
    // The car starts at x = 15, so the meter starts at 0; from x = 200 on it shows the raw
    // position (it steps from 184 to 200).
    playerPosition = std::floor(x < 200 ? x - 15 : x);
    sessionTime += Time::deltaTime;
    if (DistanceTemp <= playerPosition) {
        currentmiles = playerPosition;
        SetText(DistanceTXT, std::to_string(static_cast<int>(playerPosition)));
        DistanceTemp = playerPosition;
        CoinDistance(playerPosition);
        return;
    }
    if (!blockWall) return;
    auto* wall = blockWall->GetComponent<BoxCollider>();
    const float behind = DistanceTemp - playerPosition;
    const float y = transform().position().y;
    if (behind >= 60) {
        if (wall && wall->enabled()) return;
        if (wall) wall->SetEnabled(true);
        blockWall->transform().SetPosition({playerPosition - 20, y, 0});
    } else {
        if (wall) wall->SetEnabled(false);
        blockWall->transform().SetPosition({0, y, 0});
    }
}

// --- fast restart --------------------------------------------------------------------------

void GameManager::FastRestart() {
    OnGameRetry.Raise();
    SaveCoinsToDisk();
    for (const IntKey* k :
         {&Keys::First_Homescreen, &Keys::First_Run, &Keys::First_run_end_and_revive,
          &Keys::First_Race_End, &Keys::First_Race})
        k->Set(1);

    run = GameManagerRun{};
    if (trafficLight) trafficLight->SetActive(false);

    StopAllRoutines();
    CancelInvoke("ShowWinUI");
    if (completedLevel_ >= 0) RetryCompletedLevel();

    for (auto& o : fuelUpgradeUI)
        if (o) o->SetActive(false);
    UnmuteLevelMusic();

    if (fuelNeedle) fuelNeedle->transform().SetLocalRotation(0);

    if (gamePlay) gamePlay->SetActive(true);
    if (gameOverWin) gameOverWin->SetActive(false);
    if (youLostMenu) youLostMenu->SetActive(false);
    if (youWinMenu) youWinMenu->SetActive(false);
    ResetSound();

    StartPoint* grid = StartPoint::instance;
    if (grid) {
        grid->playersName.clear();
        grid->playersName = StartPoint::DefaultPlayerNames();
    }

    Keys::CurrentLevel.Set(0);
    Keys::NextRoad.Set(0);
    Keys::NextRoadCar.Set(0);
    if (SceneObject* road = SceneObject::FindWithTag("RoadSpawner"))
        if (auto* gen = road->GetComponent<VantorSequencial>()) gen->GenRoad(-1);

    if (grid) {
        Vec3 p = grid->transform().position();
        const float y = Keys::SelectedLevel.Get() == 8 ? -10.f : 20.f;
        grid->transform().SetPosition({15, y, p.z});
        grid->SpawnAllCars();
    }
    if (SmoothFollow2D* cam = MainCameraFollow()) cam->ResetCam();
    Time::timeScale = 1;
    StartRoutine(StartRoutineBody());

    // The start routine replaces this with the new car one frame later.
    player = grid ? &grid->transform() : nullptr;
    SetText(DistanceTXT, "0");

    carReset = true;
    FuelReset();
    TurnOffLowFuelWarning();

    StartRoutine(Awardfalse());
    StartLog();
    TDLog_uploadEventsTD();
}

void GameManager::RetryCompletedLevel() {
    // Completing the level moved the stored choice on to the next level (and theme); the
    // retry plays this scene's level again, so the choice comes back to it, as picking it
    // in the level list would store it. What the finish earned (unlocks, stars, best
    // scores) stays.
    const int L = completedLevel_;
    completedLevel_ = -1;
    levelCompleted = false;
    Keys::SelectedLevel.Set(L);
    Keys::SelectedTheme.Set(L / 6);
    Keys::LevelNumber.Set(L % 6);
    if (LevelCompleteScript* finish = LevelCompleteScript::instance) finish->ResetFinish();
}

void GameManager::ResetSound() {
    if (Keys::MainVol.Get() == 1.f) AudioListener::volume = 1;
}

// --- application notifications ---------------------------------------------------------------

void GameManager::OnAppPause(bool paused) {
    if (!paused) return;  // returning to the foreground does nothing here
    SaveCoinsToDisk();
    DateTimeManager::SetLastDate();
    const bool fromAdvert = KAD::instance && KAD::instance->isBackFromInterstitial;
    const bool finished =
        LevelCompleteScript::instance && LevelCompleteScript::instance->completelevel;
    if (!isDead && !fuelFinished && !fromAdvert && gameStarted && !finished) {
        quit = true;
        if (Pause* p = Pause::Find()) p->PauseGame();
        TDLog_uploadEventsTD();
    } else {
        quit = false;
        if (KAD::instance) KAD::instance->isBackFromInterstitial = false;
    }
}

void GameManager::OnAppFocus(bool focused) {
    if (!focused || !isDead) return;
    if (gameOverWin && gameOverWin->activeSelf()) return;
    if (gameForceAd) gameForceAd->SetActive(false);
    if (youLostMenu) youLostMenu->SetActive(true);
}

void GameManager::OnAppQuit() {
    GetCurrentTheme();
    GetCurrentCar();
    GetCurrentCharacter();
    DateTimeManager::SetLastDate();
    TDLog_Run_End_Revive("App_abandon");
    TDLog_Run_End_Revive_Extend("App_abandon");
    for (const IntKey* k :
         {&Keys::First_Homescreen, &Keys::First_Run, &Keys::First_run_end_and_revive,
          &Keys::First_Race_End, &Keys::First_Race})
        k->Set(1);
    TDLog_Game_Session("End");
    TDLog_uploadEventsTD();
    Prefs::Save();
}

// --- panel hooks -------------------------------------------------------------------------------

void GameManager::GoHome() {
    attemptType = "Pressed Home Button";
    GetCurrentTheme();
    GetCurrentCar();
    GetCurrentCharacter();
    TDLog_Run_End_Revive("RaceEnd");
    TDLog_Run_End_Revive_Extend("RaceEnd");
    TDLog_uploadEventsTD();
    for (const IntKey* k :
         {&Keys::First_Homescreen, &Keys::First_Run, &Keys::First_run_end_and_revive,
          &Keys::First_Race_End, &Keys::First_Race})
        k->Set(1);
}

void GameManager::GoBack() {
    GetCurrentTheme();
    GetCurrentCar();
    GetCurrentCharacter();
    raceStartPage = "Back";
    TDLog_Run_End_Revive("RaceEnd");
    TDLog_Run_End_Revive_Extend("RaceEnd");
    TDLog_uploadEventsTD();
}

void GameManager::GoRetry() {
    negativeStar = 0;
    ++retryCount;
    ++RV_Persistent::raceCount;
    raceStartPage = "Retry";
    TDLog_Retry("RetryLevel");
    TDLog_Game_Session("Start");
    TDLog_uploadEventsTD();
}

void GameManager::GoResume() { raceStartPage = "Resume"; }

void GameManager::GoPaused() { TDLog_Game_Pause("Pause"); }

// --- choice labels -----------------------------------------------------------------------------

void GameManager::GetCurrentTheme() {
    switch (Keys::SelectedTheme.Get()) {
        case 0:
            currTheme = "DUNMOOR THEME";
            break;
        case 1:
            currTheme = "VALLEYS THEME";
            break;
        case 2:
            currTheme = "MOUNTAIN THEME";
            break;
        default:
            currTheme = "JUNGLE THEME";
            break;
    }
}

void GameManager::GetCurrentCar() {
    static const char* kHero[] = {"CarOne",  "CarTwo", "CarThree", "CarFour",
                                  "CarFive", "CarSix", "CarSeven"};
    static const char* kRival[] = {"MogwitsCarOne", "MogwitsCarTwo", "MogwitsCarThree",
                                   "MogwitsCarFour"};
    if (selectedCharacterIndex <= 2) {
        int c = Keys::SelectedCar.Get();
        if (c >= 0 && c <= 6) currCar = kHero[c];
    } else {
        int k = Keys::SelectedMogwitCar.Get();
        if (k >= 0 && k <= 3) currCar = kRival[k];
    }
}

void GameManager::GetCurrentCharacter() {
    switch (selectedCharacterIndex) {
        case 0:
            currCharacter = "Tavik";
            break;
        case 1:
            currCharacter = "Mirra";
            break;
        case 2:
            currCharacter = "Bendo";
            break;
        default:
            currCharacter = "Mogwits";
            break;
    }
}

// --- report helpers ----------------------------------------------------------------------------

std::string GameManager::RaceStateName() const {
    if (levelCompleted) return "finished";
    if (isDead) return "dead";
    if (fuelFinished) return "outOfFuel";
    if (!Started) return "loading";
    const Pause* p = Pause::Find();
    if (p && p->IsShown()) return "paused";
    if (tutorial && tutorial->gameObject().activeInHierarchy() && Time::timeScale == 0)
        return "tutorial";
    if (!gameStarted) return "lights";
    return "live";
}

std::string GameManager::PanelName() const {
    auto shown = [](const Ref<SceneObject>& o) { return o && o->activeInHierarchy(); };
    if (shopInstance && shopInstance->activeInHierarchy()) return "shop";
    if (shown(youWinMenu)) return "win";
    if (shown(gameOverWin)) return "result";
    if (shown(youLostMenu)) return "revive";
    if (shown(gameForceAd)) return "forcedVideo";
    const Pause* p = Pause::Find();
    if (p && p->IsShown()) return "pause";
    return shown(gamePlay) ? "gamePlay" : "none";
}

}  // namespace game
