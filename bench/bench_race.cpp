// A race frame of level 0 on the autopilot (physics and every game component, no
// drawing), its mean and 99th percentile, next to raw Box2D stepping the same bodies; and
// how many simulated seconds a headless run gets through per wall-clock second.

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "app/autopilot.h"
#include "content/layers.h"
#include "content/scenes.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/physics/physics_world.h"
#include "engine/storage/prefs.h"

namespace {

using namespace engine;
using Clock = std::chrono::steady_clock;

constexpr double kFrame = 1.0 / 60.0;

/// Level 0 on the autopilot, past the lights and the first-race tutorial.
void StartRace() {
    Log::SetEcho(false);
    World::Get().Reset();
    Time::Reset();
    Prefs::DeleteAll();
    Prefs::SetInt("SelectedLevel", 0);
    Prefs::SetInt("FirstTutorialOn", 1);
    Prefs::SetInt("ThirdTutorialOn", 1);
    PhysicsWorld::Get().Reset();
    content::DefineLayers();
    Input::Init(false);
    content::RegisterScenes();
    app::Autopilot::Enable();
    SceneManager::LoadScene("Level0");
    SceneManager::ProcessPending();
    for (int i = 0; i < 6 * 60; ++i) World::Get().RunFrame(kFrame);  // lights out, driving
}

void StopRace() {
    app::Autopilot::Disable();
    World::Get().Reset();
}

void BM_RaceFrame(benchmark::State& state) {
    StartRace();
    std::vector<double> us;
    us.reserve(100000);
    for (auto _ : state) {
        auto t0 = Clock::now();
        World::Get().RunFrame(kFrame);
        us.push_back(std::chrono::duration<double, std::micro>(Clock::now() - t0).count());
    }
    std::sort(us.begin(), us.end());
    double sum = 0;
    for (double u : us) sum += u;
    state.counters["mean_us"] = us.empty() ? 0 : sum / static_cast<double>(us.size());
    state.counters["p99_us"] =
        us.empty() ? 0 : us[static_cast<size_t>(0.99 * static_cast<double>(us.size() - 1))];
    state.counters["bodies"] =
        PhysicsWorld::Get().b2() ? PhysicsWorld::Get().b2()->GetBodyCount() : 0;
    StopRace();
}
BENCHMARK(BM_RaceFrame)->Iterations(3000)->Unit(benchmark::kMicrosecond);

/// The same race's Box2D world stepped raw: the solver's share of a race frame.
void BM_RaceRawBox2DStep(benchmark::State& state) {
    StartRace();
    b2World* world = PhysicsWorld::Get().b2();
    for (auto _ : state) world->Step(static_cast<float>(kFrame), 8, 3);
    state.counters["bodies"] = world->GetBodyCount();
    StopRace();
}
BENCHMARK(BM_RaceRawBox2DStep)->Iterations(3000)->Unit(benchmark::kMicrosecond);

/// A minute of the race, headless: simulated seconds per wall second.
void BM_HeadlessMinute(benchmark::State& state) {
    for (auto _ : state) {
        StartRace();
        auto t0 = Clock::now();
        for (int i = 0; i < 60 * 60; ++i) World::Get().RunFrame(kFrame);
        double wall = std::chrono::duration<double>(Clock::now() - t0).count();
        state.counters["sim_s_per_wall_s"] = 60.0 / wall;
        StopRace();
    }
}
BENCHMARK(BM_HeadlessMinute)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
