// Canvas scaling from the 1920 x 1080 reference, anchors that hold to corners and edges
// on any screen, and a UI panel sliding with "COME".

#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/come_animator.h"
#include "engine/ui/button.h"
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

// Canvases skip the layout while none of its inputs changed; every kind of input change
// must still move what depends on it, also after many quiet frames, and a finger must find
// the button where it is drawn.
TEST_F(UiTest, EveryLayoutInputChangeMovesWhatHangsOnItAfterQuietFrames) {
    struct Setup {
        RectTransform *panel, *other, *corner;
        Button* button;
    };
    struct ChangeCase {
        const char* name;
        void (*change)(UiTest&, Setup&);
    };
    const ChangeCase cases[] = {
        {"panel grows",
         [](UiTest&, Setup& s) {
             s.panel->sizeDelta = Vec2{900, 500};
         }},
        {"panel's pivot",
         [](UiTest&, Setup& s) {
             s.panel->pivot = Vec2{0, 0};
         }},
        {"panel's anchors",
         [](UiTest&, Setup& s) {
             s.panel->SetAnchors({0.25f, 0.25f}, {0.25f, 0.25f});
         }},
        {"corner's anchors",
         [](UiTest&, Setup& s) {
             s.corner->SetAnchors({0, 0}, {0, 0});
         }},
        {"panel resized while hidden",
         [](UiTest&, Setup& s) {
             s.panel->gameObject().SetActive(false);
             UiTest::Frames(3);
             s.panel->SetSize({300, 700});
             UiTest::Frames(3);
             s.panel->gameObject().SetActive(true);
         }},
        {"corner moved to another panel",
         [](UiTest&, Setup& s) { s.corner->transform().SetParent(&s.other->transform(), false); }},
        {"wider screen",
         [](UiTest&, Setup&) {
             Screen::width = 2400;
             Input::SetWindowSize(2400, 1080);
         }},
        {"a stretching rectangle added between",
         [](UiTest&, Setup& s) {
             SceneObject* frame = SceneObject::Create("Frame", &s.panel->transform());
             auto& r = RectTransform::Of(*frame);
             r.SetAnchors({0, 0}, {1, 1});
             r.sizeDelta = Vec2{-200, -100};
             s.corner->transform().SetParent(&frame->transform(), false);
         }},
    };
    for (const ChangeCase& c : cases) {
        World::Get().Reset();
        EventSystem::Reset();
        Screen::width = 1920;
        Input::SetWindowSize(1920, 1080);
        Canvas* cv = UiFactory::CreateCanvas("UI");
        Setup s;
        s.panel = UiFactory::CreateRect("Panel", &cv->transform(), {0, 0}, {600, 400});
        s.other = UiFactory::CreateRect("Other", &cv->transform(), {}, {500, 300});
        s.other->SetAnchors({0, 0}, {0, 0});  // held to the bottom-left corner
        s.other->SetAnchoredPosition({300, 200});
        s.corner = UiFactory::CreateRect("Corner", &s.panel->transform(), {}, {120, 80});
        s.corner->SetAnchors({1, 1}, {1, 1});
        s.corner->pivot = Vec2{1, 1};
        s.corner->SetAnchoredPosition({-10, -10});
        s.button = UiFactory::CreateButton("Ok", &s.corner->transform(), {}, "", {0, 0}, {120, 80});
        int clicks = 0;
        s.button->onClick.Add(&clicks, [&clicks] { ++clicks; });
        Frames(5);
        c.change(*this, s);
        Frames(2);

        // Each rectangle's pivot sits at its anchored position (scaled) from the point of its
        // parent's rectangle that its anchors and pivot name.
        const float k = cv->scaleFactor();
        const std::pair<RectTransform*, Vec2> placed[] = {
            {s.panel, {0, 0}},
            {s.other, {300, 200}},
            {s.corner, {-10, -10}},
            {&RectTransform::Of(s.button->gameObject()), {0, 0}}};
        for (const auto& [r, at] : placed) {
            RectTransform* parent = r->parentRect();
            ASSERT_NE(parent, nullptr) << c.name;
            Vec2 pc[4];
            parent->GetWorldCorners(pc);
            const Vec2 lo = r->anchorMin, hi = r->anchorMax, pv = r->pivot;
            const Vec2 a{lo.x + (hi.x - lo.x) * pv.x, lo.y + (hi.y - lo.y) * pv.y};
            const Vec2 want{pc[0].x + (pc[2].x - pc[0].x) * a.x + at.x * k,
                            pc[0].y + (pc[2].y - pc[0].y) * a.y + at.y * k};
            const Vec3 got = r->transform().position();
            EXPECT_NEAR(got.x, want.x, 0.01) << c.name << ": " << r->name();
            EXPECT_NEAR(got.y, want.y, 0.01) << c.name << ": " << r->name();
        }

        // A tap on the middle of where the button now is clicks it.
        Vec2 bc[4];
        RectTransform::Of(s.button->gameObject()).GetWorldCorners(bc);
        Tap((bc[0] + bc[2]) * 0.5f);
        EXPECT_EQ(clicks, 1) << c.name;
    }
    Screen::width = 1920;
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
