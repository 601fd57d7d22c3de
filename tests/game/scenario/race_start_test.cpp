// The start of a race as a new player meets it, driven through the game's own entry and
// looked at frame by frame: the road under the car when the cover lifts, the first-race
// tutorial one hint at a time, the start banner, the lights, the gauges, the name tags
// and where the rival cars come in.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>

#include "app/button_clicker.h"
#include "app/game_run.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/storage/prefs.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/race/game_manager.h"
#include "game/race/tilt_tutorial.h"
#include "game/rivals/name_tag_layout.h"
#include "game/rivals/start_point.h"
#include "game/vehicle/car_controller.h"
#include "game/world/g_strings.h"
#include "tests/game/scenario/scenario_fixture.h"

namespace {

namespace fs = std::filesystem;
using namespace engine;
using game::GameManager;

/// A UI object's rectangle on screen, or an empty one when it is not shown.
struct Box {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool shown = false;
    // The comparisons are strict, so boxes that merely share an edge do not overlap: x 0 to 10
    // against x 10 to 20 gives false. A box that is not shown overlaps nothing.
    bool Overlaps(const Box& o) const {
        return shown && o.shown && x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1;
    }
    // Edges count as inside here, unlike in Overlaps, and a box that is not shown contains no
    // point.
    bool Contains(Vec2 p) const {
        return shown && p.x >= x0 && p.x <= x1 && p.y >= y0 && p.y <= y1;
    }
};

// A null or inactive object gives the default box with `shown` false, so callers can pass a
// lookup's result straight in. Taking the least and greatest of all four corners makes the box
// enclose a rotated rectangle too.
Box BoxOf(const SceneObject* o) {
    Box b;
    if (!o || !o->activeInHierarchy()) return b;
    Vec2 c[4];
    RectTransform::Of(const_cast<SceneObject&>(*o)).GetWorldCorners(c);
    b.x0 = std::min({c[0].x, c[1].x, c[2].x, c[3].x});
    b.x1 = std::max({c[0].x, c[1].x, c[2].x, c[3].x});
    b.y0 = std::min({c[0].y, c[1].y, c[2].y, c[3].y});
    b.y1 = std::max({c[0].y, c[1].y, c[2].y, c[3].y});
    b.shown = true;
    return b;
}

// Null passes through: a missing parent or a path that is not found both give null, which BoxOf
// turns into a box that is not shown.
SceneObject* Under(SceneObject* parent, const std::string& path) {
    if (!parent) return nullptr;
    Transform* t = parent->transform().Find(path);
    return t ? &t->gameObject() : nullptr;
}

/// The road's height under x (the ground layer), or NaN.
float RoadAt(float x) {
    // The ray starts at y 600 and runs 1200 down, so it finds ground between y 600 and y -600. The
    // single-bit mask leaves out every other layer.
    const RaycastHit hit =
        Physics::Raycast({x, 600.f}, {0, -1}, 1200.f, 1u << game::GStrings::GroundLYR);
    return hit ? hit.point.y : NAN;
}

using scenario::Watch;

class RaceStartTest : public scenario::ScenarioTest {};

// The one look happens on the first frame where the cover exists but is inactive. Until then each
// frame returns early, and afterwards `looked` keeps the checks from running again while the car
// drives or settles.
TEST_F(RaceStartTest, WhenTheCoverLiftsTheCarStandsOnTheDrawnRoad) {
    for (int level : {0, 3, 13, 20}) {
        SCOPED_TRACE("level " + std::to_string(level));
        bool looked = false;
        app::Options o = Race(level, 3);
        o.afterFrame = Watch([&](long long) {
            SceneObject* cover = SceneObject::FindByName("LoadingBackGround", true);
            if (looked || !cover || cover->activeInHierarchy()) return;
            // Set before the assertions, because a failing ASSERT leaves just this callback. The
            // look then still counts as done and is not repeated on the next frame.
            looked = true;
            auto* car = game::StartPoint::PlayerCarController();
            ASSERT_TRUE(car);
            const Vec3 p = car->transform().position();
            const float road = RoadAt(p.x);
            ASSERT_FALSE(std::isnan(road));
            // The bound is on the car's height over the road, not its speed: with the road at y
            // 10, a car at y 12 passes and one at y 13 fails.
            EXPECT_LT(p.y - road, 2.5f) << "the car is still falling";
            // The road under the car is on screen, above the gauges.
            Camera* cam = Camera::main();
            ASSERT_TRUE(cam);
            const Vec3 v = cam->WorldToViewportPoint({p.x, road, 0});
            // Viewport heights are shares of the screen, 0 at the bottom and 1 at the top, so the
            // road must lie between 30 % and 80 % of the way up.
            EXPECT_GT(v.y, 0.3f);
            EXPECT_LT(v.y, 0.8f);
        });
        Run(o);
        // Without this, a run whose cover stayed up would pass with nothing checked.
        EXPECT_TRUE(looked);
        // Clears what this run stored, so the next level starts from an empty data folder as well.
        fs::remove_all(dir / "data");
    }
}

// At 60 frames a second the 3 s wait is 180 frames, so the taps at 230, 260 and 290 fall after it,
// half a second apart. The 6 s run is 360 frames, which leaves about 70 after the last tap for the
// race to go live.
TEST_F(RaceStartTest, TheFirstRaceTutorialShowsOneHintAtATimeClearOfTheButtons) {
    // The pages come 3 s of real time after the start; each tap turns one.
    auto o = Race(0, 6,
                  R"([{"frame": 230, "button": "TutorialButton"},
                      {"frame": 260, "button": "TutorialButton"},
                      {"frame": 290, "button": "TutorialButton"}])");
    std::vector<std::string> seen;
    bool liveAfter = false;
    o.afterFrame = Watch([&](long long) {
        SceneObject* tut = SceneObject::FindByName("Tutorial");
        GameManager* gm = GameManager::instance;
        // This has to come before the early return below: once the tutorial is hidden the rest of
        // the callback is skipped, and that is when the start is expected. Requiring three seen
        // pages keeps an earlier start from counting.
        if (gm && seen.size() == 3 && gm->gameStarted) liveAfter = true;
        if (!tut || !tut->activeInHierarchy()) return;
        std::vector<SceneObject*> pages;
        // A page is a child that has a "Hint" under it and is itself active. The tutorial is
        // already known to be active here, so the child's own flag is enough.
        for (Transform* c : tut->transform().children())
            if (c->Find("Hint") && c->gameObject().activeSelf()) pages.push_back(&c->gameObject());
        ASSERT_EQ(pages.size(), 1u) << "hints on screen at once";
        // A name is added when the page changes, not on each frame, so a page shown for 30 frames
        // gives one entry. Going back to an earlier page would add a fourth entry and fail the
        // comparison after the run.
        if (seen.empty() || seen.back() != pages[0]->name) seen.push_back(pages[0]->name);
        const Box hint = BoxOf(Under(pages[0], "Hint"));
        const Box button = BoxOf(Under(pages[0], "TutorialButton"));
        EXPECT_FALSE(hint.Overlaps(button)) << pages[0]->name;
        for (const char* other : {"Throttle", "Brake", "PauseButton", "SpeedGauge"})
            EXPECT_FALSE(hint.Overlaps(BoxOf(SceneObject::FindByName(other))))
                << pages[0]->name << " over " << other;
    });
    auto r = Run(o);
    EXPECT_EQ(seen, (std::vector<std::string>{"GasPage", "BrakePage", "FuelPage"}));
    EXPECT_TRUE(liveAfter) << "the last page starts the run";
    EXPECT_EQ(r["prefs"]["int"]["FirstTutorialOn"], 1);
}

