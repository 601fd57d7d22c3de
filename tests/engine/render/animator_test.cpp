// Animator state machines: bool and trigger transitions, exit times, keyed properties,
// the "COME" panel helper.

#include "engine/render/animator.h"

#include <gtest/gtest.h>

#include "engine/render/animation_target.h"
#include "engine/render/come_animator.h"
#include "engine/render/sprite_renderer.h"
#include "tests/engine/render/render_fixture.h"

namespace engine::test {
namespace {

// Steps animators in frames of 1/16 s and checks their current state and the values their clips
// write. Apart from the COME test, which uses a ready-made helper, the tests key clips, put them
// into the states of a controller and hand that to an Animator. A parameter set between steps
// shows its effect once the next frame has run. The step is exact in binary, so key times such as
// 0.25 s fall on whole frames.
constexpr double kStep = 1.0 / 16;

TEST_F(RenderTest, ComeSlidesAPanelInAndOutEvenWhileTheGameIsPaused) {
    SceneObject* panel = SceneObject::Create("PauseMenu");
    panel->transform().SetLocalPosition({3, 4, 0});
    // The offset is added to the panel's resting place: (3, 4) + (0, -10) puts the hidden panel at
    // (3, -6). The slide of 0.5 s takes 8 frames.
    Animator* a = ComeAnimator::Add(*panel, {.offset = {0, -10}, .seconds = 0.5f});
    Time::timeScale = 0;  // the pause menu comes while the game stands still
    // Scaled time stands still from here on, so the movement below shows that the helper's
    // animator runs on unscaled time.
    Frames(1, kStep);
    EXPECT_EQ(a->CurrentStateName(), "Hidden");
    EXPECT_EQ(panel->transform().localPosition(), Vec3(3, -6, 0));

    a->SetBool("COME", true);
    Frames(1, kStep);
    EXPECT_EQ(a->CurrentStateName(), "Come");
    Frames(4, kStep);  // half way: between out and in
    float y = panel->transform().localPosition().y;
    EXPECT_GT(y, -6);
    EXPECT_LT(y, 4);
    // With the frames before it this makes 13 frames or 0.81 s, well past the 0.5 s slide, so the
    // panel must rest exactly at its end position.
    Frames(8, kStep);
    EXPECT_EQ(panel->transform().localPosition(), Vec3(3, 4, 0));

    a->SetBool("COME", false);
    Frames(12, kStep);
    EXPECT_EQ(a->CurrentStateName(), "Go");
    EXPECT_EQ(panel->transform().localPosition(), Vec3(3, -6, 0));

    // Hidden and shown again with COME still set: it restarts out and comes in again.
    a->SetBool("COME", true);
    // No frame runs between setting COME and hiding the panel. Reactivation alone brings back the
    // Hidden state, before any frame, while the flag keeps its value, so the panel comes in again
    // without a second SetBool.
    panel->SetActive(false);
    panel->SetActive(true);
    EXPECT_EQ(a->CurrentStateName(), "Hidden");
    Frames(12, kStep);
    EXPECT_EQ(a->CurrentStateName(), "Come");
    EXPECT_EQ(panel->transform().localPosition(), Vec3(3, 4, 0));
}

// Idle is added first and is the state an animator begins in. Pop doubles the scale at 0.25 s and
// is back to normal at 0.5 s. Fast has no clip, so it serves only as a state to arrive in.
std::shared_ptr<AnimatorController> NotificationController() {
    auto idle = std::make_shared<AnimationClip>("Idle");
    idle->KeyScale("", 0, {1, 1});
    auto pop = std::make_shared<AnimationClip>("Pop");
    pop->KeyScale("", 0, {1, 1}).KeyScale("", 0.25f, {2, 2}).KeyScale("", 0.5f, {1, 1});
    auto c = std::make_shared<AnimatorController>();
    c->AddParameter("Notification", AnimatorParamType::Trigger);
    c->AddParameter("Level", AnimatorParamType::Int);
    c->AddParameter("Speed", AnimatorParamType::Float);
    c->AddState("Idle", idle);
    c->AddState("Pop", pop);
    c->AddState("Fast", nullptr);
    // The star stands for any source state, so the trigger needs no transition of its own from
    // each state.
    c->AddTransition("*", "Pop").When("Notification", ConditionMode::If);
    // Exit time counts in clip lengths, not seconds: 1 means the end of the 0.5 s Pop clip.
    c->AddTransition("Pop", "Idle").AfterExitTime(1);
    c->AddTransition("Idle", "Fast")
        .When("Speed", ConditionMode::Greater, 5)
        .When("Level", ConditionMode::Equals, 2);
    return c;
}

TEST_F(RenderTest, TriggersFireOnceAndExitTimesReturnToIdle) {
    SceneObject* o = SceneObject::Create("NoCoins");
    auto* a = o->AddComponent<Animator>();
    a->SetController(NotificationController());
    Frames(1, kStep);
    EXPECT_EQ(a->CurrentStateName(), "Idle");

    a->SetTrigger("Notification");
    // The frame that makes the transition adds no time to Pop. Four frames later the clip is
    // therefore at exactly 0.25 s; one frame more would already give a scale of 1.75.
    Frames(1, kStep);
    EXPECT_EQ(a->CurrentStateName(), "Pop");
    Frames(4, kStep);  // 0.25 s in: the pop's peak
    EXPECT_NEAR(o->transform().localScale().x, 2, 1e-4);
    Frames(4, kStep);  // consumed: the trigger did not restart it; the clip ended
    EXPECT_EQ(a->CurrentStateName(), "Idle");
    Frames(4, kStep);
    EXPECT_EQ(a->CurrentStateName(), "Idle");
    EXPECT_EQ(o->transform().localScale(), Vec3(1, 1, 1));

    // Several conditions must all hold.
    a->SetFloat("Speed", 6);
    Frames(1, kStep);
    EXPECT_EQ(a->CurrentStateName(), "Idle");
    a->SetInteger("Level", 2);
    Frames(1, kStep);
    EXPECT_EQ(a->CurrentStateName(), "Fast");

    // Setting an undeclared parameter is reported in the log and does not stop the test.
    a->SetBool("NoSuchFlag", true);
    EXPECT_TRUE(Log::Contains("no parameter 'NoSuchFlag'"));
}

TEST_F(RenderTest, ClipsKeyPoseColourAlphaAndActivityOfNamedChildren) {
    SceneObject* root = SceneObject::Create("Award");
    SceneObject* star = SceneObject::Create("Star", &root->transform());
    SceneObject* flag = SceneObject::Create("Flag", &star->transform());
    auto* sr = star->AddComponent<SpriteRenderer>();
    auto clip = std::make_shared<AnimationClip>("Show");
    clip->KeyPosition("Star", 0, {0, 0}).KeyPosition("Star", 1, {4, 2});
    clip->KeyRotation("Star", 0, 0).KeyRotation("Star", 1, 90);
    clip->KeyColor("Star", 0, Color(1, 0, 0, 1)).KeyColor("Star", 1, Color(0, 0, 1, 1));
    // The colour keys carry an alpha of 1 at both ends. Reading 0.75 half way therefore shows that
    // the separate alpha keys, 1 to 0.5, decide the result.
    clip->KeyAlpha("Star", 0, 1).KeyAlpha("Star", 1, 0.5f);
    // Activity switches at its key and is not blended, so the flag is already off at 0.5 s.
    clip->KeyActive("Star/Flag", 0, true).KeyActive("Star/Flag", 0.5f, false);
    auto c = std::make_shared<AnimatorController>();
    c->AddState("Show", clip);
    auto* a = root->AddComponent<Animator>();
    a->SetController(c);

    // The first state counts time from the very first frame, unlike Pop above, which was entered
    // by a transition. Eight frames are exactly half the clip, so (0, 0) to (4, 2) gives (2, 1).
    Frames(8, kStep);  // 0.5 s
    EXPECT_EQ(star->transform().localPosition(), Vec3(2, 1, 0));
    EXPECT_NEAR(star->transform().localRotation(), 45, 1e-4);
    EXPECT_NEAR(sr->color.r, 0.5f, 1e-4);
    EXPECT_NEAR(sr->color.b, 0.5f, 1e-4);
    EXPECT_NEAR(sr->color.a, 0.75f, 1e-4);  // alpha goes to the colour without an opacity group
    EXPECT_FALSE(flag->activeSelf());
    Frames(16, kStep);  // past the end: the last frame holds
    EXPECT_EQ(star->transform().localPosition(), Vec3(4, 2, 0));
    EXPECT_NEAR(sr->color.a, 0.5f, 1e-4);
}

/// A component with a number of its own that clips may key.
class Dial : public Component, public AnimationTarget {
  public:
    // Starts outside the 0.2 to 1 range of the clip below, so a value that was never written
    // cannot pass the checks.
    float value = -1;
    bool GetAnimatedValue(float& out) const override {
        out = value;
        return true;
    }
    bool SetAnimatedValue(float v) override {
        value = v;
        return true;
    }
};

TEST_F(RenderTest, ClipsKeyAComponentsOwnValue) {
    SceneObject* lamp = SceneObject::Create("Lamp");
    SceneObject* glow = SceneObject::Create("Glow", &lamp->transform());
    auto* dial = glow->AddComponent<Dial>();
    auto clip = std::make_shared<AnimationClip>("Flicker", true);
    clip->KeyValue("Glow", 0, 0.2f).KeyValue("Glow", 1, 1.f);
    auto c = std::make_shared<AnimatorController>();
    c->AddState("Flicker", clip);
    lamp->AddComponent<Animator>()->SetController(c);
    // Half way from 0.2 to 1 is 0.2 + 0.5 * 0.8 = 0.6. After 20 frames in all, 1.25 s wraps to
    // 0.25 s and gives 0.2 + 0.25 * 0.8 = 0.4.
    Frames(8, kStep);  // 0.5 s
    EXPECT_NEAR(dial->value, 0.6f, 1e-4);
    Frames(12, kStep);  // 1.25 s: the loop started again
    EXPECT_NEAR(dial->value, 0.4f, 1e-4);
}

TEST_F(RenderTest, ACycleOffsetParameterPlaysALoopAheadByThatFraction) {
    auto clip = std::make_shared<AnimationClip>("Sway", true);
    clip->KeyRotation("", 0, 0).KeyRotation("", 2, 40);
    auto c = std::make_shared<AnimatorController>();
    c->AddParameter("Offset", AnimatorParamType::Float);
    c->AddState("Sway", clip).cycleOffsetParameter = "Offset";
    // The loop turns 20 degrees per second for 2 s. An offset of 0.25 puts it 0.5 s ahead: at 0.5
    // s it shows the 1 s pose, 20 degrees, and at 1.5 s it has wrapped to 0. An offset of 1 is a
    // whole loop and equals none.
    struct Case {
        float offset;
        float at05;  ///< degrees after 0.5 s
        float at15;  ///< after 1.5 s
    } cases[] = {{0.f, 10, 30}, {0.25f, 20, 0}, {0.5f, 30, 10}, {1.f, 10, 30}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.offset);
        SceneObject* o = SceneObject::Create("Lamp");
        auto* a = o->AddComponent<Animator>();
        a->SetController(c);
        // The controller is shared by all cases, but the parameter value belongs to this animator,
        // so each lamp gets its own offset.
        a->SetFloat("Offset", k.offset);
        Frames(8, kStep);
        EXPECT_NEAR(o->transform().localRotation(), k.at05, 1e-3);
        Frames(16, kStep);
        EXPECT_NEAR(o->transform().localRotation(), k.at15, 1e-3);
        Destroy(o);
    }
}

}  // namespace
}  // namespace engine::test
