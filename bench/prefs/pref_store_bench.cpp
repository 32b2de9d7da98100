// Cost of the preference store on a real file: one durable SetInt (its own WAL transaction) and
// one GetInt. Per-iteration times are kept so the report carries p50 and p99, not just the mean.
#include "engine/core/log.h"
#include "engine/prefs/pref_store.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

// A fresh folder under the system temp folder (or BRAKKO_BENCH_DIR, to measure another disk).
std::filesystem::path BenchFolder(const char* name) {
    const char* base = std::getenv("BRAKKO_BENCH_DIR");
    std::filesystem::path dir =
        (base != nullptr ? std::filesystem::path(base) : std::filesystem::temp_directory_path()) /
        ("brakko_prefs_bench_" + std::to_string(getpid()) + "_" + name);
    // The process id and the name keep concurrent runs and the two benchmarks apart. Clearing
    // first matters because the library may run a benchmark function several times in one process,
    // and ids get reused.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

// Sorts the caller's samples in place and picks by index without interpolation. With 200 samples
// p50 is element 100, p99 element 198 and p999 element 199, the same as the maximum. The empty
// check protects size() - 1 from wrapping and back() from having no element.
void ReportPercentiles(benchmark::State& state, std::vector<double>& seconds) {
    if (seconds.empty()) {
        return;
    }
    std::sort(seconds.begin(), seconds.end());
    auto at = [&](double q) {
        return seconds[std::min(seconds.size() - 1, static_cast<size_t>(q * seconds.size()))];
    };
    state.counters["p50_us"] = at(0.50) * 1e6;
    state.counters["p99_us"] = at(0.99) * 1e6;
    state.counters["p999_us"] = at(0.999) * 1e6;
    state.counters["max_us"] = seconds.back() * 1e6;
}

void BM_SetIntDurable(benchmark::State& state) {
    engine::SetStderrLogEnabled(false);
    const std::filesystem::path dir = BenchFolder("set");
    engine::PrefStore store;
    if (store.Open((dir / "prefs.db").string()) != engine::PrefStatus::Ok) {
        state.SkipWithError("cannot open the store");
        return;
    }
    // A store the size of a played-in profile.
    for (int i = 0; i < 300; ++i) {
        store.SetInt("DataTypeSkinSKIN" + std::to_string(i), 1);
    }
    std::vector<double> seconds;
    // Space for 1,048,576 samples is taken up front, and the capacity check below stops recording
    // once it is full, so the vector never reallocates during the run. Later writes still count
    // towards the reported time but not the percentiles.
    seconds.reserve(1 << 20);
    int32_t gold = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        // The value rises on each pass, so no write repeats what is already stored.
        const engine::PrefStatus status = store.SetInt("GOLD", ++gold);
        const auto end = std::chrono::steady_clock::now();
        if (status != engine::PrefStatus::Ok) {
            state.SkipWithError("write failed");
            // Leaving a benchmark loop early is allowed once an error is set; the store is still
            // closed and its folder removed below.
            break;
        }
        const double elapsed = std::chrono::duration<double>(end - start).count();
        state.SetIterationTime(elapsed);
        if (seconds.size() < seconds.capacity()) {
            seconds.push_back(elapsed);
        }
    }
    ReportPercentiles(state, seconds);
    // Closed before the folder goes, so the database files are not deleted under an open store.
    store.Close();
    std::filesystem::remove_all(dir);
    engine::SetStderrLogEnabled(true);
}
BENCHMARK(BM_SetIntDurable)->UseManualTime()->Unit(benchmark::kMicrosecond)->MinTime(2.0);

void BM_GetInt(benchmark::State& state) {
    const std::filesystem::path dir = BenchFolder("get");
    engine::PrefStore store;
    if (store.Open((dir / "prefs.db").string()) != engine::PrefStatus::Ok) {
        state.SkipWithError("cannot open the store");
        return;
    }
    for (int i = 0; i < 300; ++i) {
        store.SetInt("DataTypeSkinSKIN" + std::to_string(i), i);
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(store.GetInt("DataTypeSkinSKIN150"));
    }
    store.Close();
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_GetInt)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
