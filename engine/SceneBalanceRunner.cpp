#include "engine/SceneBalanceRunner.h"

#include <algorithm>
#include <memory>
#include <optional>

#include "app/GameApp.h"
#include "app/SceneLayer.h"
#include "app/SceneRegistry.h"
#include "board/GameScene.h"
#include "engine/GameMoveEngine.h"
#include "platform/base/Log.h"
#include "platform/system/AudioEngine.h"
#include "platform/system/Clock.h"
#include "platform/system/Director.h"
#include "platform/system/KeyValueStore.h"
#include "platform/system/View.h"

using namespace platform;

namespace {
constexpr double kIdleStep = 1;  // simulated seconds stepped at most while nothing is due

// The game's engine, counting the automatic player's moves on the way.
class CountingMoveEngine : public MoveEngine {
public:
    explicit CountingMoveEngine(long& moves) : moves_(moves) {}
    void globalMoveControl(GameScene& scene) override { game().globalMoveControl(scene); }
    void gravityStart(GameScene& scene) override { game().gravityStart(scene); }
    void setSelectObjectBack(GameScene& scene) override { game().setSelectObjectBack(scene); }
    void playAutomaticMove(GameScene& scene) override {
        ++moves_;
        game().playAutomaticMove(scene);
    }
    void loseForWantOfMoves(GameScene& scene) override { game().loseForWantOfMoves(scene); }

private:
    static MoveEngine& game() { return GameMoveEngine::shared(); }
    long& moves_;
};

BalanceRunResult unplayed() {
    BalanceRunResult r;
    r.outcome = BalanceRunResult::Outcome::Won;
    r.movesLeft = -1;
    return r;
}
}  // namespace

SceneBalanceRunner::SceneBalanceRunner() = default;
SceneBalanceRunner::~SceneBalanceRunner() = default;

BalanceRunResult SceneBalanceRunner::play(const std::string& levelText, int run, double epoch) {
    // Every run starts from a store as on a device where the game has never run, but with the music
    // and effects switched off: nobody hears a run, and nothing in a run depends on them.
    auto store = std::make_shared<MemoryKeyValueStore>();
    store->setBoolForKey(GameApp::kSoundKey, false);
    store->setBoolForKey(GameApp::kEffectKey, false);
    std::shared_ptr<KeyValueStore> previousStore = KeyValueStore::setInstance(std::move(store));
    std::shared_ptr<AudioEngine> previousAudio = AudioEngine::setInstance(std::make_shared<NullAudioEngine>());
    // Only the game scene plays; the other scenes stay empty.
    auto empty = [] {
        RefPtr<Scene> scene = Scene::create();
        scene->addChild(makeRef<SceneLayer>(), 0, 0);
        return scene;
    };
    for (int kind : {kSplashScene, kMainScene, kLevelScene}) SceneRegistry::registerScene(kind, empty);
    SceneRegistry::registerLoadingScene(empty);
    GameScene::registerScene();

    std::optional<BalanceRunResult> result;
    CountingMoveEngine counting(automaticMoves_);
    {
        auto view = std::make_unique<View>("balance", Size(480, 320));
        view->setDesignResolutionSize(480, 320, ResolutionPolicy::ExactFit);
        Director director(std::make_unique<VirtualClock>(epoch), std::move(view));
        director.setDrawn(false);
        // The application of the previous run, unless another one has taken its place since.
        if (!app_ || GameApp::getInstance() != app_.get()) {
            app_.reset();
            LaunchOptions options;
            options.playMode = 2;
            options.testLevelText = levelText;
            app_ = std::make_unique<GameApp>(options);
        }
        GameApp& app = *app_;
        GameScene* scene = nullptr;
        if (app.applicationDidFinishLaunching()) {
            app.playMode = 2;
            app.testLevelText = levelText;
            // The scene comes in at once; at a high speed its run ends within the fade, so the
            // listener is set before the clock moves.
            app.ReplaceSceneWithAnim(kGameScene, true);
            if (auto* built = dynamic_cast<GameScene*>(app.currentLayer)) built->moveEngine = &counting;
            Scene* running = director.getRunningScene();
            scene = running ? dynamic_cast<GameScene*>(running->getChildByTag(0)) : nullptr;
        }
        if (!scene || !scene->refusedReason.empty()) {
            KERROR("balancing run %d: the level could not be played%s%s", run, scene ? ": " : "",
                   scene ? scene->refusedReason.c_str() : "");
        } else {
            scene->balanceRunListener = [&result](const BalanceRunResult& r) { result = r; };
            const double moves = double(scene->weights.maxstep + GameScene::kMaxShuffles + 1);
            const double limit = kSecondsPerMove * moves;
            const double eventLimit = kEventsPerMoveAndCell * moves * double(scene->columns * scene->rows);
            // The clock moves in stretches of a simulated second divided by the speed, so a stretch
            // holds about as many events at any speed; the director's steps are counted, which bounds
            // a run that never ends at any speed. Results do not depend on the stretch.
            const double stretch = kIdleStep / scene->speed;
            const double start = director.getScheduler().time();
            const unsigned long long firstStep = director.getStepCount();
            while (!result && director.getScheduler().time() - start < limit &&
                   double(director.getStepCount() - firstStep) < eventLimit)
                director.advance(stretch);
            if (!result)
                KERROR("balancing run %d did not end within %.0f simulated seconds and %.0f events", run, limit,
                       eventLimit);
            scene->balanceRunListener = nullptr;
        }
    }
    // The director took the run's scenes with it.
    app_->currentLayer = nullptr;
    KeyValueStore::setInstance(std::move(previousStore));
    AudioEngine::setInstance(std::move(previousAudio));
    return result ? *result : unplayed();
}