TEST_F(RaceStartTest, TiltHintsComeOneAtATimeAndOnlyWithTheCarInTheAir) {
    auto o = Race(0, 80);
    o.autopilot = true;
    std::vector<double> shownAt;
    bool waitingBefore = false;
    o.afterFrame = Watch([&](long long frame) {
        bool waiting = false;
        for (auto* z : SceneObject::FindObjectsOfType<game::TiltTutorial>(true))
            if (z->waiting()) waiting = true;
        // Acts on the frame where waiting turns from false to true, so a hint that stays up for
        // many frames is recorded once and the wheels are checked at the moment it appears.
        if (waiting && !waitingBefore) {
            shownAt.push_back(static_cast<double>(frame) / 60.0);
            auto* car = game::StartPoint::PlayerCarController();
            ASSERT_TRUE(car);
            EXPECT_FALSE(car->isGrounded) << "a tilt hint with the wheels on the road";
        }
        waitingBefore = waiting;
    });
    auto r = Run(o);
    // Fatal on purpose: the next line reads both entries, which must exist.
    ASSERT_EQ(shownAt.size(), 2u);
    EXPECT_GT(shownAt[1] - shownAt[0], 10.0) << "two full stops close together";
    EXPECT_EQ(r["prefs"]["int"]["ThirdTutorialOn"], 1);
}

