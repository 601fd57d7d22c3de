// Every way a player leaves and re-enters a run — pause, restart, retry, the revives, the
// coin store detours, the back key and the phone's pause and focus notifications — through
// the real race scenes (the game's own builders, a headless run of the app) with input
// given by button names. After each flow the race must hold together: for the next 10 s
// the camera follows the car the player drives, the meter rises from where it should,
// pickups are collected, the other cars drive, the paddles are up; and a later death
// brings the revive offer again.
//
// A row is a list of steps. Each step waits for its moment (a frame count, the car's
// position, a panel on screen) and then delivers its events through the input timeline.
// Everything checked is read from the run report, which reads the scene.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <iostream>

#include "app/game_run.h"
#include "app/input_timeline.h"
#include "app/run_report.h"
#include "content/levels/level_file.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/platform/games_service.h"
#include "engine/storage/prefs.h"
#include "game/race/game_manager.h"
#include "game/services/play_games.h"
#include "game/vehicle/car_controller.h"
#include "game/vehicle/car_input.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

/// What a step looks at to know its moment has come (the report is for the checks).
struct Now {
    long long frame = 0;
    long long sinceLastStep = 0;
    std::string state, panel;
    float x = 0;
};

Now Look(long long frame, long long lastStep) {
    Now n;
    n.frame = frame;
    n.sinceLastStep = frame - lastStep;
    if (game::GameManager* gm = game::GameManager::instance) {
        n.state = gm->RaceStateName();
        n.panel = gm->PanelName();
    }
    if (game::CarInput* in = game::CarInput::instance)
        if (in->carController) n.x = in->carController->transform().position().x;
    return n;
}

struct Step {
    std::function<bool(const Now&)> when;
    std::vector<std::string> events;  ///< timeline events without their frame
    float creepTo = 0;                ///< > 0: brake short of this x and creep on until dead
};

// --- events ------------------------------------------------------------------------------
std::string Button(const std::string& name) { return R"("button": ")" + name + "\""; }
const std::string kBack = R"("key": "back")";
std::string App(const std::string& what) { return R"("app": ")" + what + "\""; }
const std::string kGasUp = R"("release": "throttle")";
const std::string kGasDown = R"("press": "throttle")";
const std::string kBrakeUp = R"("release": "brake")";
const std::string kBrakeDown = R"("press": "brake")";

// --- moments -------------------------------------------------------------------------------
Step After(long long frames, std::vector<std::string> e) {
    return {[frames](const Now& n) { return n.sinceLastStep >= frames; }, std::move(e)};
}
/// The run is live and the player's car has reached `x`.
Step At(float x, std::vector<std::string> e) {
    return {[x](const Now& n) { return n.state == "live" && n.x >= x; }, std::move(e)};
}
/// That race panel is on screen (and has been for half a second, as a player's tap).
Step On(const std::string& panel, std::vector<std::string> e) {
    auto seen = std::make_shared<long long>(-1);
    return {[panel, seen](const Now& n) {
                if (n.panel != panel) {
                    *seen = -1;
                    return false;
                }
                if (*seen < 0) *seen = n.frame;
                return n.frame - *seen >= 30;
            },
            std::move(e)};
}
/// Drives to just short of `x`, brakes, and creeps into the hazard there until the driver
/// dies: full throttle to 14 m short of it, brake 2.5 s, then a 1/3 s tap each second.
constexpr float kCreepLead = 14.f;
Step Creep(float x) {
    Step s;
    s.creepTo = x;
    return s;
}

/// Where the meter stands when the flow is done: 0 (a restart), at the checkpoint the car
/// is dropped at (a death revive), where it was (a resume or fuel revive); or the flow
/// leaves the race for the menu.
enum class Meter { Zero, Checkpoint, Kept, Menu };

struct Row {
    const char* name;
    int level;
    std::vector<std::pair<std::string, int>> stored;  ///< ints stored before the run
    std::vector<Step> steps;
    Meter meter;
    float laterDeathAt;  ///< a hazard ahead of where the car is after its 10 s of driving
    float dropY = 20;    ///< height the car is dropped at by a restart
    /// The player signs in to the games service at the start (the result panel then offers
    /// Next, a reload of the level, instead of Retry and Home).
    bool signedIn = false;
};

