// The frame loop's own cost: a frame with many components that do nothing, and the cost
// of resuming waiting routines.

#include <benchmark/benchmark.h>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/world.h"

namespace {

using namespace engine;

struct Idle : Component {
    void OnFrame() override {}
    void OnAfterFrame() override {}
    void OnPhysicsStep() override {}
};

struct Waiter : Component {
    long long resumes = 0;
    Routine Loop() {
        for (;;) {
            co_await NextFrame();
            ++resumes;
        }
    }
    void OnStarted() override { StartRoutine(Loop()); }
};

void Fresh() {
    Log::SetEcho(false);
    World::Get().Reset();
    Time::Reset();
}

/// One frame of the loop (input, start, one physics step, frame, routines, after-frame,
/// end of frame) with N idle components spread over N / 10 objects.
void BM_FrameIdleComponents(benchmark::State& state) {
    Fresh();
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n / 10; ++i) {
        SceneObject* o = SceneObject::Create("o" + std::to_string(i));
        for (int k = 0; k < 10; ++k) o->AddComponent<Idle>();
    }
    World::Get().RunFrame(1.0 / 60);  // everything started
    for (auto _ : state) World::Get().RunFrame(1.0 / 60);
    state.SetItemsProcessed(state.iterations() * n);
    Fresh();
}
BENCHMARK(BM_FrameIdleComponents)->Arg(0)->Arg(1000)->Arg(10000);

/// A frame in which N routines each resume once (NextFrame).
void BM_RoutineResume(benchmark::State& state) {
    Fresh();
    const int n = static_cast<int>(state.range(0));
    SceneObject* o = SceneObject::Create("waiters");
    for (int i = 0; i < n; ++i) o->AddComponent<Waiter>();
    World::Get().RunFrame(1.0 / 60);
    for (auto _ : state) World::Get().RunFrame(1.0 / 60);
    state.SetItemsProcessed(state.iterations() * n);
    Fresh();
}
BENCHMARK(BM_RoutineResume)->Arg(100)->Arg(1000);

}  // namespace

BENCHMARK_MAIN();
