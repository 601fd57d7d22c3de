// The small scenery and race-screen pieces as a player meets them on the road, driven
// through the game's own race entry: the lamps of the caves, the tutorial overlays, the
// back stop behind the car, the start-line hint, the distance boards and the loose signs.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "app/button_clicker.h"
#include "app/game_run.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/render/animator.h"
#include "engine/render/material.h"
#include "engine/render/sprite_renderer.h"
#include "engine/storage/prefs.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/race/game_manager.h"
#include "game/race/got_it_window_control.h"
#include "game/race/pause.h"
#include "game/race/tilt_tutorial.h"
#include "game/rivals/start_point.h"
#include "game/vehicle/car_controller.h"
#include "game/vehicle/car_movement_limitation.h"
#include "game/world/change_layer.h"
#include "game/world/robot.h"
#include "tests/game/scenario/scenario_fixture.h"

namespace {

namespace fs = std::filesystem;
using namespace engine;
using game::GameManager;

using scenario::Watch;

class RaceSceneryTest : public scenario::ScenarioTest {
  protected:
    void Store(const std::map<std::string, int>& ints) {
        Prefs::Open((dir / "data").string());
        for (const auto& [k, v] : ints) Prefs::SetInt(k, v);
        Prefs::Close();
    }
};

TEST_F(RaceSceneryTest, CaveLampsSwayAndFlickerEachOutOfStepWithTheOthers) {
    // Level 8 starts underground. Over two seconds every lamp in play swings on its cord
    // and its glow's alpha moves within the flicker's keys; at any one moment the lamps
    // stand at different angles and glow differently (each started at its own phase).
    auto o = Race(8, 6);
    struct Seen {
        float minAngle = 1e9f, maxAngle = -1e9f, minAlpha = 1e9f, maxAlpha = -1e9f;
    };
    std::map<std::string, Seen> lamps;  ///< by piece and lamp name
    int moments = 0, apart = 0;
    o.afterFrame = Watch([&](long long frame) {
        if (frame < 120 || frame > 240) return;
        std::vector<float> angles, alphas;
        for (game::Robot* robot : SceneObject::FindObjectsOfType<game::Robot>()) {
            SceneObject* lamp = &robot->gameObject();
            if (lamp->name.rfind("CaveLamp", 0) != 0 || !lamp->activeInHierarchy()) continue;
            Transform* glow = lamp->transform().Find("Glow");
            ASSERT_TRUE(glow);
            auto* r = glow->gameObject().GetComponent<SpriteRenderer>();
            ASSERT_TRUE(r && r->material);
            Transform* piece = lamp->transform().parent();
            Seen& s = lamps[(piece ? piece->gameObject().name : "") + "/" + lamp->name];
            const float a = lamp->transform().localRotation(), alpha = r->material->color.a;
            s.minAngle = std::min(s.minAngle, a), s.maxAngle = std::max(s.maxAngle, a);
            s.minAlpha = std::min(s.minAlpha, alpha), s.maxAlpha = std::max(s.maxAlpha, alpha);
            angles.push_back(a), alphas.push_back(alpha);
        }
        if (angles.size() < 3) return;
        ++moments;
        const auto [lo, hi] = std::minmax_element(angles.begin(), angles.end());
        const auto [dim, bright] = std::minmax_element(alphas.begin(), alphas.end());
        if (*hi - *lo > 1.f && *bright - *dim > 0.02f) ++apart;
    });
    Run(o);
    ASSERT_GE(lamps.size(), 3u) << "lamps in the cave";
    ASSERT_GT(moments, 100);
    EXPECT_GT(apart, moments * 9 / 10) << "lamps moving in step";
    for (const auto& [lamp, s] : lamps) {
        SCOPED_TRACE(lamp);
        EXPECT_GT(s.maxAngle - s.minAngle, 2.f) << "a lamp that does not sway";
        EXPECT_GE(s.minAngle, -5.01f);
        EXPECT_LE(s.maxAngle, 5.01f);
        EXPECT_GT(s.maxAlpha - s.minAlpha, 0.1f) << "a glow that does not flicker";
        EXPECT_GE(s.minAlpha, 0.44f);
        EXPECT_LE(s.maxAlpha, 0.81f);
    }
}

TEST_F(RaceSceneryTest, TiltOverlaysWaitHiddenAndAreGoneOnceTheTutorialsWereDone) {
    const struct {
        const char* name;
        int done;
    } rows[] = {{"first race", 0}, {"tutorials done", 1}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        fs::remove_all(dir / "data");
        Store({{"FirstTutorialOn", row.done},
               {"SecondTutorialOn", row.done},
               {"ThirdTutorialOn", row.done}});
        auto o = Race(0, 1);
        int looked = 0;
        o.afterFrame = Watch([&](long long frame) {
            if (frame != 30) return;
            ++looked;
            for (const char* grp : {"TiltTutorial1GRP", "TiltTutorial2GRP"}) {
                SceneObject* overlay = SceneObject::FindByName(grp, true);
                if (row.done) {
                    EXPECT_FALSE(overlay) << grp << " still in the scene";
                } else {
                    ASSERT_TRUE(overlay) << grp;
                    EXPECT_FALSE(overlay->activeInHierarchy()) << grp << " on screen at the start";
                }
            }
            // The zones of the pieces in play (the others start when their piece comes).
            const size_t zones = SceneObject::FindObjectsOfType<game::TiltTutorial>().size();
            if (row.done) {
                EXPECT_EQ(zones, 0u);
            }
        });
        Run(o);
        EXPECT_EQ(looked, 1);
    }
}

/// What a back key pressed over a tutorial led to.
struct BackOverTutorial {
    long long shownAt = -1, backAt = -1, resumedAt = -1;
    bool pausedOverIt = false;   ///< the pause menu came, the game still stopped
    bool endedOnResume = false;  ///< a few frames after Resume: time runs, no overlay waits
    float xAtResume = NAN, xLater = NAN;
};

/// Watches for `waiting` to come true, presses back 10 frames later, Resume 30 frames
/// after that, and looks at the race around it.
template <class Waiting>
std::function<bool(long long)> BackThenResume(BackOverTutorial& b, Waiting waiting) {
    return Watch([&b, waiting](long long frame) {
        GameManager* gm = GameManager::instance;
        auto* car = game::StartPoint::PlayerCarController();
        if (!gm || !car) return;
        const float x = car->transform().position().x;
        if (b.shownAt < 0 && waiting()) b.shownAt = frame;
        if (b.shownAt < 0) return;
        if (frame == b.shownAt + 10) {
            Input::InjectBack();
            b.backAt = frame;
        }
        if (frame == b.shownAt + 40) {
            const game::Pause* p = game::Pause::Find();
            b.pausedOverIt = p && p->IsShown() && Time::timeScale == 0 && waiting();
            if (app::ClickButtonNamed("ResumeButton")) b.resumedAt = frame;
            b.xAtResume = x;
        }
        if (b.resumedAt > 0 && frame == b.resumedAt + 5) {
            const game::Pause* p = game::Pause::Find();
            b.endedOnResume = Time::timeScale == 1 && !waiting() && p && !p->IsShown();
        }
        if (b.resumedAt > 0 && frame == b.resumedAt + 180) b.xLater = x;
    });
}

TEST_F(RaceSceneryTest, BackOverTheFirstRaceTutorialPausesAndResumeStartsTheRun) {
    auto o = Race(0, 12, R"([{"frame": 2, "press": "throttle"}])");
    BackOverTutorial b;
    o.afterFrame = BackThenResume(b, [] {
        GameManager* gm = GameManager::instance;
        return gm && gm->tutorial && gm->tutorial->gameObject().activeInHierarchy() &&
               Time::timeScale == 0 && !gm->gameStarted;
    });
    auto r = Run(o);
    ASSERT_GT(b.shownAt, 0) << "no tutorial";
    EXPECT_TRUE(b.pausedOverIt);
    ASSERT_GT(b.resumedAt, 0);
    EXPECT_TRUE(b.endedOnResume) << "a running race under a waiting tutorial";
    EXPECT_GT(b.xLater - b.xAtResume, 15.f) << "the held throttle drives the car on";
    EXPECT_EQ(r["prefs"]["int"]["FirstTutorialOn"], 1);
    EXPECT_EQ(r["state"], "live");
    EXPECT_FALSE(SceneObject::FindByName("Tutorial", true));
}

TEST_F(RaceSceneryTest, BackOverATiltHintPausesAndResumeEndsTheHint) {
    Store({{"FirstTutorialOn", 1}});
    auto o = Race(0, 40, R"([{"frame": 2, "press": "throttle"}])");
    BackOverTutorial b;
    bool overlayGone = false;
    auto watch = BackThenResume(b, [] {
        for (auto* z : SceneObject::FindObjectsOfType<game::TiltTutorial>(true))
            if (z->waiting()) return true;
        return false;
    });
    o.afterFrame = [&](long long frame) {
        watch(frame);
        if (b.resumedAt > 0 && frame == b.resumedAt + 60)
            overlayGone = !SceneObject::FindByName("TiltTutorial1GRP", true);
        return true;
    };
    auto r = Run(o);
    ASSERT_GT(b.shownAt, 0) << "no tilt hint";
    EXPECT_TRUE(b.pausedOverIt);
    ASSERT_GT(b.resumedAt, 0);
    EXPECT_TRUE(b.endedOnResume) << "a running race under a waiting hint";
    EXPECT_TRUE(overlayGone);
    EXPECT_GT(b.xLater - b.xAtResume, 15.f) << "the car drives on";
    EXPECT_EQ(r["prefs"]["int"]["SecondTutorialOn"], 1);
}

TEST_F(RaceSceneryTest, BackingUpStopsFiftyMetresBehindTheFarthestAndARestartStartsClear) {
    // Level 3: full throttle for 12 s, then the brake (reverse) held for 45 s; then the
    // pause menu's Restart and full throttle again for 15 s.
    auto o = Race(3, 75, R"([{"frame": 2, "press": "throttle"},
                            {"frame": 720, "release": "throttle"},
                            {"frame": 730, "press": "brake"},
                            {"frame": 3430, "release": "brake"},
                            {"frame": 3440, "key": "back"},
                            {"frame": 3470, "button": "RestartButton"},
                            {"frame": 3500, "press": "throttle"}])");
    float farthest = -1e9f, backTo = 1e9f, afterRestart = -1e9f;
    o.afterFrame = Watch([&](long long frame) {
        auto* car = game::StartPoint::PlayerCarController();
        if (!car) return;
        const float x = car->transform().position().x;
        if (frame <= 3430) farthest = std::max(farthest, x);  // it coasts on after the release
        if (frame > 730 && frame <= 3430) backTo = std::min(backTo, x);
        if (frame > 3500) afterRestart = std::max(afterRestart, x);
    });
    Run(o);
    ASSERT_GT(farthest, 90.f) << "the car did not get going";
    EXPECT_LT(backTo, farthest - 40.f) << "the car did not back up to the stop";
    EXPECT_GT(backTo, farthest - game::CarMovementLimitation::kMaxLag - 3.f)
        << "backed up past the stop";
    // A stop left where it was would hold the restarted car 50 m behind the old farthest.
    EXPECT_GT(afterRestart, farthest - 20.f) << "the restarted car met the old stop";
}

