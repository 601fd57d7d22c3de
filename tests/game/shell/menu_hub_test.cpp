// The main menu hub: the panel flow and the back key, the race-start report, the rent-end
// checks and first-run defaults at menu start, the menu music, the daily-bonus decision and
// starting a race.

#include "engine/core/scene_object.h"
#include "engine/render/come_animator.h"
#include "engine/ui/opacity_group.h"
#include "engine/ui/text.h"
#include "game/progress/keys.h"
#include "game/shell/character_selection.h"
#include "game/shell/date_time_manager.h"
#include "game/shell/main_menu_canvas_control.h"
#include "game/shell/menu_tools.h"
#include "game/shell/persistent.h"
#include "tests/game/shell/shell_fixture.h"

namespace game::test {

using namespace engine;

// Fixture that wires the menu hub by hand on top of the shell fixture. The car panel, level list
// and exit ad are replaced with lambdas that record each call, so a test can check what the hub
// asked for without those parts existing. hub, screens and tools are raw pointers into the world:
// after World::Reset a test has to call BuildMenu again before it uses them.
class MenuHubTest : public ShellFixture {
  protected:
    CharacterSelection* hub = nullptr;
    MainMenuCanvasControl* screens = nullptr;
    MenuTools* tools = nullptr;
    Ref<ScreenItem> theme, level, car, character, upgrade, dailyBonus, shop;
    Ref<SceneObject> exitWin, credits;
    // -1 means no level list was asked for, which keeps it apart from theme 0. BuildMenu does not
    // reset these three, so they add up when one test builds the menu more than once.
    int levelListTheme = -1, carPanelShows = 0, exitAds = 0;

    void SetUp() override { ShellFixture::SetUp(); }