TEST_F(RaceStartTest, TheStartBannerLeavesWithinTwoSecondsAndARevivePassesWithoutIt) {
    // Level 3 has no tutorial. The test plays the crash a dead trigger would report once the
    // car is past 520 m, and taps the coin revive the offer shows.
    {
        // The coins are stored and the prefs closed before the run, so that the game finds them
        // when it opens the same folder.
        engine::Prefs::Open((dir / "data").string());
        engine::Prefs::SetInt("Coins", 5000);
        engine::Prefs::Close();
    }
    auto o = Race(3, 100);
    o.autopilot = true;
    // In the first three, -1 means the moment has not come yet; otherwise they hold a frame
    // number. The last is a plain count of frames.
    long long live = -1, lastBanner = -1, revived = -1, bannerAfterRevive = 0;
    bool crashed = false;
    long long offerSeen = -1;
    o.afterFrame = Watch([&](long long frame) {
        GameManager* gm = GameManager::instance;
        if (!gm) return;
        SceneObject* banner = SceneObject::FindByName("LevelIDAnim");
        SceneObject* go = SceneObject::FindByName("MessageAnim");
        const bool shown =
            (banner && banner->activeInHierarchy()) || (go && go->activeInHierarchy());
        if (live < 0 && gm->gameStarted) live = frame;
        // Overwritten on every frame that shows the banner until the revive, so a banner that came
        // back late in the first stretch would also push the difference past the limit.
        if (shown && revived < 0) lastBanner = frame;
        if (shown && revived >= 0) ++bannerAfterRevive;
        // The flag makes the crash happen once, although the distance stays above 520 on later
        // frames.
        if (!crashed && gm->DistanceTemp > 520.f) {
            crashed = true;
            gm->StartDead();
        }
        if (crashed && revived < 0 && gm->youLostMenu && gm->youLostMenu->activeInHierarchy()) {
            if (offerSeen < 0) offerSeen = frame;
            // The equality allows a single tap, 60 frames after the offer was first seen.
            // `revived` is set when the click reports success; otherwise it stays -1 and the
            // ASSERT after the run fails.
            if (frame - offerSeen == 60 && app::ClickButtonNamed("ReviveCoinButton"))
                revived = frame;
        }
    });
    app::Options quiet = o;
    // The autopilot must not take the revive itself, since the test times its own tap. The copied
    // options share the callback, which still writes to the locals above.
    quiet.autopilotRevive = false;
    auto r = Run(quiet);
    ASSERT_GT(live, 0);
    // 120 frames are 2 s: live at frame 200 and a banner last seen at 300 gives 100, which passes.
    EXPECT_LE(lastBanner - live, 120) << "frames the banner stayed after the run went live";
    ASSERT_GT(revived, 0) << "no revive offer";
    EXPECT_EQ(bannerAfterRevive, 0);
    EXPECT_EQ(r["state"], "live");
}

