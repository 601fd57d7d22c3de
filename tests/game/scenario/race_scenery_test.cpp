// The small scenery and race-screen pieces as a player meets them on the road, driven
// through the game's own race entry: the lamps of the caves, the tutorial overlays, the
// back stop behind the car, the start-line hint, the distance boards and the loose signs.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "app/button_clicker.h"
#include "app/game_run.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/render/material.h"
#include "engine/render/sprite_renderer.h"
#include "engine/storage/prefs.h"
#include "game/race/game_manager.h"
#include "game/rivals/start_point.h"
#include "game/vehicle/car_controller.h"
#include "game/world/robot.h"

namespace {

namespace fs = std::filesystem;
using namespace engine;
using game::GameManager;

/// A frame watcher that looks and never ends the run.
template <class F>
std::function<bool(long long)> Watch(F f) {
    return [f](long long frame) mutable {
        f(frame);
        return true;
    };
}

class RaceSceneryTest : public ::testing::Test {
  protected:
    fs::path dir;
    void SetUp() override {
        Log::SetEcho(false);
        dir = fs::temp_directory_path() /
              ("hillvex-scenery-" + std::to_string(getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    void Store(const std::map<std::string, int>& ints) {
        Prefs::Open((dir / "data").string());
        for (const auto& [k, v] : ints) Prefs::SetInt(k, v);
        Prefs::Close();
    }
    app::Options Race(int level, double seconds, const std::string& timeline = "") {
        app::Options o;
        o.headless = true;
        o.level = level;
        o.seconds = seconds;
        o.dataDir = (dir / "data").string();
        if (!timeline.empty()) {
            fs::path p = dir / "input.json";
            std::ofstream(p) << timeline;
            o.inputFile = p.string();
        }
        return o;
    }
    static nlohmann::ordered_json Run(const app::Options& o) {
        app::RunOutcome out = app::RunGame(o);
        EXPECT_EQ(out.exitCode, 0);
        return out.report;
    }
};

TEST_F(RaceSceneryTest, CaveLampsSwayAndFlickerEachOutOfStepWithTheOthers) {
    // Level 8 starts underground. Over two seconds every lamp in play swings on its cord
    // and its glow's alpha moves within the flicker's keys; at any one moment the lamps
    // stand at different angles and glow differently (each started at its own phase).
    auto o = Race(8, 6);
    struct Seen {
        float minAngle = 1e9f, maxAngle = -1e9f, minAlpha = 1e9f, maxAlpha = -1e9f;
    };
    std::map<std::string, Seen> lamps;  ///< by piece and lamp name
    int moments = 0, apart = 0;
    o.afterFrame = Watch([&](long long frame) {
        if (frame < 120 || frame > 240) return;
        std::vector<float> angles, alphas;
        for (game::Robot* robot : SceneObject::FindObjectsOfType<game::Robot>()) {
            SceneObject* lamp = &robot->gameObject();
            if (lamp->name.rfind("CaveLamp", 0) != 0 || !lamp->activeInHierarchy()) continue;
            Transform* glow = lamp->transform().Find("Glow");
            ASSERT_TRUE(glow);
            auto* r = glow->gameObject().GetComponent<SpriteRenderer>();
            ASSERT_TRUE(r && r->material);
            Transform* piece = lamp->transform().parent();
            Seen& s = lamps[(piece ? piece->gameObject().name : "") + "/" + lamp->name];
            const float a = lamp->transform().localRotation(), alpha = r->material->color.a;
            s.minAngle = std::min(s.minAngle, a), s.maxAngle = std::max(s.maxAngle, a);
            s.minAlpha = std::min(s.minAlpha, alpha), s.maxAlpha = std::max(s.maxAlpha, alpha);
            angles.push_back(a), alphas.push_back(alpha);
        }
        if (angles.size() < 3) return;
        ++moments;
        const auto [lo, hi] = std::minmax_element(angles.begin(), angles.end());
        const auto [dim, bright] = std::minmax_element(alphas.begin(), alphas.end());
        if (*hi - *lo > 1.f && *bright - *dim > 0.02f) ++apart;
    });
    Run(o);
    ASSERT_GE(lamps.size(), 3u) << "lamps in the cave";
    ASSERT_GT(moments, 100);
    EXPECT_GT(apart, moments * 9 / 10) << "lamps moving in step";
    for (const auto& [lamp, s] : lamps) {
        SCOPED_TRACE(lamp);
        EXPECT_GT(s.maxAngle - s.minAngle, 2.f) << "a lamp that does not sway";
        EXPECT_GE(s.minAngle, -5.01f);
        EXPECT_LE(s.maxAngle, 5.01f);
        EXPECT_GT(s.maxAlpha - s.minAlpha, 0.1f) << "a glow that does not flicker";
        EXPECT_GE(s.minAlpha, 0.44f);
        EXPECT_LE(s.maxAlpha, 0.81f);
    }
}

}  // namespace
