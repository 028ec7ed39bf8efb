// The game as a player goes through it, every scene the real one: the splash, the title, play,
// the loading scene, the level map, a level's popup, play, the game scene, the end of the attempt,
// the result popup and back to the map.
#include <gtest/gtest.h>

#include "app/LoadingScene.h"
#include "app/MainScene.h"
#include "app/SplashScene.h"
#include "board/GameScene.h"
#include "tests/ui/LevelMapFixture.h"
#include "ui/PopupGameEnd.h"
#include "ui/PopupGameFinish.h"

using namespace kelvara::test;

namespace {

class WholeGameFlow : public LevelMapFixture {
protected:
    void SetUp() override {
        LevelMapFixture::SetUp();
        SplashScene::registerScene();
        LoadingScene::registerScene();
        MainScene::registerScene();
        LevelScene::registerScene();
        GameScene::registerScene();
    }
    void press(Node* node) {
        ASSERT_NE(node, nullptr);
        harness->tap(middleOf(node));
    }
    // Moves time on until the scene of `kind` is up (its layer is the current one), at most 10 s.
    bool reach(int kind) {
        for (int i = 0; i < 100; ++i) {
            harness->advance(0.1);
            if (app->sceneKind == kind && !app->isBusy && app->currentLayer &&
                harness->find<SceneLayer>({0}) == app->currentLayer)
                return true;
        }
        return false;
    }
};

TEST_F(WholeGameFlow, FromTheSplashThroughTheTitleAndTheMapIntoALevelAndBackToTheMap) {
    startApp();
    EXPECT_EQ(app->sceneKind, kSplashScene);
    ASSERT_TRUE(reach(kMainScene));
    harness->advance(1.5);  // the title's buttons come in
    auto* title = dynamic_cast<MainScene*>(app->currentLayer);
    ASSERT_NE(title, nullptr);

    press(title->getChildByTag(MainScene::kTagPlay));
    ASSERT_TRUE(reach(kLevelScene)) << "play goes through the loading scene to the map";
    map = dynamic_cast<LevelScene*>(app->currentLayer);
    ASSERT_NE(map, nullptr);
    harness->advance(1);
    press(levelButton(1));
    harness->advance(1);
    ASSERT_TRUE(levelPopup()->isOpen) << "level 1 opens its popup";

    const int lives = app->user.life;
    press(levelPopup()->getChildByTag(PopupLevelPlay::kTagPlay));
    ASSERT_TRUE(reach(kGameScene));
    EXPECT_EQ(app->user.life, lives - 1) << "play takes a life";
    EXPECT_EQ(app->levelFileName, "level1.fml");
    auto* game = dynamic_cast<GameScene*>(app->currentLayer);
    ASSERT_NE(game, nullptr);
    harness->advance(4);  // the start banner comes and goes; the board takes input
    EXPECT_TRUE(game->canTouch);

    // The moves run out: the end banner, then the result popup's failure look.
    game->budgetLeft = game->gameCounter = 0;
    game->endMoveEvaluation();
    harness->advance(4);
    PopupGameFinish* finish = game->gameFinishPopup;
    ASSERT_NE(finish, nullptr);
    EXPECT_TRUE(finish->isOpen);
    EXPECT_EQ(finish->resultMode, PopupGameFinish::kModeFailed);

    press(finish->getChildByTag(PopupGameFinish::kTagClose));
    EXPECT_TRUE(reach(kLevelScene)) << "closing the result goes back to the map";
}

}  // namespace
