#pragma once
// The game scene in test play with the generated art, as the desktop executable shows it: the
// splash scene loads the art of the window's class and opens the game scene.
#include <gtest/gtest.h>

#include <memory>

#include "app/GameApp.h"
#include "app/SceneRegistry.h"
#include "app/SplashScene.h"
#include "board/GameScene.h"
#include "platform/system/FileUtils.h"
#include "tests/app/GameAppFixture.h"
#include "tests/support/BoardPicture.h"

namespace kelvara::test {

class ArtGameFixture : public GameAppFixture {
protected:
    // Plays `p` in a window of `frame` pixels; `scene` is the game scene once it is up.
    void playWithArt(const BoardPicture& p, platform::Size frame) {
        HarnessOptions o;
        o.frame = o.design = frame;
        makeHarness(o);
        platform::FileUtils::getInstance().setSearchPaths({KELVARA_ASSET_DIR});
        GameScene::registerScene();
        SplashScene::registerScene();
        LaunchOptions launch;
        launch.playMode = 1;
        launch.testLevelText = p.levelText();
        app = std::make_unique<GameApp>(launch);
        ASSERT_TRUE(app->applicationDidFinishLaunching());
        harness->advance(1);
        scene = harness->find<GameScene>({0});
        ASSERT_NE(scene, nullptr) << "the game scene is up";
    }
    // Lets the start banner come and go until the board accepts input.
    void untilPlay() {
        for (int i = 0; i < 100 && scene && !scene->canTouch; ++i) harness->advance(0.1);
        ASSERT_TRUE(scene && scene->canTouch) << "play has begun";
    }
    void TearDown() override {
        platform::FileUtils::getInstance().setSearchPaths({});
        GameAppFixture::TearDown();
    }

    GameScene* scene = nullptr;
};

}  // namespace kelvara::test
