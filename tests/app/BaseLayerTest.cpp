// The scene base: the user sync and its retry, the message poll, the connection popup's states,
// the life tick, and what stops with the scene.
#include <gtest/gtest.h>

#include "app/BaseLayer.h"
#include "tests/app/GameAppFixture.h"
#include "tests/support/LogCapture.h"

using namespace kelvara::test;

namespace {

// What the base asks of a connection popup, written down.
class RecordingConnectionPopup : public ConnectionPopup {
public:
    explicit RecordingConnectionPopup(std::vector<std::string>& log) : log_(log) {}
    void showPopup(Node* parent, bool remember) override {
        open = true;
        log_.push_back(std::string("show ") + (parent ? "from a popup" : "from the scene") + (remember ? "" : " forgetting"));
    }
    bool isPopupOpen() const override { return open; }
    void setConnecting() override { log_.push_back("connecting"); }
    void setConnectSuccess() override { log_.push_back("success"); }
    void setConnectFail() override { log_.push_back("fail"); }
    void setConnectRewardWait(const std::string& picture) override { log_.push_back("wait " + picture); }
    void setConnectRewardSuccess() override { log_.push_back("reward given"); }
    void setConnectRewardFail() override { log_.push_back("reward refused"); }
    void applicationScreenSizeChanged() override { log_.push_back("relayout"); }
    bool open = false;

private:
    std::vector<std::string>& log_;
};

// A base-layer scene, as the scenes are: it clears the busy lock when it has come in.
class SceneUnderTest : public BaseLayer {
public:
    explicit SceneUnderTest(std::vector<std::string>& log) : log_(log) {}
    void onEnterTransitionDidFinish() override {
        if (GameApp* app = GameApp::getInstance()) app->setLayerBusy(false);
        BaseLayer::onEnterTransitionDidFinish();
    }
    void refreshScene() override { log_.push_back("refreshScene"); }
    void RefreshGold(bool shine) override { log_.push_back(shine ? "RefreshGold shine" : "RefreshGold"); }
    void RefreshLife() override { log_.push_back("RefreshLife"); }

private:
    std::vector<std::string>& log_;
};

class BaseLayerTest : public GameAppFixture {
protected:
    // Starts the application with lives `lives` and shows the scene under test as the main scene.
    void showBaseScene(int lives = 5) {
        start();
        if (HasFatalFailure()) return;
        app->user.life = lives;
        app->user.timeStamp = lives < 5 ? int(harness->now()) + 100 : 0;
        SceneRegistry::registerScene(kMainScene, [this] {
            RefPtr<SceneUnderTest> layer = makeRef<SceneUnderTest>(calls);
            layer->init();
            layer->connectionPopup = &popup;
            scene = layer.get();
            RefPtr<Scene> s = Scene::create();
            s->addChild(layer, 0, 0);
            return s;
        });
        showScene(kMainScene);
        harness->advance(0.01);
    }
    size_t syncAttempts() const { return harness->transport().callsTo("config.php").size(); }

    LogCapture log;
    std::vector<std::string> calls;
    RecordingConnectionPopup popup{calls};
    SceneUnderTest* scene = nullptr;
};

}  // namespace

// Unconnected, a scene syncs as soon as it is in; a failed sync is tried again every 30 s while
// the scene stays.
TEST_F(BaseLayerTest, EnteringUnconnectedSyncsAtOnceAndRetriesEveryThirtySeconds) {
    showBaseScene();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(syncAttempts(), 1u);
    EXPECT_NE(scene->getActionByTag(BaseLayer::kSyncRetryTag), nullptr);
    EXPECT_EQ(calls, std::vector<std::string>{"fail"}) << "the connection popup hears of the failure";
    harness->advance(29.9);
    EXPECT_EQ(syncAttempts(), 1u);
    harness->advance(0.2);
    EXPECT_EQ(syncAttempts(), 2u);
    harness->advance(60);
    EXPECT_EQ(syncAttempts(), 4u);
}

// Connected, a scene polls the messages every 30 s, a failed poll included; the timers die with
// the scene.
TEST_F(BaseLayerTest, ConnectedAScenePollsEveryThirtySecondsUntilItIsLeft) {
    showBaseScene();
    ASSERT_FALSE(HasFatalFailure());
    app->isConnected = true;
    app->GetUsersComplate(true);
    harness->advance(0.01);
    auto polls = [&] { return harness->transport().callsTo("getmessages.php").size(); };
    harness->advance(30);
    EXPECT_EQ(polls(), 1u);
    harness->advance(30);
    EXPECT_EQ(polls(), 2u);
    const size_t syncs = syncAttempts();
    app->ReplaceSceneWithAnim(kLevelScene, true);
    harness->advance(90);
    EXPECT_EQ(polls(), 2u);
    EXPECT_EQ(syncAttempts(), syncs);
}

TEST_F(BaseLayerTest, TheConnectionPopupFollowsTheLoginAndTheRewards) {
    showBaseScene();
    ASSERT_FALSE(HasFatalFailure());
    struct Case {
        const char* what;
        std::function<void()> act;
        std::vector<std::string> heard;
    } cases[] = {
        {"opened for a login", [&] { scene->showConnectionPopup(nullptr, true); }, {"show from the scene", "connecting"}},
        {"opened for a reward", [&] { scene->showConnectionWaitPopup(scene, false, "g1.png"); },
         {"show from a popup forgetting", "wait g1.png"}},
        {"a sync that worked, the popup open", [&] { scene->GetUsersComplate(true); },
         {"success", "refreshScene", "RefreshGold", "RefreshLife"}},
        {"a sync that worked, the popup closed",
         [&] {
             popup.open = false;
             scene->GetUsersComplate(true);
         },
         {"refreshScene", "RefreshGold", "RefreshLife"}},
        {"a sync that failed", [&] { scene->GetUsersComplate(false); }, {"fail"}},
        {"a login that failed", [&] { scene->FBLoginFailed(); }, {"fail"}},
        {"a reward refused", [&] { scene->OnRateLikeFail(); }, {"reward refused"}},
        {"a reward given", [&] { scene->OnRateLikeSuccess(); }, {"RefreshGold shine", "reward given"}},
        {"a turn", [&] { scene->screenSizeChanged(); }, {"relayout"}},
    };
    for (const Case& c : cases) {
        calls.clear();
        c.act();
        EXPECT_EQ(calls, c.heard) << c.what;
    }
}

// With lives missing the scene ticks every second and redraws the lives; with all lives it does
// not tick at all.
TEST_F(BaseLayerTest, TheLifeTickRunsOnlyWhileLivesAreMissing) {
    for (int lives : {5, 4}) {
        SCOPED_TRACE(lives);
        calls.clear();
        showBaseScene(lives);
        ASSERT_FALSE(HasFatalFailure());
        const auto redraws = [&] { return std::count(calls.begin(), calls.end(), "RefreshLife"); };
        const auto before = redraws();
        harness->advance(3);
        EXPECT_EQ(redraws() - before, lives == 5 ? 0 : 3);
        harness->advance(100);
        EXPECT_EQ(app->user.life, 5) << "the refill time has passed";
        const auto full = redraws();
        harness->advance(5);
        EXPECT_EQ(redraws(), full) << "full: the tick has stopped";
        app.reset();
        harness.reset();
    }
}
