/*
 * Tests derived from this fixture get a freshly wired scene and drive it by hand, frame by frame.
 * SetUp clears the global state and builds the objects, Live runs the first frames and gives the
 * manager its car, and CarAt and Back then feed it positions and key presses. The world, physics,
 * clock, prefs, input and analytics are shared by the whole process, so state left by one test
 * would otherwise reach the next. Live has to come before CarAt wherever a test depends on the
 * manager following the car.
 */
#pragma once
// A small race scene: the race manager with its panels, the pause menu on "UIcanvas", the
// loading overlay and a bare player car — enough to drive the manager's rules directly.

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/platform/analytics_queue.h"
#include "engine/storage/prefs.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/localized_text.h"
#include "engine/ui/text.h"
#include "game/race/game_manager.h"
#include "game/race/pause.h"
#include "game/services/play_games.h"
#include "game/shell/persistent.h"
#include "game/vehicle/car_controller.h"

namespace game::test {

using namespace engine;

class RaceFixture : public ::testing::Test {
  protected:
    GameManager* gm = nullptr;
    Pause* pause = nullptr;
    Persistent* overlay = nullptr;
    SceneObject* car = nullptr;
    SceneObject* wall = nullptr;

    void SetUp() override {
        // Everything global is cleared before the first object is made. The prefs are wiped before
        // the level is chosen, or the choice would be lost.
        Log::SetEcho(false);
        World::Get().Reset();
        PhysicsWorld::Get().Reset();
        Time::Reset();
        Prefs::DeleteAll();
        AnalyticsQueue::Reset();
        Prefs::SetInt("SelectedLevel", 3);  // no first-race tutorial
        Input::Init(false);

        // The scope lives to the end of SetUp, so it spans both the creation of the objects and
        // the wiring of the manager's references below.
        World::ConstructionScope scope;
        SceneObject* overlayObj = SceneObject::Create("LoadingCanvas");
        overlayObj->tag = "LoadingCanvas";
        overlay = overlayObj->AddComponent<Persistent>();

        SceneObject* ui = SceneObject::Create("UIcanvas");
        ui->tag = "UIcanvas";
        pause = ui->AddComponent<Pause>();
        pause->PauseMen = SceneObject::Create("PauseMenu", &ui->transform());
        pause->PauseMen->SetActive(false);

        wall = SceneObject::Create("BlockWall");
        wall->AddComponent<BoxCollider>()->SetEnabled(false);

        SceneObject* gmObj = SceneObject::Create("GameManager");
        gm = gmObj->AddComponent<GameManager>();
        gm->blockWall = wall;
        gm->DistanceTXT = SceneObject::Create("Distance")->AddComponent<Text>();
        // The store is built from an empty template: tests only ask whether its object is active,
        // so it needs no content.
        gm->shop = Template{"Shop", [](SceneObject&) {}};
        // Panels start hidden, so a test that finds one active knows that the manager showed it.
        // The gameplay panel is the exception, since a death has to hide it.
        auto panel = [](const char* name) {
            SceneObject* o = SceneObject::Create(name);
            o->SetActive(false);
            return Ref<SceneObject>(o);
        };
        gm->gamePlay = panel("GamePlay");
        gm->gamePlay->SetActive(true);
        gm->youLostMenu = panel("YouLost");
        gm->gameOverWin = panel("GameOverWin");
        gm->gameForceAd = panel("ForceAd");
        gm->youWinMenu = panel("YouWin");
        gm->fuelUpgradeUI[0] = panel("FuelOffer");
        gm->fuelUpgradeUI[1] = panel("FuelDone");
        gm->CoinTXT = SceneObject::Create("Coins")->AddComponent<Text>();
        auto button = [](const char* name) {
            SceneObject* o = SceneObject::Create(name);
            o->AddComponent<Image>();
            return Ref<Button>(o->AddComponent<Button>());
        };
        gm->coinReviveButton = button("ReviveCoin");
        gm->watchingAddButton = button("ReviveVideo");
        // The revive tests count on these exact prices and on there being three of them.
        gm->carResetPrice = {100, 200, 400};
        gm->buttonOn = Color::white();
        gm->buttonOff = Color(0.5f, 0.5f, 0.5f, 1);
        auto phrase = [](const char* name) {
            SceneObject* o = SceneObject::Create(name);
            o->AddComponent<Text>();
            return Ref<LocalizedText>(o->AddComponent<LocalizedText>());
        };
        gm->carResetvalue = phrase("Price");
        gm->gameOver = phrase("Caption");
        gm->reviveMessage = phrase("Message");
        gm->awardedMsg = phrase("AwardMsg");
        gm->awardedText = SceneObject::Create("AwardText")->AddComponent<Text>();

        car = SceneObject::Create("Car");
        car->AddComponent<CarController>()->controlType = CarController::ControlType::PLAYER;
    }
    // Tests may end paused, in slow motion or with stored progress, so the time scale and the
    // prefs are put back here as well as the scene.
    void TearDown() override {
        World::Get().Reset();
        AnalyticsQueue::Reset();
        PlayGames::Reset();
        Input::Shutdown();
        Prefs::DeleteAll();
        Time::timeScale = 1;
    }

    // Each frame is 1/60 s of real time, so 60 frames make a second. Game time passes more slowly
    // when the time scale is below 1.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) World::Get().RunFrame(1.0 / 60);
    }
    /// Starts the run and hands the manager the car, as the start routine does.
    void Live() {
        // The manager needs these frames to reach its started state, which the assertion below
        // confirms. A failed assertion leaves only this helper; the calling test carries on.
        Frames(2);
        gm->player = &car->transform();
        gm->playercontroller = car->GetComponent<CarController>();
        ASSERT_TRUE(gm->Started);
    }
    // The car jumps to the spot without passing the places between, and the one frame lets the
    // manager read the new position.
    void CarAt(float x) {
        car->transform().SetPosition({x, 0, 0});
        Frames(1);
    }
    void Back() {
        Input::InjectBack();
        Frames(1);
    }
};

}  // namespace game::test
