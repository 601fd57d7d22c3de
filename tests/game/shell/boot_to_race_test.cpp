// The whole way in, headless through the game's own entry: the boot scene, the language
// window on the first launch, the menu, and a race started from it by button clicks.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/game_run.h"
#include "engine/core/log.h"

namespace {

namespace fs = std::filesystem;

/// The shortest way from the menu into a race, clicked from `frame` on: the first world, its
/// first level, the garage's start button.
std::string Play(int frame) {
    return R"({"frame": )" + std::to_string(frame) + R"(, "button": "Theme0"}, {"frame": )" +
           std::to_string(frame + 20) + R"(, "button": "LevelButton0"}, {"frame": )" +
           std::to_string(frame + 50) + R"(, "button": "CarStart"})";
}

class BootToRaceTest : public ::testing::Test {
  protected:
    fs::path dir;
    void SetUp() override {
        engine::Log::SetEcho(false);
        dir = fs::temp_directory_path() /
              ("hillvex-boot-" +
               std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    nlohmann::ordered_json Run(const std::string& timeline, double seconds,
                               const std::string& now = "2027-01-05T10:00:00") {
        fs::path input = dir / "input.json";
        std::ofstream(input) << timeline;
        app::Options o;
        o.headless = true;
        o.seconds = seconds;
        o.now = now;
        o.inputFile = input.string();
        o.dataDir = (dir / "data").string();
        app::RunOutcome out = app::RunGame(o);
        EXPECT_EQ(out.exitCode, 0);
        return out.report;
    }
};

TEST_F(BootToRaceTest, FirstLaunchChoosesALanguageThenPlaysFromTheMenu) {
    auto r = Run(R"([{"frame": 20, "button": "LanguageOk"}, )" + Play(60) + "]", 8);
    EXPECT_EQ(r["scene"], "Level0");
    EXPECT_EQ(r["state"], "tutorial");  // the very first race shows the driving tutorial
    const auto& prefs = r["prefs"];
    EXPECT_EQ(prefs["int"]["RV_FirstLaunchApp"], 0);
    EXPECT_EQ(prefs["string"]["FirstRun"], "True");
    EXPECT_EQ(prefs["int"]["Firstlaunch_Splash_Screen_Open"], 1);
    EXPECT_EQ(prefs["int"]["First_Homescreen"], 1);
}

TEST_F(BootToRaceTest, TheMenuWaitsForTheLanguageWindowAndTheBackKeyClosesIt) {
    // Without an answer the boot stays; the menu's clicks find no button.
    auto held = Run("[" + Play(60) + "]", 2);
    EXPECT_EQ(held["scene"], "Boot");
    fs::remove_all(dir / "data");
    auto r = Run(R"([{"frame": 20, "key": "back"}, )" + Play(60) + "]", 5);
    EXPECT_EQ(r["scene"], "Level0");
}

TEST_F(BootToRaceTest, LaterLaunchesGoStraightToTheMenuAndANewDayOpensTheBonus) {
    Run(R"([{"frame": 20, "button": "LanguageOk"}, {"frame": 40, "app": "quit"}])", 2);
    // The next day: no language window, the menu opens on the daily bonus.
    auto r = Run(R"([{"frame": 30, "button": "DailyClose"}, )" + Play(60) + "]", 5,
                 "2027-01-06T09:00:00");
    EXPECT_EQ(r["scene"], "Level0");
    EXPECT_EQ(r["prefs"]["int"]["VehicleDailyIndex"], 1);  // the missing step reads as 0
    EXPECT_EQ(r["prefs"]["int"]["Coins"], 500 + 200);
}

TEST_F(BootToRaceTest, HomeFromTheRaceComesBackToTheMenuAndTheNextRaceStarts) {
    const std::string way =
        R"([{"frame": 20, "button": "LanguageOk"}, )" + Play(60) +
        R"(, {"frame": 600, "key": "back"}, {"frame": 630, "button": "HomeButton"})";
    auto home = Run(way + "]", 12);
    EXPECT_EQ(home["scene"], "MainMenu");
    fs::remove_all(dir / "data");
    auto again = Run(way + ", " + Play(760) + "]", 20);
    EXPECT_EQ(again["scene"], "Level0");
    EXPECT_EQ(again["state"], "tutorial");  // the second race came up as the first did
}

}  // namespace
