// The race camera: the target held at its viewport point at any zoom, the zoom steps,
// release, and the sky colour of the level.

#include "engine/render/camera.h"

#include "engine/render/screen.h"
#include "game/world/smooth_follow_2d.h"
#include "tests/game/world/world_fixture.h"

namespace game::test {
namespace {

// Puts a camera with its follow component and a tagged target into an empty world, and checks
// where the target lands on the screen. The follow component finds its target by tag in a set-up
// routine, so most tests run two frames before they look at anything. Moving the target or
// changing the zoom takes effect in the next frame, and OnScreen projects the target back through
// the camera to measure it. ResetCam runs the set-up again, which the tests use after a release, a
// level change or a late target.
class CameraTest : public WorldTest {
  protected:
    void SetUp() override {
        WorldTest::SetUp();
        // A fixed screen shape, because the horizontal viewport position depends on the aspect
        // ratio.
        engine::Screen::width = 1920;
        engine::Screen::height = 1080;
        SceneObject* o = SceneObject::Create("Main Camera");
        o->tag = "MainCamera";
        o->transform().SetPosition({0, 0, -10});
        cam = o->AddComponent<engine::Camera>();
        cam->orthographicSize = 12;
        follow = o->AddComponent<SmoothFollow2D>();
        // One colour per level 0 to 23, each with its own red value, so a wrong index gives a
        // visibly different colour.
        for (int i = 0; i < 24; ++i)
            follow->themeColors.push_back({i / 24.f, 0.5f, 1.f - i / 24.f, 1.f});
        target = SceneObject::Create("Body");
        target->tag = "Player";
        target->transform().SetPosition({15, 20, 0});
    }
    engine::Vec3 OnScreen() const {
        return cam->WorldToViewportPoint(target->transform().position());
    }

    engine::Camera* cam = nullptr;
    SmoothFollow2D* follow = nullptr;
    SceneObject* target = nullptr;
};

TEST_F(CameraTest, TheTargetStaysAtThirtyPercentAndHalfHeightAtAnyZoom) {
    Frames(2);  // the set-up routine finds the target at the end of the first frame
    ASSERT_TRUE(follow->target);
    struct Case {
        float size;
        Vec3 at;
    } cases[] = {{12, {15, 20, 0}}, {22, {250, -30, 0}}, {17.5f, {812, 64, 0}}, {5, {-3, 0, 0}}};
    for (const Case& c : cases) {
        cam->orthographicSize = c.size;
        target->transform().SetPosition(c.at);
        // A single frame must be enough even after a jump of hundreds of metres: the camera does
        // not lag behind the target.
        Frames(1);
        EXPECT_NEAR(OnScreen().x, 0.3f, 1e-3f) << "size " << c.size;
        EXPECT_NEAR(OnScreen().y, 0.5f, 1e-3f) << "size " << c.size;
        EXPECT_FLOAT_EQ(cam->transform().position().z, -10.f);
    }
}

TEST_F(CameraTest, ZoomingApproachesItsGoalWithoutOvershootAndScalesTheCollectedObjects) {
    SceneObject* badge = SceneObject::Create("Badge");
    follow->collectedTransforms.emplace_back(&badge->transform());
    Frames(2);
    float last = cam->orthographicSize;
    for (int i = 0; i < 200; ++i) {
        follow->ZoomIn();
        // Each step may only grow the size, and never past 22.
        ASSERT_GE(cam->orthographicSize, last);
        ASSERT_LE(cam->orthographicSize, 22.f);
        last = cam->orthographicSize;
    }
    // The gap shrinks by the factor 0.93 per call, so after 200 calls the initial 10 is far below
    // the tolerance.
    EXPECT_NEAR(cam->orthographicSize, 22.f, 1e-3f);
    // Collected objects are scaled by size / 30: about 0.733 at size 22 and 0.4 at size 12.
    EXPECT_NEAR(badge->transform().localScale().x, 22.f / 30.f, 1e-3f);
    // One zoom-in step closes 7 % of the gap; zooming out 1.5 %.
    cam->orthographicSize = 12;
    follow->ZoomIn();
    EXPECT_NEAR(cam->orthographicSize, 12.f + 0.07f * 10.f, 1e-4f);
    cam->orthographicSize = 22;
    follow->ZoomOut();
    EXPECT_NEAR(cam->orthographicSize, 22.f - 0.015f * 10.f, 1e-4f);
    // Zooming out closes the gap much more slowly, hence many more calls to get within the same
    // tolerance.
    for (int i = 0; i < 1500; ++i) follow->ZoomOut();
    EXPECT_NEAR(cam->orthographicSize, 12.f, 1e-3f);
    EXPECT_NEAR(badge->transform().localScale().y, 0.4f, 1e-3f);
}

TEST_F(CameraTest, AfterReleaseTheCameraStaysWhileTheCarGoesOn) {
    Frames(2);
    const Vec3 before = cam->transform().position();
    follow->ReleaseCam();
    target->transform().SetPosition({400, 30, 0});
    Frames(3);
    EXPECT_EQ(cam->transform().position(), before);
    follow->ResetCam();  // a restart follows the car again
    Frames(2);
    EXPECT_NEAR(OnScreen().x, 0.3f, 1e-3f);
}

TEST_F(CameraTest, TheSkyIsTheSelectedLevelsColourAndAnUnknownLevelKeepsTheCamerasOwn) {
    struct Case {
        int level;
        // The table has 24 entries, so 23 is the last valid level, and 24 and -1 lie just outside
        // its ends.
        bool inTable;
    } cases[] = {{0, true}, {13, true}, {23, true}, {24, false}, {-1, false}};
    for (const Case& c : cases) {
        // Its green of 0.2 occurs in no theme colour, all of which have 0.5, so a kept colour
        // cannot be mistaken for a theme.
        const engine::Color own{0.1f, 0.2f, 0.3f, 1.f};
        cam->backgroundColor = own;
        Keys::SelectedLevel.Set(c.level);
        // Cleared for each case, or the message logged for level 24 would also satisfy the check
        // for -1.
        engine::Log::Clear();
        follow->ResetCam();
        Frames(1);
        if (c.inTable) {
            EXPECT_EQ(cam->backgroundColor, follow->themeColors[static_cast<size_t>(c.level)]);
        } else {
            EXPECT_EQ(cam->backgroundColor, own) << c.level;
            EXPECT_TRUE(engine::Log::Contains("no theme colour for level")) << c.level;
        }
    }
}

TEST_F(CameraTest, WithoutATargetTheCameraWaitsForOne) {
    // Removed before the first frame, so the set-up routine finds nothing to follow.
    target->tag = "Untagged";
    Frames(2);
    EXPECT_FALSE(follow->target);
    const Vec3 before = cam->transform().position();
    Frames(2);
    EXPECT_EQ(cam->transform().position(), before);
    target->tag = "Player";
    // The search is started again explicitly once the tag is back.
    follow->ResetCam();
    Frames(2);
    EXPECT_NEAR(OnScreen().y, 0.5f, 1e-3f);
}

}  // namespace
}  // namespace game::test
