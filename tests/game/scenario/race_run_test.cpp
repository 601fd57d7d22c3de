// Whole races run headless through the game's own command-line entry: the report is what
// a player's run did.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "app/button_clicker.h"
#include "app/game_run.h"
#include "app/run_report.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/storage/prefs.h"
#include "tests/game/scenario/creep_driver.h"
#include "tests/game/scenario/scenario_fixture.h"

namespace {

namespace fs = std::filesystem;

class RaceRunTest : public scenario::ScenarioTest {};

TEST_F(RaceRunTest, AutopilotDrivesLevelZeroPastTheFirstCheckpoints) {
    app::Options o = Race(0, 90);
    o.autopilot = true;  // also acknowledges the first-race tutorial
    auto r = Run(o);
    EXPECT_EQ(r["state"], "live");
    EXPECT_EQ(r["panel"], "gamePlay");
    EXPECT_GT(r["distance"].get<float>(), 450.f);
    EXPECT_EQ(r["prefs"]["int"]["FirstTutorialOn"], 1);
    EXPECT_GE(r["prefs"]["int"]["NextRoadCar"].get<int>(), 2);
}

TEST_F(RaceRunTest, FirstRaceTutorialFreezesTheGameAndTheLightsDoNotStartTheRun) {
    auto r = Run(Race(0, 8));
    EXPECT_EQ(r["state"], "tutorial");
    EXPECT_LT(r["gameSeconds"].get<double>(), 3.5);  // frozen 3 s of real time after the start
    EXPECT_FLOAT_EQ(r["fuel"].get<float>(), 100.f);
    EXPECT_FALSE(r["prefs"]["int"].contains("FirstTutorialOn"));
}

TEST_F(RaceRunTest, ThrottleHeldThroughTheStartLightsTakesEffectWhenTheRunGoesLive) {
    app::Options o = Race(3, 2.4);  // the lights go out 2.5 s after the start
    o.inputFile = Timeline(R"([{"frame": 1, "press": "throttle"}])");
    auto before = Run(o);
    EXPECT_EQ(before["state"], "lights");
    EXPECT_LT(std::abs(before["position"]["x"].get<float>() - 15.f), 1.5f);
    o.seconds = 8;
    auto after = Run(o);
    EXPECT_EQ(after["state"], "live");
    EXPECT_GT(after["position"]["x"].get<float>(), 40.f);
}

// The later jungle roads open with a kicker over a drop: a car held on the throttle turns
// nose up in the air, comes down on its tail and stays standing there while the throttle is
// down; the autopilot levels the car in the air and drives on.
TEST_F(RaceRunTest, AHeldThrottleLeavesTheCarOnItsTailAfterTheFirstJumpWhereTheAutopilotDrivesOn) {
    for (int level : {21, 22}) {
        SCOPED_TRACE("Level" + std::to_string(level));
        fs::remove_all(dir / "data");
        app::Options careless = Race(level, 45);
        careless.inputFile = Timeline(R"([{"frame": 1, "press": "throttle"}])");
        auto held = Run(careless);
        EXPECT_EQ(held["state"], "live");
        EXPECT_LT(held["distance"].get<float>(), 120.f);
        fs::remove_all(dir / "data");
        app::Options careful = Race(level, 45);
        careful.autopilot = true;
        auto driven = Run(careful);
        EXPECT_EQ(driven["state"], "live");
        EXPECT_GT(driven["distance"].get<float>(), 350.f);
    }
}

// The HUD is switched off and on as the race scene starts: a paddle held from the very first
// frame must still let go when the player lifts, as one pressed a frame later does.
TEST_F(RaceRunTest, AThrottlePressedOnTheFirstFrameLetsGoWhenReleased) {
    auto run = [&](int pressFrame) {
        app::Options o = Race(3, -1);
        o.frames = 1000;
        o.inputFile = Timeline(R"([{"frame": )" + std::to_string(pressFrame) +
                               R"(, "press": "throttle"}, {"frame": 400, "release": "throttle"}])");
        return Run(o);
    };
    auto first = run(1), second = run(2);
    ASSERT_EQ(first["state"], "live");
    EXPECT_GT(first["position"]["x"].get<float>(), 60.f);  // it drove while held
    // Released at frame 400, both coast the same way (without the release the first car
    // drove on under throttle, some 35 m further in those 10 s).
    EXPECT_NEAR(first["position"]["x"].get<float>(), second["position"]["x"].get<float>(), 1.f);
    EXPECT_EQ(first["physicsHash"], second["physicsHash"]);
}

// The race grid keeps a hidden pool of friends' cars and shows one per checkpoint; when the
// pool runs low it makes a new batch. Over a long run the hidden cars never outnumber one
// batch, and the cars under /Players stay within the batch plus those shown on the road.
TEST_F(RaceRunTest, TheHiddenFriendsStayWithinOneBatchOverALongRun) {
    for (int level : {0, 1, 5}) {
        SCOPED_TRACE("level " + std::to_string(level));
        fs::remove_all(dir / "data");
        app::Options o = Race(level, 150);
        o.autopilot = true;
        o.autopilotRevive = true;
        const int batch = 2 * (level + 1) + 1;  // the start makes one more than a batch
        int mostHidden = 0, mostFriends = 0, checkpoints = 0;
        o.afterFrame = [&](long long frame) {
            if (frame % 300 != 0) return true;
            app::RunFacts f;
            f.scene = engine::SceneManager::GetActiveScene().name;
            f.frames = frame;
            const auto r = app::RunReport::Build(f);
            int hidden = 0, friends = 0;
            for (const auto& c : r["cars"])
                if (c["kind"] == "friend") {
                    ++friends;
                    if (!c["active"].get<bool>()) ++hidden;
                }
            mostHidden = std::max(mostHidden, hidden);
            mostFriends = std::max(mostFriends, friends);
            checkpoints = r["prefs"]["int"].value("NextRoadCar", checkpoints);
            return true;
        };
        auto r = Run(o);
        EXPECT_GE(checkpoints, 4) << "the run passed too few checkpoints to show anything";
        EXPECT_GT(mostHidden, 0);
        EXPECT_LE(mostHidden, batch);
        // One friend shown at the start and one at each checkpoint at most.
        EXPECT_LE(mostFriends, batch + 1 + checkpoints);
        EXPECT_LE(mostFriends, 2 * batch);
    }
}

TEST_F(RaceRunTest, LevelEightStartsUnderground) {
    auto r = Run(Race(8, 1.5));
    EXPECT_EQ(r["scene"], "Level8");
    EXPECT_LT(r["position"]["y"].get<float>(), 0.f);
}

TEST_F(RaceRunTest, SameSeedAndInputGiveTheSameRun) {
    app::Options o = Race(6, 20);
    o.seed = 7;
    o.inputFile = Timeline(R"([{"frame": 10, "press": "throttle"}, {"frame": 700, "press": "brake"},
                               {"frame": 760, "release": "brake"}, {"frame": 1100, "release": "throttle"}])");
    auto a = Run(o);
    fs::remove_all(dir / "data");
    auto b = Run(o);
    EXPECT_EQ(a["physicsHash"], b["physicsHash"]);
    EXPECT_EQ(a["distance"], b["distance"]);
    EXPECT_EQ(a["coins"], b["coins"]);
}

}  // namespace