TEST_F(RaceStartTest, LampsLightOnTheirHousingAndNeedlesTurnAboutTheirDials) {
    auto o = Race(3, 2.2);  // the third lamp is on
    o.afterFrame = Watch([](long long frame) {
        // 2.2 s is 132 frames, so frame 130 falls just before the run ends. A shorter run would
        // skip every check below.
        if (frame != 130) return;
        SceneObject* lights = SceneObject::FindByName("TrafficLight");
        ASSERT_TRUE(lights && lights->activeInHierarchy());
        const Box housing = BoxOf(Under(lights, "Frame"));
        int lit = 0;
        for (const char* lamp : {"Lamp0", "Lamp1", "Lamp2"}) {
            const Box b = BoxOf(Under(lights, lamp));
            // An unlit lamp counts as one that is not shown, so it is passed over and adds nothing
            // to `lit`.
            if (!b.shown) continue;
            ++lit;
            // The lamp's centre is what must lie within the housing; its edges may reach past it.
            EXPECT_TRUE(housing.Contains({(b.x0 + b.x1) / 2, (b.y0 + b.y1) / 2})) << lamp;
        }
        EXPECT_GE(lit, 2);
        // Each needle's hub sits on its dial's centre: the face sprite's pivot.
        for (const char* gauge : {"FuelGauge", "SpeedGauge", "BoostGauge"}) {
            SCOPED_TRACE(gauge);
            SceneObject* face = SceneObject::FindByName(gauge);
            ASSERT_TRUE(face);
            RectTransform& fr = RectTransform::Of(*face);
            Vec2 c[4];
            fr.GetWorldCorners(c);
            auto* img = face->GetComponent<Image>();
            ASSERT_TRUE(img);
            const Vec2 pivot = img->sprite.pivot;
            // The pivot is a fraction of the face, measured from corner 0 towards corner 1 in x
            // and corner 3 in y. A face starting at x 100, 200 wide, with pivot 0.5 has its centre
            // at x 200.
            const Vec2 centre{c[0].x + (c[1].x - c[0].x) * pivot.x,
                              c[0].y + (c[3].y - c[0].y) * pivot.y};
            SceneObject* pointer = Under(face, "Needle/Pointer");
            ASSERT_TRUE(pointer);
            const Vec3 hub = pointer->transform().position();
            EXPECT_NEAR(hub.x, centre.x, 1.5f);
            EXPECT_NEAR(hub.y, centre.y, 1.5f);
        }
    });
    Run(o);
}

TEST_F(RaceStartTest, NameTagsRideAboveTheirOwnCarsAndNeverOverlap) {
    auto o = Race(3, 40);
    o.autopilot = true;
    int looked = 0;
    o.afterFrame = Watch([&](long long frame) {
        // Skips the first second, then samples twice a second, which gives nearly 80 looks in 40
        // s.
        if (frame < 60 || frame % 30 != 0) return;
        std::vector<game::NameTagLayout*> tags;
        for (auto* t : SceneObject::FindObjectsOfType<game::NameTagLayout>())
            if (t->body) tags.push_back(t);
        for (auto* t : tags) {
            const Vec3 body = t->body->position();
            const Vec3 at = t->transform().position();
            EXPECT_NEAR(at.x, body.x, 0.01f);
            EXPECT_GT(at.y - body.y, 1.f);
            EXPECT_LT(at.y - body.y, 4.f) << "a tag far above its car";
        }
        for (size_t i = 0; i < tags.size(); ++i)
            for (size_t k = i + 1; k < tags.size(); ++k) {
                const Vec2 a = tags[i]->placed(), b = tags[k]->placed();
                // Tags overlap when their centres are closer than half their summed widths and
                // closer than one row in height. Widths 4 and 6 need 5 between centres; the 0.01
                // slack lets tags that just touch pass despite rounding.
                const bool overlap =
                    std::fabs(a.x - b.x) < (tags[i]->Width() + tags[k]->Width()) * 0.5f - 0.01f &&
                    std::fabs(a.y - b.y) < tags[i]->rowHeight - 0.01f;
                EXPECT_FALSE(overlap) << "frame " << frame;
            }
        // Counts the samples that had a pair to compare, so the check after the run fails if the
        // cars were hardly ever together.
        looked += tags.size() >= 2 ? 1 : 0;
    });
    Run(o);
    EXPECT_GT(looked, 10);
}

