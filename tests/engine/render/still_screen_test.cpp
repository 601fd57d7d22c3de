// Still screens: the display notices a screen that stopped changing and then folds frames
// without drawing them, and any change on screen (a move, new pixels, a colour, the camera,
// a redraw request) is drawn at once.

#include <functional>

#include "engine/render/sprite_renderer.h"
#include "tests/engine/render/render_fixture.h"

namespace engine::test {
namespace {

// Runs frames over one red box and tells drawn frames from folded ones by whether
// Display::SkippedFrames() grows. SetUp turns skipping on and builds the box; UntilStill then runs
// unchanged frames until the display reports a still, which is where the change and redraw tests
// begin. The switch and the render height are static state of Display, so TearDown puts them back
// before the next test runs.
class StillScreenTest : public RenderTest {
  protected:
    void SetUp() override {
        RenderTest::SetUp();
        Display::skipStillFrames = true;
        Picture p(20, 20);
        p.Fill({200, 40, 40, 255});
        texture = Texture::FromPicture(std::move(p));
        SceneObject* o = SceneObject::Create("Box");
        box = o->AddComponent<SpriteRenderer>();
        box->sprite = Sprite::Create(texture, {}, {0.5f, 0.5f}, 10);
    }
    void TearDown() override {
        Display::skipStillFrames = false;
        Display::SetRenderHeight(0);
        RenderTest::TearDown();
    }
    void UntilStill() {
        // The first frame counts as a change, so kStillAfter unchanged frames must follow it. A
        // failed ASSERT leaves only this helper, and the calling test goes on.
        Frames(Display::kStillAfter + 1);
        ASSERT_TRUE(Display::IsStill());
    }
    std::shared_ptr<Texture> texture;
    SpriteRenderer* box = nullptr;
};

TEST_F(StillScreenTest, AScreenThatStopsChangingIsFoldedWithoutDrawing) {
    Frames(Display::kStillAfter);
    EXPECT_FALSE(Display::IsStill()) << "the first frame counts as a change";
    Frames(1);
    EXPECT_TRUE(Display::IsStill());
    // Read once the still has begun, so the check does not depend on whether the frame that
    // reached it was drawn.
    const long long before = Display::SkippedFrames();
    Frames(10);
    EXPECT_EQ(Display::SkippedFrames(), before + 10);
    // The picture is still the one last drawn.
    Picture shot = Display::ReadPixels();
    EXPECT_TRUE(Near(shot.GetPixel(160, 90), {200, 40, 40, 255}));
}

struct Change {
    // Becomes the suffix of the test's name, so it must be unique and made of letters, digits or
    // underscores.
    const char* name;
    // Makes one change between two frames. The cases receive the whole setup but touch only the
    // object they are about.
    std::function<void(StillScreenTest&, SpriteRenderer&, Texture&, Camera&)> apply;
};

class StillScreenChange : public StillScreenTest, public ::testing::WithParamInterface<Change> {};

TEST_P(StillScreenChange, IsDrawnAtOnceAndEndsTheStill) {
    UntilStill();
    const long long skipped = Display::SkippedFrames();
    GetParam().apply(*this, *box, *texture, *camera);
    Frames(1);
    // An unchanged count means this frame was drawn; the next check adds that the wait for a still
    // has started over.
    EXPECT_EQ(Display::SkippedFrames(), skipped) << "the frame was drawn";
    EXPECT_FALSE(Display::IsStill());
}

INSTANTIATE_TEST_SUITE_P(
    Changes, StillScreenChange,
    ::testing::Values(Change{"SpriteMoves",
                             [](auto&, SpriteRenderer& b, Texture&, Camera&) {
                                 b.transform().SetPosition({0.25f, 0, 0});
                             }},
                      Change{"NewPixelsInTheSameTexture",
                             [](auto&, SpriteRenderer&, Texture& t, Camera&) {
                                 // The upload itself has to count as the change, because comparing
                                 // the old and new pixels would find no difference.
                                 Picture p(20, 20);
                                 p.Fill({200, 40, 40, 255});
                                 t.Update(std::move(p));  // same size, same colour, but new pixels
                             }},
                      Change{"Tint", [](auto&, SpriteRenderer& b, Texture&,
                                        Camera&) { b.color = Color(1, 1, 1, 0.5f); }},
                      Change{"Hidden", [](auto&, SpriteRenderer& b, Texture&,
                                          Camera&) { b.gameObject().SetActive(false); }},
                      Change{"CameraMoves",
                             [](auto&, SpriteRenderer&, Texture&, Camera& c) {
                                 c.transform().SetPosition({1, 0, -10});
                             }},
                      Change{"Background",
                             [](auto&, SpriteRenderer&, Texture&, Camera& c) {
                                 c.backgroundColor = Color::Hex(0x203040);
                             }}),
    [](const auto& info) { return std::string(info.param.name); });

// Unlike the changes above, a request does not restart the wait: one frame is drawn, the display
// remains still, and the very next frame is folded again.
TEST_F(StillScreenTest, ARedrawRequestDrawsOneFrameAndStaysStill) {
    UntilStill();
    const long long skipped = Display::SkippedFrames();
    Display::RequestRedraw();
    Frames(1);
    EXPECT_EQ(Display::SkippedFrames(), skipped);
    EXPECT_TRUE(Display::IsStill()) << "the same picture again";
    Frames(1);
    EXPECT_EQ(Display::SkippedFrames(), skipped + 1);
}

TEST_F(StillScreenTest, OffEveryFrameIsDrawn) {
    // Stills are still detected with the switch off; only the folding stops. The count is compared
    // with 0, so no frame may be folded before this line.
    Display::skipStillFrames = false;
    Frames(Display::kStillAfter + 10);
    EXPECT_TRUE(Display::IsStill());
    EXPECT_EQ(Display::SkippedFrames(), 0);
}

TEST_F(StillScreenTest, RenderHeightDrawsASmallerFrameScaledToTheOutput) {
    ASSERT_TRUE(
        Display::Init({.mode = DisplayMode::HeadlessSoftware, .width = 640, .height = 360}));
    // Half the output's height, so the width halves too: 640 * 180 / 360 = 320. Screen reports the
    // size drawn at, while OutputSize and ReadPixels keep to the output.
    Display::SetRenderHeight(180);
    Frames(1);
    EXPECT_EQ(Screen::width, 320);
    EXPECT_EQ(Screen::height, 180);
    EXPECT_EQ(Display::OutputSize(), Vec2(640, 360));
    Picture shot = Display::ReadPixels();
    ASSERT_EQ(shot.width(), 640);
    ASSERT_EQ(shot.height(), 360);
    // The 20 px box of the 320 x 180 frame covers 40 px of the output, around its centre.
    EXPECT_TRUE(Near(shot.GetPixel(320, 180), {200, 40, 40, 255}));
    // The box spans x from 300 to 340 in the output, so 336 lies inside it and 344, checked next,
    // shows the background. Unscaled, the box would end at 330 and this check would fail.
    EXPECT_TRUE(Near(shot.GetPixel(320 + 16, 180), {200, 40, 40, 255}));
    EXPECT_TRUE(Near(shot.GetPixel(320 + 24, 180), {0x10, 0x20, 0x30, 255}));
    // A height at or above the output's draws at the output's size.
    Display::SetRenderHeight(1080);
    Frames(1);
    EXPECT_EQ(Screen::width, 640);
    EXPECT_EQ(Screen::height, 360);
}

}  // namespace
}  // namespace engine::test
