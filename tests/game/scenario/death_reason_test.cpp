// A run that ends short of the finish says why: the revive offer and the result panel carry a
// reason line naming what killed the driver (the water, a pit, the rocks) or the empty tank.
// Driven through the real race scenes: the player creeps into a hazard found in the level
// file, or stands at the lights until the tank is dry, then declines the revive.

#include "game/race/death_reason.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "app/button_clicker.h"
#include "app/game_run.h"
#include "content/levels/level_file.h"
#include "engine/core/log.h"
#include "engine/platform/games_service.h"
#include "engine/storage/prefs.h"
#include "engine/ui/localization.h"
#include "engine/ui/localized_text.h"
#include "engine/ui/text.h"
#include "game/race/game_manager.h"
#include "game/services/play_games.h"
#include "tests/game/scenario/creep_driver.h"
#include "tests/game/scenario/scenario_fixture.h"

namespace {

namespace fs = std::filesystem;
using engine::Localization;

/// World x of the first crash point (rocks) on `level`'s road at or past `after` metres.
float FirstCrashPoint(int level, float after) {
    content::LevelData d;
    std::string error;
    EXPECT_TRUE(content::LevelFile::Load(level, d, &error)) << error;
    for (size_t i = 0; i < d.pieces.size(); ++i)
        for (const auto& c : d.pieces[i].crashPoints) {
            const float x = d.pieceWidth * static_cast<float>(i) + c.center.x;
            if (x >= after) return x;
        }
    ADD_FAILURE() << "Level" << level << " has no rocks past " << after << " m";
    return 1e9f;
}

/// What a reason line shows: its text, or "(hidden)" when it is not on screen.
std::string Shown(const engine::Ref<engine::LocalizedText>& line) {
    if (!line) return "(none)";
    if (!line->gameObject().activeInHierarchy()) return "(hidden)";
    return line->GetComponent<engine::Text>()->text();
}

class DeathReasonTest : public scenario::ScenarioTest {
  protected:
    struct Seen {
        std::string panel, revive, result;  ///< on the revive offer, then on the result panel
        std::string resultAfterNo;          ///< the result panel once "No, thanks" was pressed
        std::string afterRetry;             ///< the result panel's line after a retry
        std::string expected, expectedHindi;
    };

