#pragma once
// A clean world and store for the shell's components: each test builds the few objects it
// needs inside a construction scope and steps frames of 1/60 s.

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/platform/analytics_queue.h"
#include "engine/storage/prefs.h"

namespace game::test {

class ShellFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Log::SetEcho(false);
        engine::Log::Clear();
        engine::World::Get().Reset();
        engine::SceneManager::Reset();
        engine::Time::Reset();
        engine::Prefs::DeleteAll();
        engine::AnalyticsQueue::Reset();
        engine::Input::Init(false);
        At("2027-01-05T10:00:00");
    }
    void TearDown() override {
        engine::World::Get().Reset();
        engine::SceneManager::Reset();
        engine::AnalyticsQueue::Reset();
        engine::Input::Shutdown();
        engine::Prefs::DeleteAll();
        engine::Clock::UseSystemTime();
        engine::Time::timeScale = 1;
        engine::SceneRegistry::Clear();
    }

    /// Scenes that only count their builds: "MainMenu" (1), "Main" (2), "Level0".."Level23"
    /// (3..26), each holding one object named after it.
    static std::map<std::string, int>& Builds() {
        static std::map<std::string, int> builds;
        return builds;
    }
    static void RegisterCountingScenes() {
        Builds().clear();
        auto reg = [](const std::string& name, int index) {
            engine::SceneRegistry::Register(name, index, [name] {
                ++Builds()[name];
                engine::SceneObject::Create(name);
            });
        };
        reg("MainMenu", 1);
        reg("Main", 2);
        for (int l = 0; l < 24; ++l) reg("Level" + std::to_string(l), 3 + l);
    }
    static std::string ActiveScene() { return engine::SceneManager::GetActiveScene().name; }

    /// The local date and time the game sees from now on.
    static void At(const std::string& iso) {
        engine::DateTime d;
        ASSERT_TRUE(engine::DateTime::ParseIso(iso, d)) << iso;
        engine::Clock::SetNow(d);
    }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) engine::World::Get().RunFrame(1.0 / 60);
    }
    static void Seconds(float s) { Frames(static_cast<int>(s * 60 + 0.5f)); }
};

}  // namespace game::test
