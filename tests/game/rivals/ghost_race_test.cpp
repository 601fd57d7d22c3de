// Whole races headless through the game's own scenes: a run that ends in a death leaves its
// pose record (of its level) and its input record in the data folder; the next race on
// another level has no ghost, and the next race on the same level has one that waits at the
// lights beside the player and then drives off in the recorded car and paint.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "app/game_run.h"
#include "content/cars/car_catalogue.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/render/sprite_renderer.h"
#include "engine/storage/prefs.h"
#include "game/race/game_manager.h"
#include "game/rivals/rv_car_data.h"
#include "game/rivals/rv_replay_files.h"
#include "game/rivals/rv_replay_player.h"
#include "game/rivals/start_point.h"
#include "game/vehicle/car_controller.h"
#include "game/vehicle/car_customization_loader.h"
#include "tests/game/scenario/creep_driver.h"

namespace {

namespace fs = std::filesystem;
using engine::SceneObject;

void Store(const fs::path& data, std::initializer_list<std::pair<const char*, int>> ints) {
    engine::Prefs::Open(data.string());
    for (const auto& [k, v] : ints) engine::Prefs::SetInt(k, v);
    engine::Prefs::Close();
}

game::RV_ReplayPlayer* TheGhost() {
    auto ghosts = SceneObject::FindObjectsOfType<game::RV_ReplayPlayer>(true);
    return ghosts.empty() ? nullptr : ghosts.front();
}

TEST(GhostRaceTest, ADeathLeavesTheLevelsRecordAndOnlyThatLevelsNextRaceReplaysIt) {
    engine::Log::SetEcho(false);
    const fs::path dir =
        fs::temp_directory_path() / ("hillvex-rivals-ghost-race-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path data = dir / "data";
    // The first car painted "Sky Blue" (paint 2).
    Store(data, {{"SelectedCar", 0}, {"CarColor1ID", 2}});

    // Full throttle on level 1, brake short of its first water past 500 m and creep in.
    const float water = game::test::FirstKillZone(1, "water", 500.f);
    game::test::CreepDriver creep(water);
    long long died = -1;
    app::Options o;
    o.headless = true;
    o.level = 1;
    o.seconds = 600;
    o.dataDir = data.string();
    o.afterFrame = [&](long long frame) {
        if (!creep.Step(frame)) return true;
        if (died < 0) died = frame;
        return frame < died + 90;
    };
    const auto dead = app::RunGame(o).report;
    ASSERT_EQ(dead["state"], "dead");

    game::RV_CarData pose;
    std::string text;
    {
        std::ifstream in(data / "Level1_player.replay");
        text.assign(std::istreambuf_iterator<char>(in), {});
    }
    ASSERT_TRUE(game::RV_CarData::FromJson(text, pose));
    EXPECT_FALSE(fs::exists(data / "player.replay"));
    EXPECT_EQ(pose.level, 1);
    EXPECT_EQ(pose.selectedCharacterIndex, 0);
    EXPECT_EQ(pose.selectedCarIndex, 0);
    EXPECT_EQ(pose.carBodyMaterial, "Sky Blue");
    EXPECT_GT(pose.startTime, 0.5f);  // the lights
    // About 10 samples a second over the run up to the death.
    EXPECT_GT(pose.SampleCount(), static_cast<size_t>(8 * died / 60));
    EXPECT_EQ(pose.hip.size(), pose.carBodyPosition.size());
    EXPECT_GT(pose.carBodyPosition.back().x, water - 20.f);
    EXPECT_TRUE(fs::exists(data / "AI" / "TownTheme_player.replay"));

    // Level 0: its own road, no record of its own, so no ghost (level 1's would drive
    // through level 0's ground).
    o.level = 0;
    o.seconds = 6;
    int ghostFrames = 0;
    o.afterFrame = [&](long long) {
        if (TheGhost()) ++ghostFrames;
        return true;
    };
    engine::Log::Clear();
    const auto other = app::RunGame(o).report;
    EXPECT_EQ(ghostFrames, 0);
    for (const auto& car : other["cars"]) EXPECT_NE(car["kind"], "ghost");
    EXPECT_TRUE(fs::exists(data / "Level1_player.replay"));

    // Level 1 again, now in the second car painted "Teal": the ghost wears the first car in
    // "Sky Blue", stands at the lights beside the player while they are on, and drives off
    // with the start; the player, pressing nothing, stays.
    Store(data, {{"SelectedCar", 1}, {"CarColor2ID", 5}});
    o.level = 1;
    o.seconds = 9;
    struct Look {
        long long frame = -1;
        float ghostX = NAN, playerX = NAN, ghostY = NAN, playerY = NAN;
    };
    Look firstAtLights, lastAtLights, live;
    std::string ghostBody, ghostPaint, playerBody, playerPaint;
    long long liveFrame = -1;
    o.afterFrame = [&](long long frame) {
        game::GameManager* gm = game::GameManager::instance;
        game::RV_ReplayPlayer* ghost = TheGhost();
        game::CarController* player = game::StartPoint::PlayerCarController();
        if (!gm || !ghost || !ghost->carBody || !player || !ghost->Playing()) return true;
        const engine::Vec3 g = ghost->carBody->position(), p = player->transform().position();
        const Look now{frame, g.x, p.x, g.y, p.y};
        if (!gm->gameStarted) {
            if (firstAtLights.frame < 0) firstAtLights = now;
            lastAtLights = now;
            if (ghost->bodySprite) {
                ghostBody = ghost->bodySprite->sprite.name;
                ghostPaint = ghost->bodySprite->material ? ghost->bodySprite->material->name : "";
            }
            if (auto* looks = player->GetComponentInParent<game::CarCustomizationLoader>(true);
                looks && looks->Body) {
                playerBody = looks->Body->sprite.name;
                playerPaint = looks->Body->material ? looks->Body->material->name : "";
            }
        } else {
            if (liveFrame < 0) liveFrame = frame;
            if (frame - liveFrame == 180) live = now;  // three seconds into the run
        }
        return true;
    };
    engine::Log::Clear();
    app::RunGame(o);
    EXPECT_TRUE(engine::Log::Contains("ghost: " + std::to_string(pose.SampleCount()) +
                                      " samples of the last run on level 1"));
    ASSERT_GE(firstAtLights.frame, 0) << "no ghost at the lights";
    ASSERT_GT(lastAtLights.frame - firstAtLights.frame, 60) << "the lights last over a second";
    // At the lights: beside the player, on the road, and still.
    EXPECT_NEAR(lastAtLights.ghostX, lastAtLights.playerX, 1.5f);
    EXPECT_NEAR(lastAtLights.ghostY, lastAtLights.playerY, 1.f);
    EXPECT_NEAR(lastAtLights.ghostX, firstAtLights.ghostX, 0.05f);
    // Three seconds after the start it is well down the road; the player is not.
    ASSERT_GE(live.frame, 0);
    EXPECT_GT(live.ghostX, lastAtLights.ghostX + 10.f);
    EXPECT_NEAR(live.playerX, lastAtLights.playerX, 1.f);
    // The recorded car and paint, not the player's.
    const content::CarCatalogue& cat = content::CarCatalogue::Get();
    EXPECT_EQ(ghostBody, cat.Hero(0)->bodySprite);
    EXPECT_EQ(playerBody, cat.Hero(1)->bodySprite);
    EXPECT_EQ(ghostPaint, "Sky Blue");
    EXPECT_EQ(playerPaint, "Teal");
    fs::remove_all(dir);
}

}  // namespace
