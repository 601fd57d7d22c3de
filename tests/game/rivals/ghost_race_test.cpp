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
#include "tests/game/scenario/creep_driver.h"

namespace {

namespace fs = std::filesystem;

TEST(GhostRaceTest, ADeathLeavesTheRecordsAndTheNextRaceReplaysIt) {
    engine::Log::SetEcho(false);
    const fs::path dir =
        fs::temp_directory_path() / ("hillvex-rivals-ghost-race-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    // Full throttle on level 1, brake short of its first water past 500 m and creep in.
    const float water = game::test::FirstKillZone(1, "water", 500.f);
    game::test::CreepDriver creep(water);
    long long died = -1;
    app::Options o;
    o.headless = true;
    o.level = 1;
    o.seconds = 600;
    o.dataDir = (dir / "data").string();
    o.afterFrame = [&](long long frame) {
        if (!creep.Step(frame)) return true;
        if (died < 0) died = frame;
        return frame < died + 90;
    };
    const auto dead = app::RunGame(o).report;
    ASSERT_EQ(dead["state"], "dead");

    game::RV_CarData pose;
    std::string text;
    {
        std::ifstream in(dir / "data" / "player.replay");
        text.assign(std::istreambuf_iterator<char>(in), {});
    }
    ASSERT_TRUE(game::RV_CarData::FromJson(text, pose));
    // About 10 samples a second over the run up to the death.
    EXPECT_GT(pose.SampleCount(), static_cast<size_t>(8 * died / 60));
    EXPECT_EQ(pose.hip.size(), pose.carBodyPosition.size());
    EXPECT_GT(pose.carBodyPosition.back().x, water - 20.f);
    EXPECT_TRUE(fs::exists(dir / "data" / "AI" / "TownTheme_player.replay"));

    engine::Log::Clear();
    o.afterFrame = nullptr;
    o.seconds = 2;
    app::RunGame(o);
    EXPECT_TRUE(engine::Log::Contains("ghost: " + std::to_string(pose.SampleCount()) +
                                      " samples of the last run"));
    fs::remove_all(dir);
}

}  // namespace
