// Keys, paddles, back, pointers and application notifications as game code reads them.

#include <functional>

#include "tests/engine/input/input_fixture.h"
#include "tests/engine/input/test_actions.h"

namespace engine::test {
namespace {

// Follows one key through a poll per Frame: the down edge and the hold appear together, the edge
// is gone a frame later while the hold stays, and the up edge again lasts a single frame.
TEST_F(InputTest, KeyEdgesLastExactlyOneFrame) {
    Input::InjectKey(Key::M, true);
    EXPECT_FALSE(Input::GetKey(Key::M)) << "delivered at the next poll";
    Frame();
    EXPECT_TRUE(Input::GetKeyDown(Key::M));
    EXPECT_TRUE(Input::GetKey(Key::M));
    Frame();
    EXPECT_FALSE(Input::GetKeyDown(Key::M));
    EXPECT_TRUE(Input::GetKey(Key::M));
    SdlKey(SDLK_m, false);  // a key-up from another source does not let go of the injected hold
    Input::InjectKey(Key::M, false);
    Frame();
    EXPECT_TRUE(Input::GetKeyUp(Key::M));
    EXPECT_FALSE(Input::GetKey(Key::M));
    Frame();
    EXPECT_FALSE(Input::GetKeyUp(Key::M));

    // Down and up between two polls: both edges in one frame, not held after.
    SdlKey(SDLK_p, true);
    // A tap shorter than a frame must not get lost. Code that looks at GetKeyDown still sees it,
    // although GetKey is already false at the same poll.
    SdlKey(SDLK_p, false);
    Frame();
    EXPECT_TRUE(Input::GetKeyDown(Key::P));
    EXPECT_TRUE(Input::GetKeyUp(Key::P));
    EXPECT_FALSE(Input::GetKey(Key::P));
}

// One row of the key table: the key to press and the action it must hold. The name becomes the end
// of the test's name.
struct Binding {
    const char* name;
    SDL_Keycode key;
    InputAction paddle;
};

class PaddleKeys : public InputTest, public ::testing::WithParamInterface<Binding> {};

// An action shows up as a pointer with id 100 + its index, so "100D" is throttle going down and
// "101D" is brake. The press and the release give one event each; the frames in between give none,
// while HeldPointers still lists the pointer.
TEST_P(PaddleKeys, HeldKeyIsOnePointerPressUntilReleased) {
    const Binding b = GetParam();
    const std::string id = std::to_string(100 + b.paddle.index);
    SdlKey(b.key, true);
    Frame();
    // An ASSERT, because the next lines read element 0 and need the list to hold an event.
    ASSERT_EQ(Events(), Strings{id + "D"});
    EXPECT_TRUE(Input::PointerEvents()[0].fromAction);
    EXPECT_EQ(Input::PointerEvents()[0].action, b.paddle);
    EXPECT_TRUE(Input::IsActionHeld(b.paddle));
    Frame();
    Frame();
    EXPECT_EQ(Events(), Strings{});
    EXPECT_EQ(Input::HeldPointers().size(), 1u);
    SdlKey(b.key, false);
    Frame();
    EXPECT_EQ(Events(), Strings{id + "U"});
    EXPECT_FALSE(Input::IsActionHeld(b.paddle));
}

// gtest builds this table before a SetUp runs, so the Throttle() and Brake() values stored here
// must equal the ones the fixture's registration gives later. The names end up in test names and
// so have to be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Keyboard, PaddleKeys,
    ::testing::Values(Binding{"Right", SDLK_RIGHT, Throttle()}, Binding{"D", SDLK_d, Throttle()},
                      Binding{"Up", SDLK_UP, Throttle()}, Binding{"Left", SDLK_LEFT, Brake()},
                      Binding{"A", SDLK_a, Brake()}, Binding{"Down", SDLK_DOWN, Brake()}),
    [](const auto& info) { return std::string(info.param.name); });

// Each action has its own pointer id, so letting go of one leaves the other held and sends no
// event for it.
TEST_F(InputTest, BothPaddlesHeldTogetherAreTwoPointers) {
    SdlKey(SDLK_RIGHT, true);
    SdlKey(SDLK_LEFT, true);
    Frame();
    EXPECT_EQ(Events(), (Strings{"100D", "101D"}));
    EXPECT_EQ(Input::HeldPointers().size(), 2u);
    SdlKey(SDLK_RIGHT, false);
    Frame();
    EXPECT_EQ(Events(), Strings{"100U"});
    EXPECT_FALSE(Input::IsActionHeld(Throttle()));
    EXPECT_TRUE(Input::IsActionHeld(Brake()));
}

// The paddle is let go only when the last thing holding it lets go.
TEST_F(InputTest, KeyAndTriggerOnOnePaddleReleaseWhenBothLetGo) {
    // One frame of the script: what is done before it, the pointer events it must give and whether
    // throttle is held afterwards.
    struct Step {
        std::function<void()> act;
        Strings events;
        bool held;
    };
    // The steps build on each other, as nothing is reset between them. Counting from 0 as the
    // failure messages do, D presses at step 0, the trigger joins, D leaves, Right joins and the
    // trigger leaves, all without an event; Right is the last holder, so "100U" comes at step 5.
    // Steps 6 to 9 repeat this with an injected hold and the trigger.
    const std::vector<Step> steps = {
        {[] { SdlKey(SDLK_d, true); }, {"100D"}, true},
        {[] { Axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 1); }, {}, true},
        {[] { SdlKey(SDLK_d, false); }, {}, true},
        {[] { SdlKey(SDLK_RIGHT, true); }, {}, true},  // a second key on the same paddle
        {[] { Axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0); }, {}, true},
        {[] { SdlKey(SDLK_RIGHT, false); }, {"100U"}, false},
        {[] { Input::InjectAction(Throttle(), true); }, {"100D"}, true},  // a timeline
        {[] { Axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 1); }, {}, true},
        {[] { Input::InjectAction(Throttle(), false); }, {}, true},
        {[] { Axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0); }, {"100U"}, false},
    };
    // One frame per step, because the pointer events of a frame are replaced at the next poll.
    for (size_t i = 0; i < steps.size(); ++i) {
        steps[i].act();
        Frame();
        EXPECT_EQ(Events(), steps[i].events) << "step " << i;
        EXPECT_EQ(Input::IsActionHeld(Throttle()), steps[i].held) << "step " << i;
    }
}