/// A player's car waiting at the lights with the throttle held, as most rows start.
std::vector<Step> Start(std::vector<Step> more) {
    std::vector<Step> s{After(2, {kGasDown})};
    s.insert(s.end(), more.begin(), more.end());
    return s;
}

const std::vector<std::pair<std::string, int>> kTutorialsDone = {
    {"FirstTutorialOn", 1}, {"SecondTutorialOn", 1}, {"ThirdTutorialOn", 1}};

/// Where the first hazard of one of `kinds` lies on `level`'s road at or past `after`
/// metres: a kill zone of that kind, or "rocks" for a crash point. Read from the level
/// file, so the rows follow the roads as the level tool lays them.
float Hazard(int level, std::initializer_list<const char*> kinds, float after) {
    content::LevelData d;
    std::string error;
    EXPECT_TRUE(content::LevelFile::Load(level, d, &error)) << error;
    float best = 1e9f;
    for (size_t i = 0; i < d.pieces.size(); ++i) {
        const float base = d.pieceWidth * static_cast<float>(i);
        for (const char* kind : kinds) {
            if (std::string(kind) == "rocks") {
                for (const auto& c : d.pieces[i].crashPoints)
                    if (base + c.center.x >= after) best = std::min(best, base + c.center.x);
            } else {
                for (const auto& k : d.pieces[i].killZones)
                    if (k.kind == kind && base + k.box.center.x >= after)
                        best = std::min(best, base + k.box.center.x);
            }
        }
    }
    EXPECT_LT(best, 1e9f) << "level " << level << " has no such hazard past " << after << " m";
    return best;
}

