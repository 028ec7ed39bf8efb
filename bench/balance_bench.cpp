// The balancing run as level designers wait on it: runs of the starter levels played by the
// automatic player, counted in the automatic player's moves.
//   BM_OneWorker/levelN: one runner in this process, runs 1, 2, 3, … from one epoch (one core).
//   BM_AllCores/levelN: the command's worker processes, one per core, over runs 1 to kCoreRuns.
// "level1_own_moves" is level 1 with a "simset" that gives the automatic player the level's own
// move budget ("gcnt") instead of the default 100, when the level has no "simset" of its own.
// "level1_unwinnable" is that level with collection goals no run reaches: every run is lost after
// all its moves, so beside level1_own_moves it shows what a won run and its leftover bonus cost
// against a lost run of the same budget.
#include <benchmark/benchmark.h>

#include <chrono>
#include <map>
#include <string>
#include <thread>

#include "app/JsonText.h"
#include "engine/SceneBalanceRunner.h"
#include "platform/base/Log.h"
#include "tests/support/StarterLevels.h"
#include "tools/balance/BalanceWorkers.h"

namespace {

constexpr double kEpoch = 1'700'000'000;
constexpr int kCoreRunsPerCore = 100;

std::string withOwnMoves(const std::string& text) {
    Json::Value root;
    if (!jsontext::parse(text, root) || root.isMember("simset")) return text;
    const std::string simset = "\"simset\":{\"maxstep\":" + std::to_string(jsontext::intMember(root, "gcnt")) +
                               ",\"speed\":1},";
    return std::string(text).insert(text.find('{') + 1, simset);
}

constexpr int kUnreachableCount = 9999;

std::string unwinnable(const std::string& text) {
    Json::Value root;
    if (!jsontext::parse(text, root)) return text;
    for (Json::Value& goal : root["collectobject"]) goal["p"] = std::to_string(kUnreachableCount);
    return jsontext::write(root);
}

enum class Variant { AsShipped, OwnMoves, Unwinnable };

std::string levelOf(int n, Variant variant) {
    const std::string text = kelvara::test::starterLevelText(n);
    switch (variant) {
        case Variant::OwnMoves: return withOwnMoves(text);
        case Variant::Unwinnable: return unwinnable(withOwnMoves(text));
        case Variant::AsShipped: break;
    }
    return text;
}

// As kelvara-balance runs: quiet, and keeping freed memory for the next runs.
void quiet() {
    platform::setLogSink([](platform::LogLevel, const std::string&) {});
    keepFreedMemoryForRuns();
}

void BM_OneWorker(benchmark::State& state, int level, Variant variant) {
    quiet();
    const std::string text = levelOf(level, variant);
    SceneBalanceRunner runner;
    int run = 0, won = 0;
    for (auto _ : state) {
        ++run;
        const BalanceRunResult r = runner.play(text, run, kEpoch + run - 1);
        if (r.movesLeft < 0) {
            state.SkipWithError("a run did not end");
            return;
        }
        won += r.outcome == BalanceRunResult::Outcome::Won;
    }
    const double moves = double(runner.automaticMoves());
    state.counters["moves/s"] = benchmark::Counter(moves, benchmark::Counter::kIsRate);
    state.counters["runs/s"] = benchmark::Counter(double(run), benchmark::Counter::kIsRate);
    state.counters["us/move"] =
        benchmark::Counter(moves * 1e-6, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["moves/run"] = moves / double(run);
    state.counters["won"] = double(won) / double(run);
}

// The moves of runs 1..runs, counted once by one runner in this process (a run plays the same in
// any process).
long movesOf(const std::string& text, int runs) {
    static std::map<std::pair<std::string, int>, long> counted;
    auto [it, fresh] = counted.try_emplace({text, runs}, 0);
    if (fresh) {
        SceneBalanceRunner runner;
        for (int run = 1; run <= runs; ++run) runner.play(text, run, kEpoch + run - 1);
        it->second = runner.automaticMoves();
    }
    return it->second;
}

void BM_AllCores(benchmark::State& state, int level, Variant variant) {
    quiet();
    const std::string text = levelOf(level, variant);
    const int cores = int(std::max(1u, std::thread::hardware_concurrency()));
    const int runs = cores * kCoreRunsPerCore;
    const long moves = movesOf(text, runs);
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const std::string problem = playBalanceRuns({text, runs, kEpoch, cores},
                                                    [] { return std::make_unique<SceneBalanceRunner>(); },
                                                    [](int, const BalanceRunResult&) { return true; });
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        if (!problem.empty()) {
            state.SkipWithError(problem.c_str());
            return;
        }
    }
    const double total = double(moves) * double(state.iterations());
    state.counters["jobs"] = cores;
    state.counters["moves/s/core"] = benchmark::Counter(total / cores, benchmark::Counter::kIsRate);
    state.counters["runs/s"] = benchmark::Counter(double(runs) * double(state.iterations()), benchmark::Counter::kIsRate);
}

#define LEVEL_BENCHMARKS(fn, ...)                                                                               \
    BENCHMARK_CAPTURE(fn, level1, 1, Variant::AsShipped)->Unit(benchmark::kMillisecond)__VA_ARGS__;             \
    BENCHMARK_CAPTURE(fn, level1_own_moves, 1, Variant::OwnMoves)->Unit(benchmark::kMillisecond)__VA_ARGS__;    \
    BENCHMARK_CAPTURE(fn, level1_unwinnable, 1, Variant::Unwinnable)->Unit(benchmark::kMillisecond)__VA_ARGS__; \
    BENCHMARK_CAPTURE(fn, level2, 2, Variant::AsShipped)->Unit(benchmark::kMillisecond)__VA_ARGS__;             \
    BENCHMARK_CAPTURE(fn, level3, 3, Variant::AsShipped)->Unit(benchmark::kMillisecond)__VA_ARGS__;             \
    BENCHMARK_CAPTURE(fn, level4, 4, Variant::AsShipped)->Unit(benchmark::kMillisecond)__VA_ARGS__;             \
    BENCHMARK_CAPTURE(fn, level5, 5, Variant::AsShipped)->Unit(benchmark::kMillisecond)__VA_ARGS__;             \
    BENCHMARK_CAPTURE(fn, level6, 6, Variant::AsShipped)->Unit(benchmark::kMillisecond)__VA_ARGS__;             \
    BENCHMARK_CAPTURE(fn, level7, 7, Variant::AsShipped)->Unit(benchmark::kMillisecond)__VA_ARGS__;             \
    BENCHMARK_CAPTURE(fn, level8, 8, Variant::AsShipped)->Unit(benchmark::kMillisecond)__VA_ARGS__;             \
    BENCHMARK_CAPTURE(fn, level9, 9, Variant::AsShipped)->Unit(benchmark::kMillisecond)__VA_ARGS__;             \
    BENCHMARK_CAPTURE(fn, level10, 10, Variant::AsShipped)->Unit(benchmark::kMillisecond)__VA_ARGS__

LEVEL_BENCHMARKS(BM_OneWorker, ->MinTime(2));
LEVEL_BENCHMARKS(BM_AllCores, ->UseManualTime()->Iterations(1));

}  // namespace