TEST_F(InputTest, TriggerPressesPastOneTravelAndLetsGoBelowALowerOne) {
    // The press point lies above 0.4 and the release point below 0.3, so what a travel means
    // depends on where it came from: 0.3 after 0.6 is still held, while 0.4 after 0.2 is not. The
    // last step leaves the trigger pressed for the unplugging below.
    const std::vector<std::pair<float, bool>> steps = {{0.4f, false}, {0.6f, true},  {0.3f, true},
                                                       {0.2f, false}, {0.4f, false}, {0.9f, true}};
    for (auto [travel, held] : steps) {
        Axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, travel);
        Frame();
        EXPECT_EQ(Input::IsActionHeld(Brake()), held) << "travel " << travel;
    }
    // Unplugging the controller lets go of what it held.
    SDL_Event e{};
    e.type = SDL_CONTROLLERDEVICEREMOVED;
    // The same controller id that the Axis and Button helpers send; the trigger held by that
    // controller is what must be let go.
    e.cdevice.which = 7;
    Push(e);
    Frame();
    EXPECT_EQ(Events(), Strings{"101U"});
}

// One way to go back. The name is more than a label here: the test reads from it whether the
// Escape key is expected as well.
struct BackSource {
    const char* name;
    std::function<void()> press;
};

class BackKey : public InputTest, public ::testing::WithParamInterface<BackSource> {};

