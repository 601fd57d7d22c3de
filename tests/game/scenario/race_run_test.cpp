// Whole races run headless through the game's own command-line entry: the report is what
// a player's run did.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/game_run.h"
#include "engine/core/log.h"

namespace {

namespace fs = std::filesystem;

class RaceRunTest : public ::testing::Test {
protected:
    fs::path dir;
    void SetUp() override {
        engine::Log::SetEcho(false);
        dir = fs::temp_directory_path() /
              ("hillvex-run-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    app::Options Race(int level, double seconds) {
        app::Options o;
        o.headless = true;
        o.level = level;
        o.seconds = seconds;
        o.dataDir = (dir / "data").string();
        return o;
    }
    std::string Timeline(const std::string& json) {
        fs::path p = dir / "input.json";
        std::ofstream(p) << json;
        return p.string();
    }
    static nlohmann::ordered_json Run(const app::Options& o) {
        app::RunOutcome out = app::RunGame(o);
        EXPECT_EQ(out.exitCode, 0);
        return out.report;
    }
};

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
