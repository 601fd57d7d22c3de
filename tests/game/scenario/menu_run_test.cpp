// The menu as a player reaches it, through the game's own entry (boot scene, language
// window, hub): input timelines by button name, and what the store, the data folder and
// the services show afterwards.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <vector>

#include "app/game_run.h"
#include "content/cars/car_catalogue.h"
#include "content/menu/shop_data.h"
#include "engine/audio/audio_listener.h"
#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/platform/games_service.h"
#include "engine/platform/publisher_sdk.h"
#include "engine/storage/json_file.h"
#include "engine/storage/prefs.h"
#include "game/rivals/rv_persistent.h"
#include "tests/game/scenario/creep_driver.h"
#include "tests/game/scenario/scenario_fixture.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

class MenuRunTest : public scenario::ScenarioTest {
  protected:
    void SetUp() override {
        ScenarioTest::SetUp();
        engine::GamesService::Reset();  // the account is read from this test's data folder
    }
    void TearDown() override {
        game::RV_Persistent::isRecordingMode = false;  // an app-wide switch: off at app start
        ScenarioTest::TearDown();
    }

    app::Options Boot(const std::string& timeline, double seconds) {
        app::Options o;
        o.headless = true;
        o.seconds = seconds;
        o.now = "2027-01-05T10:00:00";
        o.inputFile = Timeline(timeline);
        o.dataDir = data().string();
        return o;
    }
    Json DataFile(const std::string& name) const {
        Json j;
        engine::JsonFile::Read((data() / name).string(), j);
        return j;
    }
    /// Keys stored before the launch.
    void Seed(const std::map<std::string, int>& ints,
              const std::map<std::string, std::string>& strings = {}) {
        engine::Prefs::Open(data().string());
        for (const auto& [k, v] : ints) engine::Prefs::SetInt(k, v);
        for (const auto& [k, v] : strings) engine::Prefs::SetString(k, v);
        engine::Prefs::Close();
    }
    /// A launch from the boot scene with `timeline` (a file), stopped after `frames`.
    Json RunFile(const std::string& timeline, long long frames,
                 std::function<bool(long long)> afterFrame = {}) {
        app::Options o;
        o.afterFrame = std::move(afterFrame);
        o.headless = true;
        o.frames = frames;
        o.now = "2027-01-05T10:00:00";
        o.autopilot = true;  // drives the race and taps its tutorials, as a player would
        o.inputFile = timeline;
        o.dataDir = data().string();
        return Run(o);
    }
    /// The same from a fresh copy of the store seeded in `seed` (each checkpoint of a
    /// scenario is its own launch of the same timeline, stopped earlier or later).
    Json RunFrom(const fs::path& seed, const std::string& timeline, long long frames,
                 std::function<bool(long long)> afterFrame = {}) {
        fs::remove_all(data());
        fs::copy(seed, data(), fs::copy_options::recursive);
        return RunFile(timeline, frames, std::move(afterFrame));
    }
    static int Int(const Json& r, const char* key) {
        const auto& ints = r["prefs"]["int"];
        return ints.contains(key) ? ints[key].get<int>() : 0;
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

TEST_F(MenuRunTest, ARaceStartedAloneSignsInAndItsDeathReachesTheGamesService) {
    // Level 1 alone: full throttle to just short of its first water past 500 m, then creep in.
    game::test::CreepDriver creep(game::test::FirstKillZone(1, "water", 500.f));
    app::Options o;
    o.headless = true;
    o.level = 1;
    o.frames = 6000;
    o.dataDir = data().string();
    // Two seconds past the death: the death routine reports to the games service after one.
    long long died = -1;
    o.afterFrame = [&](long long frame) {
        if (died < 0 && creep.Step(frame)) died = frame;
        return died < 0 || frame < died + 120;
    };
    auto r = Run(o);
    EXPECT_EQ(r["scene"], "Level1");
    EXPECT_EQ(r["state"], "dead");
    // The games service's own file: signed in, the best distance on the leaderboard.
    const Json account = DataFile("games_service.json");
    EXPECT_TRUE(account.value("signedIn", false));
    const Json best = account.value(
        Json::json_pointer("/leaderboards/hillvex_leaderboard_top_score/best"), Json());
    ASSERT_TRUE(best.is_number());
    EXPECT_GT(best.get<long long>(), 500);
    EXPECT_FALSE(account["achievements"].empty());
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

TEST_F(MenuRunTest, AFirstLaunchBuysACarUpgradesItRacesFromTheUpgradeScreenAndWins) {
    // A store with 4000 coins and car 1's gate open ("SelectedLevel20"), launched for the
    // first time; the timeline (menu_scenario.json) clicks the player's way by button name.
    const fs::path timeline = fs::path(engine::Application::AssetsPath()).parent_path() /
                              "tests/game/scenario/menu_scenario.json";
    ASSERT_TRUE(fs::exists(timeline));
    Seed({{"Coins", 4000}, {"SelectedLevel20", 1}});
    const fs::path seed = dir / "seed";
    fs::copy(data(), seed, fs::copy_options::recursive);
    const std::string t = timeline.string();
    const auto& shop = content::ShopData::Get();
    const int carPrice = shop.carPrices.at(1);
    const int enginePrice = content::CarCatalogue::Get().Hero(1)->upgradePrices.engine.at(0);
    const int start = 4000 + 500;  // the first run's gift

    // Level 2 is locked (its click only shows the lock message), level 1 opens the garage.
    auto levels = RunFrom(seed, t, 90);
    EXPECT_EQ(levels["menu"]["screens"], Json::array({"LevelSelection"}));
    EXPECT_EQ(levels["menu"]["levels"][1]["open"], false);
    EXPECT_EQ(levels["prefs"]["int"]["RV_FirstLaunchApp"], 0);  // the language was asked
    auto garage = RunFrom(seed, t, 130);
    EXPECT_EQ(garage["menu"]["screens"], Json::array({"CarSelection"}));
    EXPECT_EQ(Int(garage, "SelectedLevel"), 0);

    // Car 1 bought, its engine upgraded once, the roster visited (Mirra too dear), the race
    // asked for from the upgrade screen.
    auto shopping = RunFrom(seed, t, 440);
    EXPECT_EQ(Int(shopping, "Car1"), 5);
    EXPECT_EQ(Int(shopping, "UnlockPlayerCar1"), 1);
    EXPECT_EQ(Int(shopping, "Engine1"), 1);
    EXPECT_EQ(Int(shopping, "Coins"), start - carPrice - enginePrice);
    EXPECT_EQ(Int(shopping, "TotalCoinSpent"), carPrice + enginePrice);
    EXPECT_EQ(Int(shopping, "Character1"), 0);
    EXPECT_EQ(Int(shopping, "SelectedCar"), 1);
    EXPECT_EQ(shopping["menu"]["coins"], std::to_string(start - carPrice - enginePrice));

    auto racing = RunFrom(seed, t, 900);
    EXPECT_EQ(racing["scene"], "Level0");
    EXPECT_EQ(Int(racing, "GameStarted"), 1);
    EXPECT_EQ(racing["state"], "live");

    auto won = RunFrom(seed, t, 5750);
    EXPECT_EQ(won["state"], "finished");
    EXPECT_EQ(won["panel"], "win");
    EXPECT_EQ(won["stars"], 3);

    // Home: the level list shows level 1's three stars and level 2 open.
    auto home = RunFrom(seed, t, 6060);
    EXPECT_EQ(home["scene"], "MainMenu");
    EXPECT_EQ(home["menu"]["levels"][0], Json({{"open", true}, {"stars", 3}}));
    EXPECT_EQ(home["menu"]["levels"][1], Json({{"open", true}, {"stars", 0}}));
    const int afterRace = Int(home, "Coins");
    EXPECT_GT(afterRace, start - carPrice - enginePrice);

    // A coin pack from the store (8000 coins), then world 1 bought with them; world 2 tried
    // with a video; then the back key from every panel, ending on the exit window.
    auto end = RunFrom(seed, t, 7440);
    EXPECT_EQ(Int(end, "Town"), 1);
    EXPECT_EQ(Int(end, "TownUnlock"), 1);
    EXPECT_EQ(Int(end, "Coins"), afterRace + 8000 - shop.themes.at(1).price);
    EXPECT_EQ(Int(end, "Hill"), 1);
    EXPECT_EQ(Int(end, "TryingLevel1"), 1);
    EXPECT_EQ(Int(end, "HillUnlock"), 0);  // a trial never owns the world
    EXPECT_EQ(end["menu"]["exitWindow"], true);
    EXPECT_EQ(end["menu"]["screens"], Json::array({"ExitWindow"}));
}

/// A timeline: the language window, then `clicks` (button names; "back" is the back key),
/// one every 40 frames from frame 60.
std::string Clicks(const std::vector<std::string>& clicks) {
    std::string t = R"([{"frame": 20, "button": "LanguageOk"})";
    int frame = 60;
    for (const std::string& c : clicks) {
        t += ", {\"frame\": " + std::to_string(frame) + ", " +
             (c == "back" ? std::string(R"("key": "back"})") : "\"button\": \"" + c + "\"}");
        frame += 40;
    }
    return t + "]";
}

TEST_F(MenuRunTest, PurchasesTheShopsRefuseChangeNothing) {
    struct Case {
        const char* what;
        std::map<std::string, int> store;
        std::vector<std::string> clicks;
        const char* key;  ///< what the purchase would have set
        int keyBefore;
        const char* shown;  ///< the panel still shown
    };
    const std::vector<Case> cases = {
        {"car, too few coins",
         {{"Coins", 2499}, {"SelectedLevel20", 1}},
         {"Theme0", "LevelButton0", "CarNext", "CarBuy"},
         "Car1",
         0,
         "CarSelection"},
        {"car, gate closed",
         {{"Coins", 90000}},
         {"Theme0", "LevelButton0", "CarNext", "CarLockGate"},
         "Car1",
         0,
         "CarSelection"},
        {"car, already owned",
         {{"Coins", 90000}, {"SelectedLevel20", 1}, {"Car1", 5}, {"UnlockPlayerCar1", 1}},
         {"Theme0", "LevelButton0", "CarNext", "CarBuy"},
         "Car1",
         5,
         "CarSelection"},
        {"driver, too few coins",
         {{"Coins", 4999}},
         {"Theme0", "LevelButton0", "CarDriver", "CharacterNext", "CharacterBuy"},
         "Character1",
         0,
         "CharacterSelection"},
        {"driver, already owned",
         {{"Coins", 90000}, {"Character1", 5}, {"UnlockCharacter1", 1}},
         {"Theme0", "LevelButton0", "CarDriver", "CharacterNext", "CharacterBuy"},
         "Character1",
         5,
         "CharacterSelection"},
        {"engine, too few coins",
         {{"Coins", 299}},
         {"Theme0", "LevelButton0", "CarUpgrade", "EngineUpgrade"},
         "Engine0",
         0,
         "Upgrade"},
        {"engine, already at the top",
         {{"Coins", 90000}, {"Engine0", 5}},
         {"Theme0", "LevelButton0", "CarUpgrade", "EngineUpgrade"},
         "Engine0",
         5,
         "Upgrade"},
        {"world, too few coins", {{"Coins", 7999}}, {"ButtonSamosa"}, "Town", 0, "ThemeSelection"},
        {"world, already owned",
         {{"Coins", 90000}, {"Town", 1}, {"TownUnlock", 1}},
         {"Theme1"},
         "TownUnlock",
         1,
         "LevelSelection"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(data());
        std::map<std::string, int> store = c.store;
        Seed(store, {{"FirstRun", "True"}});  // a returning player: no first-run gift
        auto r = Run(Boot(Clicks(c.clicks), 0.2 + 40.0 * (c.clicks.size() + 1) / 60));
        EXPECT_EQ(Int(r, "Coins"), store["Coins"]);
        EXPECT_EQ(Int(r, c.key), c.keyBefore);
        EXPECT_EQ(Int(r, "TotalCoinSpent"), 0);
        EXPECT_EQ(r["menu"]["screens"], Json::array({c.shown}));
    }
}

TEST_F(MenuRunTest, TheBackKeyWalksEveryPanelBackToTheExitWindow) {
    struct Case {
        const char* panel;
        std::vector<std::string> open;
        int backs;  ///< back presses to the exit window
    };
    const std::vector<Case> cases = {
        {"themes", {}, 1},
        {"levels", {"Theme0"}, 2},
        {"garage", {"Theme0", "LevelButton0"}, 3},
        {"upgrades", {"Theme0", "LevelButton0", "CarUpgrade"}, 4},
        {"roster", {"Theme0", "LevelButton0", "CarDriver"}, 4},
        {"coin store", {"ShopButton"}, 2},
        {"settings", {"SettingsButton"}, 2},
        {"credits", {"SettingsButton", "CreditsButton"}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.panel);
        for (int backs : {c.backs - 1, c.backs}) {
            fs::remove_all(data());
            Seed({}, {{"FirstRun", "True"}});
            std::vector<std::string> clicks = c.open;
            for (int i = 0; i < backs; ++i) clicks.push_back("back");
            auto r = Run(Boot(Clicks(clicks), 0.2 + 40.0 * (clicks.size() + 1) / 60));
            // One press short of it the exit window is still closed; the last press opens it.
            EXPECT_EQ(r["menu"]["exitWindow"], backs == c.backs) << backs << " presses";
        }
    }
    // Back once more closes the exit window and shows the worlds again.
    fs::remove_all(data());
    auto r = Run(Boot(Clicks({"back", "back"}), 0.2 + 40.0 * 3 / 60));
    EXPECT_EQ(r["menu"]["exitWindow"], false);
    EXPECT_EQ(r["menu"]["screens"], Json::array({"ThemeSelection"}));
}

TEST_F(MenuRunTest, VideosRentACarAndOpenAWorldForOneRaceStartedFromTheUpgradeScreen) {
    // No coins at all: world 1 tried with a video, then car 1 (its gate open) rented with a
    // video, and the race started from the upgrade screen.
    Seed({{"SelectedLevel20", 1}}, {{"FirstRun", "True"}});
    fs::path input = dir / "rent.json";
    std::ofstream(input) << R"([{"frame": 20, "button": "LanguageOk"},
        {"frame": 300, "button": "ThemeTry1"}, {"frame": 800, "button": "Theme1"},
        {"frame": 840, "button": "LevelButton0"}, {"frame": 880, "button": "CarNext"},
        {"frame": 1100, "button": "CarRent"}, {"frame": 1600, "button": "CarUpgrade"},
        {"frame": 1640, "button": "UpgradeStart"}])";
    const fs::path seed = dir / "seed";
    fs::copy(data(), seed, fs::copy_options::recursive);

    auto tried = RunFrom(seed, input.string(), 780);
    EXPECT_EQ(Int(tried, "Town"), 1);
    EXPECT_EQ(Int(tried, "TryingLevel0"), 0);
    auto rented = RunFrom(seed, input.string(), 1590);
    EXPECT_EQ(Int(rented, "Car1"), 5);
    EXPECT_EQ(Int(rented, "UnlockPlayerCar1"), 0);
    EXPECT_EQ(Int(rented, "RentCount1"), 2);
    EXPECT_EQ(Int(rented, "Coins"), 0);
    // The race of world 1 starts with the rented car; the rental and the trial end with
    // the start, so the next visit finds both locked again.
    // The race says the car is rented: its note comes once the run is under way.
    bool rentedNote = false;
    auto race = RunFrom(seed, input.string(), 2400, [&](long long) {
        engine::SceneObject* note = engine::SceneObject::FindByName("RentedCarWindow");
        if (note && note->activeInHierarchy()) rentedNote = true;
        return true;
    });
    EXPECT_TRUE(rentedNote) << "no note for the rented car in the race";
    EXPECT_EQ(race["scene"], "Level6");
    EXPECT_EQ(Int(race, "GameStarted"), 1);
    EXPECT_EQ(Int(race, "SelectedCar"), 1);
    EXPECT_EQ(Int(race, "Car1"), 0);
    EXPECT_EQ(Int(race, "Town"), 0);
    EXPECT_EQ(Int(race, "TryingLevel0"), -1);
}

}  // namespace
