// Start to the title: from the application's start until the main scene's first frame is drawn by
// the off-screen renderer, cold (no picture cached), at 1280 x 720 and 480 x 320 with the
// generated art. The virtual clock skips the splash scene's own wait, so that wait is added to
// the measured time: "start_to_title_s" is what a player waits. The target is under 1 s.
#include <benchmark/benchmark.h>

#include <chrono>

#include "app/GameApp.h"
#include "app/LoadingScene.h"
#include "app/MainScene.h"
#include "app/SceneRegistry.h"
#include "app/SplashScene.h"
#include "platform/base/Log.h"
#include "platform/scene/SpriteFrameCache.h"
#include "platform/scene/TextureCache.h"
#include "platform/sdl/OffscreenRenderer.h"
#include "platform/system/FileUtils.h"
#include "tests/support/Harness.h"

using namespace platform;

namespace {

void BM_StartToTitle(benchmark::State& state) {
    setLogSink([](LogLevel, const std::string&) {});
    const Size frame(float(state.range(0)), float(state.range(1)));
    double waited = 0;
    for (auto _ : state) {
        state.PauseTiming();
        SpriteFrameCache::getInstance().removeSpriteFrames();
        TextureCache::getInstance().removeAllTextures();
        kelvara::test::HarnessOptions o;
        o.frame = o.design = frame;
        auto harness = std::make_unique<kelvara::test::Harness>(o);
        FileUtils::getInstance().setSearchPaths({KELVARA_ASSET_DIR});
        SplashScene::registerScene();
        LoadingScene::registerScene();
        MainScene::registerScene();
        OffscreenRenderer picture(int(frame.width), int(frame.height));
        if (!picture.isReady()) {
            state.SkipWithError("no off-screen renderer");
            break;
        }
        auto app = std::make_unique<GameApp>();
        state.ResumeTiming();

        const auto start = std::chrono::steady_clock::now();
        const double virtualStart = harness->now();
        if (!app->applicationDidFinishLaunching()) {
            state.SkipWithError("the application did not start");
            break;
        }
        // Frame by frame, as the window does, until the title is the scene coming in.
        for (int i = 0; i < 600 && !dynamic_cast<MainScene*>(app->currentLayer); ++i) {
            harness->advance(1.0 / 60);
            picture.drawFrame(harness->director());
        }
        picture.drawFrame(harness->director());
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (!dynamic_cast<MainScene*>(app->currentLayer)) {
            state.SkipWithError("the title did not come up");
            break;
        }
        waited += wall + (harness->now() - virtualStart);

        state.PauseTiming();
        app.reset();
        harness.reset();
        for (int kind = 1; kind <= 4; ++kind) SceneRegistry::registerScene(kind, nullptr);
        SceneRegistry::registerLoadingScene(nullptr);
        state.ResumeTiming();
    }
    state.counters["start_to_title_s"] = benchmark::Counter(waited, benchmark::Counter::kAvgIterations);
    setLogSink(nullptr);
}
BENCHMARK(BM_StartToTitle)->Args({1280, 720})->Args({480, 320})->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
