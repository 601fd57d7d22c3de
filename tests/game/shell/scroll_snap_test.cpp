// The menu's snap lists: a released list eases to the button nearest its centre, a held
// one stays, and the endless carousel wraps its buttons round and lights one page dot.

#include "engine/render/screen.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_factory.h"
#include "game/shell/scroll_rect_snap.h"
#include "game/shell/scroll_rect_snap_cs.h"
#include "tests/game/shell/shell_fixture.h"

namespace game::test {

using namespace engine;

class ScrollSnapTest : public ShellFixture {
  protected:
    Canvas* canvas = nullptr;
    RectTransform* content = nullptr;
    RectTransform* centre = nullptr;
    std::vector<Ref<Button>> buttons;

    // Distances are measured in screen pixels: the reference screen makes them UI units.
    void SetUp() override {
        ShellFixture::SetUp();
        Screen::width = 1920;
        Screen::height = 1080;
    }

    /// A content strip of `n` buttons 400 units apart, starting at the centre marker.
    void Build(int n) {
        canvas = UiFactory::CreateCanvas("Menu");
        centre = UiFactory::CreateRect("Center", &canvas->transform());
        content = UiFactory::CreateRect("Content", &canvas->transform(), {0, 0}, {400.f * n, 300});
        content->pivot = {0, 0.5f};
        for (int i = 0; i < n; ++i) {
            Button* b = UiFactory::CreateButton("Item" + std::to_string(i), &content->transform(),
                                                {}, "", {}, {300, 300});
            RectTransform& r = RectTransform::Of(b->gameObject());
            r.SetAnchors({0, 0.5f}, {0, 0.5f});
            r.SetAnchoredPosition({400.f * i, 0});
            buttons.push_back(b);
        }
    }
    void Step(int frames) {
        for (int i = 0; i < frames; ++i) {
            Canvas::UpdateAllLayouts();
            Frames(1);
        }
    }
};

TEST_F(ScrollSnapTest, AReleasedListSettlesOnTheNearestButtonAndAHeldOneStays) {
    ScrollRectSnap* snap = nullptr;
    {
        World::ConstructionScope scope;
        Build(3);
        snap = content->gameObject().AddComponent<ScrollRectSnap>();
        snap->panel = content;
        snap->bttn = buttons;
        snap->center = centre;
    }
    content->SetAnchoredPosition({-700, 0});  // item 2 is 100 units off the centre
    snap->StartDrag();
    Step(30);
    EXPECT_EQ(snap->bttnDistance, 400);
    EXPECT_EQ(snap->minButtonNum, 2);
    EXPECT_FLOAT_EQ(content->anchoredPosition().x, -700);
    snap->EndDrag();
    Step(90);
    EXPECT_NEAR(content->anchoredPosition().x, -800, 1);
}

TEST_F(ScrollSnapTest, TheCarouselWrapsRoundAndLightsTheCentredDot) {
    ScrollRectSnap_CS* snap = nullptr;
    std::vector<Ref<Image>> dots;
    {
        World::ConstructionScope scope;
        Build(4);
        snap = content->gameObject().AddComponent<ScrollRectSnap_CS>();
        snap->panel = content;
        snap->bttn = buttons;
        snap->center = centre;
        for (int i = 0; i < 4; ++i)
            dots.push_back(UiFactory::CreateImage("Dot" + std::to_string(i), &canvas->transform(),
                                                  {}, {0, -400}, {20, 20}));
        snap->dots = dots;
    }
    content->SetAnchoredPosition({-1300, 0});  // item 0 is 1300 units left of the centre
    Step(1);
    EXPECT_EQ(snap->bttnLength, 4);
    EXPECT_FLOAT_EQ(RectTransform::Of(buttons[0]->gameObject()).anchoredPosition().x, 1600);
    Step(120);
    const int centred = snap->minButtonNum;
    for (int j = 0; j < 4; ++j) EXPECT_EQ(dots[j]->enabled(), j == centred);
    const float x = RectTransform::Of(buttons[centred]->gameObject()).anchoredPosition().x;
    EXPECT_NEAR(content->anchoredPosition().x, -x, 1);
}

}  // namespace game::test
