// The loading overlay between menu and race: the background pre-load while a level is
// being chosen, the race start, and the race scene's home, retry and next-level ways out.

#include "game/shell/persistent.h"

#include "engine/core/scene_object.h"
#include "engine/ui/opacity_group.h"
#include "game/progress/keys.h"
#include "game/race/pause.h"
#include "game/shell/character_selection.h"
#include "game/shell/loading_scenes.h"
#include "tests/game/shell/shell_fixture.h"

namespace game::test {

using namespace engine;

// Fixture with a loading overlay over scenes that count how often they are built. Builds() shows
// whether a level was pre-loaded, and ActiveScene() whether it was actually entered; the tests
// depend on telling these two apart.
class PersistentTest : public ShellFixture {
  protected:
    Persistent* overlay = nullptr;

    void SetUp() override {
        ShellFixture::SetUp();
        RegisterCountingScenes();
        World::ConstructionScope scope;
        SceneObject* o = SceneObject::Create("LoadingCanvas");
        o->tag = "LoadingCanvas";
        o->AddComponent<OpacityGroup>();
        overlay = o->AddComponent<Persistent>();
        overlay->overlayVisual = SceneObject::Create("Cover", &o->transform());
    }
    // Chooses a level as the menu does. The key is written first because LoadASync takes no
    // argument and works from the stored level; the two frames give the pre-load time to build the
    // scene.
    void Pick(int level) {
        Keys::SelectedLevel.Set(level);
        overlay->LoadASync();
        Frames(2);
    }
};

TEST_F(PersistentTest, FirstCopyStaysAndKeepsTheConfiguration) {
    Frames(1);
    EXPECT_EQ(Persistent::instance, overlay);
    ASSERT_TRUE(Persistent::data);
    EXPECT_TRUE(Persistent::data->kestova.isActive);
    Ref<SceneObject> second;  // a weak handle: the raw pointer dies with the copy
    {
        World::ConstructionScope scope;
        SceneObject* copy = SceneObject::Create("LoadingCanvas");
        // The copy is given a different flag value, so it is not simply a twin of the first
        // overlay; it is still the one that has to go.
        copy->AddComponent<Persistent>()->justLoadedGame = true;
        second = copy;
    }
    Frames(1);
    EXPECT_EQ(Persistent::instance, overlay);
    EXPECT_EQ(second.get(), nullptr);
}

// Building and entering are separate steps: the scene is built once by the pick, but ten more
// frames do not make it active. Only Load releases it.
TEST_F(PersistentTest, PickingALevelPreloadsItHeldUntilTheRaceStarts) {
    Pick(3);
    EXPECT_EQ(Builds()["Level3"], 1);
    EXPECT_EQ(overlay->AsyncTheme, 3);
    EXPECT_EQ(overlay->asyncWaitFlags[3], 1);
    Frames(10);
    EXPECT_NE(ActiveScene(), "Level3");  // held
    overlay->Load();
    EXPECT_TRUE(overlay->shown());
    Frames(3);
    EXPECT_EQ(ActiveScene(), "Level3");
}

// Only the first pick is built ahead. Later picks just move AsyncTheme, so Load has to go by the
// latest choice: level 7 is built at the start of the race, and the held level 3 is neither
// entered nor built again.
TEST_F(PersistentTest, PickingAThenBStartsBWithOnePreloadOnly) {
    Pick(3);
    Pick(7);
    Pick(7);
    EXPECT_EQ(Builds()["Level7"], 0);  // no second pre-load
    EXPECT_EQ(overlay->AsyncTheme, 7);
    overlay->Load();
    Frames(3);
    EXPECT_EQ(ActiveScene(), "Level7");
    EXPECT_EQ(Builds()["Level3"], 1);
}

TEST_F(PersistentTest, LoadResetsTheFlagsSoTheNextMenuVisitPreloadsAgain) {
    Pick(3);
    overlay->Load();
    // -1 means no level is pending. If this or a wait flag stayed set, the later Pick(5) would be
    // taken for a second pick and not be pre-loaded.
    EXPECT_EQ(overlay->AsyncTheme, -1);
    for (int flag : overlay->asyncWaitFlags) EXPECT_EQ(flag, 0);
    EXPECT_FALSE(overlay->justLoadedGame);
    Frames(3);
    Pick(5);
    EXPECT_EQ(Builds()["Level5"], 1);
}

// An unknown level is ignored while picking and only corrected by Load, which writes 0 back to the
// key, logs the bad number and starts level 0.
TEST_F(PersistentTest, ALevelOutsideTheListIsNeverPreloadedAndLoadsLevelZero) {
    Pick(99);
    for (auto& [name, count] : Builds()) EXPECT_EQ(count, 0) << name;
    overlay->Load();
    Frames(3);
    EXPECT_EQ(ActiveScene(), "Level0");
    EXPECT_EQ(Keys::SelectedLevel.Get(), 0);
    EXPECT_TRUE(Log::Contains("SelectedLevel 99 is not a level"));
}

// The hub keeps its own AsyncTheme, so asking twice for level 4 still builds it once.
TEST_F(PersistentTest, HubAsksForOnePreloadPerLevel) {
    CharacterSelection* hub = nullptr;
    {
        World::ConstructionScope scope;
        hub = SceneObject::Create("Menu")->AddComponent<CharacterSelection>();
    }
    Keys::SelectedLevel.Set(4);
    hub->LoadThemeAsync();
    hub->LoadThemeAsync();
    Frames(2);
    EXPECT_EQ(hub->AsyncTheme, 4);
    EXPECT_EQ(Builds()["Level4"], 1);
}

TEST_F(PersistentTest, TheRaceTakesTheOverlayDownOneFrameAfterItStarts) {
    overlay->SetShown(true);
    {
        World::ConstructionScope scope;
        SceneObject* gc = SceneObject::Create("GameController");
        gc->tag = "GameController";
        gc->AddComponent<LoadingScenes>();
    }
    // Creating the race's loader does not lift the cover yet; that takes frames, which is why the
    // state is checked both before and after they run.
    EXPECT_FALSE(overlay->justLoadedGame);
    EXPECT_TRUE(overlay->shown());
    Frames(2);
    EXPECT_TRUE(overlay->justLoadedGame);
    EXPECT_FALSE(overlay->shown());
    EXPECT_FALSE(overlay->loading->blocksRaycasts);  // taps reach the race
}

// Adds the race side, a pause menu and a scene loader, to the overlay fixture. Both are built
// after the overlay, which is already in place when the loader starts.
class NextLevelTest : public PersistentTest {
  protected:
    LoadingScenes* loader = nullptr;
    void SetUp() override {
        PersistentTest::SetUp();
        World::ConstructionScope scope;
        SceneObject* ui = SceneObject::Create("UIcanvas");
        ui->tag = "UIcanvas";
        ui->AddComponent<Pause>();
        SceneObject* gc = SceneObject::Create("GameController");
        gc->tag = "GameController";
        loader = gc->AddComponent<LoadingScenes>();
        // The race's objects stay while the tests load scenes one after another.
        DontDestroyOnLoad(ui);
        DontDestroyOnLoad(gc);
    }
};

// A theme has six levels, so 0, 6, 12 and 18 open one and lead home. The key already holds the
// level to go to and nothing is added to it: 7 loads "Level7", and 23, the last of the fourth
// theme (18 + 5), loads "Level23".
TEST_F(NextLevelTest, TheFirstLevelOfAThemeGoesHomeAnyOtherReloadsTheRace) {
    const struct {
        int level;
        const char* scene;
    } cases[] = {{0, "MainMenu"}, {6, "MainMenu"}, {12, "MainMenu"}, {18, "MainMenu"},
                 {1, "Level1"},   {5, "Level5"},   {7, "Level7"},    {23, "Level23"}};
    for (const auto& c : cases) {
        Keys::SelectedLevel.Set(c.level);
        Frames(1);
        loader->NextLevel();
        Frames(4);
        EXPECT_EQ(ActiveScene(), c.scene) << "level " << c.level;
    }
}

TEST_F(NextLevelTest, ACarThatWasOnlyRentedIsPutBackFirst) {
    const struct {
        int character, car, bought;
        int selectedAfter, markerAfter;
    } cases[] = {
        {0, 4, 0, 0, 0},  // rented hero car: back to car 0
        {0, 4, 1, 4, 5},  // bought: kept
        {3, 2, 0, 0, 0},  // rented rival-group car
    };
    for (const auto& c : cases) {
        Prefs::DeleteAll();
        // Level 2 is not the first of a theme, so these rows take the path that reloads the race
        // and not the way home.
        Keys::SelectedLevel.Set(2);
        Keys::CharacterID.Set(c.character);
        const bool rival = c.character > 2;
        (rival ? Keys::SelectedMogwitCar : Keys::SelectedCar).Set(c.car);
        (rival ? Keys::MogwitsCar(c.car) : Keys::Car(c.car)).Set(kUsable);
        (rival ? Keys::UnlockMogwitCar(c.car) : Keys::UnlockPlayerCar(c.car)).Set(c.bought);
        // The same loader serves all the rows, so without this call it would still go by the
        // character of the row before.
        loader->OnStarted();  // reads the character, as the race start does
        loader->NextLevel();
        // Checked before any frame runs: the car is handed back inside NextLevel itself, ahead of
        // the scene change.
        EXPECT_EQ((rival ? Keys::SelectedMogwitCar : Keys::SelectedCar).Get(), c.selectedAfter);
        EXPECT_EQ((rival ? Keys::MogwitsCar(c.car) : Keys::Car(c.car)).Get(), c.markerAfter);
        EXPECT_EQ(Keys::LevelRecorded.Get(), 0);
        // Lets the requested scene load finish before the next row wipes the store.
        Frames(3);
    }
}

}  // namespace game::test
