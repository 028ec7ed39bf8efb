// The move engine: one whole move (swap, waves, gravity passes, refill, move check) resolved on
// the virtual clock, on a starter level.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>

#include "app/GameApp.h"
#include "app/SceneRegistry.h"
#include "board/GameScene.h"
#include "platform/base/Log.h"
#include "platform/system/AudioEngine.h"
#include "platform/system/KeyValueStore.h"
#include "tests/support/Harness.h"
#include "tests/support/StarterLevels.h"

using namespace platform;

namespace {
struct Game {
    Game() {
        kelvara::test::HarnessOptions o;
        o.frame = o.design = Size(480, 320);
        harness = std::make_unique<kelvara::test::Harness>(o);
        KeyValueStore::setInstance(std::make_shared<MemoryKeyValueStore>());
        AudioEngine::setInstance(std::make_shared<NullAudioEngine>());
        // The other scenes stay empty: only the game scene is measured.
        auto empty = [] {
            RefPtr<Scene> scene = Scene::create();
            scene->addChild(makeRef<SceneLayer>(), 0, 0);
            return scene;
        };
        for (int kind : {kSplashScene, kMainScene, kLevelScene}) SceneRegistry::registerScene(kind, empty);
        SceneRegistry::registerLoadingScene(empty);
        app = std::make_unique<GameApp>();
        app->applicationDidFinishLaunching();
        GameScene::registerScene();
        app->playMode = 1;
        app->testLevelText = kelvara::test::starterLevelText(1);
        app->ReplaceSceneWithAnim(kGameScene, true);
        harness->advance(GameApp::kSceneFadeSeconds);
        scene = harness->find<GameScene>({0});
        scene->gravityStart();
        settle();
    }
    // Runs the clock until the board takes input again; false when play has stopped.
    bool settle() {
        for (int i = 0; i < 1200 && !scene->canTouch; ++i) harness->advance(0.05);
        return scene->canTouch;
    }
    std::unique_ptr<kelvara::test::Harness> harness;
    std::unique_ptr<GameApp> app;
    GameScene* scene = nullptr;
};

void BM_WholeMove(benchmark::State& state) {
    // The bench brings no art: keep the missing-picture lines out of the measurement.
    setLogSink([](LogLevel, const std::string&) {});
    Game game;
    GameScene* g = game.scene;
    if (!g || !g->canTouch) {
        state.SkipWithError("the starter level did not come to a playable board");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        // Keep the level open: an endless budget and an unreachable score.
        g->gameCounter = 1000;
        g->targetpoint = 1 << 30;
        // Specials can collect a whole goal in one move: goals out of reach as well.
        std::fill(g->goalProgress.begin(), g->goalProgress.end(), 0);
        std::fill(g->goalCounts.begin(), g->goalCounts.end(), 1 << 30);
        const MoveObject move = g->moveList.front();
        state.ResumeTiming();
        g->selectedCell = move.fromCell;
        g->targetCell = move.toCell;
        g->setChange(move.fromCell, move.toCell, false);
        if (!game.settle()) {
            state.SkipWithError("play stopped");
            return;
        }
    }
}
BENCHMARK(BM_WholeMove)->Unit(benchmark::kMicrosecond);
}  // namespace