// The keyboard's back is the Escape key; a controller's back buttons are only back (they
// can be bound apart from Escape).
TEST_P(BackKey, GoesDownForOneFrameAsEscape) {
    // rfind with position 0 matches just at the start of the name. "ControllerB" and
    // "ControllerBack" give false; "Escape", "AndroidBack" and "Injected" give true and must also
    // show up as Key::Escape. A new controller row therefore needs a name that starts with
    // "Controller".
    const bool keyboard = std::string(GetParam().name).rfind("Controller", 0) != 0;
    GetParam().press();
    EXPECT_FALSE(Input::BackPressed());
    Frame();
    EXPECT_TRUE(Input::BackPressed());
    EXPECT_EQ(Input::GetKeyDown(Key::Escape), keyboard);
    // Nothing was released in between, so a back that is still held down must not count as a
    // second press.
    Frame();
    EXPECT_FALSE(Input::BackPressed());
    EXPECT_FALSE(Input::GetKeyDown(Key::Escape));
}

// The lambdas stand outside the fixture class, so they name its static helpers in full and need
// them to be public.
INSTANTIATE_TEST_SUITE_P(
    Sources, BackKey,
    ::testing::Values(
        BackSource{"Escape", [] { InputTest::SdlKey(SDLK_ESCAPE, true); }},
        BackSource{"AndroidBack", [] { InputTest::SdlKey(SDLK_AC_BACK, true); }},
        BackSource{"ControllerB", [] { InputTest::Button(SDL_CONTROLLER_BUTTON_B, true); }},
        BackSource{"ControllerBack", [] { InputTest::Button(SDL_CONTROLLER_BUTTON_BACK, true); }},
        BackSource{"Injected", [] { Input::InjectBack(); }}),
    [](const auto& info) { return std::string(info.param.name); });

// The finger is pushed first but arrives last, since the poll hands out injected events before it
// reads SDL's queue. Injected pointers and actions share one order, so 3D, 101D, 3M, 100D and 3U
// come out as they went in, and SDL finger 55 follows as pointer 1.
TEST_F(InputTest, InjectedEventsArriveAtTheNextPollInOrderBeforeSdlOnes) {
    auto pointer = [](PointerEvent::Type type, int id) {
        PointerEvent e;
        e.type = type;
        e.pointerId = id;
        return e;
    };
    Finger(SDL_FINGERDOWN, 55, 0.5f, 0.5f);  // read from SDL at the poll, after the injected
    Input::InjectPointer(pointer(PointerEvent::Type::Down, 3));
    Input::InjectAction(Brake(), true);
    Input::InjectPointer(pointer(PointerEvent::Type::Move, 3));
    Input::InjectAction(Throttle(), true);
    Input::InjectPointer(pointer(PointerEvent::Type::Up, 3));
    // Injecting queues the events; none are visible before the poll.
    EXPECT_EQ(Events(), Strings{});
    Frame();
    EXPECT_EQ(Events(), (Strings{"3D", "101D", "3M", "100D", "3U", "1D"}));
    Frame();
    EXPECT_EQ(Events(), Strings{});
}

// SDL gives finger positions as fractions of the window, so in the fixture's 800 x 600 window
// (0.25, 0.5) becomes (200, 300). SDL's finger ids can be any number; pointers are numbered from
// 1, and a lifted finger frees its number for the next touch.
TEST_F(InputTest, TouchesAreNumberedPointersInWindowPixels) {
    Finger(SDL_FINGERDOWN, 900, 0.25f, 0.5f);
    Finger(SDL_FINGERDOWN, 901, 1.f, 1.f);
    Frame();
    ASSERT_EQ(Events(), (Strings{"1D", "2D"}));
    EXPECT_EQ(Input::PointerEvents()[0].position, Vec2(200, 300));
    EXPECT_EQ(Input::PointerEvents()[1].position, Vec2(800, 600));
    Finger(SDL_FINGERMOTION, 901, 0.5f, 0.5f);
    Finger(SDL_FINGERUP, 900, 0.25f, 0.5f);
    Finger(SDL_FINGERDOWN, 902, 0.f, 0.f);  // takes the lowest free number again
    Frame();
    // Finger 900 held number 1 and went up before 902 came down, so 902 gets 1 while 901 keeps 2.
    EXPECT_EQ(Events(), (Strings{"2M", "1U", "1D"}));
    ASSERT_EQ(Input::HeldPointers().size(), 2u);
    // Index 1 is finger 901 after its move to the middle; the newer touch with the lower number
    // comes before it.
    EXPECT_EQ(Input::HeldPointers()[1].position, Vec2(400, 300));

    Window(SDL_WINDOWEVENT_FOCUS_LOST);  // their up events will never come
    Frame();
    EXPECT_EQ(Events(), (Strings{"1U", "2U"}));
    EXPECT_TRUE(Input::HeldPointers().empty());
}

