#pragma once
// A started game on the harness that talks to a loopback service over libcurl, on a real scene
// base (the title scene: it syncs when it appears and retries). Game time is virtual; the answers
// come in real time and are handed over as the clock moves.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "app/MainScene.h"
#include "app/Settings.h"
#include "platform/system/HttpClient.h"
#include "tests/app/GameAppFixture.h"
#include "tests/scenarios/LoopbackService.h"

namespace kelvara::test {

class LoopbackGameFixture : public GameAppFixture {
protected:
    void SetUp() override {
        GameAppFixture::SetUp();
        MainScene::registerScene();
        service_ = std::make_unique<LoopbackService>(std::string("loopback-") +
                                                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
        ASSERT_TRUE(service_->start());
    }
    void TearDown() override {
        platform::HttpClient::getInstance().shutdown();
        service_.reset();
        GameAppFixture::TearDown();
        Settings::setCurrent(Settings());
    }
    std::string root() const { return service_->root(); }

    // Starts the game pointed at the service, with requests going out over libcurl.
    void startGame() {
        Settings::overrideServiceRoot(root());
        start();
        Settings::overrideServiceRoot("");
        harness->useRealTransport();
    }
    // Moves game time on in small steps, handing over the answers as they come, until `done`
    // or `seconds` of game time have passed.
    bool runUntil(const std::function<bool()>& done, double seconds = 2) {
        for (double t = 0; t < seconds && !done(); t += 0.05) {
            harness->awaitAnswers(5);
            harness->advance(0.05);
        }
        return done();
    }
    bool connect() {
        return runUntil([this] { return app->isConnected; });
    }

    std::unique_ptr<LoopbackService> service_;
};

}  // namespace kelvara::test
