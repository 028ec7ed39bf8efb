#pragma once
// A started GameApp on the harness: memory store, recording audio, a host that records what the
// game asks of it, and probe scenes of every kind that log the events the application hands them.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/GameApp.h"
#include "app/HostBridge.h"
#include "app/SceneRegistry.h"
#include "platform/system/AudioEngine.h"
#include "platform/system/KeyValueStore.h"
#include "tests/support/Harness.h"

namespace kelvara::test {

// The layer of a probe scene: writes "<scene>:<event>" into a shared log.
class ProbeLayer : public SceneLayer {
public:
    ProbeLayer(std::string scene, std::vector<std::string>* log) : scene_(std::move(scene)), log_(log) {}
    void screenSizeChanged() override { note("screenSizeChanged"); }
    void pressBackSimulate() override { note("pressBackSimulate"); }
    void FBLoginSuccess() override { note("FBLoginSuccess"); }
    void FBLoginFailed() override { note("FBLoginFailed"); }
    void FBImageLoaded(const char* id) override { note(std::string("FBImageLoaded ") + id); }
    void GiveLifeVideo() override { note("GiveLifeVideo"); }
    void GetUsersComplate(bool ok) override { note(ok ? "GetUsersComplate ok" : "GetUsersComplate failed"); }
    void httpNewUserAndLoginReconnect() override { note("httpNewUserAndLoginReconnect"); }
    void onhttpgetMessages() override { note("onhttpgetMessages"); }
    void refreshScene() override { note("refreshScene"); }
    void RefreshGold(bool) override { note("RefreshGold"); }
    void RefreshLife() override { note("RefreshLife"); }

private:
    void note(const std::string& event) { log_->push_back(scene_ + ":" + event); }
    std::string scene_;
    std::vector<std::string>* log_;
};

class GameAppFixture : public ::testing::Test {
protected:
    void SetUp() override {
        store = std::make_shared<MemoryKeyValueStore>();
        audio = std::make_shared<NullAudioEngine>();
        KeyValueStore::setInstance(store);
        AudioEngine::setInstance(audio);
        const char* names[] = {"", "splash", "main", "map", "game"};
        for (int kind = 1; kind <= 4; ++kind)
            SceneRegistry::registerScene(kind, [this, name = std::string(names[kind])] { return probeScene(name); });
        SceneRegistry::registerLoadingScene([this] { return probeScene("loading"); });
        host::registerMethod(host::kAppActivity, "setLockOrientation", host::kTakesString,
                             [this](const std::string& flag) {
                                 hostCalls.push_back("setLockOrientation " + flag);
                                 return std::string();
                             });
        for (const char* method : {"Login", "Logout"})
            host::registerMethod(host::kFbApi, method, host::kNoArguments, [this, method](const std::string&) {
                hostCalls.push_back(method);
                return std::string();
            });
    }

    void TearDown() override {
        app.reset();
        harness.reset();
        host::clearMethods();
        for (int kind = 1; kind <= 4; ++kind) SceneRegistry::registerScene(kind, nullptr);
        SceneRegistry::registerLoadingScene(nullptr);
    }

    // Builds the harness with a window of `frame` pixels and starts the application on it.
    void start(Size frame = {480, 320}) {
        HarnessOptions o;
        o.frame = o.design = frame;
        makeHarness(o);
        app = std::make_unique<GameApp>();
        ASSERT_TRUE(app->applicationDidFinishLaunching());
    }

    // A new harness that keeps the fixture's store and audio (tests fill the store before
    // starting); the harness puts back what it replaced when it goes.
    void makeHarness(HarnessOptions o = {}) {
        harness = std::make_unique<Harness>(o);
        KeyValueStore::setInstance(store);
        AudioEngine::setInstance(audio);
    }

    // Shows scene `kind` directly and lets its cross-fade end.
    void showScene(int kind) {
        app->ReplaceSceneWithAnim(kind, true);
        harness->advance(GameApp::kSceneFadeSeconds);
    }

    RefPtr<Scene> probeScene(const std::string& name) {
        auto scene = Scene::create();
        scene->addChild(makeRef<ProbeLayer>(name, &events), 0, 0);
        return scene;
    }

    std::shared_ptr<MemoryKeyValueStore> store;
    std::shared_ptr<NullAudioEngine> audio;
    std::unique_ptr<Harness> harness;
    std::unique_ptr<GameApp> app;
    std::vector<std::string> events;     // what the probe scenes received
    std::vector<std::string> hostCalls;  // what the game asked of the host
};

}  // namespace kelvara::test