// One input and what menus must read from it in that frame. In navigation x grows to the right and
// y grows upwards.
struct Nav {
    const char* name;
    std::function<void()> act;
    Vec2 navigation;
    bool submit;
};

class Navigation : public InputTest, public ::testing::WithParamInterface<Nav> {};

// The second frame sends no release, so a key, button or stick that stays down must not move the
// focus again there.
TEST_P(Navigation, MovesFocusForOneFrame) {
    GetParam().act();
    Frame();
    EXPECT_EQ(Input::NavigationThisFrame(), GetParam().navigation);
    EXPECT_EQ(Input::SubmitPressed(), GetParam().submit);
    Frame();
    EXPECT_EQ(Input::NavigationThisFrame(), Vec2());
    EXPECT_FALSE(Input::SubmitPressed());
}

// SDL's stick y axis grows downwards, so 0.9 on it has to come out as {0, -1}. The 0.3 row stands
// for a stick hardly off its centre: too little travel to move the focus.
INSTANTIATE_TEST_SUITE_P(
    KeysAndController, Navigation,
    ::testing::Values(
        Nav{"ArrowUp", [] { InputTest::SdlKey(SDLK_UP, true); }, {0, 1}, false},
        Nav{"Return", [] { InputTest::SdlKey(SDLK_RETURN, true); }, {}, true},
        Nav{"DpadLeft",
            [] { InputTest::Button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true); },
            {-1, 0},
            false},
        Nav{"StickDown", [] { InputTest::Axis(SDL_CONTROLLER_AXIS_LEFTY, 0.9f); }, {0, -1}, false},
        Nav{"StickBarelyRight",
            [] { InputTest::Axis(SDL_CONTROLLER_AXIS_LEFTX, 0.3f); },
            {},
            false},
        Nav{"ButtonA", [] { InputTest::Button(SDL_CONTROLLER_BUTTON_A, true); }, {}, true}),
    [](const auto& info) { return std::string(info.param.name); });

// Resume is injected last but reported first, ahead of the two SDL events, which keep their own
// order. Closing the window is reported through QuitRequested and leaves the AppEvents list empty.
TEST_F(InputTest, WindowAndAppNotificationsLastOneFrame) {
    using E = Input::AppEvent;
    Window(SDL_WINDOWEVENT_FOCUS_LOST);
    SDL_Event bg{};
    bg.type = SDL_APP_WILLENTERBACKGROUND;
    Push(bg);
    Input::InjectAppEvent(E::Resume);
    Frame();
    EXPECT_EQ(Input::AppEvents(), (std::vector<E>{E::Resume, E::FocusLost, E::Pause}));
    EXPECT_FALSE(Input::QuitRequested());
    Window(SDL_WINDOWEVENT_CLOSE);
    Frame();
    EXPECT_TRUE(Input::AppEvents().empty());
    EXPECT_TRUE(Input::QuitRequested());
    Frame();
    EXPECT_FALSE(Input::QuitRequested());
}

// A plain TEST without the fixture, so it resets the world, starts the input and shuts it down
// itself. RunFrame does the polling here too, and the injected action and back are seen after one
// frame.
TEST(InputHeadless, InjectedEventsArriveWithoutSdl) {
    World::Get().Reset();
    Input::Init(false);
    Input::InjectAction(Throttle(), true);
    Input::InjectBack();
    World::Get().RunFrame(1.0 / 60.0);
    EXPECT_TRUE(Input::IsActionHeld(Throttle()));
    EXPECT_TRUE(Input::BackPressed());
    Input::Shutdown();
}

}  // namespace
}  // namespace engine::test