    /// Runs `level` in `language`: `drive` each frame until the run ends, then reads both
    /// panels, declines the revive, reads the result panel, retries and reads again.
    Seen Run(int level, const std::string& language, const std::function<bool(long long)>& drive,
             const std::string& reason) {
        fs::remove_all(dir / "data");
        engine::Prefs::Open((dir / "data").string());
        engine::Prefs::SetString(Localization::kLanguageKey, language);
        engine::Prefs::Close();
        app::Options o;
        o.headless = true;
        o.level = level;
        o.seconds = 600;
        o.dataDir = (dir / "data").string();
        Seen seen;
        long long ended = -1;
        o.afterFrame = [&](long long frame) {
            game::GameManager* gm = game::GameManager::instance;
            if (!gm) return true;
            if (ended < 0) {
                const bool over = drive(frame);
                if (over && gm->PanelName() == "revive") {
                    ended = frame;
                    seen.panel = gm->PanelName();
                    seen.revive = Shown(gm->reviveReason);
                    seen.result = Shown(gm->resultReason);
                    seen.expected = Localization::Get(reason);
                    app::ClickButtonNamed("ReviveSkipButton");
                }
                return frame < 36000;
            }
            if (frame == ended + 30) {
                seen.resultAfterNo = gm->PanelName() + ": " + Shown(gm->resultReason);
                EXPECT_TRUE(app::ClickButtonNamed("ResultRetryButton"));
            }
            // The restart lays the road again: look once the run is back on the road.
            if (frame > ended + 30 && (gm->PanelName() == "gamePlay" || frame > ended + 1200)) {
                seen.afterRetry = gm->PanelName() + ": " + Shown(gm->resultReason) + " / " +
                                  Shown(gm->reviveReason) + " / " + gm->runEndReason;
                return false;
            }
            return true;
        };
        // Signed out, the result panel offers Retry (signed in, it offers Next).
        engine::GamesService::Reset();
        game::PlayGames::Reset();
        game::PlayGames::SetSignedIn(false);
        engine::GamesService::settings().answer = engine::GamesService::SignInAnswer::Cancelled;
        EXPECT_EQ(app::RunGame(o).exitCode, 0);
        engine::GamesService::ResetSettings();
        EXPECT_GE(ended, 0) << "the run never ended on level " << level;
        return seen;
    }
};

TEST_F(DeathReasonTest, TheReviveOfferAndTheResultPanelSayWhatEndedTheRun) {
    struct Case {
        const char* what;
        int level;
        std::function<float()> where;  ///< the hazard's x; none: stand until the tank is dry
        const char* reason;
        const char* language;
    } cases[] = {
        {"level 1's water", 1, [] { return game::test::FirstKillZone(1, "water", 500.f); },
         game::kReasonWater, "English"},
        {"level 1's water, in Hindi", 1,
         [] { return game::test::FirstKillZone(1, "water", 500.f); }, game::kReasonWater, "Hindi"},
        {"level 6's pit", 6, [] { return game::test::FirstKillZone(6, "pit", 500.f); },
         game::kReasonPit, "English"},
        {"level 2's rocks", 2, [] { return FirstCrashPoint(2, 700.f); }, game::kReasonRocks,
         "English"},
        {"an empty tank at level 3's lights", 3, nullptr, game::kReasonOutOfFuel, "Hindi"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::function<bool(long long)> drive;
        std::shared_ptr<game::test::CreepDriver> creep;
        if (c.where) {
            creep = std::make_shared<game::test::CreepDriver>(c.where());
            drive = [creep](long long frame) { return creep->Step(frame); };
        } else {
            drive = [](long long) {
                game::GameManager* gm = game::GameManager::instance;
                return gm && gm->fuelFinished;
            };
        }
        const Seen s = Run(c.level, c.language, drive, c.reason);
        ASSERT_FALSE(s.expected.empty());
        EXPECT_NE(s.expected, c.reason) << "the phrase is in the " << c.language << " table";
        EXPECT_EQ(s.panel, "revive");
        EXPECT_EQ(s.revive, s.expected);
        EXPECT_EQ(s.resultAfterNo, "result: " + s.expected);
        // The restarted run is live again and carries no reason.
        EXPECT_EQ(s.afterRetry, "gamePlay: (hidden) / (hidden) / ") << "retry";
    }
}

TEST_F(DeathReasonTest, EveryHazardOfTheRoadNamesWhatItDoes) {
    // The level file's hazards, counted by the reason each should give, against the reasons
    // on the hazards the road builder made (all pieces, in play or waiting in the pool).
    for (int level : {1, 13, 23}) {
        SCOPED_TRACE("level " + std::to_string(level));
        content::LevelData d;
        std::string error;
        ASSERT_TRUE(content::LevelFile::Load(level, d, &error)) << error;
        std::map<std::string, int> expected, built;
        for (const auto& piece : d.pieces) {
            for (const auto& k : piece.killZones)
                ++expected[k.kind == "water"    ? game::kReasonWater
                           : k.kind == "spikes" ? game::kReasonSpikes
                                                : game::kReasonPit];
            expected[game::kReasonRocks] += static_cast<int>(piece.crashPoints.size());
        }
        app::Options o;
        o.headless = true;
        o.level = level;
        o.frames = 5;
        o.dataDir = (dir / "data").string();
        o.afterFrame = [&](long long frame) {
            if (frame < 3) return true;
            for (auto* r : engine::SceneObject::FindObjectsOfType<game::DeathReason>(true)) {
                EXPECT_EQ(game::DeathReasonOf(r->gameObject()), r->phrase);
                ++built[r->phrase];
            }
            return false;
        };
        EXPECT_EQ(app::RunGame(o).exitCode, 0);
        EXPECT_TRUE(expected.count(game::kReasonWater) || expected.count(game::kReasonSpikes));
        EXPECT_EQ(built, expected);
    }
}

}  // namespace
