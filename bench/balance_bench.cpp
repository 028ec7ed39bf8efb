// The balancing run: whole runs of a starter level played by the automatic player, one process.
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>

#include "engine/SceneBalanceRunner.h"
#include "platform/base/Log.h"

namespace {
std::string starterLevel() {
    std::ifstream in(std::string(KELVARA_SOURCE_DIR) + "/content/levels/level1.fml");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void BM_WholeRun(benchmark::State& state) {
    platform::setLogSink([](platform::LogLevel, const std::string&) {});
    const std::string level = starterLevel();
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
