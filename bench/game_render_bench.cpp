// Frame time of the off-screen renderer at 1280 x 720 drawing the game scene itself, with the
// generated art, mid-cascade: a starter level, one move made, the clock stopped while its bursts,
// labels and falling balloons are on the board. Read the median.
#include <benchmark/benchmark.h>

#include <algorithm>

#include "app/GameApp.h"
#include "app/SceneRegistry.h"
#include "app/SplashScene.h"
#include "board/GameScene.h"
#include "platform/base/Log.h"
#include "platform/sdl/OffscreenRenderer.h"
#include "platform/system/AudioEngine.h"
#include "platform/system/FileUtils.h"
#include "platform/system/KeyValueStore.h"
#include "tests/support/Harness.h"
#include "tests/support/StarterLevels.h"

using namespace platform;

namespace {

void BM_GameSceneMidCascade1280x720(benchmark::State& state) {
    setLogSink([](LogLevel, const std::string&) {});
    kelvara::test::HarnessOptions o;
    o.frame = o.design = Size(1280, 720);
    kelvara::test::Harness harness(o);
    KeyValueStore::setInstance(std::make_shared<MemoryKeyValueStore>());
    AudioEngine::setInstance(std::make_shared<NullAudioEngine>());
    FileUtils::getInstance().setSearchPaths({KELVARA_ASSET_DIR});
    GameScene::registerScene();
    SplashScene::registerScene();
    LaunchOptions launch;
    launch.playMode = 1;
    launch.testLevelText = kelvara::test::starterLevelText(1);
    GameApp app(launch);
    app.applicationDidFinishLaunching();
    harness.advance(1);
    GameScene* scene = harness.find<GameScene>({0});
    if (!scene) {
        state.SkipWithError("the game scene did not come up");
        return;
    }
    for (int i = 0; i < 200 && !scene->canTouch; ++i) harness.advance(0.05);
    if (scene->moveList.empty()) {
        state.SkipWithError("no move on the board");
        return;
    }
    const MoveObject m = scene->moveList.front();
    scene->selectedCell = m.fromCell;
    scene->targetCell = m.toCell;
    scene->setChange(m.fromCell, m.toCell, false);
    harness.advance(0.45);  // the swap is done, the bursts and the first steps are under way

    OffscreenRenderer picture(1280, 720);
    if (!picture.isReady()) {
        state.SkipWithError("no off-screen renderer");
        return;
    }
    for (auto _ : state) picture.drawFrame(harness.director());
    for (int kind = 1; kind <= 4; ++kind) SceneRegistry::registerScene(kind, nullptr);
    setLogSink(nullptr);
}
BENCHMARK(BM_GameSceneMidCascade1280x720)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

}  // namespace