// Deaths that offer a revive come at 500 m or more: level 1's first water past it and its
// rocks after that, level 8's (underground start) rocks and the pit after them, level 0's
// water before its finish at 915 m.
std::vector<Row> Rows() {
    const float water = Hazard(1, {"water"}, 500), rocks1 = Hazard(1, {"rocks"}, water + 100),
                rocks8 = Hazard(8, {"rocks"}, 500),
                pit8 = Hazard(8, {"pit", "spikes", "water"}, rocks8 + 30),
                water0 = Hazard(0, {"water"}, 500);
    return {
        {"pause, Resume",
         1,
         {},
         Start({At(100, {Button("PauseButton")}), On("pause", {Button("ResumeButton")})}),
         Meter::Kept,
         water},
        {"pause, Restart",
         1,
         {},
         Start({At(100, {Button("PauseButton")}), On("pause", {Button("RestartButton")})}),
         Meter::Zero,
         water},
        {"back key pauses, back key resumes",
         1,
         {},
         Start({At(100, {kBack}), On("pause", {kBack})}),
         Meter::Kept,
         water},
        {"pause, Restart on the underground level 8",
         8,
         {},
         Start({At(100, {Button("PauseButton")}), On("pause", {Button("RestartButton")})}),
         Meter::Zero,
         pit8,
         -10},
        {"death in the water, coin revive",
         1,
         {{"Coins", 100}},
         Start({Creep(water), On("revive", {Button("ReviveCoinButton")})}),
         Meter::Checkpoint,
         rocks1},
        {"death in the water, video revive",
         1,
         {},
         Start({Creep(water), On("revive", {Button("ReviveVideoButton")}), On("gamePlay", {})}),
         Meter::Checkpoint,
         rocks1},
        {"death on the rocks, coin revive",
         8,
         {{"Coins", 100}},
         Start({Creep(rocks8), On("revive", {Button("ReviveCoinButton")})}),
         Meter::Checkpoint,
         pit8},
        {"death on the rocks, video revive, app blur and focus on the way",
         8,
         {},
         Start({Creep(rocks8), On("revive", {App("blur")}), After(10, {App("focus")}),
                On("revive", {Button("ReviveVideoButton")}), On("gamePlay", {})}),
         Meter::Checkpoint,
         pit8},
        {"revive offer, No thanks, result, Retry",
         1,
         {},
         Start({Creep(water), On("revive", {Button("ReviveSkipButton")}),
                On("result", {Button("ResultRetryButton")})}),
         Meter::Zero,
         water},
        {"revive offer, back key, result, app pause and resume, Retry",
         1,
         {},
         Start({Creep(water), On("revive", {kBack}), On("result", {App("pause")}),
                After(10, {App("resume")}), On("result", {Button("ResultRetryButton")})}),
         Meter::Zero,
         water},
        {"result, coin store, close, Retry",
         1,
         {},
         Start({Creep(water), On("revive", {Button("ReviveSkipButton")}),
                On("result", {Button("ResultShopButton")}), On("shop", {Button("ShopCloseButton")}),
                On("result", {Button("ResultRetryButton")})}),
         Meter::Zero,
         water},
        {"result, coin store, back key, Retry",
         1,
         {},
         Start({Creep(water), On("revive", {Button("ReviveSkipButton")}),
                On("result", {Button("ResultShopButton")}), On("shop", {kBack}),
                On("result", {Button("ResultRetryButton")})}),
         Meter::Zero,
         water},
        {"pause, coin store, close, Resume",
         1,
         {},
         Start({At(100, {Button("PauseButton")}), On("pause", {Button("PauseShopButton")}),
                On("shop", {Button("ShopCloseButton")}), On("pause", {Button("ResumeButton")})}),
         Meter::Kept,
         water},
        {"pause, coin store, back key, back key",
         1,
         {},
         Start({At(100, {Button("PauseButton")}), On("pause", {Button("PauseShopButton")}),
                On("shop", {kBack}), On("pause", {kBack})}),
         Meter::Kept,
         water},
        {"app pause while live, Resume",
         1,
         {},
         Start({At(100, {App("pause")}), After(10, {App("resume")}),
                On("pause", {Button("ResumeButton")})}),
         Meter::Kept,
         water},
        {"app pause and blur while paused, Resume",
         1,
         {},
         Start({At(100, {Button("PauseButton")}), On("pause", {App("pause"), App("blur")}),
                After(10, {App("focus"), App("resume")}), On("pause", {Button("ResumeButton")})}),
         Meter::Kept,
         water},
        {"app pause at the start lights",
         1,
         {},
         Start({After(60, {App("pause")}), After(10, {App("resume")})}),
         Meter::Kept,
         water},
        {"win, app pause and resume, Retry", 0, kTutorialsDone,
         Start({On("win", {App("pause")}), After(10, {App("resume")}),
                On("win", {Button("WinRetryButton")})}),
         Meter::Zero, water0},
        {"win, back key", 0, kTutorialsDone, Start({On("win", {kBack})}), Meter::Menu, 0},
        {"result, back key",
         1,
         {},
         Start({Creep(water), On("revive", {Button("ReviveSkipButton")}), On("result", {kBack})}),
         Meter::Menu,
         0},
        {"out of fuel, app pause and resume, coin revive",
         1,
         {{"Coins", 100}},
         {On("revive", {App("pause")}), After(10, {App("resume")}),
          On("revive", {Button("ReviveCoinButton")}), After(90, {})},
         Meter::Kept,
         water},
        {"out of fuel, video revive",
         1,
         {},
         {On("revive", {Button("ReviveVideoButton")}), On("gamePlay", {}), After(90, {})},
         Meter::Kept,
         water},
        {"out of fuel, No thanks, Retry",
         1,
         {},
         {On("revive", {Button("ReviveSkipButton")}), On("result", {Button("ResultRetryButton")})},
         Meter::Zero,
         water},
    };
}