namespace {

class RunEndTest : public RaceRunTest {
  protected:
    /// Coins in the store before the run.
    void StoreCoins(int coins) {
        engine::Prefs::Open((dir / "data").string());
        engine::Prefs::SetInt("Coins", coins);
        engine::Prefs::Close();
    }
};

TEST_F(RunEndTest, AutopilotFinishesLevelZeroOnAFreshStore) {
    app::Options o = Race(0, 200);
    o.autopilot = true;
    auto r = Run(o);
    EXPECT_TRUE(r["levelCompleted"].get<bool>());
    EXPECT_EQ(r["state"], "finished");
    EXPECT_EQ(r["panel"], "win");
    EXPECT_EQ(r["stars"], 3);
    const auto& ints = r["prefs"]["int"];
    EXPECT_EQ(ints["0_0_StarCount"], 3);
    EXPECT_EQ(ints["SelectedLevel"], 1);
    EXPECT_EQ(ints["SelectedLevel10"], 1);
    EXPECT_EQ(ints["ThirdTutorialOn"], 1);  // both tilt tutorials were tapped
}

TEST_F(RunEndTest, AnEmptyTankOffersAReviveAndCoinsRefillIt) {
    StoreCoins(500);
    // The first car's tank: 1000 steps of 0.081 s (5 frames each) after the lights, dry at
    // about 86 s.
    auto dry = Run(Race(3, 100));
    EXPECT_EQ(dry["state"], "outOfFuel");
    EXPECT_EQ(dry["panel"], "revive");
    EXPECT_NEAR(dry["gameSeconds"].get<double>(), 86, 3);  // the offer stops the game
    EXPECT_EQ(dry["negativeStar"], 1);

    fs::remove_all(dir / "data");
    StoreCoins(500);
    app::Options o = Race(3, 92);
    o.inputFile = Timeline(R"([{"frame": 5400, "button": "ReviveCoinButton"}])");
    auto revived = Run(o);
    EXPECT_EQ(revived["state"], "live");
    EXPECT_EQ(revived["panel"], "gamePlay");
    EXPECT_GT(revived["fuel"].get<float>(), 95.f);
    EXPECT_EQ(revived["coins"], 400);
}

TEST_F(RunEndTest, ADeathRevivePaysCoinsAndDropsTheCarAtTheLastCheckpoint) {
    // Full throttle, then brake short of level 1's first water past 500 m and creep in; once
    // the revive offer is up (the second run: and has been for half a second, pay coins).
    const float water = game::test::FirstKillZone(1, "water", 500.f);
    auto run = [&](bool revive) {
        fs::remove_all(dir / "data");
        app::Options o = Race(1, 600);
        game::test::CreepDriver creep(water);
        long long offered = -1;
        o.afterFrame = [&](long long frame) {
            if (offered < 0) {
                game::GameManager* gm = game::GameManager::instance;
                if (creep.Step(frame) && gm && gm->PanelName() == "revive") offered = frame;
                return true;
            }
            if (!revive) return false;
            if (frame == offered + 30) app::ClickButtonNamed("ReviveCoinButton");
            return frame < offered + 90;
        };
        return Run(o);
    };
    auto dead = run(false);
    ASSERT_EQ(dead["state"], "dead");
    EXPECT_EQ(dead["panel"], "revive");
    EXPECT_GE(dead["distance"].get<float>(), 500.f);
    EXPECT_NEAR(dead["position"]["x"].get<float>(), water, 6.f) << "in the water";
    const int checkpoint = dead["prefs"]["int"]["NextRoadCar"];
    const int coins = dead["coins"];

    auto revived = run(true);
    EXPECT_EQ(revived["state"], "live");
    EXPECT_FALSE(revived["isDead"].get<bool>());
    EXPECT_FLOAT_EQ(revived["distance"].get<float>(), 200.f * checkpoint);
    EXPECT_NEAR(revived["position"]["x"].get<float>(), 200.f * checkpoint, 3.f);
    EXPECT_EQ(revived["coins"], coins - 100);
}

}  // namespace

