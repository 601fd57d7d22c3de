// The boot: the first-launch language window holds the menu back until it is closed, later
// launches go straight on; the first-launch analytics; the alternative entry; and the
// configuration asset with its failures.

#include <filesystem>
#include <fstream>

#include "engine/core/application.h"
#include "engine/core/scene_object.h"
#include "engine/core/splash_screen.h"
#include "engine/ui/image.h"
#include "game/progress/keys.h"
#include "game/shell/data.h"
#include "game/shell/initialization.h"
#include "game/shell/level_autoload.h"
#include "game/shell/main_loader.h"
#include "game/shell/permissions.h"
#include "tests/game/shell/shell_fixture.h"

namespace game::test {

using namespace engine;

// Runs the boot scene against scenes that count their builds, and the configuration loader against
// files in a temporary folder. The Boot builder leaves its component and language window in boot
// and language; StartBoot loads it, and a test then advances frames and reads the active scene,
// build counts, stored keys and sent events. Whether a boot is a first launch depends on the
// stored keys, so these must be set or cleared before StartBoot. ConfigurationTest reads JSON
// through Data, either by path or by the asset lookup.
class BootTest : public ShellFixture {
  protected:
    Ref<LevelAutoload> boot;
    Ref<SceneObject> language;

    void SetUp() override {
        ShellFixture::SetUp();
        RegisterCountingScenes();
        // The builder runs again for each load, so boot and language refer to the newest scene
        // when a test boots twice.
        SceneRegistry::Register("Boot", 0, [this] {
            SceneObject* o = SceneObject::Create("Boot");
            auto* b = o->AddComponent<LevelAutoload>();
            o->AddComponent<Permissions>();
            b->languageCanvas = SceneObject::Create("LanguageCanvas");
            // The window and the bar start hidden, so a test that finds one active knows the boot
            // code opened it.
            b->languageCanvas->SetActive(false);
            SceneObject* bar = SceneObject::Create("Progress");
            b->progress = bar->AddComponent<Image>();
            bar->SetActive(false);
            boot = b;
            language = b->languageCanvas;
        });
    }
    void StartBoot() {
        SceneManager::LoadScene("Boot");
        // Carries out the requested load at once, so boot and language are set before the first
        // frame runs.
        SceneManager::ProcessPending();
        Frames(1);
    }
    // Returns the first event of that name, or null. The pointer leads into the recorded history,
    // so it must not be kept across AnalyticsQueue::Reset.
    const AnalyticsQueue::Event* Sent(const std::string& name) const {
        for (auto& e : AnalyticsQueue::History())
            if (e.name == name) return &e;
        return nullptr;
    }
};

TEST_F(BootTest, FirstLaunchHoldsTheMenuUntilTheLanguageWindowCloses) {
    for (bool byBackKey : {false, true}) {
        SCOPED_TRACE(byBackKey ? "back key" : "confirm button");
        // Makes the second round a first launch again and restarts the build counts; otherwise the
        // flag stored by the first round would skip the window.
        Prefs::DeleteAll();
        Builds().clear();
        StartBoot();
        ASSERT_TRUE(language);
        EXPECT_TRUE(language->activeSelf());
        EXPECT_FALSE(Keys::RV_FirstLaunchApp.Get());  // stored at once
        EXPECT_TRUE(boot->progress->gameObject().activeSelf());
        Frames(120);  // loaded long ago, still held
        EXPECT_EQ(ActiveScene(), "Boot");
        // The menu has been built once while Boot is still active: loading goes on behind the
        // window, and just the switch is held back.
        EXPECT_EQ(Builds()["MainMenu"], 1);
        if (byBackKey)
            Input::InjectBack();
        else
            boot->CloseLanguageWindowContinueSceneLoad();
        Frames(3);
        EXPECT_EQ(ActiveScene(), "MainMenu");
    }
}

TEST_F(BootTest, TheBarFollowsTheStartUpWorkAndTheLanguageWindowWaitsForIt) {
    // Start-up work as the app queues it: steps done a few a frame, a minimum time.
    int done = 0;
    // Four times the per-frame number, so one frame can finish a quarter at most and the bar has
    // to pass through values in between.
    const int steps = 4 * SplashScreen::kStepsPerFrameHeadless;
    // The steps refer to the local counter, so none may run after this test returns.
    for (int i = 0; i < steps; ++i) SplashScreen::Add("step", [&done] { ++done; });
    SplashScreen::Begin(1.0);  // a window's logo time
    StartBoot();
    // Holds one entry per frame waited. A one-second minimum at 60 frames a second gives about 60,
    // and the limit of 55 below leaves a little room.
    std::vector<float> bar;
    bool languageBeforeDone = false;
    // Stops when the window opens; the limit of 120 frames keeps a window that never opens from
    // hanging the test.
    for (int f = 0; f < 120 && !language->activeSelf(); ++f) {
        SplashScreen::RunSteps(true);
        Frames(1);
        bar.push_back(boot->progress->fillAmount);
        if (done < steps && language->activeSelf()) languageBeforeDone = true;
    }
    EXPECT_EQ(done, steps);
    EXPECT_FALSE(languageBeforeDone);
    EXPECT_TRUE(language->activeSelf());
    // About a second of logo (the minimum), the bar rising with the work, never back.
    EXPECT_GE(bar.size(), 55u);
    EXPECT_LT(bar.front(), 0.5f);
    for (size_t i = 1; i < bar.size(); ++i) EXPECT_GE(bar[i], bar[i - 1]) << "frame " << i;
    // The held menu is ready behind the window: a full bar, not one stuck short of it.
    Frames(3);
    EXPECT_FLOAT_EQ(boot->progress->fillAmount, 1.f);
    EXPECT_EQ(ActiveScene(), "Boot");
    // The splash state is static and would otherwise carry over into the next test's boot.
    SplashScreen::Reset();
}

TEST_F(BootTest, LaterLaunchesShowTheMenuAsSoonAsItIsLoaded) {
    Keys::RV_FirstLaunchApp.Set(false);
    StartBoot();
    EXPECT_FALSE(language->activeSelf());
    Frames(3);
    EXPECT_EQ(ActiveScene(), "MainMenu");
    // One build shows that the straight path does not load the menu a second time.
    EXPECT_EQ(Builds()["MainMenu"], 1);
}

TEST_F(BootTest, TheLoadButtonGoesToTheAlternativeEntryInstead) {
    StartBoot();
    // The language window is still open and nobody closes it, so reaching Main shows that this
    // entry does not wait for it.
    boot->LoadGame(nullptr);
    Frames(3);
    EXPECT_EQ(ActiveScene(), "Main");
}

TEST_F(BootTest, TheSplashEventGoesOutOnTheFirstLaunchOnly) {
    StartBoot();
    Frames(2);
    const AnalyticsQueue::Event* open = Sent("Firstlaunch_Splash_Screen_Open");
    ASSERT_NE(open, nullptr);
    EXPECT_TRUE(open->params.contains("Acquisition_Source"));
    EXPECT_GE(AnalyticsQueue::UploadCount(), 1);
    EXPECT_EQ(Keys::Firstlaunch_User.Get(), 1);
    EXPECT_EQ(Keys::Firstlaunch_Splash_Screen_Open.Get(), 1);

    // Clears the recorded events but leaves the stored keys, so the second boot counts as a later
    // launch and anything found afterwards is new.
    AnalyticsQueue::Reset();
    World::Get().Reset();
    StartBoot();
    Frames(2);
    EXPECT_EQ(Sent("Firstlaunch_Splash_Screen_Open"), nullptr);
}

TEST_F(BootTest, LeavingDuringTheBootSendsTheAbandonEvent) {
    // Just one frame has run, so the launch is not yet marked as done; the key still reads 0 after
    // the pause, and quitting is what stores it.
    StartBoot();
    World::Get().SendAppPause(true);
    ASSERT_NE(Sent("Firstlaunch_Splash_Screen_Abandon"), nullptr);
    EXPECT_EQ(Keys::Firstlaunch_Splash_Screen_Open.Get(), 0);  // pausing alone stores nothing
    World::Get().SendAppQuit();
    EXPECT_EQ(Keys::Firstlaunch_User.Get(), 1);
    EXPECT_EQ(Keys::Firstlaunch_Splash_Screen_Open.Get(), 1);
}

TEST_F(BootTest, TheAlternativeEntryLoadsTheMenuAfterItsSplash) {
    SceneRegistry::Register("Main", 2,
                            [] { SceneObject::Create("Main")->AddComponent<MainLoader>(); });
    SceneManager::LoadScene("Main");
    SceneManager::ProcessPending();
    // The splash must end between 1.5 and 2.5 seconds. The menu has no build at the first mark, so
    // this entry does not prepare it in advance as the boot does.
    Seconds(1.5f);
    EXPECT_EQ(Builds()["MainMenu"], 0);
    Seconds(1.f);
    EXPECT_EQ(ActiveScene(), "MainMenu");
}

class ConfigurationTest : public ShellFixture {
  protected:
    std::filesystem::path dir;
    // Initialised when the fixture is constructed, before a test changes the path, so TearDown can
    // put the original back for later tests.
    std::string assets = Application::AssetsPath();
    void SetUp() override {
        ShellFixture::SetUp();
        dir = std::filesystem::temp_directory_path() / "hillvex-shell-config";
        // The folder name is fixed, so leftovers of an interrupted run are removed first.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir / "GameData");
    }
    void TearDown() override {
        Application::SetAssetsPath(assets);
        std::filesystem::remove_all(dir);
        ShellFixture::TearDown();
    }
    // Creates the parent folders, so a name may include one. The temporary stream closes at the
    // end of its statement, which puts the text on disk before the path is returned.
    std::string Write(const std::string& name, const std::string& text) {
        std::filesystem::path p = dir / name;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p) << text;
        return p.string();
    }
};