    /// The menu as the scene builder makes it; `before` runs inside the construction
    /// scope, after the hub components exist (stored keys, extra objects).
    void BuildMenu(const std::function<void()>& before = {}) {
        // The scope stays open until BuildMenu returns, so every field below is wired before the
        // menu's start work runs. That work is done by the time the call returns: several tests
        // read stored keys right after BuildMenu without stepping a frame.
        World::ConstructionScope scope;
        SceneObject* canvas = SceneObject::Create("UIcanvas");
        auto screen = [&](const char* name) {
            SceneObject* o = SceneObject::Create(name, &canvas->transform());
            ComeAnimator::Add(*o);
            return Ref<ScreenItem>(o->AddComponent<ScreenItem>());
        };
        SceneObject* menu = SceneObject::Create("Menu");
        hub = menu->AddComponent<CharacterSelection>();
        screens = menu->AddComponent<MainMenuCanvasControl>();
        tools = menu->AddComponent<MenuTools>();
        // Coins added on a first run: a store holding 40 ends up with 540.
        tools->startScore = 500;
        screens->themeSelect = theme = screen("ThemeSelect");
        screens->levelSelect = level = screen("LevelSelect");
        screens->carSelect = car = screen("CarSelect");
        screens->characterSelect = character = screen("CharacterSelect");
        screens->upgrade = upgrade = screen("Upgrade");
        screens->dailyBonus = dailyBonus = screen("DailyBonus");
        screens->shopGRP = shop = screen("Shop");
        screens->exitWindow = screen("ExitWindow");
        // All eight screens are registered, the exit window included. The list holds pointers to
        // the handles, so a screen added to the fixture has to be added here as well.
        for (auto* s :
             {&theme, &level, &car, &character, &upgrade, &dailyBonus, &shop, &screens->exitWindow})
            screens->AddScreen(*s);
        hub->themeSelect = &theme->gameObject();
        hub->levelSelect = &level->gameObject();
        hub->carSelection.panel = &car->gameObject();
        hub->carSelection.CurrentCarGRPSet = [this] { ++carPanelShows; };
        hub->characterSelec.panel = &character->gameObject();
        hub->upgradeSelect = &upgrade->gameObject();
        hub->levelList.SetCurrentLevelList = [this](int t) { levelListTheme = t; };
        hub->showExitAd = [this] { ++exitAds; };
        exitWin = hub->ExitWin = &screens->exitWindow->gameObject();
        // The credits are a plain object and not a ScreenItem, and they start hidden; the hub
        // switches them on and off through creditCanvas.
        credits = hub->creditCanvas = SceneObject::Create("Credits", &canvas->transform());
        credits->SetActive(false);
        hub->themeNameTXT = SceneObject::Create("ThemeName")->AddComponent<Text>();
        hub->coins = SceneObject::Create("Coins")->AddComponent<Text>();
        if (before) before();
    }
    // The injected key is only acted on when a frame runs, so one call is exactly one press.
    void Back() {
        Input::InjectBack();
        Frames(1);
    }
    // Looks at the screen's own active flag and not at its parents; an empty handle counts as not
    // shown.
    static bool Shown(const Ref<ScreenItem>& s) { return s && s->gameObject().activeSelf(); }
};

// Walks forward to the upgrade screen, then presses back five times. The rows build on each other:
// each one is the state after one more press, so their order cannot change.
TEST_F(MenuHubTest, TheBackKeyWalksTheFlowBackToTheExitWindowAndOut) {
    BuildMenu();
    Frames(2);
    hub->ThemeSelected();
    hub->LevelSelected();
    hub->CarSelected();
    ASSERT_TRUE(hub->UpgradeOn);
    struct Step {
        const char* after;
        bool theme, level, car, upgradeOn, quit;
    };
    // The last row expects both the theme and the level flag on once the exit window has closed,
    // although it is the theme panel that is checked as visible afterwards.
    const Step steps[] = {
        {"upgrade -> car", false, false, true, false, false},
        {"car -> levels", false, true, false, false, false},
        {"levels -> themes", true, false, false, false, false},
        {"themes -> exit window", false, false, false, false, true},
        {"exit window closed", true, true, false, false, false},
    };
    for (const Step& s : steps) {
        Back();
        SCOPED_TRACE(s.after);
        EXPECT_EQ(hub->themeSelectionOn, s.theme);
        EXPECT_EQ(hub->levelSelectionOn, s.level);
        EXPECT_EQ(hub->carSelectionOn, s.car);
        EXPECT_EQ(hub->UpgradeOn, s.upgradeOn);
        EXPECT_EQ(hub->quit, s.quit);
    }
    // One ad for the whole walk of five presses, not one per press.
    EXPECT_EQ(exitAds, 1);
    EXPECT_FALSE(exitWin->activeSelf());
    EXPECT_TRUE(theme->gameObject().activeSelf());
}

TEST_F(MenuHubTest, BackFromAnOverlayOrTheCreditsReturnsToTheThemes) {
    BuildMenu();
    Frames(2);
    screens->ShowDailyBonus();  // marks the overlay for the back key
    EXPECT_TRUE(hub->dailyBonusOn);
    Back();
    EXPECT_FALSE(hub->dailyBonusOn);
    EXPECT_TRUE(Shown(theme));
    // The flag drops on the press itself, but the panel needs a moment longer before its object
    // goes inactive.
    Seconds(0.2f);
    EXPECT_FALSE(Shown(dailyBonus));

    hub->InAppOn();
    Back();
    EXPECT_FALSE(hub->IAPOn);

    hub->OpenCredit();
    Seconds(1.f);
    EXPECT_FALSE(theme->gameObject().activeSelf());  // hidden behind the credits
    Back();
    Seconds(0.6f);
    EXPECT_FALSE(credits->activeSelf());
    EXPECT_TRUE(theme->gameObject().activeSelf());
    EXPECT_FALSE(hub->quit);  // the back key was used by the credits
}

// The stored theme has to be set before ThemeSelected, which takes no argument and works from the
// key: 2 gives both the name "Mountains" and the level list of theme 2.
TEST_F(MenuHubTest, ChoosingAThemeNamesItAndListsItsLevels) {
    BuildMenu();
    Keys::SelectedTheme.Set(2);
    Frames(2);
    hub->ThemeSelected();
    EXPECT_EQ(hub->themeNameTXT->text(), "Mountains");  // the world's name, as on its card
    EXPECT_EQ(levelListTheme, 2);
    EXPECT_TRUE(level->gameObject().activeSelf());
    EXPECT_FALSE(theme->gameObject().activeSelf());
    hub->LevelSelected();
    EXPECT_TRUE(car->gameObject().activeSelf());
    EXPECT_EQ(carPanelShows, 1);
}

TEST_F(MenuHubTest, TheRaceStartReportNamesTheChosenThemeAndCar) {
    BuildMenu();
    Frames(1);
    // Cars count from 0, so 12 is "CAR THIRTEEN" and 13 is past the end of the names. The rival
    // group's names end sooner: 3 is "MOGWITS CAR FOUR" and 4 has none. The space that ends "CAR
    // ONE " is part of the expected text. Levels 0, 1 and 2 each have their own theme name here,
    // while 3 and 9 both report the jungle.
    const struct {
        int character, car, level;
        const char *before, *vehicle, *theme;
    } cases[] = {
        {0, 0, 0, "", "CAR ONE ", "DUNMOOR THEME"},
        {1, 12, 1, "", "CAR THIRTEEN", "VALLEY THEME"},
        {3, 3, 2, "", "MOGWITS CAR FOUR", "MOUNTAIN THEME"},
        {0, 13, 9, "KEPT", "KEPT", "JUNGLE THEME"},  // no such car: the name stays
        {3, 4, 3, "KEPT", "KEPT", "JUNGLE THEME"},
    };
    for (const auto& c : cases) {
        Keys::CharacterID.Set(c.character);
        (c.character < 3 ? Keys::SelectedCar : Keys::SelectedMogwitCar).Set(c.car);
        Keys::SelectedLevel.Set(c.level);
        Keys::Engine(c.car).Set(2);
        // The wheel key is numbered one above SelectedCar, also for a rival character. In the
        // third row SelectedCar still holds 12 from the row before, so this writes wheel key 13
        // while the engine key is the one for car 3.
        Keys::WheelID(Keys::SelectedCar.Get() + 1).Set(7);
        // Filled in beforehand so that a car without a name can be seen to leave the old text
        // alone.
        hub->currentVehicle = c.before;
        hub->TDinfo();
        EXPECT_EQ(hub->currentVehicle, c.vehicle) << c.car;
        EXPECT_EQ(hub->currentTheme, c.theme) << c.level;
        EXPECT_EQ(hub->carNumber, c.car);
        EXPECT_EQ(hub->engineID, 2);
        EXPECT_EQ(hub->wheelID, 7);
    }
}

// An item counts as rented when its marker says usable but its unlock key is 0. Opening the menu
// then clears the marker and puts the selection back to 0. In the second row the bought character
// 2 keeps its marker of 5, while the rented car 5 falls back to car 0.
TEST_F(MenuHubTest, RentedCharactersAndCarsEndWhenTheMenuOpens) {
    const struct {
        const char* what;
        int character, characterBought, car, carBought;
        int characterAfter, characterMarkerAfter, carAfter, carMarkerAfter;
    } cases[] = {
        {"rented character and car", 2, 0, 5, 0, 0, 0, 0, 0},
        {"bought character, rented car", 2, 1, 5, 0, 2, 5, 0, 0},
        {"both bought", 1, 1, 5, 1, 1, 5, 5, 5},
        {"rented rival group: rival car keys", 3, 0, 2, 0, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Both the world and the store are cleared, or markers and unlock keys from one row would
        // decide the next.
        World::Get().Reset();
        Prefs::DeleteAll();
        const bool rival = c.character > 2;
        // The same split as at the race start: characters above 2 have their own selection, marker
        // and unlock keys for cars.
        const IntKey selected = rival ? Keys::SelectedMogwitCar : Keys::SelectedCar;
        const IntKey marker = rival ? Keys::MogwitsCar(c.car) : Keys::Car(c.car);
        Keys::CharacterID.Set(c.character);
        Keys::Character(c.character).Set(kUsable);
        Keys::UnlockCharacter(c.character).Set(c.characterBought);
        selected.Set(c.car);
        marker.Set(kUsable);
        (rival ? Keys::UnlockMogwitCar(c.car) : Keys::UnlockPlayerCar(c.car)).Set(c.carBought);
        // The rent check is part of the menu's start, so the results can be read without running a
        // frame.
        BuildMenu();
        EXPECT_EQ(Keys::CharacterID.Get(), c.characterAfter);
        EXPECT_EQ(Keys::Character(c.character).Get(), c.characterMarkerAfter);
        EXPECT_EQ(selected.Get(), c.carAfter);
        EXPECT_EQ(marker.Get(), c.carMarkerAfter);
    }
}

TEST_F(MenuHubTest, FirstRunDefaultsAreWrittenOncePerInstall) {
    Keys::Coins.Set(40);
    BuildMenu();
    EXPECT_EQ(Keys::FirstRun.Get(), "True");
    EXPECT_EQ(Keys::Coins.Get(), 540);
    EXPECT_FLOAT_EQ(Keys::MainVol.Get(), 1.f);
    EXPECT_FLOAT_EQ(Keys::EngineVolume.Get(), 0.74f);
    EXPECT_FLOAT_EQ(Keys::MusicVolume.Get(), 1.f);
    EXPECT_EQ(Keys::CoinAudio.Get(), 3);
    EXPECT_EQ(Keys::Resolution.Get(), 2);
    EXPECT_EQ(Keys::ShowDistance.Get(), 3);
    EXPECT_EQ(Keys::Car(0).Get(), 3);
    EXPECT_EQ(Keys::Level(0).Get(), 3);

    // The player changes settings and plays; the next launch keeps all of it.
    Keys::MainVol.Set(0.f);
    Keys::Coins.Set(90);
    Keys::GameStarted.Set(1);
    Keys::LevelRecorded.Set(1);
    // Only the world is reset. The store stays, as it would between two launches, so the first-run
    // mark is still there: the coins stay at 90 instead of growing to 590, and the muted volume is
    // not put back to 1.
    World::Get().Reset();
    BuildMenu();
    EXPECT_EQ(Keys::Coins.Get(), 90);
    EXPECT_FLOAT_EQ(Keys::MainVol.Get(), 0.f);
    EXPECT_EQ(Keys::GameStarted.Get(), 0);  // per visit
    EXPECT_EQ(Keys::LevelRecorded.Get(), 0);
}

TEST_F(MenuHubTest, TheMenuRemovesTheRaceMusicAndPlaysItsOwnOnce) {
    BuildMenu([this] {
        // An instance made from the template carries its name plus "(Clone)", which is the name
        // searched for below. The two race players are marked to survive scene loads, so they are
        // still around until the menu removes them.
        tools->manuMusic = Template{"MenuMusic", [](SceneObject&) {}};
        for (const char* name : {"LevelMusic(Clone)", "LevelFXMusic 2(Clone)"})
            DontDestroyOnLoad(SceneObject::Create(name));
    });
    Frames(2);
    EXPECT_EQ(SceneObject::Find("LevelMusic(Clone)"), nullptr);
    EXPECT_EQ(SceneObject::Find("LevelFXMusic 2(Clone)"), nullptr);
    EXPECT_NE(SceneObject::Find("MenuMusic(Clone)"), nullptr);
    tools->OnStarted();  // a second start finds the player there
    Frames(1);
    // Counted by hand because Find hands back a single object and would not reveal a second
    // player.
    int players = 0;
    for (SceneObject* o : World::Get().Objects()) players += o->name == "MenuMusic(Clone)";
    EXPECT_EQ(players, 1);
    // BuildMenu never sets this label, so the whole test also shows that the tools start without
    // one.
    EXPECT_EQ(tools->CoinsTXT, nullptr);
}

// Today is 1/5/2027 on the fixture's clock. An earlier date opens the bonus however long ago it
// was: 12/31/2026 is five days back and works like yesterday. With no date stored the menu opens
// on the themes.
TEST_F(MenuHubTest, TheMenuOpensOnTheDailyBonusOnANewDayElseOnTheThemes) {
    const struct {
        const char* stored;  // last-played date, "" for none
        bool bonus;
    } cases[] = {{"", false}, {"1/5/2027", false}, {"1/4/2027", true}, {"12/31/2026", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        World::Get().Reset();
        Prefs::DeleteAll();
        // The empty string stands for a key that was never written, so nothing is stored for that
        // row.
        if (*c.stored) Keys::BlahBlahBlackSheep.Set(c.stored);
        BuildMenu();
        Frames(2);
        EXPECT_EQ(Shown(dailyBonus), c.bonus);
        EXPECT_EQ(hub->dailyBonusOn, c.bonus);
        EXPECT_EQ(Shown(theme), !c.bonus);
    }
}

TEST_F(MenuHubTest, PausingOrQuittingTheMenuStoresToday) {
    BuildMenu();
    Frames(1);
    World::Get().SendAppPause(true);
    EXPECT_EQ(Keys::BlahBlahBlackSheep.Get(), "1/5/2027");
    // The clock moves on two days, so the quit has to read the date afresh and not repeat the one
    // stored at the pause.
    At("2027-01-07T08:00:00");
    World::Get().SendAppQuit();
    EXPECT_EQ(Keys::BlahBlahBlackSheep.Get(), "1/7/2027");
}

// The store is kept between the two passes on purpose: the key written in the first pass is what
// turns the second event into the plain one. The queue is emptied each time so that front() is the
// first event of that menu.
TEST_F(MenuHubTest, TheHomeScreenEventIsTheFirstOnlyOnce) {
    for (const char* expected : {"First_Homescreen", "Homescreen"}) {
        AnalyticsQueue::Reset();
        World::Get().Reset();
        BuildMenu();
        Frames(2);
        ASSERT_FALSE(AnalyticsQueue::History().empty());
        EXPECT_EQ(AnalyticsQueue::History().front().name, expected);
        EXPECT_EQ(std::get<std::string>(AnalyticsQueue::History().front().params.at("Action")),
                  "HomeScreen_Opened");
        EXPECT_EQ(Keys::First_Homescreen.Get(), 1);
        EXPECT_GE(AnalyticsQueue::UploadCount(), 1);
    }
}

TEST_F(MenuHubTest, DeveloperKeysAreOffUnlessTheMenuTurnsThemOn) {
    BuildMenu();
    Frames(1);
    // Read after the menu has started, because the first run has already added its coins by then.
    const int coins = Keys::Coins.Get();
    Input::InjectKey(Key::V, true);
    Frames(1);
    Input::InjectKey(Key::V, false);
    EXPECT_EQ(Keys::Coins.Get(), coins);
    tools->developerKeys = true;
    Input::InjectKey(Key::V, true);
    Frames(1);
    EXPECT_EQ(Keys::Coins.Get(), coins + 500);
}

TEST_F(MenuHubTest, DressSetsShowTheirShapesAndName) {
    // The name label and the two shapes are optional parts of the hub, created in the callback
    // because the hub exists by then and the scope is still open.
    BuildMenu([this] {
        hub->characterName = SceneObject::Create("Name")->AddComponent<Text>();
        hub->gumbolShape = SceneObject::Create("GumbolShape");
        hub->twiggaShape = SceneObject::Create("TwiggaShape");
    });
    Frames(1);
    const struct {
        int set;
        const char* name;
        bool gumbol, twigga;
    } cases[] = {{0, "TAVIK", true, false},
                 {1, "MIRRA", false, true},
                 {2, "BENDO", false, false},
                 {3, "RASKO GANG", false, false}};
    for (const auto& c : cases) {
        hub->SelectPlayerSettings(c.set);
        Seconds(0.2f);
        EXPECT_EQ(hub->characterName->text(), c.name);
        EXPECT_EQ(hub->gumbolShape->activeSelf(), c.gumbol);
        EXPECT_EQ(hub->twiggaShape->activeSelf(), c.twigga);
        // Exactly one of the four flags is on, so choosing a set has to clear the one chosen
        // before it.
        for (int i = 0; i < 4; ++i) EXPECT_EQ(hub->characters[i], i == c.set);
        EXPECT_EQ(Keys::PlayerDressID.Get(), c.set);
    }
}

}  // namespace game::test
