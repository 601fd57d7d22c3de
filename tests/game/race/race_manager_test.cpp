// The race manager's run control on a small scene: the distance meter, the block wall,
// the back key with the store and the pause menu, and app pause.

#include "tests/game/race/race_fixture.h"

namespace game::test {
namespace {

using RaceManagerTest = RaceFixture;

TEST_F(RaceManagerTest, MeterStartsAtZeroAndShowsTheRawPositionFrom200) {
    Live();
    struct Case {
        float x;
        float shown;
    } cases[] = {{15, 0}, {16.9f, 1}, {199, 184}, {199.9f, 184}, {200, 200}, {250.5f, 250}};
    for (const auto& c : cases) {
        CarAt(c.x);
        EXPECT_FLOAT_EQ(gm->playerPosition, c.shown) << "x = " << c.x;
        EXPECT_EQ(gm->DistanceTXT->text(), std::to_string(static_cast<int>(c.shown)))
            << "x = " << c.x;
    }
    // Backwards never lowers the best distance or the shown distance.
    CarAt(220);
    EXPECT_FLOAT_EQ(gm->DistanceTemp, 250);
    EXPECT_EQ(gm->DistanceTXT->text(), "250");
}

TEST_F(RaceManagerTest, BlockWallComesOnceSixtyMetresBehindAndGoesWhenBackInRange) {
    Live();
    auto* box = wall->GetComponent<BoxCollider>();
    CarAt(300);
    CarAt(241);  // 59 behind
    EXPECT_FALSE(box->enabled());
    EXPECT_FLOAT_EQ(wall->transform().position().x, 0);
    CarAt(240);  // 60 behind: the wall stands 20 m behind the car
    EXPECT_TRUE(box->enabled());
    EXPECT_FLOAT_EQ(wall->transform().position().x, 220);
    CarAt(200);  // further back: the wall stays where it was put
    EXPECT_FLOAT_EQ(wall->transform().position().x, 220);
    CarAt(245);  // within 60 again
    EXPECT_FALSE(box->enabled());
    EXPECT_FLOAT_EQ(wall->transform().position().x, 0);
}

TEST_F(RaceManagerTest, BackKeyClosesTheStoreThenPausesThenResumes) {
    Live();
    overlay->justLoadedGame = true;
    gm->ShowStore();
    ASSERT_TRUE(gm->shopInstance->activeSelf());
    Back();
    EXPECT_FALSE(gm->shopInstance->activeSelf());
    EXPECT_FALSE(pause->IsShown());
    Back();
    EXPECT_TRUE(pause->IsShown());
    EXPECT_EQ(Time::timeScale, 0);
    EXPECT_TRUE(gm->quit);
    Back();
    EXPECT_FALSE(pause->IsShown());
    EXPECT_EQ(Time::timeScale, 1);
    EXPECT_FALSE(gm->quit);
}

TEST_F(RaceManagerTest, PauseBeforeTheOverlayIsDownDoesNothingButTheToggleFlips) {
    Live();
    overlay->justLoadedGame = false;
    Back();
    EXPECT_FALSE(pause->IsShown());
    EXPECT_EQ(Time::timeScale, 1);
    EXPECT_TRUE(gm->quit);  // so the next back key resumes
    Back();
    EXPECT_FALSE(gm->quit);
}

TEST_F(RaceManagerTest, AppPauseOpensThePauseMenuOnlyDuringALiveRun) {
    Live();
    overlay->justLoadedGame = true;
    struct Case {
        const char* what;
        bool started, dead, dry;
        bool pauses;
    } cases[] = {{"before the lights", false, false, false, false},
                 {"live", true, false, false, true},
                 {"dead", true, true, false, false},
                 {"out of fuel", true, false, true, false}};
    for (const auto& c : cases) {
        pause->Resume();
        gm->gameStarted = c.started;
        gm->isDead = c.dead;
        gm->fuelFinished = c.dry;
        gm->quit = false;
        World::Get().SendAppPause(true);
        EXPECT_EQ(pause->IsShown(), c.pauses) << c.what;
        EXPECT_EQ(gm->quit, c.pauses) << c.what;
    }
}

TEST_F(RaceManagerTest, ChoiceLabelsFollowTheStoredSelection) {
    struct Case {
        int theme, character, car, mogwitCar;
        const char *themeLabel, *carLabel, *characterLabel;
    } cases[] = {{0, 0, 0, 0, "DUNMOOR THEME", "CarOne", "Tavik"},
                 {1, 1, 6, 0, "VALLEYS THEME", "CarSeven", "Mirra"},
                 {3, 2, 9, 0, "JUNGLE THEME", "CarSeven", "Bendo"},  // car 9 keeps the label
                 {7, 3, 0, 3, "JUNGLE THEME", "MogwitsCarFour", "Mogwits"}};
    for (const auto& c : cases) {
        Prefs::SetInt("SelectedTheme", c.theme);
        Prefs::SetInt("SelectedCar", c.car);
        Prefs::SetInt("SelectedMogwitCar", c.mogwitCar);
        gm->selectedCharacterIndex = c.character;
        gm->GoBack();  // refreshes the three labels
        EXPECT_EQ(gm->currTheme, c.themeLabel);
        EXPECT_EQ(gm->currCar, c.carLabel);
        EXPECT_EQ(gm->currCharacter, c.characterLabel);
    }
}

}  // namespace
}  // namespace game::test
