// Prefs: reads, writes and the end-of-frame commit. The store lives in a temporary folder
// ($HILLVEX_BENCH_DIR when set: put it on the disk you care about, /tmp may be in memory).

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/storage/prefs.h"

namespace {

using engine::Prefs;

constexpr int kKeys = 500;  // about as many keys as a well-played install holds

/// A store with kKeys keys in a fresh folder, closed and removed at the end of the scope.
class BenchStore {
  public:
    BenchStore() {
        engine::Log::SetEcho(false);
        const char* base = std::getenv("HILLVEX_BENCH_DIR");
        std::string pattern =
            (std::filesystem::path(base ? base : "/tmp") / "hillvex-bench-XXXXXX");
        if (mkdtemp(pattern.data())) dir_ = pattern;
        Prefs::Open(dir_);
        for (int i = 0; i < kKeys; ++i) {
            Prefs::SetInt("Key" + std::to_string(i), i);
            Prefs::SetString("Text" + std::to_string(i), "2027-01-05T21:59:00");
        }
        Prefs::Save();
    }
    ~BenchStore() {
        Prefs::Close();
        Prefs::commitInterval = 0.05;
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    const std::string& dir() const { return dir_; }

  private:
    std::string dir_;
};

void EndOfFrame() { engine::World::Get().RunHooks(engine::FramePhase::EndOfFrame); }

void BM_PrefsGetInt(benchmark::State& state) {
    BenchStore store;
    const std::string key = "Key250";
    for (auto _ : state) benchmark::DoNotOptimize(Prefs::GetInt(key));
}
BENCHMARK(BM_PrefsGetInt);

void BM_PrefsGetString(benchmark::State& state) {
    BenchStore store;
    const std::string key = "Text250";
    for (auto _ : state) benchmark::DoNotOptimize(Prefs::GetString(key));
}
BENCHMARK(BM_PrefsGetString);

/// One frame of a race: `range(0)` sets, then the end-of-frame hook. `range(1)` = 1 commits
/// every frame (the cost of one commit), 0 keeps the 50 ms pacing (what a headless run at
/// full speed pays per frame).
void BM_PrefsFrame(benchmark::State& state) {
    BenchStore store;
    const int sets = static_cast<int>(state.range(0));
    Prefs::commitInterval = state.range(1) ? 0 : 0.05;
    std::vector<std::string> keys;
    for (int i = 0; i < sets; ++i) keys.push_back("Key" + std::to_string(i));
    int value = 0;
    for (auto _ : state) {
        ++value;
        for (const auto& k : keys) Prefs::SetInt(k, value);
        EndOfFrame();
    }
    state.SetItemsProcessed(state.iterations() * sets);
    state.counters["frames/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PrefsFrame)
    ->ArgNames({"sets", "commitEveryFrame"})
    ->ArgsProduct({{1, 10, 100}, {0, 1}})
    ->UseRealTime();

/// A purchase: one set and a durable Save().
void BM_PrefsSave(benchmark::State& state) {
    BenchStore store;
    int coins = 0;
    for (auto _ : state) {
        Prefs::SetInt("Coins", ++coins);
        Prefs::Save();
    }
}
BENCHMARK(BM_PrefsSave)->UseRealTime();

/// Starting the game: open the file and read every key into memory.
void BM_PrefsOpen(benchmark::State& state) {
    BenchStore store;
    Prefs::Close();
    for (auto _ : state) {
        Prefs::Open(store.dir());
        state.PauseTiming();
        Prefs::Close();
        state.ResumeTiming();
    }
    state.counters["keys"] = 2 * kKeys;
}
BENCHMARK(BM_PrefsOpen)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