TEST_F(RaceSceneryTest, TheDistanceBoardCountsOnFromTheStoredMilestoneWhenTheCarPasses) {
    const struct {
        int stored;
        const char *before, *after;
    } rows[] = {{0, "250m", "250m"}, {500, "500", "750m"}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.stored);
        fs::remove_all(dir / "data");
        Store({{"Milestone", row.stored}});
        auto o = Race(3, 40, R"([{"frame": 2, "press": "throttle"}])");
        std::string before, after;
        float boardX = NAN;
        o.afterFrame = Watch([&](long long) {
            auto* car = game::StartPoint::PlayerCarController();
            SceneObject* label = SceneObject::FindByName("TextDistance");
            if (!car || !label || !label->activeInHierarchy()) return;
            auto* text = label->GetComponent<Text>();
            ASSERT_TRUE(text);
            SceneObject* board = SceneObject::FindByName("DistanceBoard");
            ASSERT_TRUE(board);
            boardX = board->transform().position().x;
            const float x = car->transform().position().x;
            if (x < boardX - 10.f) before = text->text();
            if (x > boardX + 5.f && after.empty()) after = text->text();
        });
        Run(o);
        ASSERT_FALSE(std::isnan(boardX)) << "no distance board in play";
        EXPECT_NEAR(boardX, 250.f, 20.f);
        EXPECT_EQ(before, row.before);
        EXPECT_EQ(after, row.after) << "the car did not pass the board";
    }
}

