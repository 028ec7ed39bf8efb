// The balancing run: whole runs of a starter level played by the automatic player, one process.
#include <benchmark/benchmark.h>


#include "engine/SceneBalanceRunner.h"
#include "platform/base/Log.h"
#include "tests/support/StarterLevels.h"

namespace {
void BM_WholeRun(benchmark::State& state) {
    platform::setLogSink([](platform::LogLevel, const std::string&) {});
    const std::string level = kelvara::test::starterLevelText(1);
    SceneBalanceRunner runner;
    // One epoch whose run ends on the present engine; every iteration replays it.
    for (auto _ : state) {
        const BalanceRunResult r = runner.play(level, 1, 1'700'000'000);
        if (r.movesLeft < 0) {
            state.SkipWithError("the run did not end");
            return;
        }
        benchmark::DoNotOptimize(r);
    }
    state.counters["runs/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_WholeRun)->Unit(benchmark::kMillisecond);
}  // namespace
