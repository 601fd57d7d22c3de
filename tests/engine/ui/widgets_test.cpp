// Toggles and groups, sliders, scroll views (drag, rubber band, inertia, drag events)
// and keyboard / controller focus.

#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "engine/ui/toggle_group.h"
#include "tests/engine/ui/ui_fixture.h"

namespace engine::test {
namespace {

TEST_F(UiTest, TogglesFlipAndAGroupKeepsExactlyOneOn) {
    auto* groupObj = UiFactory::CreateRect("Languages", root);
    auto* group = groupObj->gameObject().AddComponent<ToggleGroup>();
    // Starts on before any listener is attached, so its initial state is not recorded in changes.
    Toggle* en = UiFactory::CreateToggle("English", root, "English", {-300, 0}, {300, 80}, true);
    Toggle* hi = UiFactory::CreateToggle("Hindi", root, "Hindi", {300, 0}, {300, 80}, false);
    std::vector<std::string> changes;
    for (Toggle* t : {en, hi}) {
        t->group = group;
        t->onValueChanged.Add(&changes, [&changes, t](bool on) {
            changes.push_back(t->gameObject().name + (on ? " on" : " off"));
        });
    }
    // The toggle is 300 wide around x = 300, so its left edge is at 150; 40 further in gives 190,
    // or 1150 on the screen.
    Vec2 hiBox = At(300 - 150 + 40, 0);
    Tap(hiBox);
    EXPECT_TRUE(hi->isOn());
    EXPECT_FALSE(en->isOn());
    // The order matters: the old toggle reports off before the new one reports on.
    EXPECT_EQ(changes, (std::vector<std::string>{"English off", "Hindi on"}));
    // The mark is shown or hidden through its fade alpha, so the graphic of an off toggle is still
    // there at alpha 0.
    EXPECT_EQ(hi->graphic->crossFadeAlpha, 1.f);
    EXPECT_EQ(en->graphic->crossFadeAlpha, 0.f);
    Tap(hiBox);  // the one that is on stays on
    EXPECT_TRUE(hi->isOn());
    // The same tap that changed nothing a moment ago may now leave the group with no toggle on.
    group->allowSwitchOff = true;
    Tap(hiBox);
    EXPECT_FALSE(hi->isOn());
    EXPECT_FALSE(group->AnyTogglesOn());
}

TEST_F(UiTest, SlidersFollowThePointerAndNavigation) {
    Slider* s = UiFactory::CreateSlider("EngineVolume", root, {0, 0}, {800, 40}, 0, 1, 0.5f);
    float reported = -1;
    s->onValueChanged.Add(&reported, [&reported](float v) { reported = v; });
    // The slider runs from -400 to 400, so x = 200 is (200 + 400) / 800 = 0.75 of the way.
    Tap(At(200, 0));  // three quarters along
    EXPECT_NEAR(s->value(), 0.75f, 1e-4);
    EXPECT_NEAR(reported, 0.75f, 1e-4);
    Frames();
    EXPECT_NEAR(Vec2(s->fillRect->anchorMax).x, 0.75f, 1e-4);
    EXPECT_NEAR(Vec2(s->handleRect->anchorMin).x, 0.75f, 1e-4);

    Down(1, At(-100, 0));
    Move(1, At(-400, 10));  // dragged to the start and beyond
    // This is 500 left of the slider's start: the drag goes on outside the rectangle and the value
    // is held at the minimum.
    Move(1, At(-900, 10));
    Frames();
    EXPECT_EQ(s->value(), 0.f);
    Up(1, At(-900, 10));
    Frames();

    // Navigation acts on the focused element, so the slider must be selected first. A step to the
    // right is a tenth of the 0 to 1 range.
    s->Select();
    EventSystem::Navigate({1, 0}, false);
    EXPECT_NEAR(s->value(), 0.1f, 1e-4);
    s->wholeNumbers = true;
    s->maxValue = 10;
    // The value is still 0.1 here; in whole numbers on a range of 0 to 10, one step lands on
    // exactly 1.
    EventSystem::Navigate({1, 0}, false);
    EXPECT_EQ(s->value(), 1.f);
}

// Adds a horizontal scroll view, 600 wide over content 1800 wide, with one button near the
// content's left end. Clicks and drag events are recorded separately, so a test can tell a tap
// from a drag.
class ScrollTest : public UiTest {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        view = UiFactory::CreateScrollView("Levels", root, {0, 0}, {600, 300}, {1800, 300});
        view->vertical = false;
        button =
            UiFactory::CreateButton("Level1", &view->content->transform(), {}, "", {}, {200, 200});
        auto* br = button->GetComponent<RectTransform>();
        // The view's left edge is at x = -300, so with the content unscrolled the button's centre
        // is at -150 and halfway up the view.
        br->SetAnchors({0, 1}, {0, 1});  // 150 in from the content's top-left corner
        br->SetAnchoredPosition({150, -150});
        button->onClick.Add(this, [this] { ++clicks; });
        view->onBeginDrag.Add(this, [this] { events.push_back("begin"); });
        view->onEndDrag.Add(this, [this] { events.push_back("end"); });
        Frames();
    }
    // Scroll offset of the content: 0 at its left end, negative once scrolled, and -1200 at the
    // right end (600 - 1800).
    float X() const { return view->content->anchoredPosition().x; }
    ScrollView* view = nullptr;
    Button* button = nullptr;
    int clicks = 0;
    std::vector<std::string> events;
};

TEST_F(ScrollTest, DraggingMovesTheContentAndIsNoTapOnTheButtonBelow) {
    view->inertia = false;           // the content stays where the finger left it
    Vec2 start = At(-300 + 150, 0);  // over the first button
    Down(1, start);
    Move(1, start + Vec2{-50, 0});
    // Both moves arrive in the same frame, yet the drag begins only once and the content follows
    // the full 250 from the press, not just the part after the drag started.
    Move(1, start + Vec2{-250, 40});
    Frames();
    EXPECT_EQ(events, (std::vector<std::string>{"begin"}));
    EXPECT_NEAR(X(), -250, 1e-3);  // horizontal only: the 40 up is ignored
    EXPECT_EQ(view->content->anchoredPosition().y, 0);
    Up(1, start + Vec2{-250, 40});
    Frames();
    EXPECT_EQ(events, (std::vector<std::string>{"begin", "end"}));
    // The press began on the button, but a press that turns into a drag gives no click on release.
    EXPECT_EQ(clicks, 0);
    // The button scrolled out of the viewport: the mask keeps taps off it.
    Tap(At(-300 + 150 - 250, 0));
    // The button's centre is now at -400, so it spans -500 to -300 and lies wholly left of the
    // view.
    EXPECT_EQ(clicks, 0);
    // Dragged back so it shows again; a small wobble stays a tap.
    Down(1, At(0, 0));
    // From -250 this drag brings the content to -50, which puts the button at -300 to -100, under
    // the tap at -150 that follows.
    Move(1, At(200, 0));
    Up(1, At(200, 0));
    Frames();
    EXPECT_NEAR(X(), -50, 1e-3);
    Down(1, At(-300 + 150, 0));
    // Four units are too few to start a drag, so the release still counts as a click.
    Move(1, At(-300 + 154, 0));
    Up(1, At(-300 + 154, 0));
    Frames();
    EXPECT_EQ(clicks, 1);
}

TEST_F(ScrollTest, PulledPastTheEndItGivesLessThenSpringsBack) {
    Down(1, At(0, 0));
    Move(1, At(300, 0));  // the content's left end is pulled 300 right of the view's
    Frames();
    float pulled = X();
    EXPECT_GT(pulled, 0);
    EXPECT_LT(pulled, 300);  // rubber band
    Up(1, At(300, 0));
    // One second, enough for the content to return to its left end.
    Frames(60);
    EXPECT_NEAR(X(), 0, 1.0);
}

TEST_F(ScrollTest, AFlingGlidesOnAndSlowsDown) {
    Down(1, At(200, 0));
    for (int i = 1; i <= 4; ++i) {
        // Each move gets its own frame so that the drag has a speed: 60 units in a sixtieth of a
        // second is about 3600 units a second to the left.
        Move(1, At(200 - 60.f * i, 0));
        Frames();
    }
    Up(1, At(200 - 240, 0));
    Frames();
    float released = X();
    float v0 = view->velocity.x;
    EXPECT_LT(v0, 0);
    Frames(10);
    EXPECT_LT(X(), released);         // it kept going
    // The velocity is negative, so slowing down means a greater value, nearer to 0.
    EXPECT_GT(view->velocity.x, v0);  // and slowed down
    // Ten seconds, after which the glide has ended and the velocity is exactly 0, not merely
    // small.
    Frames(600);
    EXPECT_GE(X(), -1200 - 1);  // never past the right end for long
    EXPECT_EQ(view->velocity.x, 0);
    // A normalized x of 1 is the right end, so the content moves to -1200 at once, without a
    // frame.
    view->SetNormalizedPosition({1, 0});
    EXPECT_NEAR(X(), -1200, 1e-3);
    EXPECT_NEAR(view->normalizedPosition().x, 1, 1e-4);
}

TEST_F(UiTest, NavigationMovesTheFocusAndSubmitClicks) {
    Button* play = UiFactory::CreateButton("Play", root, {}, "", {0, 0}, {300, 100});
    Button* shop = UiFactory::CreateButton("Shop", root, {}, "", {-400, 0}, {300, 100});
    Button* garage = UiFactory::CreateButton("Garage", root, {}, "", {400, 0}, {300, 100});
    Button* quit = UiFactory::CreateButton("Quit", root, {}, "", {0, -300}, {300, 100});
    int garageClicks = 0;
    garage->onClick.Add(this, [&] { ++garageClicks; });
    Frames();
    EventSystem::Navigate({0, -1}, false);
    // Shop, Play and Garage share the top row; Shop is the leftmost of them.
    EXPECT_EQ(EventSystem::selected(), shop);  // nothing focused: the top-left one
    struct Step {
        Vec2 move;
        Button* lands;
    } steps[] = {{{1, 0}, play},  {{1, 0}, garage}, {{1, 0}, garage},
                 {{0, -1}, quit}, {{0, 1}, play},   {{-1, 0}, shop}};
    for (const Step& s : steps) {
        EventSystem::Navigate(s.move, false);
        EXPECT_EQ(EventSystem::selected(), s.lands) << s.lands->gameObject().name;
    }
    garage->Select();
    // No direction with submit set: the focus stays and the selected button is clicked.
    EventSystem::Navigate({}, true);
    EXPECT_EQ(garageClicks, 1);
    garage->gameObject().SetActive(false);
    // Hiding the focused button drops the focus straight away; no frame is run in between.
    EXPECT_EQ(EventSystem::selected(), nullptr);
}

}  // namespace
}  // namespace engine::test