class RunFlowsTest : public ::testing::Test {
  protected:
    fs::path dir;
    void SetUp() override {
        engine::Log::SetEcho(false);
        dir = fs::temp_directory_path() / ("hillvex-flows-" + std::to_string(getpid()));
        fs::remove_all(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
};

Json Snapshot(long long frames) {
    app::RunFacts f;
    f.scene = engine::SceneManager::GetActiveScene().name;
    f.frames = frames;
    return app::RunReport::Build(f);
}

void Deliver(long long frame, const std::vector<std::string>& events) {
    if (events.empty()) return;
    std::string json = "[";
    for (size_t i = 0; i < events.size(); ++i)
        json += (i ? ", {" : "{") + std::string("\"frame\": ") + std::to_string(frame + 1) + ", " +
                events[i] + "}";
    json += "]";
    app::InputTimeline t;
    std::string error;
    ASSERT_TRUE(t.Parse(json, error)) << error;
    t.Deliver(frame + 1);
}

const Json* PlayerEntry(const Json& r) {
    const Json* found = nullptr;
    for (const Json& c : r["cars"])
        if (c["kind"] == "player") {
            EXPECT_EQ(found, nullptr) << "two player cars";
            found = &c;
        }
    return found;
}

/// The run after a row's flow: what was seen when the flow ended, 2 s and 10 s later,
/// and when a later death had its 1 s.
struct Seen {
    Json before, end, two, ten, laterDeath, result, last;
    bool flowDone = false;
};

Seen RunRow(const Row& row, const fs::path& data) {
    fs::remove_all(data);
    engine::Prefs::Open(data.string());
    for (auto& [key, value] : row.stored) engine::Prefs::SetInt(key, value);
    engine::Prefs::Close();

    Seen seen;
    size_t next = 0;
    long long lastStep = 0, flowEnd = -1;
    // The creeping driver: 0 driving to the hazard, 1 braking, 2 creeping.
    int creepPhase = 0;
    long long creepSince = 0;
    float laterCreep = 0;

    auto creep = [&](float x, const Now& n) -> bool {  // true once the driver died
        if (n.state == "dead") {
            Deliver(n.frame, {kGasUp, kBrakeUp});
            creepPhase = 0;
            return true;
        }
        if (creepPhase == 0 && n.state == "live" && n.x >= x - kCreepLead) {
            Deliver(n.frame, {kGasUp, kBrakeDown});
            creepPhase = 1;
            creepSince = n.frame;
        } else if (creepPhase == 1 && n.frame - creepSince >= 150) {
            Deliver(n.frame, {kBrakeUp});
            creepPhase = 2;
            creepSince = n.frame;
        } else if (creepPhase == 2) {
            const long long t = (n.frame - creepSince) % 60;
            if (t == 0) Deliver(n.frame, {kGasDown});
            if (t == 20) Deliver(n.frame, {kGasUp});
        }
        return false;
    };

    app::Options o;
    o.headless = true;
    o.level = row.level;
    o.seconds = 480;
    o.dataDir = data.string();
    o.afterFrame = [&](long long frame) {
        const Now n = Look(frame, lastStep);
        if (next < row.steps.size()) {
            const Step& s = row.steps[next];
            const bool due = s.creepTo > 0 ? creep(s.creepTo, n) : s.when(n);
            if (!due) return true;
            if (next + 1 == row.steps.size()) seen.before = Snapshot(frame);
            Deliver(frame, s.events);
            lastStep = frame;
            if (++next == row.steps.size()) {
                flowEnd = frame + 1;
                seen.flowDone = true;
            }
            return true;
        }
        const long long since = frame - flowEnd;
        if (row.meter == Meter::Menu) return since < 120;
        if (since == 0) {
            seen.end = Snapshot(frame);
            Deliver(frame, {kBrakeUp, kGasUp, kGasDown});  // the player drives on
        } else if (since == 120) {
            seen.two = Snapshot(frame);
        } else if (since == 600) {
            seen.ten = Snapshot(frame);
            laterCreep = row.laterDeathAt;
        } else if (since > 600) {
            if (n.panel == "revive" && n.state == "dead" && !seen.laterDeath.is_object()) {
                seen.laterDeath = Snapshot(frame);
                Deliver(frame, {Button("ReviveSkipButton")});
            } else if (seen.laterDeath.is_object() && n.panel == "result") {
                seen.result = Snapshot(frame);
                return false;
            }
            if (laterCreep > 0 && creep(laterCreep, n)) laterCreep = 0;
        }
        return true;
    };
    using engine::GamesService;
    // Earlier runs of this process may have signed in; each row starts signed out.
    GamesService::Reset();
    game::PlayGames::Reset();
    game::PlayGames::SetSignedIn(false);
    GamesService::settings().answer =
        row.signedIn ? GamesService::SignInAnswer::Success : GamesService::SignInAnswer::Cancelled;
    app::RunOutcome out = app::RunGame(o);
    GamesService::ResetSettings();
    EXPECT_EQ(out.exitCode, 0);
    seen.last = out.report;
    return seen;
}

/// What the row's run showed, for the log of a failing row.
void PrintSeen(const Seen& s) {
    for (const Json* j : {&s.before, &s.end, &s.two, &s.ten, &s.laterDeath, &s.result, &s.last}) {
        if (!j->is_object()) continue;
        Json brief = *j;
        brief.erase("prefs");
        std::cerr << brief.dump() << "\n";
    }
}

void CheckRow(const Row& row, const Seen& s) {
    ASSERT_TRUE(s.flowDone) << "the flow did not get through its steps";
    if (row.meter == Meter::Menu) {
        EXPECT_EQ(s.last["scene"], "MainMenu");
        return;
    }
    ASSERT_TRUE(s.ten.is_object()) << "the run stopped before 10 s after the flow";

    // The meter starts from where it should.
    const float d0 = s.end["distance"].get<float>();
    const Json& end = s.end;
    switch (row.meter) {
        case Meter::Zero:
            EXPECT_EQ(d0, 0.f);
            EXPECT_NEAR(end["position"]["x"].get<float>(), 15.f, 1.f);
            EXPECT_NEAR(end["position"]["y"].get<float>(), row.dropY, 1.f);
            break;
        case Meter::Checkpoint: {
            const int c = end["prefs"]["int"]["NextRoadCar"].get<int>();
            EXPECT_GT(c, 0);
            EXPECT_EQ(d0, 200.f * c);
            EXPECT_NEAR(end["position"]["x"].get<float>(), 200.f * c, 1.f);
            break;
        }
        case Meter::Kept:
        case Meter::Menu:
            EXPECT_GE(d0, s.before["distance"].get<float>());
            break;
    }

    // The ghost of a restarted run: after a death (each row starts with a fresh data folder)
    // it is that death's run, standing at the lights beside the car and then driving off;
    // after a restart with no death before it there is none.
    if (row.meter == Meter::Zero) {
        auto ghostOf = [](const Json& r) -> const Json* {
            for (const Json& c : r["cars"])
                if (c["kind"] == "ghost") return &c;
            return nullptr;
        };
        const bool died = std::any_of(row.steps.begin(), row.steps.end(),
                                      [](const Step& st) { return st.creepTo > 0; });
        const Json* atLights = ghostOf(s.two);
        const Json* later = ghostOf(s.ten);
        if (died) {
            EXPECT_EQ(s.two["state"], "lights");
            ASSERT_NE(atLights, nullptr) << "no ghost after the restart";
            ASSERT_NE(later, nullptr);
            EXPECT_NEAR((*atLights)["x"].get<float>(), 15.f, 1.5f);
            EXPECT_GT((*later)["x"].get<float>(), (*atLights)["x"].get<float>() + 20.f);
        } else {
            EXPECT_EQ(atLights, nullptr) << "a ghost with no death before it";
        }
    }

    // 10 s on: the car the player drives is the one the race manager and the camera
    // follow, held 30 % from the left at half height.
    const Json& ten = s.ten;
    EXPECT_EQ(ten["state"], "live");
    EXPECT_FALSE(ten["playerCar"].is_null());
    EXPECT_EQ(ten["cameraTarget"], ten["playerCar"]);
    EXPECT_EQ(ten["drivenCar"], ten["playerCar"]);
    const Json* car = PlayerEntry(ten);
    ASSERT_NE(car, nullptr);
    EXPECT_EQ((*car)["id"], ten["playerCar"]);
    EXPECT_TRUE((*car)["shown"].get<bool>());
    const Json& cam = ten["camera"];
    const float halfW = cam["halfWidth"].get<float>(), size = cam["size"].get<float>();
    const float vx = ((*car)["x"].get<float>() - cam["x"].get<float>() + halfW) / (2 * halfW);
    const float vy = ((*car)["y"].get<float>() - cam["y"].get<float>() + size) / (2 * size);
    EXPECT_NEAR(vx, 0.3f, 0.02f);
    EXPECT_NEAR(vy, 0.5f, 0.02f);

    // The meter rose, pickups were collected, the HUD and paddles are up alone.
    EXPECT_GT(ten["distance"].get<float>(), d0 + 40.f);
    EXPECT_GT(ten["coinsCollection"].get<int>(), end["coinsCollection"].get<int>());
    EXPECT_TRUE(ten["paddlesShown"].get<bool>());
    EXPECT_EQ(ten["screens"], Json::array({"GamePlayGRP"}));
    EXPECT_EQ(ten["panel"], "gamePlay");

    // A rival or friend drove on after the flow (cars far ahead wait for the player, so
    // give them until the later death).
    float moved = 0;
    if (s.laterDeath.is_object())
        for (const Json& a : s.two["cars"])
            for (const Json& b : s.laterDeath["cars"])
                if (a["id"] == b["id"] && (b["kind"] == "friend" || b["kind"] == "rival"))
                    moved = std::max(moved, b["x"].get<float>() - a["x"].get<float>());
    EXPECT_GT(moved, 20.f);

    // A later death brings the revive offer.
    ASSERT_TRUE(s.laterDeath.is_object())
        << "no revive offer after a later death; the run ended " << s.last["state"] << " "
        << s.last["panel"] << " at " << s.last["position"] << " after " << s.last["frames"]
        << " frames";
    EXPECT_GE(s.laterDeath["distance"].get<float>(), 500.f);
    const Json& screens = s.laterDeath["screens"];
    EXPECT_NE(std::find(screens.begin(), screens.end(), "YouLostMenu"), screens.end());
    EXPECT_FALSE(s.laterDeath["paddlesShown"].get<bool>());

    // No thanks: the result panel shows this run's distance, where the car went down (it
    // rolls on for a second of slow motion after the meter stopped), and
    // the coins picked up since the run began (all of them after a revive, those since the
    // restart after a restart).
    ASSERT_TRUE(s.result.is_object()) << "No thanks did not bring the result panel";
    const Json& result = s.result["result"];
    const float carX = s.laterDeath["position"]["x"].get<float>();
    EXPECT_NEAR(std::stof(result["distance"].get<std::string>()), carX, 10.f);
    const int pickedUp =
        s.result["coinsCollection"].get<int>() - s.result["tricksCollection"].get<int>();
    EXPECT_EQ(result["coins"], std::to_string(pickedUp));
    EXPECT_GE(pickedUp, s.ten["coinsCollection"].get<int>() - s.end["coinsCollection"].get<int>());
}

TEST_F(RunFlowsTest, EveryFlowKeepsTheRaceWhole) {
    for (const Row& row : Rows()) {
        SCOPED_TRACE(row.name);
        const Seen seen = RunRow(row, dir / "data");
        auto failures = [] {
            return ::testing::UnitTest::GetInstance()
                ->current_test_info()
                ->result()
                ->total_part_count();
        };
        const int before = failures();
        CheckRow(row, seen);
        if (failures() > before) {
            PrintSeen(seen);
        } else if (row.meter != Meter::Menu) {
            std::cout << row.name << ": meter " << seen.end["distance"] << " -> "
                      << seen.ten["distance"] << " in 10 s, later death at "
                      << seen.laterDeath["distance"] << " m with the revive offer\n";
        } else {
            std::cout << row.name << ": " << seen.last["scene"] << "\n";
        }
    }
}

}  // namespace
