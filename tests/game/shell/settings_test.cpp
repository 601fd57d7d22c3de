// Settings and audio: the sound switch and the master volume, the sliders and choices kept
// in the store, the language toggles, the players made once per run, the race music per
// theme, and the objects left out by platform or frame rate.

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/core/application.h"
#include "engine/core/scene_object.h"
#include "engine/ui/localization.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "game/progress/keys.h"
#include "game/race/game_manager.h"
#include "game/shell/fix_fps.h"
#include "game/shell/fx_music_control.h"
#include "game/shell/hide_in_android.h"
#include "game/shell/high_fps.h"
#include "game/shell/language_default_toggle.h"
#include "game/shell/os_control.h"
#include "game/shell/set_game_play_audio.h"
#include "game/shell/settings_loader.h"
#include "game/shell/settings_menu.h"
#include "tests/game/shell/shell_fixture.h"

namespace game::test {

using namespace engine;

// Runs the settings and audio components against values put in the store, and checks what reaches
// the listener, the texts, the players and the store itself. Tests that start from stored values
// write the Keys first, then build their objects in a construction scope so every field is wired
// before the components read them, and usually run a frame before looking. Control handlers are
// called by hand after a control is changed. The listener's volume, the language and the platform
// are static and outlive a test, so whoever changes them puts them back.
class SettingsTest : public ShellFixture {
  protected:
    // The base fixture leaves the listener's volume alone, so a test that ends muted would pass
    // silence on to the next one.
    void TearDown() override {
        AudioListener::volume = 1;
        ShellFixture::TearDown();
    }
    // Sets the state without notifying, so building a toggle never counts as the player's switch.
    // It opens no construction scope of its own; callers already hold one.
    static Toggle* MakeToggle(const char* name, bool on = true) {
        SceneObject* o = SceneObject::Create(name);
        auto* t = o->AddComponent<Toggle>();
        t->SetIsOnWithoutNotify(on);
        return t;
    }
    // Builds a menu with every control wired before the scope closes. The sound toggles share one
    // name and are told apart only by their position in buttonAudio, which is the number
    // SetCoinAudio takes.
    SettingsMenu* MakeMenu(int toggles) {
        World::ConstructionScope scope;
        SceneObject* o = SceneObject::Create("Settings");
        auto* m = o->AddComponent<SettingsMenu>();
        for (int i = 0; i < toggles; ++i) m->buttonAudio.push_back(MakeToggle("Sound"));
        m->engineVolume = SceneObject::Create("Engine")->AddComponent<Slider>();
        m->musicVolume = SceneObject::Create("Music")->AddComponent<Slider>();
        m->currentResolution = SceneObject::Create("Res")->AddComponent<Text>();
        m->currentQuality = SceneObject::Create("Quality")->AddComponent<Text>();
        m->cheatBox = SceneObject::Create("Cheat")->AddComponent<Text>();
        return m;
    }
};

TEST_F(SettingsTest, SoundOffAtStartMutesAndTheSwitchTurnsItBackOn) {
    // Stored before the menu and loader exist, because they pick the volume up when they start.
    Keys::MainVol.Set(0.f);
    SettingsMenu* menu = MakeMenu(2);
    SettingsLoader* loader = nullptr;
    {
        World::ConstructionScope scope;
        loader = SceneObject::Create("Loader")->AddComponent<SettingsLoader>();
        loader->buttonAudio = MakeToggle("Switch");
    }
    Frames(1);
    EXPECT_FLOAT_EQ(AudioListener::volume, 0.f);
    EXPECT_FALSE(loader->buttonAudio->isOn());
    for (auto& t : menu->buttonAudio) EXPECT_FALSE(t->isOn());

    // Only toggle 1 is flipped by hand; SetCoinAudio(1) reads that one, and toggle 0 has to follow
    // it.
    menu->buttonAudio[1]->SetIsOnWithoutNotify(true);
    menu->SetCoinAudio(1);
    EXPECT_FLOAT_EQ(Keys::MainVol.Get(), 1.f);
    EXPECT_FLOAT_EQ(AudioListener::volume, 1.f);
    for (auto& t : menu->buttonAudio) EXPECT_TRUE(t->isOn());

    // With two toggles the valid indices are 0 and 1. Index 7 is logged and leaves the stored
    // volume at 1.
    menu->SetCoinAudio(7);  // no such toggle
    EXPECT_TRUE(Log::Contains("no sound toggle 7"));
    EXPECT_FLOAT_EQ(Keys::MainVol.Get(), 1.f);

    // The loader's path differs from the menu's: SetCoinAudio stores at once, while SetAudioMode
    // needs a frame to finish before the store and the listener change.
    loader->buttonAudio->SetIsOnWithoutNotify(false);
    loader->SetAudioMode();
    EXPECT_FLOAT_EQ(Keys::MainVol.Get(), 1.f);  // stored at the end of the frame
    Frames(1);
    EXPECT_FLOAT_EQ(Keys::MainVol.Get(), 0.f);
    EXPECT_FLOAT_EQ(AudioListener::volume, 0.f);
}

TEST_F(SettingsTest, SlidersShowAndKeepTheStoredVolumes) {
    Keys::EngineVolume.Set(0.74f);
    Keys::MusicVolume.Set(0.3f);
    SettingsMenu* menu = MakeMenu(1);
    Frames(1);
    EXPECT_FLOAT_EQ(menu->engineVolume->value(), 0.74f);
    EXPECT_FLOAT_EQ(menu->musicVolume->value(), 0.3f);
    // Moving the slider is not enough here, since the test wires no listener to it; the Set call
    // after it carries the value to the store.
    menu->engineVolume->SetValue(0.5f);
    menu->SetEngineVolume();
    menu->musicVolume->SetValue(0.9f);
    menu->SetMusicVolume();
    // Drops the objects but not the store, so the second menu can only get 0.5 and 0.9 from the
    // Keys. The old menu pointer must not be used past this point.
    World::Get().Reset();
    SettingsMenu* again = MakeMenu(1);
    Frames(1);
    EXPECT_FLOAT_EQ(again->engineVolume->value(), 0.5f);
    EXPECT_FLOAT_EQ(again->musicVolume->value(), 0.9f);
}

TEST_F(SettingsTest, ResolutionAndQualityChoicesAreStoredAndNamed) {
    SettingsMenu* menu = MakeMenu(1);
    Frames(1);
    const struct {
        bool quality;
        int value;
        const char* text;  // expected text; "" keeps the previous one
    } cases[] = {{false, 0, "720P"},  {false, 1, "900P"}, {false, 2, "1080P"}, {false, 9, "1080P"},
                 {true, 0, "Medium"}, {true, 3, "Low"},   {true, 5, "High"},   {true, 4, "High"}};
    // Row order matters, because one menu serves all rows. Resolution 9 and quality 4 have no
    // name: the number is stored all the same, and the text stays at the previous row's "1080P" or
    // "High".
    for (const auto& c : cases) {
        if (c.quality) {
            menu->SetQualityLevel(c.value);
            EXPECT_EQ(Keys::Quality.Get(), c.value);
            EXPECT_EQ(menu->currentQuality->text(), c.text);
        } else {
            menu->SetResolution(c.value);
            EXPECT_EQ(Keys::Resolution.Get(), c.value);
            EXPECT_EQ(menu->currentResolution->text(), c.text);
        }
    }
}

TEST_F(SettingsTest, CheatCodesWorkOnlyWhereTheScreenAllowsThem) {
    SettingsMenu* menu = MakeMenu(1);
    Frames(1);
    // activateCheats is still off, so a valid code must leave the coins at 0.
    menu->cheatBox->SetText("COINS10K");
    menu->EnterCheat();
    EXPECT_EQ(Keys::Coins.Get(), 0);
    menu->activateCheats = true;
    const struct {
        const char* code;
        int coins, level3, car10;
    } cases[] = {{"COINS10K", 10000, 0, 0},
                 {"COINS1M", 1010000, 0, 0},
                 {"LEVEL3", 1010000, 3, 0},
                 {"CAR10", 1010000, 3, 3},
                 {"HELLO", 1010000, 3, 3}};
    // Effects add up from row to row: 10000 coins plus 1000000 gives 1010000, which the later
    // codes leave as it is. The unknown "HELLO" must change nothing.
    for (const auto& c : cases) {
        menu->cheatBox->SetText(c.code);
        menu->EnterCheat();
        EXPECT_EQ(Keys::Coins.Get(), c.coins) << c.code;
        EXPECT_EQ(Keys::Level(3).Get(), c.level3) << c.code;
        EXPECT_EQ(Keys::Car(10).Get(), c.car10) << c.code;
    }
    menu->cheatBox->SetText("CARALL");
    menu->EnterCheat();
    EXPECT_EQ(Keys::Car(99).Get(), 3);
}

TEST_F(SettingsTest, TheStoredLanguagesToggleComesOnAndIsApplied) {
    Localization::SetLanguage("Hindi");
    std::vector<bool> raised;
    LanguageDefaultToggle* languages = nullptr;
    {
        World::ConstructionScope scope;
        SceneObject* o = SceneObject::Create("Languages");
        // Kept inactive while the toggles are made and listed, so the component first runs at
        // SetActive(true) below, with its list complete.
        o->SetActive(false);
        languages = o->AddComponent<LanguageDefaultToggle>();
        for (const char* name : {"English", "Hindi"}) {
            // Starts with the wrong choice on: English is on while the stored language is Hindi,
            // so both toggles have to change.
            Toggle* t = MakeToggle(name, std::string(name) == "English");
            t->onValueChanged.Add(this, [&raised](bool v) { raised.push_back(v); });
            languages->toggles.push_back(t);
        }
    }
    languages->gameObject().SetActive(true);
    EXPECT_FALSE(languages->toggles[0]->isOn());
    EXPECT_TRUE(languages->toggles[1]->isOn());
    // Both toggles changed but just one event came: Hindi's, with true. English went off without
    // notifying.
    EXPECT_EQ(raised, std::vector<bool>{true});
    Localization::SetLanguage("English");
}

TEST_F(SettingsTest, TheMenuMakesTheRunsMusicPlayersOnce) {
    // Each call adds another loader to the same world, with no reset between, as when the player
    // returns to the menu. The copies are counted under the template's name plus "(Clone)".
    auto menuVisit = [] {
        World::ConstructionScope scope;
        auto* loader = SceneObject::Create("Loader")->AddComponent<SettingsLoader>();
        loader->musicTemplate = Template{"LevelMusic", [](SceneObject&) {}};
        loader->fxTemplate = Template{"LevelFXMusic 0", [](SceneObject&) {}};
    };
    auto count = [](const char* name) {
        int n = 0;
        for (SceneObject* o : World::Get().Objects()) n += o->name == name;
        return n;
    };
    menuVisit();
    Frames(2);
    EXPECT_EQ(count("LevelMusic(Clone)"), 1);
    EXPECT_EQ(count("LevelFXMusic 0(Clone)"), 1);
    menuVisit();
    Frames(2);
    EXPECT_EQ(count("LevelMusic(Clone)"), 1);
    EXPECT_EQ(count("LevelFXMusic 0(Clone)"), 1);
}

TEST_F(SettingsTest, TheRacePlaysTheSelectedThemesMusic) {
    std::vector<std::shared_ptr<AudioClip>> clips;
    for (int t = 0; t < 4; ++t)
        clips.push_back(AudioClip::Create("music" + std::to_string(t),
                                          std::vector<int16_t>(44100, 0), 1, 44100));
    // Themes 0 to 3 index the four clips directly; 9 and -1 fall outside the list and get clip 0.
    const struct { int theme, clip; } cases[] = {{0, 0}, {2, 2}, {3, 3}, {9, 0}, {-1, 0}};
    for (const auto& c : cases) {
        World::Get().Reset();
        Keys::SelectedTheme.Set(c.theme);
        AudioSource* src = nullptr;
        {
            World::ConstructionScope scope;
            SceneObject* o = SceneObject::Create("LevelMusic(Clone)");
            src = o->AddComponent<AudioSource>();
            // With automatic play off, isPlaying below can only be true because SetGamePlayAudio
            // started the source.
            src->playOnAwake = false;
            o->AddComponent<SetGamePlayAudio>()->gameplayMusicList = clips;
        }
        Frames(1);
        EXPECT_EQ(src->clip, clips[c.clip]) << c.theme;
        EXPECT_TRUE(src->isPlaying());
    }
    EXPECT_TRUE(Log::Contains("no piece for theme 9"));
}

TEST_F(SettingsTest, EffectsPlayerTakesTheStoredEffectsVolume) {
    Keys::CoinAudio.Set(0);
    AudioSource* src = nullptr;
    {
        World::ConstructionScope scope;
        SceneObject* o = SceneObject::Create("FX");
        src = o->AddComponent<AudioSource>();
        o->AddComponent<FXMusicControl>();
    }
    // Checked without running a frame: the volume is already in place when the construction scope
    // closes.
    EXPECT_FLOAT_EQ(src->volume(), 0.f);
}

TEST_F(SettingsTest, ObjectsLeftOutByPlatformOrFrameRate) {
    using engine::RuntimePlatform;
    // One object under test: add puts the component on it, fps becomes the GameManager's
    // deviceFPS, and shown is only compared when the object survives.
    struct Case {
        const char* what;
        RuntimePlatform platform;
        std::function<void(SceneObject&)> add;
        float fps;
        bool shown, destroyed;
    };
    // The returned function captures the flags by value, since it runs in the loop below, long
    // after this call has returned.
    auto os = [](bool android, bool destroyMe) {
        return [=](SceneObject& o) {
            auto* c = o.AddComponent<OSControl>();
            c->android = android;
            c->destroyMe = destroyMe;
        };
    };
    auto hideInAndroid = [](bool willDestroy) {
        return [=](SceneObject& o) { o.AddComponent<HideInAndroid>()->willDestroy = willDestroy; };
    };
    const RuntimePlatform phone = RuntimePlatform::Android, desk = RuntimePlatform::Desktop;
    // The frame rate rows sit on the limits: FixFPS keeps the object at 30 and hides it at 29,
    // while HighFPS keeps it at 51 and already hides it at 50. The platform rows all use 60, and
    // on the desktop even a destroy flag has no effect.
    const Case cases[] = {
        {"for Android, on a phone", phone, os(true, false), 60, true, false},
        {"not for Android, on a phone", phone, os(false, false), 60, false, false},
        {"not for Android, destroyed on a phone", phone, os(false, true), 60, false, true},
        {"not for Android, on the desktop", desk, os(false, true), 60, true, false},
        {"hidden in Android, on a phone", phone, hideInAndroid(false), 60, false, false},
        {"destroyed in Android, on a phone", phone, hideInAndroid(true), 60, false, true},
        {"hidden in Android, on the desktop", desk, hideInAndroid(true), 60, true, false},
        {"fast enough", desk, [](SceneObject& o) { o.AddComponent<FixFPS>(); }, 30, true, false},
        {"too slow", desk, [](SceneObject& o) { o.AddComponent<FixFPS>(); }, 29, false, false},
        {"high frame rate", desk, [](SceneObject& o) { o.AddComponent<HighFPS>(); }, 51, true,
         false},
        {"not high enough", desk, [](SceneObject& o) { o.AddComponent<HighFPS>(); }, 50, false,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        World::Get().Reset();
        engine::Application::platform = c.platform;
        // A Ref compares equal to null once its object is destroyed, which is how destroyed is
        // told from merely hidden; a raw pointer would dangle.
        Ref<SceneObject> o;
        {
            World::ConstructionScope scope;
            // Made in the same scope as the object and before it, so the frame rate is set by the
            // time the component looks.
            SceneObject::Create("GameManager")->AddComponent<GameManager>()->deviceFPS = c.fps;
            o = SceneObject::Create("Thing");
            c.add(*o);
        }
        Frames(1);
        EXPECT_EQ(o == nullptr, c.destroyed);
        if (o) {
            EXPECT_EQ(o->activeSelf(), c.shown);
        }
    }
    // The last rows leave the desktop set already, but the reset keeps later tests independent of
    // the table's order.
    engine::Application::platform = RuntimePlatform::Desktop;
}

}  // namespace game::test