namespace engine::test {
namespace {

// What the frame loop's rest looks at: is the player doing anything this frame?
TEST_F(InputTest, ActivityIsAnyArrivalOrAnythingHeld) {
    Frame();
    EXPECT_FALSE(Input::HadActivity());
    SdlKey(SDLK_m, true);
    Frame();
    EXPECT_TRUE(Input::HadActivity());
    SdlKey(SDLK_m, false);
    Frame();
    EXPECT_TRUE(Input::HadActivity()) << "the key-up arrived";
    Frame();
    EXPECT_FALSE(Input::HadActivity());
    SdlKey(SDLK_RIGHT, true);  // a held paddle is activity on every frame it is held
    Frame();
    Frame();
    EXPECT_TRUE(Input::HadActivity());
    SdlKey(SDLK_RIGHT, false);
    // The first frame takes in the release, which is activity itself; the second is the quiet one.
    Frame();
    Frame();
    EXPECT_FALSE(Input::HadActivity());
    Window(SDL_WINDOWEVENT_FOCUS_GAINED);
    Frame();
    EXPECT_TRUE(Input::HadActivity());
}

// The wait may look at SDL's queue but must not take from it, or the key press that ended the wait
// would be missing at the next poll.
TEST_F(InputTest, WaitingForAnEventLeavesItForThePoll) {
    SdlKey(SDLK_p, true);
    Input::WaitForEvent(5);  // returns at once: an event is waiting
    Frame();
    EXPECT_TRUE(Input::GetKeyDown(Key::P));
}

}  // namespace

// The engine knows no action by itself: what a key holds is what the game registered.
TEST_F(InputTest, ActionsAreWhatTheGameRegistersUnderTheirNames) {
    // An unknown name gives an InputAction that tests false.
    EXPECT_FALSE(Input::FindAction("horn"));
    SdlKey(SDLK_w, true);
    Frame();
    EXPECT_EQ(Events(), Strings{}) << "an unbound key presses no pointer";
    // W is let go and polled before it gets bound, so the press further down is a fresh one.
    SdlKey(SDLK_w, false);
    Frame();

    const InputAction horn = Input::RegisterAction("horn", {{Key::W}, Trigger::None});
    EXPECT_EQ(Input::FindAction("horn"), horn);
    EXPECT_EQ(Input::ActionName(horn), "horn");
    EXPECT_NE(horn, Throttle());
    SdlKey(SDLK_w, true);
    Frame();
    EXPECT_TRUE(Input::IsActionHeld(horn));
    SdlKey(SDLK_w, false);
    Frame();

    // Registering the same name again rebinds the same action; Reset keeps registrations.
    EXPECT_EQ(Input::RegisterAction("horn", {{Key::H}, Trigger::None}), horn);
    Input::Reset();
    SdlKey(SDLK_w, true);
    SdlKey(SDLK_h, true);
    Frame();
    // The id is worked out from horn.index instead of written as a number, because the index is
    // handed out at registration. W and H are both down, yet there is a single press.
    EXPECT_EQ(Events(), Strings{std::to_string(100 + horn.index) + "D"});
    EXPECT_TRUE(Input::IsActionHeld(horn));
    // A default InputAction stands for no action and does not read as held, even while another
    // action is.
    EXPECT_FALSE(Input::IsActionHeld(InputAction{}));
}

}  // namespace engine::test

