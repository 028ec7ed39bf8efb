#pragma once
// Games on the level map against a loopback service: the built art and the content on the search
// path, the map registered, and game time moved on in small steps while the real answers come in.
// The service is the test's to make and start (some tests fork first).
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/Settings.h"
#include "platform/system/FileUtils.h"
#include "platform/system/HttpClient.h"
#include "tests/app/GameAppFixture.h"
#include "tests/scenarios/LoopbackService.h"
#include "ui/LevelScene.h"

namespace kelvara::test {

class LoopbackMapFixture : public GameAppFixture {
protected:
    void SetUp() override {
        GameAppFixture::SetUp();
        previousPaths_ = platform::FileUtils::getInstance().getSearchPaths();
        platform::FileUtils::getInstance().setSearchPaths({KELVARA_ASSET_DIR, KELVARA_CONTENT_DIR});
        LevelScene::registerScene();
    }
    void TearDown() override {
        platform::HttpClient::getInstance().shutdown();
        service_.reset();
        GameAppFixture::TearDown();
        Settings::setCurrent(Settings());
        platform::FileUtils::getInstance().setSearchPaths(previousPaths_);
    }

    // Moves game time on in small steps, handing over the answers as they come, until `done` or
    // `seconds` of game time have passed.
    bool runUntil(const std::function<bool()>& done, double seconds = 3) {
        for (double t = 0; t < seconds && !done(); t += 0.05) {
            harness->awaitAnswers(5);
            harness->advance(0.05);
        }
        return done();
    }

    std::unique_ptr<LoopbackService> service_;

private:
    std::vector<std::string> previousPaths_;
};

}  // namespace kelvara::test