TEST_F(RaceSceneryTest, TheStartTapeBreaksWhenTheCarSetsOffAndARestartLeavesItBroken) {
    const struct {
        const char* name;
        const char* timeline;
    } rows[] = {
        {"driven through", R"([{"frame": 2, "press": "throttle"}])"},
        // Restarted from the pause menu before the car moved.
        {"restarted at the start",
         R"([{"frame": 200, "key": "back"}, {"frame": 230, "button": "RestartButton"}])"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        fs::remove_all(dir / "data");
        auto o = Race(3, 8, row.timeline);
        bool seenAhead = false;
        long long goneAt = -1;
        float carX = NAN;
        o.afterFrame = Watch([&](long long frame) {
            auto* car = game::StartPoint::PlayerCarController();
            if (!car) return;
            SceneObject* tape = SceneObject::FindByName("StartTape", true);
            if (tape && frame < 120 &&
                tape->transform().position().x > car->transform().position().x + 2.f)
                seenAhead = true;
            if (!tape && goneAt < 0) {
                goneAt = frame;
                carX = car->transform().position().x;
            }
            if (tape && goneAt >= 0) ADD_FAILURE() << "the tape came back at frame " << frame;
        });
        Run(o);
        EXPECT_TRUE(seenAhead) << "no tape ahead of the car at the start";
        ASSERT_GT(goneAt, 0) << "the tape still stands";
        if (std::string(row.name) == "driven through") {
            EXPECT_GT(carX, 18.f) << "gone before the car reached it";
        } else {
            EXPECT_LT(carX, 17.f) << "the restarted car should not have moved";
        }
    }
}

TEST_F(RaceSceneryTest, FencePartsTheCarTouchesCountAsGroundForThreeSeconds) {
    // Level 8's fence stands at 573 m. Every part of it sits on the player's layer until the
    // player's car touches it; then it is ground for 3 s and back on the player's layer.
    auto o = Race(8, 100);
    o.autopilot = true;
    o.autopilotRevive = true;
    struct Part {
        long long groundAt = -1, backAt = -1, lastSeen = -1;
        std::string name;
    };
    std::map<const game::ChangeLayer*, Part> parts;
    bool groundBeforeThePlayer = false;
    o.afterFrame = Watch([&](long long frame) {
        auto* car = game::StartPoint::PlayerCarController();
        for (game::ChangeLayer* c : SceneObject::FindObjectsOfType<game::ChangeLayer>()) {
            SceneObject& part = c->gameObject();
            Part& p = parts[c];  // the pieces stay for the whole run
            p.name = part.name;
            p.lastSeen = frame;
            const bool ground = part.layer == game::ChangeLayer::kGroundLayer;
            if (ground && p.groundAt < 0) {
                p.groundAt = frame;
                if (car && car->transform().position().x < part.transform().position().x - 6.f)
                    groundBeforeThePlayer = true;
            }
            if (!ground && p.groundAt >= 0 && p.backAt < 0) p.backAt = frame;
        }
    });
    Run(o);
    EXPECT_FALSE(groundBeforeThePlayer) << "a part turned to ground before the player came";
    int touched = 0;
    for (const auto& [c, p] : parts) {
        // A part whose piece left play within the 3 s is back on the player's layer with it.
        if (p.groundAt < 0 || (p.backAt < 0 && p.lastSeen < p.groundAt + 185)) continue;
        SCOPED_TRACE(p.name);
        ++touched;
        ASSERT_GT(p.backAt, 0) << "still ground";
        EXPECT_NEAR(static_cast<double>(p.backAt - p.groundAt), 180.0, 3.0) << "frames as ground";
    }
    EXPECT_GE(touched, 1) << "the car touched no part of the fence";
}

TEST_F(RaceSceneryTest, TheRopeBridgeLanternHangsStillUntilACarRollsOntoThePlanks) {
    // Level 23's rope bridge starts near 756 m.
    auto o = Race(23, 150);
    o.autopilot = true;
    o.autopilotRevive = true;
    float stillMin = 1e9f, stillMax = -1e9f, swingMin = 1e9f, swingMax = -1e9f;
    int before = 0, after = 0;
    o.afterFrame = Watch([&](long long) {
        auto* car = game::StartPoint::PlayerCarController();
        SceneObject* lantern = SceneObject::FindByName("Lantern");
        if (!car || !lantern || !lantern->activeInHierarchy()) return;
        const float a = lantern->transform().localRotation();
        const float x = car->transform().position().x, at = lantern->transform().position().x;
        if (x < at - 3.f && after == 0) {
            ++before;
            stillMin = std::min(stillMin, a), stillMax = std::max(stillMax, a);
        } else if (x > at + 8.f) {
            ++after;
            swingMin = std::min(swingMin, a), swingMax = std::max(swingMax, a);
        }
    });
    Run(o);
    ASSERT_GT(before, 30) << "the bridge never came into play before the car";
    ASSERT_GT(after, 120) << "the car did not get onto the bridge";
    EXPECT_NEAR(stillMin, 0.f, 1e-3);
    EXPECT_NEAR(stillMax, 0.f, 1e-3) << "swinging before a car touched the planks";
    EXPECT_GT(swingMax - swingMin, 15.f) << "still after the car rolled onto the planks";
}

TEST_F(RaceSceneryTest, ARentedCarsNoteComesAsTheRunSetsOffAndGoesWhenTapped) {
    // Car 1 selected but not bought is a rented car (the rental was used up by the start):
    // a note with its picture comes once the start banners are gone.
    const struct {
        const char* name;
        int bought;
        bool tap;
        bool restart;  ///< the pause menu's Restart 1.5 s after the note came
    } rows[] = {{"rented, tapped", 0, true, false},
                {"rented, left alone", 0, false, false},
                {"rented, restarted with the note up", 0, false, true},
                {"bought", 1, false, false}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        fs::remove_all(dir / "data");
        Store({{"SelectedCar", 1},
               {"Car1", 0},
               {"UnlockPlayerCar1", row.bought},
               {"UnlockCarP1", row.bought}});
        auto o = Race(3, row.restart ? 32 : 20, R"([{"frame": 2, "press": "throttle"}])");
        // Frames the run went live and the note came (its "COME" set), the last ones seen.
        std::vector<long long> live, came;
        long long tapped = -1, restarted = -1, gone = -1;
        bool atStart = false, wasLive = false, wasCome = false;
        std::string picture;
        o.afterFrame = Watch([&](long long frame) {
            GameManager* gm = GameManager::instance;
            auto* note = game::GotItWindowControl::instance.get();
            if (!gm || !note) return;
            const bool on = note->gameObject().activeInHierarchy();
            const bool come = on && note->anim && note->anim->GetBool("COME");
            if (frame == 5 && on) atStart = true;
            if (gm->gameStarted && !wasLive) live.push_back(frame);
            wasLive = gm->gameStarted;
            if (come && !wasCome) {
                came.push_back(frame);
                gone = -1;
                if (auto* img = note->socCarImage.get()) picture = img->sprite.name;
            }
            wasCome = come;
            if (!came.empty() && !on && gone < 0) gone = frame;
            if (came.size() == 1 && row.tap && tapped < 0 && frame == came[0] + 60 &&
                app::ClickButtonNamed("GotItButton"))
                tapped = frame;
            if (came.size() == 1 && row.restart && restarted < 0) {
                if (frame == came[0] + 60) Input::InjectBack();
                if (frame == came[0] + 90 && app::ClickButtonNamed("RestartButton"))
                    restarted = frame;
            }
        });
        Run(o);
        EXPECT_FALSE(atStart) << "the note on screen as the race starts";
        if (row.bought) {
            EXPECT_TRUE(came.empty()) << "a note for a bought car";
            continue;
        }
        const size_t runs = row.restart ? 2 : 1;
        ASSERT_EQ(live.size(), runs);
        ASSERT_EQ(came.size(), runs) << "a note for each run in the rented car";
        // Once the start banners (2 s) are out of its way.
        EXPECT_NEAR(static_cast<double>(came.back() - live.back()), 120.0, 3.0);
        EXPECT_EQ(picture, "car1_icon");
        ASSERT_GT(gone, 0) << "the note stayed";
        // It slides out and is switched off 5 s after it was sent away: by the tap, or on
        // its own after 4 s (also when the run before had sent its note away).
        const long long sentAway = row.tap ? tapped : came.back() + 240;
        EXPECT_NEAR(static_cast<double>(gone - sentAway), 300.0, 3.0);
    }
}

}  // namespace
