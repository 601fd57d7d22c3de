// The ghost re-enacts "player.replay": it blends body, wheels and driver joints between
// samples frame by frame, skips segments it already stands on, freezes at the end, and
// removes itself when there is no usable record.

#include <gtest/gtest.h>

#include "engine/render/sprite_renderer.h"
#include "game/rivals/rv_character_body.h"
#include "game/rivals/rv_replay_files.h"
#include "game/rivals/rv_replay_player.h"
#include "tests/game/rivals/rivals_fixture.h"

namespace game::test {
namespace {

using engine::Quat;
using engine::Transform;

/// A record of `n` samples 0.1 s apart; the car moves 1 m right and 0.5 m up per sample
/// and its hip turns 2 degrees per sample.
RV_CarData Straight(int n, Vec2 from = {20, 3}) {
    RV_CarData d;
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
    /// Saves `record` as the last run, builds the ghost and runs its first frame.
    RV_ReplayPlayer* Ghost(const RV_CarData& record) {
        EXPECT_TRUE(RV_ReplayFiles::Write(RV_ReplayFiles::PoseRecordPath(), record));
        return Ghost();
    }
    RV_ReplayPlayer* Ghost() {
        SceneObject* root = content::BuildGhostCar();
        EXPECT_NE(root, nullptr);
        ghost = root;
        auto* player = root->GetComponent<RV_ReplayPlayer>();
        Frames(1);  // the driver is seated and the playback starts
        return player;
    }
    Vec2 BodyAt() const { return ghost->transform().Find("Body")->position().xy(); }
    engine::Ref<SceneObject> ghost;
};

TEST_F(GhostTest, FollowsTheRecordSixFramesPerSegmentPlusTheFrameThatMovesOn) {
    RV_ReplayPlayer* player = Ghost(Straight(3));
    ASSERT_TRUE(player->Playing());
    // Frame 1 showed sample 0; t grows by 1/6 a frame and the pose blends towards sample 1.
    EXPECT_EQ(BodyAt(), Vec2(20, 3));
    Frames(3);
    EXPECT_NEAR(BodyAt().x, 20.5f, 1e-4f);
    EXPECT_NEAR(BodyAt().y, 3.25f, 1e-4f);
    Frames(3);  // t = 1: exactly on sample 1
    EXPECT_EQ(BodyAt(), Vec2(21, 3.5f));
    EXPECT_EQ(player->Segment(), 0u);
    Frames(1);  // the comparison sees the wheel on sample 1 and plays segment 1 from t = 0
    EXPECT_EQ(player->Segment(), 1u);
    EXPECT_EQ(BodyAt(), Vec2(21, 3.5f));
    Frames(6);
    EXPECT_EQ(BodyAt(), Vec2(22, 4));
    Frames(1);  // the last segment is done: the ghost stays in its last pose
    EXPECT_FALSE(player->Playing());
    Frames(30);
    EXPECT_EQ(BodyAt(), Vec2(22, 4));
    EXPECT_NEAR(ghost->transform().Find("Body")->rotation(), 2.f, 1e-3f);
    EXPECT_TRUE(ghost);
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

TEST_F(GhostTest, ASegmentItAlreadyStandsOnIsSkippedInTheSameFrame) {
    RV_CarData d = Straight(3);
    // The car stood still between samples 0 and 1: once the ghost shows sample 0, the
    // next frame moves on to segment 1 and already blends it.
    d.carBodyPosition[1] = d.carBodyPosition[0];
    d.frontWheelPosition[1] = d.frontWheelPosition[0];
    RV_ReplayPlayer* player = Ghost(d);
    EXPECT_EQ(player->Segment(), 0u);
    Frames(1);
    EXPECT_EQ(player->Segment(), 1u);
    Frames(3);
    EXPECT_NEAR(BodyAt().x, 21.f, 1e-4f);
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

    WriteFile(dir / "player.replay", R"({"carBodyPosition": [{"x": 1, "y")");
    Ghost();
    EXPECT_FALSE(ghost);
    EXPECT_TRUE(engine::Log::Contains("is broken"));
    EXPECT_TRUE(fs::exists(dir / "player.replay"));
}

}  // namespace
}  // namespace game::test
