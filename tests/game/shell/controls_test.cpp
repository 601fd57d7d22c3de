// Rebinding the controls on the settings' controls screen, as a player does it: a slot
// listens for a key, a clash with another control is refused, the choice is kept across a
// restart and drives the car in a race, and Defaults brings the old keys back. The stored
// text and the refusal rules underneath.

#include "engine/ui/localized_text.h"
#include "engine/ui/text.h"
#include "game/race/game_manager.h"
#include "tests/game/shell/desktop_fixture.h"

namespace game::test {
namespace {

using namespace engine;

class ControlsTest : public DesktopFixture {
  protected:
    static std::string SlotText(const std::string& slot) {
        SceneObject* o = Object(slot);
        if (!o) return "?";
        for (Text* t : o->GetComponentsInChildren<Text>(true)) return t->text();
        return "";
    }
    static std::string Message() {
        SceneObject* o = Object("Message");
        return o ? o->GetComponent<Text>()->text() : "";
    }
    static void OpenControls() {
        OpenSettings();
        Click("KeysButton");
        Frames(2);
        ASSERT_TRUE(Shown("ControlsGRP"));
    }
    /// How far the car got in a race on level 3 with `key` held from the start.
    static float DriveHolding(Key key, float seconds) {
        World::Get().Reset();
        SceneManager::Reset();
        // As picking level 3 in the level list stores it (no first-race tutorial there).
        Prefs::SetInt("SelectedLevel", 3);
        Prefs::SetInt("SelectedTheme", 0);
        Prefs::SetInt("LevelNumber", 3);
        Load("Level3");
        Input::InjectKey(key, true);
        Seconds(seconds);
        Input::InjectKey(key, false);
        Frames(1);
        return GameManager::instance ? GameManager::instance->DistanceTemp : -1;
    }
};

TEST_F(ControlsTest, AReboundKeyIsKeptAndDrivesTheCar) {
    OpenControls();
    EXPECT_EQ(SlotText("BindThrottleKey1"), "D");
    Click("BindThrottleKey1");
    EXPECT_EQ(SlotText("BindThrottleKey1"), "...");
    Press(Key::J);
    EXPECT_EQ(SlotText("BindThrottleKey1"), "J");
    EXPECT_EQ(Message(), "J now does Throttle");
    EXPECT_EQ(Prefs::GetString("BindThrottle"), "Right,J,Up;RightTrigger");

    // A restart reads it back; the race drives on J and no longer on D.
    const float onJ = DriveHolding(Key::J, 8);
    EXPECT_GT(onJ, 40.f);
    const float onD = DriveHolding(Key::D, 8);
    EXPECT_LT(onD, 5.f);

    // Defaults bring D back.
    World::Get().Reset();
    SceneManager::Reset();
    OpenControls();
    EXPECT_EQ(SlotText("BindThrottleKey1"), "J");
    Click("ControlsDefaults");
    EXPECT_EQ(SlotText("BindThrottleKey1"), "D");
    EXPECT_FALSE(Prefs::HasKey("BindThrottle"));
}

TEST_F(ControlsTest, APressAnotherControlOfTheGroupAnswersToIsRefused) {
    OpenControls();
    Click("BindBrakeKey2");
    Press(Key::Right);  // the throttle's
    EXPECT_EQ(Message(), "Right already does Throttle");
    EXPECT_EQ(SlotText("BindBrakeKey2"), "Down");
    EXPECT_EQ(ControlBindings::Get(ControlAction::Brake).keys,
              (std::vector<Key>{Key::Left, Key::A, Key::Down}));
    // A menu move may share a key with a driving control: they are never needed together.
    Click("BindMenuUpKey1");
    Press(Key::W);
    EXPECT_EQ(SlotText("BindMenuUpKey1"), "W");
    Click("BindThrottleKey2");
    Press(Key::W);
    EXPECT_EQ(SlotText("BindThrottleKey2"), "W");
    // Escape stops listening and changes nothing.
    Click("BindSubmitKey0");
    Press(Key::Escape);
    EXPECT_EQ(SlotText("BindSubmitKey0"), "Return");
    EXPECT_TRUE(Shown("ControlsGRP")) << "the Escape that stopped listening is no back";
    Click("ControlsClose");
    EXPECT_FALSE(Shown("ControlsGRP"));
    EXPECT_TRUE(Shown("SettingsGRP"));
}

TEST(ControlBindingsText, StoredTextReadsBackAndBadTextIsRefused) {
    const ActionBinding b{
        {Key::J, Key::Num4}, Trigger::None, {PadButton::X, PadButton::LeftTrigger}};
    ActionBinding back;
    ASSERT_TRUE(ControlBindings::Parse(ControlBindings::Format(b), back));
    EXPECT_EQ(back, b);
    for (const char* bad : {"", "Right,D", "Hyper;A", "Right;Paddle9", "A,B,C,D;", ";A,B,X"})
        EXPECT_FALSE(ControlBindings::Parse(bad, back)) << bad;
}

TEST_F(ControlsTest, BadStoredTextFallsBackToTheDefaultWithALogLine) {
    Prefs::SetString("BindBrake", "Left;Paddle9");
    Prefs::SetString("BindBack", "P;Start");
    Load("MainMenu");
    Frames(2);
    EXPECT_TRUE(
        Log::Contains("controls: cannot read BindBrake ('Left;Paddle9'); using the default"));
    EXPECT_EQ(ControlBindings::Get(ControlAction::Brake),
              ControlBindings::Default(ControlAction::Brake));
    EXPECT_EQ(ControlBindings::Get(ControlAction::Back).keys, std::vector<Key>{Key::P});
    EXPECT_EQ(Prefs::GetString("BindBrake"), "Left;Paddle9") << "nothing stored is lost";
}

}  // namespace
}  // namespace game::test
