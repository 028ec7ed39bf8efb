// Engine throughput: many nodes with running actions, and a long run of scheduled calls.
#include <benchmark/benchmark.h>

#include "platform/action/ActionComposite.h"
#include "platform/action/ActionInstant.h"
#include "platform/action/ActionInterval.h"
#include "platform/system/Director.h"

using namespace platform;

namespace {
std::unique_ptr<Director> makeDirector() {
    return std::make_unique<Director>(std::make_unique<VirtualClock>(0), std::make_unique<View>("bench", Size(480, 320)));
}
}  // namespace

// 10 000 nodes, each with a move and a repeating scale/fade/call loop, advanced 60 frames.
static void BM_NodesWithActions60Frames(benchmark::State& state) {
    const int nodes = int(state.range(0));
    // Declared outside the loop because the callbacks hold a reference to it, and it sums over all
    // iterations.
    long calls = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto director = makeDirector();
        auto scene = Scene::create();
        director->runWithScene(scene);
        for (int i = 0; i < nodes; ++i) {
            auto n = Node::create();
            scene->addChild(n, i % 7, i);
            // The 60 frames cover one simulated second, so this two-second move is still running
            // at the last frame.
            n->runAction(MoveBy::create(2.0, Vec2(float(i % 100), 50)));
            // One round takes 0.3 to 0.349 seconds depending on i, which spreads the callbacks
            // over different frames; node 0 completes about three rounds in the simulated second.
            n->runAction(RepeatForever::create(Sequence::create(
                {ScaleTo::create(0.2 + 0.001 * (i % 50), 1.2f), FadeTo::create(0.1, 100), CallFunc::create([&] { ++calls; })})));
        }
        state.ResumeTiming();
        for (int f = 0; f < 60; ++f) director->advance(1.0 / 60);
        // Tearing down the director and dropping the last local hold on the scene stay out of the
        // measured time.
        state.PauseTiming();
        director.reset();
        scene = nullptr;
        state.ResumeTiming();
    }
    state.counters["calls"] = benchmark::Counter(double(calls), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_NodesWithActions60Frames)->Arg(10000)->Unit(benchmark::kMillisecond);

// One million one-shot calls spread over an hour of virtual time, run in one advance.
static void BM_VirtualClockMillionCalls(benchmark::State& state) {
    const int count = int(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto director = makeDirector();
        long fired = 0;
        // Delays are whole milliseconds below 3600 seconds and not in rising order: i = 1 gives
        // 7.919 s, i = 455 wraps round to 3.145 s.
        for (int i = 0; i < count; ++i)
            director->getScheduler().schedule([&fired] { ++fired; }, double((i * 7919L) % 3600000) / 1000.0);
        state.ResumeTiming();
        // The latest possible delay is 3599.999 s, so this single step passes every due time.
        director->advance(3601);
        benchmark::DoNotOptimize(fired);
        if (fired != count) state.SkipWithError("not every call fired");
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_VirtualClockMillionCalls)->Arg(1000000)->Unit(benchmark::kMillisecond);
