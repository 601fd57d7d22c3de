// Whole races headless: a run that ends in a death leaves its pose record and its input
// record in the data folder, and the next race's ghost replays it.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "app/game_run.h"
#include "engine/core/log.h"
#include "game/rivals/rv_car_data.h"
#include "game/rivals/rv_replay_files.h"

namespace {

namespace fs = std::filesystem;

TEST(GhostRaceTest, ADeathLeavesTheRecordsAndTheNextRaceReplaysIt) {
    engine::Log::SetEcho(false);
    const fs::path dir =
        fs::temp_directory_path() / ("hillvex-rivals-ghost-race-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    // Full throttle on level 1, brake short of the water at 624 m and creep in.
    nlohmann::ordered_json events = nlohmann::ordered_json::array();
    auto add = [&](int frame, const char* what, const char* paddle) {
        events.push_back({{"frame", frame}, {what, paddle}});
    };
    add(10, "press", "throttle");
    add(3550, "release", "throttle");
    add(3550, "press", "brake");
    add(3700, "release", "brake");
    for (int k = 0; k < 15; ++k) {
        add(3750 + k * 60, "press", "throttle");
        add(3770 + k * 60, "release", "throttle");
    }
    std::ofstream(dir / "input.json") << events.dump();

    app::Options o;
    o.headless = true;
    o.level = 1;
    o.seconds = 4600 / 60.0;
    o.dataDir = (dir / "data").string();
    o.inputFile = (dir / "input.json").string();
    const auto dead = app::RunGame(o).report;
    ASSERT_EQ(dead["state"], "dead");

    game::RV_CarData pose;
    std::string text;
    {
        std::ifstream in(dir / "data" / "player.replay");
        text.assign(std::istreambuf_iterator<char>(in), {});
    }
    ASSERT_TRUE(game::RV_CarData::FromJson(text, pose));
    EXPECT_GT(pose.SampleCount(), 600u);  // about 10 a second over 74 s
    EXPECT_EQ(pose.hip.size(), pose.carBodyPosition.size());
    EXPECT_GT(pose.carBodyPosition.back().x, 600.f);
    EXPECT_TRUE(fs::exists(dir / "data" / "AI" / "TownTheme_player.replay"));

    engine::Log::Clear();
    o.inputFile.clear();
    o.seconds = 2;
    app::RunGame(o);
    EXPECT_TRUE(engine::Log::Contains("ghost: " + std::to_string(pose.SampleCount()) +
                                      " samples of the last run"));
    fs::remove_all(dir);
}

}  // namespace
