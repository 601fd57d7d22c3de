// The menu as a player reaches it, through the game's own entry (boot scene, language
// window, hub): input timelines by button name, and what the store, the data folder and
// the services show afterwards.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "app/game_run.h"
#include "engine/audio/audio_listener.h"
#include "engine/core/log.h"
#include "engine/platform/games_service.h"
#include "engine/platform/publisher_sdk.h"
#include "engine/storage/json_file.h"
#include "engine/storage/prefs.h"
#include "game/rivals/rv_persistent.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

class MenuRunTest : public ::testing::Test {
  protected:
    fs::path dir;
    void SetUp() override {
        engine::Log::SetEcho(false);
        // The process id keeps parallel runs of the suite (several build folders) apart.
        dir = fs::temp_directory_path() /
              ("hillvex-menu-" + std::to_string(getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        engine::GamesService::Reset();  // the account is read from this test's data folder
    }
    void TearDown() override {
        game::RV_Persistent::isRecordingMode = false;  // an app-wide switch: off at app start
        fs::remove_all(dir);
    }

    fs::path data() const { return dir / "data"; }

    app::Options Boot(const std::string& timeline, double seconds) {
        fs::path input = dir / "input.json";
        std::ofstream(input) << timeline;
        app::Options o;
        o.headless = true;
        o.seconds = seconds;
        o.now = "2027-01-05T10:00:00";
        o.inputFile = input.string();
        o.dataDir = data().string();
        return o;
    }
    static Json Run(const app::Options& o) {
        app::RunOutcome out = app::RunGame(o);
        EXPECT_EQ(out.exitCode, 0);
        return out.report;
    }
    Json DataFile(const std::string& name) const {
        Json j;
        engine::JsonFile::Read((data() / name).string(), j);
        return j;
    }
    /// A returning player's store (the first run's defaults are written) with the sound
    /// switch at `mainVol`.
    void StoreSoundSwitch(float mainVol) {
        engine::Prefs::Open(data().string());
        engine::Prefs::SetString("FirstRun", "True");
        engine::Prefs::SetFloat("MainVol", mainVol);
        engine::Prefs::Close();
    }
};

TEST_F(MenuRunTest, TheServicesStartWithTheBootAndTheFirstMenuHasItsExitAdvert) {
    const int exitAds = engine::PublisherSdk::ExitAdsShown();
    // Back on the home screen opens the exit window and asks for the exit advert.
    auto r =
        Run(Boot(R"([{"frame": 20, "button": "LanguageOk"}, {"frame": 200, "key": "back"}])", 5));
    EXPECT_EQ(r["scene"], "MainMenu");
    EXPECT_EQ(engine::PublisherSdk::ExitAdsShown(), exitAds + 1);
    // Signed in to the games service at start, as its own file shows.
    EXPECT_TRUE(DataFile("games_service.json").value("signedIn", false));
    EXPECT_EQ(r["prefs"]["int"]["PlayerApprovedLogin"], 1);
    // One reminder series is scheduled.
    EXPECT_EQ(DataFile("notifications.json")["scheduled"].size(), 1u);
}

TEST_F(MenuRunTest, ARaceStartedAloneHasItsServicesToo) {
    app::Options o;
    o.headless = true;
    o.level = 2;
    o.seconds = 3;
    o.dataDir = data().string();
    auto r = Run(o);
    EXPECT_EQ(r["scene"], "Level2");
    EXPECT_TRUE(DataFile("games_service.json").value("signedIn", false));
}

TEST_F(MenuRunTest, AMutedPlayersGameStartsSilentWhereverItStarts) {
    struct Case {
        const char* where;
        int level;
        float mainVol;
        float volume;
    };
    for (const Case& c : {Case{"MainMenu", -1, 0.f, 0.f}, Case{"", 4, 0.f, 0.f},
                          Case{"MainMenu", -1, 1.f, 1.f}, Case{"", 4, 1.f, 1.f}}) {
        SCOPED_TRACE(std::string(c.where) + " level " + std::to_string(c.level) + " MainVol " +
                     std::to_string(c.mainVol));
        fs::remove_all(data());
        StoreSoundSwitch(c.mainVol);
        engine::AudioListener::volume = 1 - c.volume;  // whatever the last run left
        app::Options o;
        o.headless = true;
        o.scene = c.where;
        o.level = c.level;
        o.seconds = 2;
        o.dataDir = data().string();
        Run(o);
        EXPECT_FLOAT_EQ(engine::AudioListener::volume, c.volume);
    }
}

TEST_F(MenuRunTest, TheRecordingSwitchOfTheSettingsKeepsTheTankFullInTheRace) {
    // Settings → recording on → close → the first world's first level from the garage.
    const std::string way = R"([{"frame": 20, "button": "LanguageOk"},
        {"frame": 120, "button": "SettingsButton"}, {"frame": 180, "button": "RecordingSwitch"},
        {"frame": 200, "button": "SettingsClose"}, {"frame": 260, "button": "Theme0"},
        {"frame": 280, "button": "LevelButton0"}, {"frame": 320, "button": "CarStart"},
        {"frame": 500, "press": "throttle"}])";
    app::Options o = Boot(way, 40);
    o.autopilot = true;  // taps the first race's tutorial away
    auto r = Run(o);
    EXPECT_EQ(r["scene"], "Level0");
    EXPECT_EQ(r["state"], "live");
    EXPECT_GT(r["distance"].get<float>(), 100.f);
    EXPECT_FLOAT_EQ(r["fuel"].get<float>(), 100.f);
}

}  // namespace
