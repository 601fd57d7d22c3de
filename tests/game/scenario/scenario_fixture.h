#pragma once
// What the scenario suites share: a fresh folder for each test (the game's data folder is
// "data" under it), the options of a race started alone, a run that must end cleanly, and a
// frame watcher.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "app/game_run.h"
#include "engine/core/log.h"

namespace scenario {

/// A frame watcher that looks and never ends the run.
template <class F>
std::function<bool(long long)> Watch(F f) {
    return [f](long long frame) mutable {
        f(frame);
        return true;
    };
}

class ScenarioTest : public ::testing::Test {
  protected:
    std::filesystem::path dir;

    void SetUp() override {
        engine::Log::SetEcho(false);
        // The suite, the process id and the test keep parallel runs (several build folders,
        // CTest's jobs) apart.
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = std::filesystem::temp_directory_path() /
              ("hillvex-" + std::string(info->test_suite_name()) + "-" + std::to_string(getpid()) +
               "-" + info->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    std::filesystem::path data() const { return dir / "data"; }

    /// A race of `level` started alone for `seconds` of game time, with an input timeline
    /// (JSON text) when one is given.
    app::Options Race(int level, double seconds, const std::string& timeline = "") {
        app::Options o;
        o.headless = true;
        o.level = level;
        o.seconds = seconds;
        o.dataDir = data().string();
        if (!timeline.empty()) o.inputFile = Timeline(timeline);
        return o;
    }
    /// Writes an input timeline into the test's folder; returns its path.
    std::string Timeline(const std::string& json) {
        const std::filesystem::path p = dir / "input.json";
        std::ofstream(p) << json;
        return p.string();
    }
    /// Runs the game; the run must end without an error. Returns its report.
    static nlohmann::ordered_json Run(const app::Options& o) {
        app::RunOutcome out = app::RunGame(o);
        EXPECT_EQ(out.exitCode, 0);
        return out.report;
    }
};

}  // namespace scenario
