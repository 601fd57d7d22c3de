// Canvas scaling from the 1920 x 1080 reference, anchors that hold to corners and edges
// on any screen, and a UI panel sliding with "COME".

#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/come_animator.h"
#include "tests/engine/ui/ui_fixture.h"

namespace engine::test {
namespace {

struct ScaleCase {
    int w, h;
    float match;
    float scale;
};

TEST_F(UiTest, CanvasScalesFromTheReferenceByTheWidthHeightBlend) {
    const ScaleCase cases[] = {
        {1920, 1080, 0.5f, 1},
        {1280, 720, 0.5f, 2 / 3.f},
        {3840, 2160, 0.f, 2},
        {2400, 1080, 0.f, 1.25f},              // a tall phone, matched by width
        {2400, 1080, 1.f, 1},                  // matched by height
        {2400, 1080, 0.5f, std::sqrt(1.25f)},  // the geometric mean
    };
    for (const ScaleCase& c : cases) {
        Screen::width = c.w;
        Screen::height = c.h;
        canvas->matchWidthOrHeight = c.match;
        canvas->UpdateLayout();
        EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-4) << c.w << "x" << c.h << " " << c.match;
        UiRect r = canvas->GetComponent<RectTransform>()->rect();
        EXPECT_NEAR(r.width() * c.scale, c.w, 1e-2);
        EXPECT_NEAR(r.height() * c.scale, c.h, 1e-2);
        EXPECT_NEAR(canvas->transform().position().x, c.w / 2.f, 1e-3);
    }
}

TEST_F(UiTest, AnchorsHoldElementsToTheirCornerOnAnyScreen) {
    struct Anchored {
        Vec2 anchor, pivot, pos, size;
        RectTransform* r = nullptr;
    } items[] = {
        {{1, 1}, {1, 1}, {-20, -20}, {300, 90}},       // coin counter, top right
        {{0, 0}, {0, 0}, {40, 40}, {260, 260}},        // brake paddle, bottom left
        {{1, 0}, {1, 0}, {-40, 40}, {260, 260}},       // throttle paddle, bottom right
        {{0.5f, 1}, {0.5f, 1}, {0, -10}, {600, 100}},  // banner, top middle
    };
    for (Anchored& a : items) {
        a.r = UiFactory::CreateRect("Item", root);
        a.r->SetAnchors(a.anchor, a.anchor);
        a.r->pivot = a.pivot;
        a.r->sizeDelta = a.size;
        a.r->SetAnchoredPosition(a.pos);
    }
    auto* bar = UiFactory::CreateRect("TopBar", root);
    bar->SetAnchors({0, 1}, {1, 1});  // stretched along the top edge
    bar->pivot = {0.5f, 1};
    bar->sizeDelta = {-100, 120};
    bar->SetAnchoredPosition({0, 0});

    for (Vec2 screen : {Vec2{1920, 1080}, Vec2{2400, 1080}, Vec2{1280, 960}}) {
        Screen::width = static_cast<int>(screen.x);
        Screen::height = static_cast<int>(screen.y);
        Frames();
        const float s = canvas->scaleFactor();
        for (const Anchored& a : items) {
            Vec2 c[4];
            a.r->GetWorldCorners(c);
            // The pivot corner sits `pos` (scaled) in from the anchored screen corner.
            Vec2 pivotPoint =
                c[0] + Vec2{(c[1].x - c[0].x) * a.pivot.x, (c[3].y - c[0].y) * a.pivot.y};
            Vec2 want{a.anchor.x * screen.x + a.pos.x * s, a.anchor.y * screen.y + a.pos.y * s};
            EXPECT_NEAR(pivotPoint.x, want.x, 0.01) << screen.x;
            EXPECT_NEAR(pivotPoint.y, want.y, 0.01) << screen.x;
            EXPECT_NEAR((c[1].x - c[0].x) / s, a.size.x, 0.01);
            EXPECT_EQ(a.r->anchoredPosition(), a.pos);
        }
        Vec2 c[4];
        bar->GetWorldCorners(c);
        EXPECT_NEAR(c[0].x, 50 * s, 0.01);
        EXPECT_NEAR(c[1].x, screen.x - 50 * s, 0.01);
        EXPECT_NEAR(c[2].y, screen.y, 0.01);
    }
}

TEST_F(UiTest, MovingTheTransformMovesTheAnchoredPosition) {
    auto* r = UiFactory::CreateRect("Needle", root, {100, 50});
    r->SetAnchors({0, 0}, {0, 0});
    r->SetAnchoredPosition({100, 50});
    Frames();
    EXPECT_NEAR(r->transform().position().x, 100, 1e-3);
    r->transform().SetPosition({300, 400, 0});
    Frames();
    EXPECT_NEAR(r->anchoredPosition().x, 300, 1e-3);
    EXPECT_NEAR(r->anchoredPosition().y, 400, 1e-3);
    EXPECT_NEAR(r->transform().position().y, 400, 1e-3);
}

TEST_F(UiTest, ComeSlidesAUiPanelByItsAnchoredPosition) {
    auto* panel = UiFactory::CreateRect("PauseMenu", root, {0, 0}, {800, 600});
    panel->SetAnchors({0.5f, 0}, {0.5f, 0});
    panel->SetAnchoredPosition({0, 540});
    Animator* a = ComeAnimator::Add(panel->gameObject(), {.offset = {0, -1200}, .seconds = 0.25f});
    Frames();
    EXPECT_EQ(panel->anchoredPosition(), Vec2(0, -660));
    a->SetBool("COME", true);
    Frames(30);
    EXPECT_EQ(panel->anchoredPosition(), Vec2(0, 540));
    // On a wider screen the panel still comes to the same place relative to its anchor.
    Screen::width = 2400;
    Frames();
    EXPECT_EQ(panel->anchoredPosition(), Vec2(0, 540));
    EXPECT_NEAR(panel->transform().position().x, 1200, 1e-2);
}

}  // namespace
}  // namespace engine::test

namespace engine::test {
namespace {

// A desktop window of any shape: the whole reference rectangle stays on screen.
TEST_F(UiTest, AnExpandingCanvasKeepsTheReferenceOnAnyScreen) {
    canvas->scaleMode = CanvasScaleMode::Expand;
    const ScaleCase cases[] = {
        {1920, 1080, 0, 1}, {1280, 720, 0, 2 / 3.f},       {800, 800, 0, 800 / 1920.f},
        {2560, 1080, 0, 1}, {1024, 768, 0, 1024 / 1920.f},
    };
    for (const ScaleCase& c : cases) {
        Screen::width = c.w;
        Screen::height = c.h;
        canvas->UpdateLayout();
        EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-4) << c.w << "x" << c.h;
        UiRect r = canvas->GetComponent<RectTransform>()->rect();
        EXPECT_GE(r.width(), 1920 - 1e-2) << c.w << "x" << c.h;
        EXPECT_GE(r.height(), 1080 - 1e-2) << c.w << "x" << c.h;
    }
    Screen::width = 1920;
    Screen::height = 1080;
}

}  // namespace
}  // namespace engine::test
