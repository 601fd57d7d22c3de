// The wheels of a race: the race holds only the wheel sheets its cars show (a window decodes
// every sheet a scene holds at its load), and the player's stored wheel is on the car at the
// start, after a revive and after a restart.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "app/button_clicker.h"
#include "app/game_run.h"
#include "content/cars/car_catalogue.h"
#include "engine/core/scene_object.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/sprites.h"
#include "engine/render/texture.h"
#include "engine/storage/prefs.h"
#include "game/race/game_manager.h"
#include "game/vehicle/car_controller.h"
#include "game/vehicle/car_customization_loader.h"
#include "game/vehicle/upgrade_loader.h"
#include "tests/game/scenario/scenario_fixture.h"

namespace {

using namespace engine;
using game::GameManager;

/// The page files of every wheel sheet (the hero cars' and the rival group's).
std::set<std::string> WheelPages() {
    std::set<std::string> out;
    for (const char* atlas : {"wheels0", "wheels1", "wheels2", "wheels3", "wheels4", "wheels5",
                              "wheels6", "rival_wheels0", "rival_wheels1"})
        for (const std::string& page : Sprites::PagesOf(atlas)) out.insert(page);
    return out;
}

/// The wheel pages that something in memory holds now.
std::set<std::string> HeldWheelPages(const std::set<std::string>& wheelPages) {
    std::set<std::string> out;
    for (const std::string& path : Texture::HeldFiles())
        if (wheelPages.count(path)) out.insert(path);
    return out;
}

/// The wheel pages that a sprite renderer of the loaded scenes shows (hidden ones too: the
/// hidden pool of friends' cars is drawn once it drives in).
std::set<std::string> ShownWheelPages(const std::set<std::string>& wheelPages) {
    std::set<std::string> out;
    for (SpriteRenderer* r : SceneObject::FindObjectsOfType<SpriteRenderer>(true))
        if (r->sprite.texture && wheelPages.count(r->sprite.texture->name()))
            out.insert(r->sprite.texture->name());
    return out;
}

/// The player's car's looks, or null.
game::CarCustomizationLoader* PlayerLooks() {
    for (auto* loader : SceneObject::FindObjectsOfType<game::UpgradeLoader>(false))
        if (loader->carController &&
            loader->carController->controlType == game::CarController::ControlType::PLAYER)
            return loader->carCustomizer;
    return nullptr;
}

class RaceWheelsTest : public scenario::ScenarioTest {};

TEST_F(RaceWheelsTest, ARaceHoldsOnlyTheWheelSheetsItsCarsShow) {
    const std::set<std::string> wheelPages = WheelPages();
    ASSERT_GE(wheelPages.size(), 9u);
    for (int level : {0, 12}) {
        SCOPED_TRACE(level);
        std::set<std::string> held, shown;
        bool looked = false;
        long long live = -1;
        auto o = Race(level, 6);
        o.autopilot = true;
        o.afterFrame = scenario::Watch([&](long long frame) {
            GameManager* gm = GameManager::instance;
            if (!gm || looked) return;
            if (live < 0 && gm->gameStarted) live = frame;
            if (live < 0 || frame - live < 30) return;
            looked = true;
            held = HeldWheelPages(wheelPages);
            shown = ShownWheelPages(wheelPages);
        });
        Run(o);
        ASSERT_TRUE(looked) << "the race never went live";
        EXPECT_FALSE(shown.empty()) << "no car shows a wheel";
        // Every wheel sheet held is one a car shows: none is kept for a wheel that might be
        // chosen later (each car's upgrade table names all of them).
        EXPECT_EQ(held, shown);
        EXPECT_LT(held.size(), wheelPages.size());
    }
}

TEST_F(RaceWheelsTest, TheStoredWheelStaysOnTheCarThroughAReviveAndARestart) {
    // Car 0 (a new player's) with wheel 50, on the last wheel sheet: no other car of the
    // race is dressed from that sheet at random.
    const int wheel = 50;
    const std::string expected = content::CarCatalogue::Get().Hero(0)->wheelUpgrade.at(wheel);
    {
        Prefs::Open(data().string());
        Prefs::SetInt("Coins", 5000);
        Prefs::SetInt("Wheel1ID", wheel);
        Prefs::Close();
    }
    enum Phase { Start, Dead, Revived, Paused, Restarted, Done } phase = Start;
    std::vector<std::string> seen;  // the back wheel at the start, after revive, after restart
    bool reloaded = false;          // the restarted race's scene came in (not started yet)
    long long mark = -1;
    auto o = Race(3, 100);
    o.autopilot = true;
    o.autopilotRevive = false;
    auto backWheel = [] {
        game::CarCustomizationLoader* looks = PlayerLooks();
        return looks && looks->BackWheel ? looks->BackWheel->sprite.name : std::string("none");
    };
    o.afterFrame = [&](long long frame) {
        GameManager* gm = GameManager::instance;
        if (phase == Restarted && (!gm || !gm->gameStarted)) reloaded = true;
        if (!gm || !gm->gameStarted) return true;
        switch (phase) {
            case Start:
                // A crash past 520 m, as a dead trigger reports it: the revive offer is made.
                if (gm->DistanceTemp <= 520.f) break;
                seen.push_back(backWheel());
                gm->StartDead();
                phase = Dead;
                mark = frame;
                break;
            case Dead:
                if (gm->youLostMenu && gm->youLostMenu->activeInHierarchy() && frame - mark > 60 &&
                    app::ClickButtonNamed("ReviveCoinButton")) {
                    phase = Revived;
                    mark = frame;
                }
                break;
            case Revived:
                if (frame - mark < 90) break;
                seen.push_back(backWheel());
                if (app::ClickButtonNamed("PauseButton")) phase = Paused;
                break;
            case Paused:
                if (app::ClickButtonNamed("RestartButton")) {
                    phase = Restarted;
                    mark = -1;
                }
                break;
            case Restarted:
                if (!reloaded) break;  // the old race until the new scene is in
                // A crash past 520 m, as a dead trigger reports it: the revive offer is made.
                if (gm->DistanceTemp <= 520.f) break;
                seen.push_back(backWheel());
                phase = Done;
                return false;
            case Done:
                return false;
        }
        return true;
    };
    Run(o);
    EXPECT_EQ(phase, Done);
    EXPECT_EQ(seen, (std::vector<std::string>{expected, expected, expected}));
}

}  // namespace