TEST_F(ConfigurationTest, TheShippedAssetTurnsTheKestovaServicesOn) {
    // Emptied first, so a configuration found afterwards must come from the component. No frame
    // runs in between: the loading is done by the time the scope has closed.
    Initialization::data.reset();
    {
        World::ConstructionScope scope;
        SceneObject::Create("Init")->AddComponent<Initialization>();
    }
    ASSERT_TRUE(Initialization::data);
    const Data& d = *Initialization::data;
    EXPECT_TRUE(d.kestova.isActive && d.kestova.videosActive && d.kestova.iapActive);
    EXPECT_FALSE(d.zorva.isActive);
    EXPECT_TRUE(d.KestovaEventsActive());
    EXPECT_TRUE(d.other.contains("iapurchases"));  // unread sections are kept
}

TEST_F(ConfigurationTest, BrokenOrMissingAssetsLeaveTheServicesOff) {
    // Three different failures give null instead of an exception: JSON cut short, valid JSON whose
    // root is a list, and an absent file.
    EXPECT_EQ(Data::LoadFile(Write("broken.json", "{\"kestova\": {")), nullptr);
    EXPECT_EQ(Data::LoadFile(Write("list.json", "[1, 2]")), nullptr);
    EXPECT_EQ(Data::LoadFile((dir / "absent.json").string()), nullptr);

    Application::SetAssetsPath(dir.string());
    EXPECT_EQ(Data::LoadResource(), nullptr);
    EXPECT_TRUE(Log::Contains("no configuration asset GameData/Data"));
    // GameData exists but is empty, so the lookup goes on to Data/Data.json, which gives the
    // configuration this time.
    Write("Data/Data.json", R"({"kestova": {"isActive": true}})");
    auto fallback = Data::LoadResource();
    ASSERT_TRUE(fallback);
    EXPECT_TRUE(fallback->kestova.isActive);
}

TEST_F(ConfigurationTest, AWrongFieldKeepsItsDefaultAndTheRestIsRead) {
    // Fields are read one by one: the text "yes" is no boolean, so isActive keeps false and a log
    // line names the field, while its neighbour videosActive is still read.
    auto d = Data::LoadFile(Write("GameData/Data.json", R"({
        "kestova": {"isActive": "yes", "videosActive": true},
        "gameEvents": {"activeSDK": "zorva", "events": {"Revive": {"probability": 0.5}}}
    })"));
    ASSERT_TRUE(d);
    EXPECT_FALSE(d->kestova.isActive);
    EXPECT_TRUE(d->kestova.videosActive);
    EXPECT_TRUE(Log::Contains("kestova.isActive is not true/false"));
    // The result points into d itself, so it is valid as long as d lives.
    EXPECT_EQ(d->ActiveSDK(), &d->zorva);
    EXPECT_FALSE(d->KestovaEventsActive());
    EXPECT_FLOAT_EQ(d->gameEvents.events.at("Revive").probability, 0.5f);
    // The entry has no name of its own, so it gets the default name and not its key "Revive".
    EXPECT_EQ(d->gameEvents.events.at("Revive").name, "On New Event");
}

}  // namespace game::test
