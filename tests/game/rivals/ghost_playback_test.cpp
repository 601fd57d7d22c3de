// The ghost re-enacts the last recorded run of its level ("Level" + L + "_player.replay"):
// it waits at the lights with the player, then shows the record at the same time into the
// run, blending body, wheels and driver joints between the samples around that time; it
// freezes at the end, wears the recorded car and paint, and removes itself when its level
// has no usable record. The single record of older versions loads but is not replayed.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "content/cars/car_catalogue.h"
#include "engine/render/sprite_renderer.h"
#include "game/rivals/rv_character_body.h"
#include "game/rivals/rv_ghost_slot.h"
#include "game/rivals/rv_replay_files.h"
#include "game/rivals/rv_replay_player.h"
#include "tests/game/rivals/rivals_fixture.h"

namespace game::test {
namespace {

using engine::Quat;
using engine::Transform;

/// A record of level 0 with `n` samples 0.1 s apart; the car moves 1 m right and 0.5 m up
/// per sample and its hip turns 2 degrees per sample.
RV_CarData Straight(int n, Vec2 from = {20, 3}) {
    RV_CarData d;
    d.level = 0;
    d.frontWheelSprite = "wheel6";
    d.rearWheelSprite = "wheel7";
    d.carRootPosition = from;
    for (int i = 0; i < n; ++i) {
        const Vec2 at = from + Vec2(1.f * static_cast<float>(i), 0.5f * static_cast<float>(i));
        d.carBodyPosition.push_back(at);
        d.carBodyRotation.push_back(Quat::FromAngle(static_cast<float>(i)));
        d.frontWheelPosition.push_back(at + Vec2(0.9f, -0.4f));
        d.frontWheelRotation.push_back(Quat::FromAngle(-10.f * static_cast<float>(i)));
        d.rearWheelPosition.push_back(at + Vec2(-0.8f, -0.4f));
        d.rearWheelRotation.push_back(Quat::FromAngle(-10.f * static_cast<float>(i)));
        for (auto* joint :
             {&d.hip, &d.head, &d.shoulder, &d.elbow, &d.wrist, &d.thigh, &d.knee, &d.foot})
            joint->push_back(Quat::FromAngle(2.f * static_cast<float>(i)));
    }
    return d;
}

class GhostTest : public RivalsTest {
  protected:
    /// Saves `record` as the last run of its level, builds the ghost of level `level` and
    /// runs its first frame with the race live (nothing holds the ghost at the lights).
    RV_ReplayPlayer* Ghost(const RV_CarData& record, int level = 0) {
        EXPECT_TRUE(RV_ReplayFiles::Write(RV_ReplayFiles::PoseRecordPath(level), record));
        return Ghost(level);
    }
    RV_ReplayPlayer* Ghost(int level = 0, bool live = true) {
        if (GameManager* race = GameManager::instance.get()) race->gameStarted = live;
        SceneObject* root = content::BuildGhostCar(level);
        EXPECT_NE(root, nullptr);
        ghost = root;
        auto* player = root->GetComponent<RV_ReplayPlayer>();
        Frames(1);  // the driver is seated and the playback starts
        return player;
    }
    Vec2 BodyAt() const { return ghost->transform().Find("Body")->position().xy(); }
    engine::Ref<SceneObject> ghost;
};

TEST_F(GhostTest, FollowsTheRecordByTimeBlendingBetweenSamples) {
    RV_ReplayPlayer* player = Ghost(Straight(3));
    ASSERT_TRUE(player->Playing());
    // Frame 1 showed sample 0; each frame of 1/60 s is 1/6 of the 0.1 s interval.
    EXPECT_EQ(BodyAt(), Vec2(20, 3));
    Frames(3);
    EXPECT_NEAR(BodyAt().x, 20.5f, 1e-4f);
    EXPECT_NEAR(BodyAt().y, 3.25f, 1e-4f);
    EXPECT_EQ(player->Segment(), 0u);
    Frames(4);  // 7/6 of an interval: into the second segment, no frame spent on the change
    EXPECT_EQ(player->Segment(), 1u);
    EXPECT_NEAR(BodyAt().x, 21.f + 1.f / 6.f, 1e-3f);
    Frames(5);  // 0.2 s: the end of the record; the ghost stays in its last pose
    EXPECT_FALSE(player->Playing());
    Frames(30);
    EXPECT_NEAR(BodyAt().x, 22.f, 1e-4f);
    EXPECT_NEAR(BodyAt().y, 4.f, 1e-4f);
    EXPECT_NEAR(ghost->transform().Find("Body")->rotation(), 2.f, 1e-3f);
    EXPECT_TRUE(ghost);
}

TEST(GhostTimeLookupTest, FindsTheSamplesAroundAMoment) {
    RV_CarData d = Straight(4);  // samples at 0, 0.1, 0.2, 0.3 s
    using P = RV_CarData::SamplePoint;
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        const char* what;
        float interval;
        double seconds;
        P expected;
    };
    const Case cases[] = {
        {"on the first sample", 0.1f, 0, {0, 0}},
        {"between samples 0 and 1", 0.1f, 0.025, {0, 0.25f}},
        {"between samples 2 and 3", 0.1f, 0.29, {2, 0.9f}},
        {"on a middle sample: the segment it starts", 0.1f, 0.1, {1, 0}},
        {"before the first", 0.1f, -0.5, {0, 0}},
        {"not a time", 0.1f, std::nan(""), {0, 0}},
        {"on the last", 0.1f, 0.3, {2, 1}},
        {"after the last", 0.1f, 7.5, {2, 1}},
        {"long after the last (no overflow)", 0.1f, 1e300, {2, 1}},
        {"forever after", 0.1f, inf, {2, 1}},
        {"a tiny interval: long past the end", 1e-30f, 1, {2, 1}},
        {"all samples at one moment: the latest", 0.f, 0, {2, 1}},
        {"all samples at one moment, later on", 0.f, 3, {2, 1}},
        {"all samples at one moment, before it", 0.f, -1, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        d.frameInterval = c.interval;
        const P p = d.PointAt(c.seconds);
        EXPECT_EQ(p.i, c.expected.i);
        EXPECT_NEAR(p.t, c.expected.t, 1e-4f);
    }
    // Too short a record has no segment to blend.
    EXPECT_EQ(Straight(1).PointAt(0.05), P{});
    EXPECT_EQ(RV_CarData{}.PointAt(0.05), P{});
}

TEST_F(GhostTest, ACarThatStoodStillStandsForAsLongAsItDid) {
    // Samples 1 to 3 repeat one pose (0.2 s standing) and the wheel keeps one height all
    // along: the clock, not equal coordinates, says when a segment is done.
    RV_CarData d = Straight(6);
    for (size_t i = 2; i <= 3; ++i) {
        d.carBodyPosition[i] = d.carBodyPosition[1];
        d.frontWheelPosition[i] = d.frontWheelPosition[1];
    }
    for (auto& w : d.frontWheelPosition) w.y = 2.f;
    Ghost(d);
    Frames(6);  // on sample 1
    EXPECT_NEAR(BodyAt().x, 21.f, 1e-3f);
    Frames(11);  // 0.18 s later: still standing there
    EXPECT_NEAR(BodyAt().x, 21.f, 1e-3f);
    Frames(7);  // and on again, at sample 4
    EXPECT_NEAR(BodyAt().x, 24.f, 1e-3f);
}

TEST_F(GhostTest, WaitsAtTheLightsWithThePlayerThenDrivesOffWithTheRun) {
    // The recorded car dropped onto the road (samples 0 to 2), stood at the lights (3 to 7),
    // its run went live at 0.75 s and it drove off after sample 8.
    RV_CarData d = Straight(14, {15, 5});
    for (size_t i = 0; i < 9; ++i) {
        const float y = i < 3 ? 5.f - static_cast<float>(i) : 2.f;
        d.carBodyPosition[i] = {15.f, y};
        d.frontWheelPosition[i] = {15.9f, y - 0.4f};
    }
    d.startTime = 0.75f;
    RV_ReplayFiles::Write(RV_ReplayFiles::PoseRecordPath(0), d);
    RV_ReplayPlayer* player = Ghost(0, false);
    Frames(180);  // three seconds of lights: the ghost stands on the road with the player
    EXPECT_EQ(BodyAt(), Vec2(15, 2));
    EXPECT_NEAR(player->Clock(), 0.75, 1e-6);
    gm->gameStarted = true;  // this run goes live: both clocks run from 0.75 s on
    Frames(12);  // 0.95 s: halfway from sample 9 to 10
    EXPECT_NEAR(player->Clock(), 0.95, 1e-6);
    EXPECT_EQ(player->Segment(), 9u);
    EXPECT_NEAR(BodyAt().x, (d.carBodyPosition[9].x + d.carBodyPosition[10].x) / 2, 1e-3f);

    // A record without its moment of going live (older files): it waits in the pose of the
    // last sample before the car moved along the road.
    d.startTime = -1;
    EXPECT_NEAR(d.StartTime(), 0.8f, 1e-6f);
    engine::Destroy(ghost.get());
    RV_ReplayFiles::Write(RV_ReplayFiles::PoseRecordPath(0), d);
    player = Ghost(0, false);
    Frames(60);
    EXPECT_EQ(BodyAt(), Vec2(15, 2));
    EXPECT_NEAR(player->Clock(), 0.8, 1e-6);
}

TEST_F(GhostTest, WheelsAndDriverJointsFollowTheRecordToo) {
    RV_ReplayPlayer* player = Ghost(Straight(2));
    Frames(3);  // t = 0.5
    const Transform* front = ghost->transform().Find("FrontWheel");
    EXPECT_NEAR(front->position().x, 21.4f, 1e-4f);
    EXPECT_NEAR(front->rotation(), 355.f, 1e-2f);
    ASSERT_TRUE(player->body);
    EXPECT_NEAR(player->body->hip->localRotation(), 1.f, 1e-3f);
    EXPECT_NEAR(player->body->foot->localRotation(), 1.f, 1e-3f);
    auto* sprite = front->gameObject().GetComponent<engine::SpriteRenderer>();
    EXPECT_EQ(sprite->sprite.name, "wheel6");
    EXPECT_EQ(sprite->sortingLayerName, "GhostVehicle");
    EXPECT_LT(sprite->color.a, 1.f);  // translucent
}

TEST_F(GhostTest, TurnsTheShortWayRoundThroughZero) {
    RV_CarData d = Straight(2);
    d.carBodyRotation = {Quat::FromAngle(350), Quat::FromAngle(10)};
    Ghost(d);
    Frames(3);  // halfway: 0 degrees, not 180
    const float r = ghost->transform().Find("Body")->rotation();
    EXPECT_LT(std::min(r, 360.f - r), 1e-2f);
}

TEST_F(GhostTest, ARecordReplaysOnlyOnTheLevelItWasDrivenOn) {
    RV_CarData d = Straight(3);
    d.level = 1;
    Ghost(d, 1);
    EXPECT_TRUE(ghost);
    // Level 0 has no record of its own: no ghost, and level 1's record stays.
    engine::World::Get().Reset();
    Ghost(0);
    EXPECT_FALSE(ghost);
    EXPECT_TRUE(fs::exists(RV_ReplayFiles::PoseRecordPath(1)));
    // A file of level 0 holding a record that says level 1 (copied by hand): not replayed.
    engine::World::Get().Reset();
    fs::copy_file(RV_ReplayFiles::PoseRecordPath(1), RV_ReplayFiles::PoseRecordPath(0));
    Ghost(0);
    EXPECT_FALSE(ghost);
    EXPECT_TRUE(engine::Log::Contains("was driven on level 1 and is not replayed on level 0"));
}

TEST_F(GhostTest, OlderRecordsStillLoad) {
    // A record as older versions wrote it: none of the level, driver, car and start fields.
    RV_CarData d = Straight(12, {15, 2});
    for (size_t i = 0; i < 5; ++i) d.carBodyPosition[i] = {15.f, 2.f};
    d.carBodyMaterial = "Sky Blue";
    std::string text = d.ToJson();
    text = text.substr(0, text.find(",\"level\"")) + "}";
    ASSERT_EQ(text.find("selectedCarIndex"), std::string::npos);
    RV_CarData back;
    ASSERT_TRUE(RV_CarData::FromJson(text, back));
    EXPECT_EQ(back.level, -1);
    EXPECT_EQ(back.selectedCarIndex, -1);
    EXPECT_EQ(back.SampleCount(), 12u);
    EXPECT_NEAR(back.StartTime(), 0.4f, 1e-6f);  // the car stood until sample 4

    // In a level's file the file's name says the level; the ghost wears the player's car
    // (the record names none) with the recorded paint, and waits where the car stood.
    engine::Prefs::SetInt("SelectedCar", 2);
    WriteFile(RV_ReplayFiles::PoseRecordPath(3), text);
    RV_ReplayPlayer* player = Ghost(3, false);
    ASSERT_TRUE(ghost);
    ASSERT_TRUE(player->carData);
    EXPECT_EQ(player->carData->level, 3);
    EXPECT_EQ(player->bodySprite->sprite.name, content::CarCatalogue::Get().Hero(2)->bodySprite);
    ASSERT_TRUE(player->bodySprite->material);
    EXPECT_EQ(player->bodySprite->material->name, "Sky Blue");
    EXPECT_NEAR(player->Clock(), 0.4, 1e-6);

    // The one "player.replay" of older versions, of no known level: it loads, is not
    // replayed on any level, and stays as it was.
    engine::World::Get().Reset();
    fs::remove(RV_ReplayFiles::PoseRecordPath(3));
    const fs::path legacy = dir / "player.replay";
    WriteFile(legacy, text);
    for (int level : {0, 3}) {
        engine::Log::Clear();
        Ghost(level);
        EXPECT_FALSE(ghost);
        EXPECT_TRUE(engine::Log::Contains(
            "(12 samples) was recorded before records named their level and is not replayed; "
            "the next death on level " +
            std::to_string(level) + " records its ghost"));
    }
    EXPECT_EQ(ReadFile(legacy), text);
}

TEST_F(GhostTest, WearsTheRecordedCarAndPaint) {
    // The player drives car 0 now; the record was driven in car 3 painted "Sky Blue".
    engine::Prefs::SetInt("SelectedCar", 0);
    RV_CarData d = Straight(2);
    d.selectedCharacterIndex = 1;
    d.selectedCarIndex = 3;
    d.carBodyMaterial = "Sky Blue";
    RV_ReplayPlayer* player = Ghost(d);
    const content::CarData* recorded = content::CarCatalogue::Get().Hero(3);
    ASSERT_TRUE(recorded);
    EXPECT_EQ(player->bodySprite->sprite.name, recorded->bodySprite);
    ASSERT_TRUE(player->bodySprite->material);
    EXPECT_EQ(player->bodySprite->material->name, "Sky Blue");
    // A car the catalogue does not have (an edited file): the player's own, and a warning.
    for (int bad : {99, -7}) {
        engine::World::Get().Reset();
        d.selectedCarIndex = bad;
        player = Ghost(d);
        EXPECT_EQ(player->bodySprite->sprite.name,
                  content::CarCatalogue::Get().Hero(0)->bodySprite);
        EXPECT_TRUE(engine::Log::Contains("ghost: the record's car " + std::to_string(bad) +
                                          " of character 1 is not in the catalogue"));
    }
}

TEST_F(GhostTest, ARestartInTheSceneRacesTheLevelsLatestRecord) {
    // The first race of level 2: no record, so no ghost yet.
    content::AddRivalParts(2);  // as the race scene of level 2 has it
    auto* slot = SceneObject::FindObjectOfType<RV_GhostSlot>();
    ASSERT_TRUE(slot);
    Frames(2);
    EXPECT_FALSE(slot->current);
    // That run died and left a record; the player restarts in the scene.
    RV_CarData d = Straight(3);
    d.level = 2;
    RV_ReplayFiles::Write(RV_ReplayFiles::PoseRecordPath(2), d);
    GameManager::OnGameRetry.Raise();
    Frames(2);
    ASSERT_TRUE(slot->current);
    auto* player = slot->current->GetComponentInChildren<RV_ReplayPlayer>();
    ASSERT_TRUE(player && player->carData);
    EXPECT_EQ(player->carData->SampleCount(), 3u);
    // Another restart: the old ghost goes, one new one comes.
    GameManager::OnGameRetry.Raise();
    Frames(1);
    EXPECT_EQ(SceneObject::FindObjectsOfType<RV_ReplayPlayer>(true).size(), 1u);
}

TEST_F(GhostTest, OneSampleSitsAtTheStartWithTheRecordedWheelsAndStaysThere) {
    RV_ReplayPlayer* player = Ghost(Straight(1, {40, 6}));
    EXPECT_FALSE(player->Playing());
    EXPECT_EQ(ghost->transform().position(), Vec3(40, 6, -0.2f));
    const Vec2 body = BodyAt();
    Frames(20);
    EXPECT_EQ(BodyAt(), body);
    auto* rear =
        ghost->transform().Find("RearWheel")->gameObject().GetComponent<engine::SpriteRenderer>();
    EXPECT_EQ(rear->sprite.name, "wheel7");
}

TEST_F(GhostTest, TheBodyShowsTheRecordedMaterialOrNone) {
    RV_CarData d = Straight(2);
    d.carBodyMaterial = "Sky Blue";  // paint 2
    RV_ReplayPlayer* player = Ghost(d);
    ASSERT_TRUE(player->bodySprite->material);
    EXPECT_EQ(player->bodySprite->material->name, "Sky Blue");
    engine::World::Get().Reset();
    d.carBodyMaterial = "No Such Paint";
    player = Ghost(d);
    EXPECT_EQ(player->bodySprite->material, nullptr);
}

TEST_F(GhostTest, PausedGameHoldsTheGhost) {
    Ghost(Straight(3));
    Frames(2);
    engine::Time::timeScale = 0;
    Frames(1);  // shows the blend reached before the pause
    const Vec2 at = BodyAt();
    Frames(30);
    EXPECT_EQ(BodyAt(), at);
    engine::Time::timeScale = 1;
    Frames(2);
    EXPECT_GT(BodyAt().x, at.x);
}

TEST_F(GhostTest, WithoutAUsableRecordTheGhostRemovesItself) {
    Ghost();  // no file at all
    EXPECT_FALSE(ghost);
    EXPECT_TRUE(engine::Log::Contains("ghost: no usable record"));

    const fs::path file = RV_ReplayFiles::PoseRecordPath(0);
    WriteFile(file, R"({"carBodyPosition": [{"x": 1, "y")");
    Ghost();
    EXPECT_FALSE(ghost);
    EXPECT_TRUE(engine::Log::Contains("is broken"));
    EXPECT_TRUE(fs::exists(file));
    // A broken file of the level and a broken old one: still nothing, both kept.
    WriteFile(dir / "player.replay", "[]");
    Ghost();
    EXPECT_FALSE(ghost);
    EXPECT_TRUE(fs::exists(file));
    EXPECT_TRUE(fs::exists(dir / "player.replay"));
}

}  // namespace
}  // namespace game::test
