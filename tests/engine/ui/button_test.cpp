// Buttons: press / release / click with several pointers, paddle bindings, what blocks
// them, tint states, and clicking by name.

#include "engine/ui/button.h"

#include <gtest/gtest.h>

#include "engine/ui/image.h"
#include "engine/ui/opacity_group.h"
#include "tests/engine/input/test_actions.h"
#include "tests/engine/ui/ui_fixture.h"

namespace engine::test {
namespace {

// Feeds finger and key input to buttons and counts the press, release and click events that come
// out. Count connects a Counts to one button; the tests then inject pointers or actions, let
// frames run, and compare the counts with the held state and the tint. Held state belongs to the
// button as a whole while clicks belong to each pointer, so the three counts can differ. Tables of
// cases cover panels switched off, things in the way and changes to the opacity groups above.
struct Counts {
    int press = 0, release = 0, click = 0;
    bool operator==(const Counts&) const = default;
};

// The listeners hold a reference to c and are registered under its address, so c must live as long
// as the button can still fire.
void Count(Button* b, Counts& c) {
    b->onPress.Add(&c, [&c] { ++c.press; });
    b->onRelease.Add(&c, [&c] { ++c.release; });
    b->onClick.Add(&c, [&c] { ++c.click; });
}

// gtest finds this through the namespace of Counts and prints the three numbers when a comparison
// fails.
std::ostream& operator<<(std::ostream& os, const Counts& c) {
    return os << "{press " << c.press << ", release " << c.release << ", click " << c.click << "}";
}

TEST_F(UiTest, TwoFingersHoldTwoPaddlesAndEachLiftReleasesOnlyItsOwn) {
    Button* brake = UiFactory::CreateButton("Leftpaddle", root, {}, "", {-700, -300}, {300, 300});
    Button* gas = UiFactory::CreateButton("RightPaddle", root, {}, "", {700, -300}, {300, 300});
    Counts b, g;
    Count(brake, b);
    Count(gas, g);

    Down(1, At(-700, -300));
    Down(2, At(700, -300));
    Frames();
    EXPECT_TRUE(brake->isHeld());
    EXPECT_TRUE(gas->isHeld());
    EXPECT_EQ(b, (Counts{1, 0, 0}));
    EXPECT_EQ(g, (Counts{1, 0, 0}));

    // Finger 2 slides off the throttle: still held until it lifts, then no click.
    Move(2, At(200, 100));
    Up(1, At(-690, -310));
    Frames();
    EXPECT_FALSE(brake->isHeld());
    EXPECT_TRUE(gas->isHeld());
    // Finger 1 lifts 10 units from where it pressed, still on the button, so the lift counts as a
    // click.
    EXPECT_EQ(b, (Counts{1, 1, 1}));
    Up(2, At(200, 100));
    Frames();
    EXPECT_EQ(g, (Counts{1, 1, 0}));
    // Both pointers have lifted, and the one that slid off must not be left behind as held.
    EXPECT_EQ(EventSystem::HeldPointerCount(), 0);

    // A second finger on a held button adds no press; the last lift releases.
    Down(1, At(700, -300));
    Down(2, At(650, -250));
    Frames();
    Up(1, At(700, -300));
    Frames();
    EXPECT_TRUE(gas->isHeld());
    Up(2, At(650, -250));
    Frames();
    // Counted on top of {1, 1, 0}: the two fingers together make one press and one release, but
    // each lifts over the button and so clicks, which takes clicks from 0 to 2.
    EXPECT_EQ(g, (Counts{2, 2, 2}));
}

TEST_F(UiTest, PaddleBindingsPressTheBoundButtonLikeAFinger) {
    Button* gas = UiFactory::CreateButton("RightPaddle", root, {}, "", {700, -300}, {300, 300});
    gas->action = Throttle();
    Button* brake = UiFactory::CreateButton("Leftpaddle", root, {}, "", {-700, -300}, {300, 300});
    brake->action = Brake();
    Counts g, b;
    Count(gas, g);
    Count(brake, b);

    Input::InjectAction(Throttle(), true);
    Frames();
    EXPECT_TRUE(gas->isHeld());
    EXPECT_FALSE(brake->isHeld());
    Down(1, At(700, -300));  // a finger joins the key
    Frames();
    Input::InjectAction(Throttle(), false);
    Frames();
    // The button stays held until its last holder lets go; here the finger still holds it after
    // the key is up.
    EXPECT_TRUE(gas->isHeld());
    EXPECT_EQ(g.release, 0);
    Up(1, At(700, -300));
    Frames();
    // One press and one release for key and finger together, but two clicks, one when the key goes
    // up and one when the finger lifts.
    EXPECT_EQ(g, (Counts{1, 1, 2}));
    EXPECT_EQ(b, (Counts{}));
}

// A panel switched off while its paddle is held (the race HUD at its start, or behind the
// pause menu) must not swallow the release: the car would drive on with nothing held.
TEST_F(UiTest, APaddleSwitchedOffWhileHeldStillGetsItsRelease) {
    struct Case {
        const char* name;
        bool byKey;        ///< the paddle's key instead of a finger
        bool backOnFirst;  ///< the panel is on again before the lift
    } cases[] = {
        {"finger, panel off and on at once", false, true},
        {"finger, panel still off at the lift", false, false},
        {"key, panel off and on at once", true, true},
        {"key, panel still off at the lift", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneObject* panel = SceneObject::Create("Panel", root);
        Button* gas = UiFactory::CreateButton("RightPaddle", &panel->transform(), {}, "",
                                              {700, -300}, {300, 300});
        gas->action = Throttle();
        Counts g;
        Count(gas, g);
        if (c.byKey)
            Input::InjectAction(Throttle(), true);
        else
            Down(1, At(700, -300));
        Frames();
        ASSERT_TRUE(gas->isHeld());
        panel->SetActive(false);
        if (c.backOnFirst) panel->SetActive(true);
        // Several frames, so the hold has to last while the panel is off and not just survive the
        // moment of switching.
        Frames(3);
        EXPECT_EQ(gas->isHeld(), true) << "the pointer is still down";
        if (c.byKey)
            Input::InjectAction(Throttle(), false);
        else
            Up(1, At(700, -300));
        Frames();
        EXPECT_FALSE(gas->isHeld());
        // A release, and a click only when the lift was over the button on screen.
        EXPECT_EQ(g, (Counts{1, 1, c.backOnFirst ? 1 : 0}));
        EXPECT_EQ(EventSystem::HeldPointerCount(), 0);
        // Back on after a lift off-screen, it is not held and presses again.
        panel->SetActive(true);
        // Press and lift both arrive before a single frame runs, and the press still has to be
        // counted.
        Down(2, At(700, -300));
        Up(2, At(700, -300));
        Frames();
        EXPECT_EQ(g.press, 2);
        // The panel must be gone before the next case puts another button on the same spot with
        // the same action, and before g, which its listeners refer to, goes out of scope.
        Destroy(panel);
        Frames();
    }
}

struct BlockCase {
    const char* name;
    // A plain function pointer, so the lambdas cannot capture and get what they change as
    // arguments.
    void (*setup)(Button& target, Image& cover);
    bool reaches;
};

// The cover lies over the button unless a case removes it. Cases about the button, its groups or
// its canvas switch the cover off first, so that their own change is the one thing that can stop
// the click.
const BlockCase kBlocks[] = {
    {"nothing in the way", [](Button&, Image& c) { c.gameObject().SetActive(false); }, true},
    {"an image on top", [](Button&, Image&) {}, false},
    {"an image on top that catches nothing", [](Button&, Image& c) { c.raycastTarget = false; },
     true},
    {"a group on top letting pointers through",
     [](Button&, Image& c) { c.gameObject().AddComponent<OpacityGroup>()->blocksRaycasts = false; },
     true},
    {"a group on top at alpha 0 still catches",
     [](Button&, Image& c) { c.gameObject().AddComponent<OpacityGroup>()->alpha = 0; }, false},
    {"not interactable",
     [](Button& b, Image& c) {
         c.gameObject().SetActive(false);
         b.interactable = false;
     },
     false},
    {"a group above switches interaction off",
     [](Button& b, Image& c) {
         c.gameObject().SetActive(false);
         // The group goes on the button's parent, so the button's own flag stays on and the
         // refusal has to come from above.
         b.transform().parent()->gameObject().AddComponent<OpacityGroup>()->interactable = false;
     },
     false},
    {"the canvas does not draw",
     [](Button& b, Image& c) {
         c.gameObject().SetActive(false);
         // Disables the canvas component alone; the objects under it stay active.
         b.transform().root().GetComponent<Canvas>()->SetEnabled(false);
     },
     false},
};

TEST_F(UiTest, WhatStandsInTheWayOfAClick) {
    for (const BlockCase& c : kBlocks) {
        // Starts each case from an empty world with no pointers held. The canvas is then built
        // anew here instead of using the fixture's root.
        World::Get().Reset();
        EventSystem::Reset();
        Canvas* cv = UiFactory::CreateCanvas("UI");
        auto* panel = UiFactory::CreateRect("Panel", &cv->transform(), {}, {800, 800});
        Button* b =
            UiFactory::CreateButton("Retry", &panel->transform(), {}, "", {0, 0}, {200, 100});
        // Made after the panel under the same canvas, so it lies on top, and at 400 by 400 it
        // hides the whole 200 by 100 button.
        Image* cover = UiFactory::CreateImage("Cover", &cv->transform(), {}, {0, 0}, {400, 400});
        c.setup(*b, *cover);
        Counts n;
        Count(b, n);
        Tap(At(10, 10));
        EXPECT_EQ(n.click, c.reaches ? 1 : 0) << c.name;
        // Finding by name goes by whether the button is interactable, not by what covers it: a
        // button under the cover gets no tap and is still found.
        EXPECT_EQ(Button::FindActiveByName("Retry") != nullptr, b->IsInteractable()) << c.name;
    }
}

TEST_F(UiTest, ButtonsAreFoundAndClickedByNameOnlyWhenActiveAndInteractable) {
    // Two buttons share one name and the inactive one comes first, so the search has to pass over
    // it.
    Button* hidden = UiFactory::CreateButton("Home", root, {}, "", {-200, 0}, {100, 100});
    hidden->gameObject().SetActive(false);
    Button* shown = UiFactory::CreateButton("Home", root, {}, "", {200, 0}, {100, 100});
    Counts n;
    Count(shown, n);
    EXPECT_EQ(Button::FindActiveByName("Home"), shown);
    EXPECT_EQ(Button::FindActiveByName("Nope"), nullptr);
    EXPECT_TRUE(shown->Click());
    // A click by code runs the whole sequence of press, release and click.
    EXPECT_EQ(n, (Counts{1, 1, 1}));
    shown->interactable = false;
    EXPECT_EQ(Button::FindActiveByName("Home"), nullptr);
    EXPECT_FALSE(shown->Click());
    // The refused Click must not fire the event either.
    EXPECT_EQ(n.click, 1);
}

/// One change to the groups around a button that has been asking for frames whether it may
/// be pressed, and whether it may be after it.
struct GroupStep {
    const char* what;
    // `held` carries the group made in one step to later steps that change or destroy it, which is
    // why it is a reference to the pointer.
    void (*change)(Button& b, SceneObject& inner, SceneObject& outer, OpacityGroup*& held);
    bool interactable;
};

TEST_F(UiTest, AButtonHearsOfTheGroupsAboveItAsTheyComeGoAndChange) {
    // root > outer > inner > button, and a panel beside them that switches interaction off.
    const GroupStep steps[] = {
        {"a group made above that switches interaction off",
         [](Button&, SceneObject& inner, SceneObject&, OpacityGroup*& held) {
             held = inner.AddComponent<OpacityGroup>();
             held->interactable = false;
         },
         false},
        {"its setting changed",
         [](Button&, SceneObject&, SceneObject&, OpacityGroup*& held) {
             held->interactable = true;
         },
         true},
        {"and back",
         [](Button&, SceneObject&, SceneObject&, OpacityGroup*& held) {
             held->interactable = false;
         },
         false},
        {"the group switched off",
         [](Button&, SceneObject&, SceneObject&, OpacityGroup*& held) { held->SetEnabled(false); },
         true},
        {"switched on again",
         [](Button&, SceneObject&, SceneObject&, OpacityGroup*& held) { held->SetEnabled(true); },
         false},
        {"the group gone",
         [](Button&, SceneObject&, SceneObject&, OpacityGroup*& held) {
             Destroy(held);
             // The group is destroyed, so the pointer is cleared before a later step gives it a
             // new one.
             held = nullptr;
         },
         true},
        {"the button moved under the switched-off panel",
         [](Button& b, SceneObject&, SceneObject& outer, OpacityGroup*&) {
             // The parent of `outer` is the root, and "Panel" is found there. Its group has been
             // off since before the first step, so here the move alone must change the answer.
             b.transform().SetParent(outer.transform().parent()->Find("Panel"));
         },
         false},
        {"back under the plain ones",
         [](Button& b, SceneObject& inner, SceneObject&, OpacityGroup*&) {
             b.transform().SetParent(&inner.transform());
         },
         true},
        {"a group far above switches it off",
         [](Button&, SceneObject&, SceneObject& outer, OpacityGroup*& held) {
             // Sits two levels above the button, with the plain `inner` between them.
             held = outer.AddComponent<OpacityGroup>();
             held->interactable = false;
         },
         false},
        {"a nearer group ignores the ones above",
         [](Button&, SceneObject& inner, SceneObject&, OpacityGroup*&) {
             // The new group is interactable by default and stops the search upwards, so the group
             // on `outer`, still switched off, no longer counts.
             inner.AddComponent<OpacityGroup>()->ignoreParentGroups = true;
         },
         true},
    };
    SceneObject* outer = &UiFactory::CreateRect("Outer", root, {}, {800, 800})->gameObject();
    SceneObject* inner =
        &UiFactory::CreateRect("Inner", &outer->transform(), {}, {800, 800})->gameObject();
    SceneObject* panel = &UiFactory::CreateRect("Panel", root, {}, {800, 800})->gameObject();
    panel->AddComponent<OpacityGroup>()->interactable = false;
    Button* b = UiFactory::CreateButton("Go", &inner->transform(), {}, "", {0, 0}, {200, 100});
    // A colour of its own for the disabled state, so the tint shows whether the button noticed the
    // change, beside what IsInteractable answers.
    b->colors.disabledColor = Color(0.2f, 0.2f, 0.2f, 0.5f);
    Image* img = b->GetComponent<Image>();
    Counts n;
    Count(b, n);
    OpacityGroup* held = nullptr;
    // Lets the button settle into its state before the first change; an answer kept from these
    // frames and not renewed would fail in the steps.
    Frames(3);
    int clicks = 0;
    for (const GroupStep& step : steps) {
        SCOPED_TRACE(step.what);
        step.change(*b, *inner, *outer, held);
        Frames(2);
        EXPECT_EQ(b->IsInteractable(), step.interactable);
        EXPECT_EQ(img->stateTint == Color(0.2f, 0.2f, 0.2f, 0.5f), !step.interactable);
        Tap(At(0, 0));
        if (step.interactable) ++clicks;
        // The total runs over all steps, so a tap that should have been refused shows at once, and
        // so does one that got lost.
        EXPECT_EQ(n.click, clicks);
    }
}

TEST_F(UiTest, TintFollowsNormalPressedAndDisabledStates) {
    Button* b = UiFactory::CreateButton("Play", root, {}, "", {0, 0}, {200, 100});
    b->colors.pressedColor = Color(0.5f, 0.5f, 0.5f, 1);
    b->colors.disabledColor = Color(0.2f, 0.2f, 0.2f, 0.5f);
    Image* img = b->GetComponent<Image>();
    Frames();
    EXPECT_EQ(img->stateTint, Color::white());
    Down(1, At(0, 0));
    Frames();
    EXPECT_EQ(img->stateTint, Color(0.5f, 0.5f, 0.5f, 1));
    Up(1, At(0, 0));
    // The lift and the switch both come before the next frame, so the tint must go from pressed to
    // disabled.
    b->interactable = false;
    Frames();
    EXPECT_EQ(img->stateTint, Color(0.2f, 0.2f, 0.2f, 0.5f));
    // The drawn colour equals the tint here, which shows that the tint reaches what is drawn and
    // is not merely stored.
    EXPECT_EQ(img->DrawColor(), Color(0.2f, 0.2f, 0.2f, 0.5f));

    // A sprite swap shows the pressed sprite while held.
    Sprite pressed = Sprite::Create(Texture::FromPicture(Picture(4, 4)));
    // Switched on again first, since the part above left the button disabled and a disabled button
    // would not take the press.
    b->interactable = true;
    b->transition = SelectionTransition::SpriteSwap;
    b->pressedSprite = pressed;
    Down(1, At(0, 0));
    Frames();
    EXPECT_EQ(img->activeSprite(), pressed);
    Up(1, At(0, 0));
    Frames();
    // The pressed sprite must not stay behind after the lift.
    EXPECT_FALSE(img->activeSprite());
}

}  // namespace
}  // namespace engine::test
