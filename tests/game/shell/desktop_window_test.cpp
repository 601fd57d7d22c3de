// The desktop window as a player meets it through the real scenes: the settings panel's
// frame-rate and full-screen switches, F11, the resolution and quality choices, a menu laid
// out for any window size, and a still menu that stops drawing until something moves.

#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "game/progress/keys.h"
#include "game/services/more_games_mover.h"
#include "game/shell/display_settings.h"
#include "tests/game/shell/desktop_fixture.h"

namespace game::test {
namespace {

using namespace engine;

class DesktopWindowTest : public DesktopFixture {
  protected:
    static Toggle* Switch(const std::string& name) {
        SceneObject* o = Object(name);
        return o ? o->GetComponent<Toggle>() : nullptr;
    }
    static std::string CornerText() {
        SceneObject* corner = Object("FpsCorner");
        if (!corner) return "";
        for (Text* t : corner->GetComponentsInChildren<Text>(true)) return t->text();
        return "";
    }
    /// A new start of the game on the same store.
    static void Restart(const std::string& scene) {
        World::Get().Reset();
        SceneManager::Reset();
        Display::SetRenderHeight(0);
        Load(scene);
        Frames(2);
    }
};

TEST_F(DesktopWindowTest, TheFrameRateSwitchShowsTheCornerAndIsKept) {
    OpenSettings();
    EXPECT_FALSE(Shown("FpsCorner"));
    Tap("FpsSwitch");
    EXPECT_EQ(Keys::ShowFps.Get(), 1);
    Seconds(1);
    EXPECT_TRUE(Shown("FpsCorner"));
    EXPECT_EQ(CornerText(), "60 FPS  16.7 ms (max 16.7)");  // headless frames are 1/60 s

    Restart("MainMenu");
    Seconds(1);
    EXPECT_TRUE(Shown("FpsCorner")) << "kept across a restart";
    Click("SettingsButton");
    Seconds(1);
    ASSERT_TRUE(Switch("FpsSwitch"));
    EXPECT_TRUE(Switch("FpsSwitch")->isOn());
    Tap("FpsSwitch");
    Frames(1);
    EXPECT_FALSE(Shown("FpsCorner"));

    // A race shows it too, from the command line's switch alone.
    FPS::forceShow = true;
    Restart("Level3");
    Seconds(1);
    EXPECT_TRUE(Shown("FpsCorner"));
}

TEST_F(DesktopWindowTest, TheFullScreenSwitchAndF11ShareOneStoredChoice) {
    OpenSettings();
    ASSERT_TRUE(Switch("FullscreenSwitch"));
    EXPECT_FALSE(Switch("FullscreenSwitch")->isOn());
    Tap("FullscreenSwitch");
    EXPECT_EQ(Keys::Fullscreen.Get(), 1);
    Press(Key::F11);  // back to the window, with the panel open
    EXPECT_EQ(Keys::Fullscreen.Get(), 0);
    EXPECT_FALSE(Switch("FullscreenSwitch")->isOn()) << "the switch follows F11";
    Press(Key::F11);
    EXPECT_EQ(Keys::Fullscreen.Get(), 1);
    EXPECT_TRUE(Switch("FullscreenSwitch")->isOn());
    Restart("MainMenu");
    Click("SettingsButton");
    Seconds(1);
    EXPECT_TRUE(Switch("FullscreenSwitch")->isOn());
}

TEST_F(DesktopWindowTest, ResolutionChoicesSetTheLinesEachFrameIsDrawnAt) {
    OpenDisplay(1920, 1080);
    OpenSettings();
    const struct {
        const char* button;
        int lines;
        const char* shown;
    } cases[] = {{"Resolution0", 720, "720P"},
                 {"Resolution1", 900, "900P"},
                 {"Resolution2", 1080, "1080P"},
                 {"Resolution0", 720, "720P"}};
    for (const auto& c : cases) {
        Click(c.button);
        Frames(1);
        EXPECT_EQ(Screen::height, c.lines) << c.button;
        EXPECT_EQ(Screen::width, c.lines * 16 / 9) << c.button;
        EXPECT_EQ(Display::OutputSize(), Vec2(1920, 1080)) << "the window keeps its size";
        Text* current = Object("CurrentResolution")->GetComponent<Text>();
        EXPECT_EQ(current->text(), c.shown);
    }
    // The settings panel is laid out on the smaller frame: still inside it, in the middle.
    Vec2 corners[4];
    RectTransform::Of(*Object("SettingsGRP")).GetWorldCorners(corners);
    EXPECT_GE(corners[0].x, 0);
    EXPECT_LE(corners[2].x, Screen::width);
    EXPECT_NEAR((corners[0].x + corners[2].x) / 2, Screen::width / 2.f, 2);

    Restart("MainMenu");
    EXPECT_EQ(Screen::height, 720) << "kept across a restart";
}

TEST_F(DesktopWindowTest, TheQualityChoiceChangesWhatTheRaceDraws) {
    struct Tier {
        int stored;
        bool shadow, nearLayer;
        float particles;
    } tiers[] = {{3, false, false, 0.f}, {0, true, true, 0.5f}, {5, true, true, 1.f}};
    for (const Tier& t : tiers) {
        Keys::Quality.Set(t.stored);
        Restart("Level3");
        Seconds(3);
        SceneObject* shadow = Object("CarShadow");
        ASSERT_TRUE(shadow);
        EXPECT_EQ(shadow->GetComponent<SpriteRenderer>()->enabled(), t.shadow) << t.stored;
        SceneObject* nearLayer = Object("BG_near");
        ASSERT_TRUE(nearLayer);
        int drawn = 0, all = 0;
        for (Renderer* r : nearLayer->GetComponentsInChildren<Renderer>(true)) {
            ++all;
            drawn += r->enabled() ? 1 : 0;
        }
        EXPECT_GT(all, 0);
        EXPECT_EQ(drawn, t.nearLayer ? all : 0) << t.stored;
        EXPECT_FLOAT_EQ(QualitySettings::particleRate, t.particles) << t.stored;
    }
    // From the settings panel: at once, and kept.
    Restart("MainMenu");
    Click("SettingsButton");
    Seconds(1);
    Click("QualityLow");
    EXPECT_EQ(Keys::Quality.Get(), 3);
    EXPECT_FLOAT_EQ(QualitySettings::particleRate, 0.f);
    Restart("Level3");
    Seconds(2);
    EXPECT_FALSE(Object("CarShadow")->GetComponent<SpriteRenderer>()->enabled());
}

TEST_F(DesktopWindowTest, TheMenuIsLaidOutForEveryWindowSize) {
    OpenSettings();
    const Vec2 sizes[] = {{1280, 720}, {1024, 768}, {800, 800}, {2560, 1080}, {1600, 1000}};
    for (Vec2 size : sizes) {
        OpenDisplay(static_cast<int>(size.x), static_cast<int>(size.y));  // a resized window
        Frames(2);
        ASSERT_EQ(Screen::width, static_cast<int>(size.x));
        for (const char* name : {"SettingsGRP", "SettingsButton", "SettingsClose"}) {
            Vec2 c[4];
            RectTransform::Of(*Object(name)).GetWorldCorners(c);
            EXPECT_GE(c[0].x, -1) << name << " at " << size.x << "x" << size.y;
            EXPECT_GE(c[0].y, -1) << name << " at " << size.x << "x" << size.y;
            EXPECT_LE(c[2].x, size.x + 1) << name << " at " << size.x << "x" << size.y;
            EXPECT_LE(c[2].y, size.y + 1) << name << " at " << size.x << "x" << size.y;
        }
        // Taps land where things are drawn at this size too.
        Tap("FpsSwitch");
        EXPECT_EQ(Keys::ShowFps.Get(), 1) << size.x << "x" << size.y;
        Tap("FpsSwitch");
        EXPECT_EQ(Keys::ShowFps.Get(), 0) << size.x << "x" << size.y;
    }
}

TEST_F(DesktopWindowTest, AStillMenuStopsDrawingUntilSomethingMoves) {
    Display::skipStillFrames = true;
    Load("MainMenu");
    // The home screen's "more games" button drifts all the time; without it nothing moves.
    Frames(2);
    if (auto* mover = SceneObject::FindObjectOfType<MoreGamesMover>())
        mover->gameObject().SetActive(false);
    Seconds(4);
    EXPECT_TRUE(Display::IsStill());
    const long long skipped = Display::SkippedFrames();
    Seconds(1);
    EXPECT_GT(Display::SkippedFrames(), skipped + 50);
    Click("SettingsButton");  // the panel comes in
    Frames(3);
    EXPECT_FALSE(Display::IsStill());
    Seconds(4);
    EXPECT_TRUE(Display::IsStill()) << "once it has settled";
    // The frame-rate corner alone keeps nothing awake.
    FPS::forceShow = true;
    Seconds(2);
    EXPECT_TRUE(Display::IsStill());
    Display::skipStillFrames = false;
}

}  // namespace
}  // namespace game::test