TEST_F(RaceStartTest, TheStartLightsHideNoNameTag) {
    // While the lights count down, every car's name tag stays readable: none lies under
    // the lights' housing (the tags are on the road, the lights over it).
    for (int level : {1, 6, 12, 18}) {
        SCOPED_TRACE("level " + std::to_string(level));
        auto o = Race(level, 2.2);
        int looked = 0;
        o.afterFrame = Watch([&](long long frame) {
            // Frames 60, 70 and so on to 130 give up to eight looks in the 2.2 s run, of which
            // more than three must find the lights up.
            if (frame < 60 || frame % 10 != 0) return;
            SceneObject* lights = SceneObject::FindByName("TrafficLight");
            Camera* cam = Camera::main();
            if (!lights || !lights->activeInHierarchy() || !cam) return;
            // The housing as a share of the screen.
            const Box housing = BoxOf(Under(lights, "Frame"));
            const Canvas* canvas = lights->GetComponentInParent<Canvas>();
            ASSERT_TRUE(canvas);
            const Box screen = BoxOf(&canvas->gameObject());
            const float w = screen.x1 - screen.x0, h = screen.y1 - screen.y0;
            // The housing is in canvas units and the tags are in world units, so both are brought
            // to shares of the screen, with the canvas rectangle as the whole. On a canvas 1600
            // wide, a housing from 720 to 880 spans 0.45 to 0.55.
            const float hx0 = (housing.x0 - screen.x0) / w, hx1 = (housing.x1 - screen.x0) / w;
            const float hy0 = (housing.y0 - screen.y0) / h, hy1 = (housing.y1 - screen.y0) / h;
            for (auto* t : SceneObject::FindObjectsOfType<game::NameTagLayout>()) {
                if (!t->body) continue;
                const Vec2 at = t->placed();
                const float half = t->Width() * 0.5f, up = t->rowHeight * 0.5f;
                // The placed point is the tag's centre, so half the width and half a row either
                // way give its lower left and upper right corners.
                const Vec3 a = cam->WorldToViewportPoint({at.x - half, at.y - up, 0});
                const Vec3 b = cam->WorldToViewportPoint({at.x + half, at.y + up, 0});
                const bool under = a.x < hx1 && hx0 < b.x && a.y < hy1 && hy0 < b.y;
                EXPECT_FALSE(under)
                    << t->gameObject().name << " at x " << at.x << ", frame " << frame;
            }
            ++looked;
        });
        Run(o);
        EXPECT_GT(looked, 3);
    }
}

TEST_F(RaceStartTest, RivalCarsComeInOnTheRoadInView) {
    // Every rival car the moment it is first seen: on the road under it, inside the view
    // and below the counters at the top of the screen.
    for (int level : {3, 8, 14}) {
        SCOPED_TRACE("level " + std::to_string(level));
        auto o = Race(level, 70);
        o.autopilot = true;
        // Keyed by the car object, so each rival is judged once, on the first frame it is found
        // active.
        std::map<const SceneObject*, bool> known;
        int checked = 0;
        o.afterFrame = Watch([&](long long) {
            SceneObject* players = SceneObject::Find("/Players");
            auto* player = game::StartPoint::PlayerCarController();
            if (!players || !player) return;
            for (Transform* c : players->transform().children()) {
                SceneObject* car = &c->gameObject();
                // A car that is still inactive is left unmarked, so it is looked at again later
                // and checked when it appears.
                if (!car->activeInHierarchy() || known.count(car)) continue;
                auto* cc = car->GetComponentInChildren<game::CarController>();
                if (!cc || cc == player) continue;
                known[car] = true;
                const Vec3 p = cc->transform().position();
                // Taking the clearance off the drop height leaves the road's own height. NaN is
                // passed as the fallback and survives the subtraction, so the next line can tell
                // that there was no road.
                const float road =
                    game::StartPoint::DropHeightOnRoad(p.x, NAN) - game::StartPoint::kDropClearance;
                ASSERT_FALSE(std::isnan(road)) << car->name << " beside the road at x " << p.x;
                EXPECT_LT(p.y - road, 4.f) << car->name << " dropped from high up";
                EXPECT_GT(p.y - road, -0.5f) << car->name << " inside the road";
                // One that comes in on screen comes in below the counters at the top.
                if (Camera* cam = Camera::main()) {
                    const Vec3 v = cam->WorldToViewportPoint(p);
                    // A car that appears to the left or right of the view is exempt from the
                    // height limit, as it does not come in on screen.
                    if (v.x >= 0 && v.x <= 1) {
                        EXPECT_LT(v.y, 0.78f) << car->name;
                    }
                }
                ++checked;
            }
        });
        Run(o);
        // At least three rivals must have been checked, so a race without them cannot pass.
        EXPECT_GE(checked, 3);
        fs::remove_all(dir / "data");
    }
}

}  // namespace