namespace engine::test {
namespace {

// Rebinding: what an action or a command answers to, and the capture that takes one press.
class RebindTest : public InputTest {
  protected:
    // The base SetUp has to run first, since it registers the actions whose binding is saved here.
    // The binding is kept because Input's state is shared by all tests in the process and
    // Input::Reset does not undo a rebinding.
    void SetUp() override {
        InputTest::SetUp();
        throttle = Throttle();
        saved = Input::GetActionBinding(throttle);
    }
    // Puts back the throttle binding and the default of each command before the base class shuts
    // the input down, so that later tests find the usual keys.
    void TearDown() override {
        Input::SetActionBinding(throttle, saved);
        for (int c = 0; c < static_cast<int>(Command::Count); ++c)
            Input::SetCommandBinding(static_cast<Command>(c),
                                     Input::DefaultCommandBinding(static_cast<Command>(c)));
        InputTest::TearDown();
    }
    InputAction throttle;
    ActionBinding saved;
};

// SetActionBinding replaces the whole binding, not just the parts it names: the old keys and the
// trigger stop working, and each of the new keys and the button is enough by itself. Each source
// is let go before the next is tried, so a hold can be put down to one source.
TEST_F(RebindTest, AReboundActionAnswersToItsNewKeysAndButtonsOnly) {
    Input::SetActionBinding(throttle, {{Key::J, Key::LeftShift}, Trigger::None, {PadButton::X}});
    SdlKey(SDLK_RIGHT, true);
    Frame();
    EXPECT_FALSE(Input::IsActionHeld(throttle)) << "Right no longer throttles";
    SdlKey(SDLK_RIGHT, false);
    SdlKey(SDLK_j, true);
    Frame();
    EXPECT_TRUE(Input::IsActionHeld(throttle));
    SdlKey(SDLK_j, false);
    Frame();
    EXPECT_FALSE(Input::IsActionHeld(throttle));
    SdlKey(SDLK_LSHIFT, true);
    Frame();
    EXPECT_TRUE(Input::IsActionHeld(throttle));
    SdlKey(SDLK_LSHIFT, false);
    Axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 1);
    Frame();
    EXPECT_FALSE(Input::IsActionHeld(throttle)) << "the trigger no longer throttles";
    Axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0);
    Button(SDL_CONTROLLER_BUTTON_X, true);
    Frame();
    EXPECT_TRUE(Input::IsActionHeld(throttle));
    Button(SDL_CONTROLLER_BUTTON_X, false);
    Frame();
    EXPECT_FALSE(Input::IsActionHeld(throttle));
    // A trigger named as a button holds it too.
    Input::SetActionBinding(throttle, {{}, Trigger::None, {PadButton::LeftTrigger}});
    // Trigger::None turns off the binding's own trigger field; the hold comes from LeftTrigger in
    // the button list.
    Axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 1);
    Frame();
    EXPECT_TRUE(Input::IsActionHeld(throttle));
}

