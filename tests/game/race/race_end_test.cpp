// How runs end and go on: trick bonuses, fuel warning and milestones, death and the
// revive offer, revive prices, level completion with stars and unlocks.

#include "game/progress/keys.h"
#include "game/race/win_game.h"
#include "tests/game/race/race_fixture.h"

namespace game::test {
namespace {

using RaceEndTest = RaceFixture;

// Time is counted in 1/60 s frames, and the rows bracket the moment of payment. With a delay of
// 1.5 s a death at 1.9 s loses the 10 coins and one at 2.1 s comes too late to stop them, so the
// bonus lands between the two. With no delay it is still unpaid at 0.45 s. Both counters must show
// the same amount.
TEST_F(RaceEndTest, ABonusIsLostWhenTheRunEndsBeforeItIsPaid) {
    Live();
    struct Case {
        int coins;
        float delay;
        float endAfter;  ///< seconds until the driver dies; < 0 never
        int paid;
    } cases[] = {{10, 0, -1, 10},
                 {10, 0, 0.45f, 0},
                 {10, 1.5f, 1.9f, 0},
                 {10, 1.5f, 2.1f, 10},
                 {0, 0, -1, 0}};
    for (const auto& c : cases) {
        gm->isDead = false;
        gm->tricksCollection = 0;
        gm->coinsCollection = 0;
        gm->AwardIfNotOut(c.coins, "GotRoll", c.delay);
        int frames = 0;
        while (frames < 240) {
            // The flag goes up before the frame runs, so that frame already sees the death. A
            // negative endAfter skips this and leaves the driver alive for the whole 4 s.
            if (c.endAfter >= 0 && frames == static_cast<int>(c.endAfter * 60)) gm->isDead = true;
            Frames(1);
            ++frames;
        }
        EXPECT_EQ(gm->tricksCollection, c.paid) << c.coins << " coins, delay " << c.delay;
        EXPECT_EQ(gm->coinsCollection, c.paid);
    }
}

// The warning belongs to fuel above 0.1 and up to 20 inclusive, so a nearly empty tank no longer
// warns. Each row first switches the warning off, so that a true result comes from that row's own
// frame.
TEST_F(RaceEndTest, LowFuelWarningThresholds) {
    Live();
    struct Case {
        float fuel;
        bool warningOn;
    } cases[] = {{20.1f, false}, {20.f, true}, {0.2f, true}, {0.1f, false}};
    for (const auto& c : cases) {
        gm->TurnOffLowFuelWarning();
        gm->TotalFuel = c.fuel;
        Frames(1);
        EXPECT_EQ(gm->fuelFinishing, c.warningOn) << c.fuel;
    }
    // A can switches the warning off and refills; the after-frame check then leaves it off.
    gm->TotalFuel = 10;
    Frames(1);
    ASSERT_TRUE(gm->fuelFinishing);
    gm->TurnOffLowFuelWarning();
    gm->AddFuel(100);
    Frames(1);
    EXPECT_FALSE(gm->fuelFinishing);
    EXPECT_FLOAT_EQ(gm->TotalFuel, 100);
}

TEST_F(RaceEndTest, MilestonesEveryTwoHundredMetres) {
    Live();
    CarAt(215);  // 200 m on the meter
    EXPECT_EQ(Keys::CurrentLevel.Get(), 1);
    EXPECT_EQ(gm->currentlevel, 2);
    CarAt(400);
    // The stored key counts the milestones passed, while the manager's own counter runs one ahead
    // of it.
    EXPECT_EQ(Keys::CurrentLevel.Get(), 2);
    EXPECT_EQ(gm->currentlevel, 3);
    // This is the next milestone to reach: 400 + 200 = 600.
    EXPECT_FLOAT_EQ(gm->miles, 600);
}

// The two distances sit on either side of the limit: 499 m goes straight to the game-over panel,
// 500 m gets the offer. The distance is written into the manager instead of being driven.
TEST_F(RaceEndTest, ADeathShowsTheReviveOfferFromFiveHundredMetres) {
    Live();
    for (float distance : {499.f, 500.f}) {
        gm->FastRestart();
        Frames(2);
        gm->DistanceTemp = distance;
        gm->StartDead();
        Frames(70);  // the death routine waits a second of game time
        const bool offer = distance >= 500;
        EXPECT_EQ(gm->youLostMenu->activeSelf(), offer) << distance;
        EXPECT_EQ(gm->gameOverWin->activeSelf(), !offer) << distance;
        EXPECT_FALSE(gm->gamePlay->activeSelf());
        EXPECT_EQ(gm->negativeStar, 1);
        EXPECT_LT(Time::timeScale, 0.6f);  // slow motion
        // The next pass needs normal speed again: below 0.6, its 70 frames would give less than
        // 0.7 s of game time and the death routine would still be waiting. The failure count is
        // cleared too, so that a count of exactly 1 holds in both passes.
        Time::timeScale = 1;
        gm->negativeStar = 0;
    }
}

// The fixture's price table has three entries, 100, 200 and 400, but the index goes on to 5. The
// price therefore has to stay on the last entry once the index passes the end. The sum is 100 +
// 200 + 3 * 400 = 1500, which is also what the spent-coins key must hold.
TEST_F(RaceEndTest, CoinRevivesClimbThePriceTableAndKeepTheLastPrice) {
    Live();
    gm->Coins = 10000;
    std::vector<int> paid;
    for (int i = 0; i < 5; ++i) {
        // Each round starts from an empty tank, which makes all five fuel revives. That is why the
        // fuel counter ends level with the price index.
        gm->fuelFinished = true;
        const int before = gm->Coins;
        gm->ReviveOnCoin();
        paid.push_back(before - gm->Coins);
    }
    EXPECT_EQ(paid, (std::vector<int>{100, 200, 400, 400, 400}));
    EXPECT_EQ(gm->priceID, 5);
    EXPECT_EQ(gm->fuelPriceID, 5);
    EXPECT_EQ(Keys::TotalCoinSpent.Get(), 1500);
    // Too few coins: nothing is revived, though the counters of the attempt still move.
    gm->Coins = 50;
    gm->fuelFinished = true;
    gm->ReviveOnCoin();
    EXPECT_TRUE(gm->fuelFinished);
    EXPECT_EQ(gm->Coins, 50);
}

// The kind of failure decides whether the price moves, even when a video pays for the revive.
// After a death the index stays at 0; after an empty tank it goes to 1, the 200 entry of the
// fixture's table, and the fuel counter moves with it. The stored total counts both revives.
TEST_F(RaceEndTest, VideoRevivesAfterADeathAreFreeAndKeepTheNextPrice) {
    Live();
    gm->isDead = true;
    gm->ReviveWatchingAds();
    EXPECT_EQ(gm->priceID, 0);
    EXPECT_FALSE(gm->isDead);
    gm->fuelFinished = true;
    gm->ReviveWatchingAds();
    EXPECT_EQ(gm->priceID, 1);
    EXPECT_EQ(gm->fuelPriceID, 1);
    EXPECT_EQ(Keys::TotalReviveCount.Get(), 2);
}

TEST_F(RaceEndTest, TheFuelUpgradeIsOfferedOnlyAfterAFuelRevive) {
    Live();
    gm->Coins = 1000;
    auto dry = [&] {
        gm->fuelFinished = true;
        gm->StartFuelFinish();
        Frames(1);
    };
    dry();
    EXPECT_TRUE(gm->youLostMenu->activeSelf());
    EXPECT_FALSE(gm->fuelUpgradeUI[0]->activeSelf());  // the first empty tank of the run
    gm->ReviveOnCoin();
    dry();
    EXPECT_TRUE(gm->fuelUpgradeUI[0]->activeSelf());
    Time::timeScale = 1;
}

// The rule is 3 minus the failures, held at 1: five failures would give -2 and still earn one
// star. The stored stars are not cleared between rows, so the falling results 3, 2, 1 also show
// that a worse finish overwrites a better one.
TEST_F(RaceEndTest, StarsLoseOneForEachFailureButNeverGoBelowOne) {
    struct Case {
        int failures, stars;
    } cases[] = {{0, 3}, {1, 2}, {2, 1}, {5, 1}};
    for (const auto& c : cases) {
        // Completing a level moves the stored selection on to the next one, so the selection is
        // written again for each row.
        Prefs::SetInt("SelectedLevel", 3);
        Prefs::SetInt("SelectedTheme", 0);
        Prefs::SetInt("LevelNumber", 3);
        gm->levelCompleted = false;
        gm->negativeStar = c.failures;
        gm->LevelComplete();
        Frames(200);  // the win panel comes 3 s later
        EXPECT_EQ(Keys::StarCount(0, 3).Get(), c.stars) << c.failures << " failures";
        EXPECT_TRUE(gm->youWinMenu->activeSelf());
    }
}

// Levels are numbered straight through the themes, six to a theme: level 11 is theme 11 / 6 = 1,
// place 11 % 6 = 5. The unlock key joins the next level and its theme, so level 12 in theme 2
// gives "SelectedLevel122". Level 23 is the last and wraps round to level 0 of theme 0.
TEST_F(RaceEndTest, CompletingTheLastLevelOfAThemeOpensTheNextOne) {
    struct Case {
        int level;
        int nextLevel, nextTheme;
        const char* unlockKey;
        const char* shopKey;
        const char* themeName;
    } cases[] = {{5, 6, 1, "SelectedLevel61", "Town", "VALLEY THEME"},
                 {11, 12, 2, "SelectedLevel122", "Hill", "MOUNTAIN THEME"},
                 {23, 0, 0, "SelectedLevel00", nullptr, nullptr},
                 {7, 8, 1, "SelectedLevel81", nullptr, nullptr}};
    for (const auto& c : cases) {
        // Unlocks and stars are stored, so without this a row could pass on what an earlier one
        // left behind.
        Prefs::DeleteAll();
        Prefs::SetInt("SelectedLevel", c.level);
        Prefs::SetInt("SelectedTheme", c.level / 6);
        Prefs::SetInt("LevelNumber", c.level % 6);
        gm->levelCompleted = false;
        gm->negativeStar = 0;
        gm->LevelComplete();
        Frames(200);
        EXPECT_EQ(Keys::SelectedLevel.Get(), c.nextLevel) << c.level;
        EXPECT_EQ(Keys::SelectedTheme.Get(), c.nextTheme) << c.level;
        EXPECT_EQ(Prefs::GetInt(c.unlockKey), 1) << c.level;
        EXPECT_EQ(Keys::StarCount(c.level / 6, c.level % 6).Get(), 3) << c.level;
        // Opening a theme sets two shop entries, for example "Town" and "TownUnlock", and stores
        // the name to announce. The rows without a shop key skip these checks.
        if (c.shopKey) {
            EXPECT_EQ(Prefs::GetInt(c.shopKey), 1);
            EXPECT_EQ(Prefs::GetInt(std::string(c.shopKey) + "Unlock"), 1);
            EXPECT_EQ(Keys::ThemeUnlocked.Get(), c.themeName);
        }
    }
}

TEST_F(RaceEndTest, TheNewCarIsAnnouncedOnce) {
    SceneObject* grp = SceneObject::Create("WinMenuGRP");
    auto* win = grp->AddComponent<WinGame>();
    SceneObject* announce = SceneObject::Create("CarUnlock");
    announce->SetActive(false);
    win->carUnlockAnimGRP = announce;
    win->carList = std::vector<std::string>(13, "car1_icon");
    Prefs::SetInt("SelectedLevel", 2);  // completing level 1 makes level 2 the next one
    win->SetWinWindow();
    Frames(130);
    EXPECT_TRUE(announce->activeSelf());
    EXPECT_EQ(Keys::AvailableID(2).Get(), 1);
    // The panel is hidden by hand so that a second announcement would show. The test leaves the
    // selected level alone, so what the first call stored is what keeps the panel down.
    announce->SetActive(false);
    win->SetWinWindow();
    Frames(130);
    EXPECT_FALSE(announce->activeSelf());
}

TEST_F(RaceEndTest, BestScoresRiseOnlyOnTheirLevelsAndFinishesWriteFixedValues) {
    SceneObject* player = SceneObject::Create("PlayerBody");
    player->tag = "Player";
    struct Case {
        int level;
        // The score is the position less the 15 m start offset, cut to whole metres: 515.7 - 15 =
        // 500.7 is stored as 500. The second row reaches only 285 and must leave the 500 in place.
        float x;
        const char* key;
        float stored;
    } cases[] = {{0, 515.7f, "VillageTheme_BestScore", 500},
                 {0, 300, "VillageTheme_BestScore", 500},
                 {3, 1015, "HillsTheme_BestScore", 1000},
                 {7, 900, nullptr, 0}};
    for (const auto& c : cases) {
        Prefs::SetInt("SelectedLevel", c.level);
        player->transform().SetPosition({c.x, 0, 0});
        gm->LevelBaseBestScore();
        if (c.key) {
            EXPECT_FLOAT_EQ(Prefs::GetFloat(c.key), c.stored) << c.level << " at " << c.x;
        }
    }
    // Level 7 has no best-score key: none of the others moved.
    EXPECT_FALSE(Prefs::HasKey("TownTheme_BestScore"));
    EXPECT_FALSE(Prefs::HasKey("JungleTheme_BestScore"));
    gm->LevelCompleteScore(1);
    EXPECT_FLOAT_EQ(Keys::TownTheme_BestScore.Get(), 1200);
    // A value above 1200 is planted to show that finishing the level can also lower the stored
    // score.
    Keys::TownTheme_BestScore.Set(5000);
    gm->LevelCompleteScore(1);
    EXPECT_FLOAT_EQ(Keys::TownTheme_BestScore.Get(), 1200);  // fixed, whatever was stored
}

// The death is started directly, with no hazard involved, and the reason then reads "Flipping".
// The events are looked up by name in the whole history, so their order does not matter, whereas
// the score has to be the first report handed over.
TEST_F(RaceEndTest, TheDeathReportsTheRunAndHandsTheScoresOver) {
    Live();
    gm->DistanceTemp = 700;
    gm->StartDead();
    Frames(70);
    const auto& events = AnalyticsQueue::History();
    auto has = [&](const char* name) {
        for (const auto& e : events)
            if (e.name == name) return true;
        return false;
    };
    EXPECT_TRUE(has("Game_End_Session"));
    EXPECT_TRUE(has("PlayerOut"));
    ASSERT_FALSE(PlayGames::Reports().empty());
    EXPECT_EQ(PlayGames::Reports().front().kind, "score");
    EXPECT_EQ(gm->deathReason, "Flipping");
}

}  // namespace
}  // namespace game::test