namespace {

// The play command's demo, as a player without a display meets it.
TEST_F(RaceRunTest, DemoPlaysInAFolderOfItsOwnAndEndsWithOneLine) {
    // Where the player's profile would be: the demo must leave it alone.
    const fs::path profile = dir / "profile";
    const char* before = std::getenv("HILLVEX_DATA_DIR");
    const std::string saved = before ? before : "";
    setenv("HILLVEX_DATA_DIR", profile.c_str(), 1);
    app::Options o;
    o.demo = true;
    app::RunOutcome out = app::RunGame(o);
    if (before)
        setenv("HILLVEX_DATA_DIR", saved.c_str(), 1);
    else
        unsetenv("HILLVEX_DATA_DIR");
    EXPECT_EQ(out.exitCode, 0);
    EXPECT_FALSE(fs::exists(profile));
    // It drove level 0 to its end rather than stopping mid-race, and says so in one line.
    EXPECT_EQ(out.report["state"], "finished");
    EXPECT_EQ(out.report["panel"], "win");
    EXPECT_LT(out.report["gameSeconds"].get<double>(), app::kDemoLimitSeconds);
    const std::string line = app::DemoSummary(out.report);
    EXPECT_EQ(line.find('\n'), std::string::npos);
    EXPECT_EQ(line.rfind("Demo: Level0 on the autopilot finished in ", 0), 0u) << line;
    // The tutorials it tapped were stored in its own folder, not the profile.
    EXPECT_EQ(out.report["prefs"]["int"]["FirstTutorialOn"], 1);
}

TEST(DemoSummary, SaysHowTheRaceEnded) {
    struct Case {
        const char* report;
        const char* says;
    } cases[] = {
        {R"({"scene": "Level0", "state": "finished", "stars": 3, "gameSeconds": 94.2,
             "distance": 1010, "coins": 1645, "fuel": 93.6})",
         "Demo: Level0 on the autopilot finished in 1 min 34 s, 3 stars; 1645 coins, 94 % fuel "
         "left."},
        {R"({"scene": "Level4", "state": "dead", "gameSeconds": 41, "distance": 612.4,
             "coins": 80, "fuel": 55})",
         "Demo: Level4 on the autopilot crashed at 612 m after 41 s; 80 coins, 55 % fuel left."},
        {R"({"scene": "Level3", "state": "outOfFuel", "gameSeconds": 286, "distance": 2400,
             "coins": 10, "fuel": 0})",
         "ran out of fuel at 2400 m after 4 min 46 s"},
        {R"({"scene": "Level1", "state": "live", "gameSeconds": 600, "distance": 90,
             "coins": 0, "fuel": 20})",
         "stopped at 90 m after 10 min 0 s (live)"},
    };
    for (const Case& c : cases) {
        const std::string line = app::DemoSummary(nlohmann::ordered_json::parse(c.report));
        EXPECT_NE(line.find(c.says), std::string::npos) << line;
    }
}

}  // namespace