// Three commands are rebound and the old and new inputs tried one by one. Two inputs keep working
// without being in a binding: Android's back key is still back, and the stick still moves the
// focus up although Up is bound to W.
TEST_F(RebindTest, ReboundCommandsMoveBackSubmitAndTheFocus) {
    Input::SetCommandBinding(Command::Back, {{Key::P}, Trigger::None, {PadButton::Start}});
    Input::SetCommandBinding(Command::Submit, {{Key::E}, Trigger::None, {PadButton::Y}});
    // The trigger and button fields are left at their defaults, so the command gets the key W
    // alone.
    Input::SetCommandBinding(Command::Up, {{Key::W}});
    // One input per row with the three results expected in its frame. A row of false, false and {}
    // is an old binding that must have gone dead.
    const struct {
        const char* name;
        std::function<void()> act;
        bool back, submit;
        Vec2 navigation;
    } cases[] = {
        {"Escape", [] { SdlKey(SDLK_ESCAPE, true); }, false, false, {}},
        {"P", [] { SdlKey(SDLK_p, true); }, true, false, {}},
        {"AndroidBack", [] { SdlKey(SDLK_AC_BACK, true); }, true, false, {}},
        {"ControllerB", [] { Button(SDL_CONTROLLER_BUTTON_B, true); }, false, false, {}},
        {"Start", [] { Button(SDL_CONTROLLER_BUTTON_START, true); }, true, false, {}},
        {"Return", [] { SdlKey(SDLK_RETURN, true); }, false, false, {}},
        {"E", [] { SdlKey(SDLK_e, true); }, false, true, {}},
        {"Y", [] { Button(SDL_CONTROLLER_BUTTON_Y, true); }, false, true, {}},
        {"ArrowUp", [] { SdlKey(SDLK_UP, true); }, false, false, {}},
        {"W", [] { SdlKey(SDLK_w, true); }, false, false, {0, 1}},
        {"StickUp", [] { Axis(SDL_CONTROLLER_AXIS_LEFTY, -0.9f); }, false, false, {0, 1}},
    };
    for (const auto& c : cases) {
        c.act();
        Frame();
        EXPECT_EQ(Input::BackPressed(), c.back) << c.name;
        EXPECT_EQ(Input::SubmitPressed(), c.submit) << c.name;
        EXPECT_EQ(Input::NavigationThisFrame(), c.navigation) << c.name;
        // The rows do not release what they press, so held keys and waiting events are cleared
        // here, or they would leak into the next row. The new bindings survive this Reset;
        // otherwise the row for P would fail.
        Input::Reset();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
}

// While a capture is on, the next press goes to TakeCaptured instead of to actions, key edges,
// navigation or back. Taking it empties the capture, so a second call returns false, and the
// release of the captured key stays unseen as well.
TEST_F(RebindTest, ACaptureTakesOnePressAndNothingElseSeesIt) {
    Input::BeginCapture();
    SdlKey(SDLK_RIGHT, true);
    Frame();
    CapturedInput got;
    // An ASSERT, because got has nothing to compare if no press was captured.
    ASSERT_TRUE(Input::TakeCaptured(got));
    EXPECT_EQ(got.key, Key::Right);
    EXPECT_FALSE(Input::IsActionHeld(throttle)) << "the captured press drives nothing";
    EXPECT_FALSE(Input::GetKeyDown(Key::Right));
    EXPECT_EQ(Input::NavigationThisFrame(), Vec2());
    EXPECT_FALSE(Input::TakeCaptured(got)) << "taken once";
    SdlKey(SDLK_RIGHT, false);
    Frame();
    EXPECT_TRUE(Input::PointerEvents().empty()) << "nor its release";
    EXPECT_FALSE(Input::Capturing());

    Input::BeginCapture();
    // Full travel counts as a press, and the trigger is reported as a button, the form that a
    // binding's button list accepts.
    Axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 1);
    Frame();
    ASSERT_TRUE(Input::TakeCaptured(got));
    EXPECT_EQ(got.button, PadButton::LeftTrigger);
    Input::BeginCapture();
    Button(SDL_CONTROLLER_BUTTON_B, true);  // B is back, but a capture takes it
    Frame();
    EXPECT_FALSE(Input::BackPressed());
    ASSERT_TRUE(Input::TakeCaptured(got));
    EXPECT_EQ(got.button, PadButton::B);

    // Escape cancels, and is not back either.
    Input::BeginCapture();
    // The same key that means back outside a capture. Here it ends the capture with nothing to
    // take, so a caller has to tell "cancelled" from "still waiting" by asking Capturing.
    SdlKey(SDLK_ESCAPE, true);
    Frame();
    EXPECT_FALSE(Input::Capturing());
    EXPECT_FALSE(Input::TakeCaptured(got));
    EXPECT_FALSE(Input::BackPressed());
}

// Goes from value to name and back, which fails if two keys share a name, as the name can read
// back as just one of them. Unknown names and the empty string give Key::Unknown or
// PadButton::None.
TEST(InputNames, EveryKeyAndButtonNameReadsBack) {
    // Starts at 1 to leave out value 0, and stops before Count, which marks the end and is not a
    // key.
    for (int k = 1; k < static_cast<int>(Key::Count); ++k) {
        const std::string name = Input::KeyName(static_cast<Key>(k));
        EXPECT_FALSE(name.empty()) << k;
        EXPECT_EQ(Input::KeyFromName(name), static_cast<Key>(k)) << name;
    }
    // This end is included, unlike the one for keys. A button added after RightTrigger would not
    // be covered until the bound is moved.
    for (int b = 1; b <= static_cast<int>(PadButton::RightTrigger); ++b) {
        const std::string name = Input::PadButtonName(static_cast<PadButton>(b));
        EXPECT_EQ(Input::PadButtonFromName(name), static_cast<PadButton>(b)) << name;
    }
    EXPECT_EQ(Input::KeyFromName("Hyper"), Key::Unknown);
    EXPECT_EQ(Input::KeyFromName(""), Key::Unknown);
    EXPECT_EQ(Input::PadButtonFromName("Paddle9"), PadButton::None);
}

}  // namespace
}  // namespace engine::test
