// How an attempt ends, on the virtual clock, with the scene's own end banner and result popup: the
// banner's 1.5 s at rest, the success look counting up to the score with its stars, the failure
// look with the spent life, and the retry.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/scene/Label.h"
#include "tests/board/GoalsTestSupport.h"
#include "ui/PopupGameEnd.h"
#include "ui/PopupGameFinish.h"
#include "ui/PopupLevelBuyEntity.h"

using namespace kelvara::test;

namespace {

class ResultFlowTest : public GoalsFixture {
protected:
    // The level with the recording move engine, but the scene's own popups.
    GameScene* playWithPopups(const BoardPicture& p) {
        GameScene* g = play(p);
        g->endBanner = g->gameEndPopup;
        g->finishPopup = g->gameFinishPopup;
        g->scorePanel = nullptr;
        return g;
    }
    static std::string text(Node* parent, int tag) {
        auto* l = parent ? parent->getChildByTag<Label>(tag) : nullptr;
        return l ? l->getString() : "<none>";
    }
    static bool shows(Node* parent, int tag) {
        Node* n = parent ? parent->getChildByTag(tag) : nullptr;
        return n && n->isVisible();
    }
    int played(const std::string& file) const {
        const std::vector<std::string> files = audio->played();
        return int(std::count(files.begin(), files.end(), file));
    }
    // Brings the banner in, lets it rest and leave; true when it left exactly after its 1.5 s.
    void expectBannerLeavesAfterItsRest(GameScene* g) {
        PopupGameEnd* banner = g->gameEndPopup;
        harness->advance(0.8);  // the rise with its bounce
        EXPECT_TRUE(banner->isOpen);
        EXPECT_FALSE(banner->isAnimating) << "at rest";
        harness->advance(1.49);
        EXPECT_TRUE(banner->isOpen) << "still resting";
        harness->advance(0.02);
        EXPECT_FALSE(banner->isOpen) << "leaves after 1.5 s";
        EXPECT_EQ(engine.count("gravity"), 0);
        harness->advance(0.81);
        EXPECT_FALSE(banner->isVisible());
        EXPECT_EQ(engine.count("gravity"), 1) << "the attempt goes on once the banner has gone";
    }
};

TEST_F(ResultFlowTest, AWonAttemptShowsTheBannerThenCountsToTheScoreWithTheStarsEarned) {
    app->user.level = 4;
    app->selectedLevel = 4;
    app->user.life = 4;
    GameScene* g = playWithPopups(openBoard());
    g->playMode = 0;  // as if played from its level file: the result is recorded
    g->budgetLeft = g->gameCounter = 0;
    g->points = 750;  // all three stars of the level's 1000
    g->maxpoint = 1000;

    g->endMoveEvaluation();
    PopupGameEnd* banner = g->gameEndPopup;
    EXPECT_TRUE(shows(banner, PopupGameEnd::kTagCompleted));
    EXPECT_FALSE(shows(banner, PopupGameEnd::kTagFailed));
    EXPECT_EQ(text(banner, PopupGameEnd::kTagCompleted), "Level Completed");
    expectBannerLeavesAfterItsRest(g);

    g->endMoveEvaluation();  // the leftover bonus: nothing left to convert
    g->endMoveEvaluation();
    PopupGameFinish* finish = g->gameFinishPopup;
    EXPECT_EQ(finish->resultMode, PopupGameFinish::kModeCompleted);
    EXPECT_EQ(app->user.life, 5) << "the life comes back";
    EXPECT_EQ(app->user.level, 5);
    EXPECT_EQ(app->activeScores().best(4), 750) << "the result is recorded";
    EXPECT_EQ(app->activeScores().stars(4), 3);
    EXPECT_TRUE(shows(finish, PopupGameFinish::kTagNext));
    EXPECT_FALSE(shows(finish, PopupGameFinish::kTagRetry));
    EXPECT_EQ(text(finish, PopupGameFinish::kTagTitle), "Level Success");

    harness->advance(0.4505);  // the slide in
    EXPECT_FALSE(finish->isAnimating);
    EXPECT_EQ(text(finish, PopupGameFinish::kTagScore), "0");
    // One step of a tenth every 0.002 s, sampled between the steps.
    harness->advance(0.001);
    std::vector<std::string> counted;
    for (int i = 0; i < 12; ++i) {
        harness->advance(0.002);
        counted.push_back(text(finish, PopupGameFinish::kTagScore));
    }
    EXPECT_EQ(counted.front(), "75");
    EXPECT_EQ(counted[4], "375");
    EXPECT_EQ(counted.back(), "750") << "ends on the score exactly";
    EXPECT_EQ(played("star_effect_03.mp3"), 1);
    // The stars come one by one, 0.4 s apart.
    std::vector<int> starsShown;
    for (int i = 0; i < 3; ++i) {
        int n = 0;
        for (int s = 0; s < 3; ++s) n += shows(finish, PopupGameFinish::kTagStar + s);
        starsShown.push_back(n);
        harness->advance(0.4);
    }
    EXPECT_EQ(starsShown, (std::vector<int>{1, 2, 3}));
    EXPECT_GE(played("end_of_game_confetti.mp3"), 1);
}

// The stars the score earned and the counting steps: a tenth of the score, at least 1.
TEST_F(ResultFlowTest, CountingStepsAndStarsOfTheSuccessLook) {
    struct Case {
        int score, stars;
        std::string firstCount;
        const char* starSound;
    };
    const Case cases[] = {{1234, 2, "123", "star_effect_02.mp3"}, {7, 1, "1", "star_effect_01.mp3"}};
    GameScene* g = playWithPopups(openBoard());
    PopupGameFinish* finish = g->gameFinishPopup;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.score);
        audio->clear();
        finish->setLevelComplate(c.score, c.stars);
        finish->showPopup(static_cast<PopupBase*>(nullptr), true);
        harness->advance(0.4535);
        EXPECT_EQ(text(finish, PopupGameFinish::kTagScore), c.firstCount);
        harness->advance(0.2);
        EXPECT_EQ(text(finish, PopupGameFinish::kTagScore), std::to_string(c.score));
        harness->advance(1);
        EXPECT_EQ(played(c.starSound), 1);
        for (int s = 0; s < 3; ++s) EXPECT_EQ(shows(finish, PopupGameFinish::kTagStar + s), s < c.stars) << s;
        finish->returnToMap = false;
        finish->closePopup(true, false);
        harness->advance(1);
    }
}

// Budget spent with goals open: the banner, then the failure look with the spent life; a time
// level offers seconds, a move level moves.
TEST_F(ResultFlowTest, ALostAttemptSpendsTheLifeAndShowsTheFailureLook) {
    for (int countertype : {0, 1}) {
        SCOPED_TRACE(countertype ? "time level" : "move level");
        engine = RecordingEngine();
        app->user.life = 5;
        app->setMinusLife();  // taken when the attempt started
        app->selectedLevel = 6;
        BoardPicture p = openBoard();
        p.targetpoint = 5000;
        p.countertype = countertype;
        GameScene* g = playWithPopups(p);
        g->gameCounter = g->budgetLeft = 0;
        g->endMoveEvaluation();
        PopupGameEnd* banner = g->gameEndPopup;
        EXPECT_TRUE(shows(banner, PopupGameEnd::kTagFailed));
        EXPECT_FALSE(shows(banner, PopupGameEnd::kTagCompleted));
        expectBannerLeavesAfterItsRest(g);

        g->endMoveEvaluation();
        PopupGameFinish* finish = g->gameFinishPopup;
        EXPECT_EQ(finish->resultMode, PopupGameFinish::kModeFailed);
        EXPECT_EQ(finish->failedLevel, 6);
        EXPECT_EQ(text(finish, PopupGameFinish::kTagLifeLost), "-1");
        EXPECT_TRUE(shows(finish, PopupGameFinish::kTagHeart));
        EXPECT_TRUE(shows(finish, PopupGameFinish::kTagRetry));
        EXPECT_EQ(shows(finish, PopupGameFinish::kTagPlusMoves), countertype == 0);
        EXPECT_EQ(shows(finish, PopupGameFinish::kTagPlusTime), countertype == 1);
        EXPECT_FALSE(shows(finish, PopupGameFinish::kTagNext));
        EXPECT_FALSE(shows(finish, PopupGameFinish::kTagScore));
        harness->advance(1);
        EXPECT_EQ(app->user.life, 4) << "the life stays spent";
        EXPECT_TRUE(g->lifeGoldShown) << "the bar takes the header's and footer's place";
        EXPECT_EQ(g->header->getPosition(), GameLayout::get().header.position + g->headerAway());
        EXPECT_EQ(g->footer->getPosition(), GameLayout::get().footer.position + g->footerAway());
        EXPECT_EQ(text(g->lifeGold, GameScene::kTagLifeLabel), "4");
    }
}

// Retry with a life left takes it and plays the level again from the start; with none it never
// leaves the scene and offers a life, and closing the offer brings the popup back.
TEST_F(ResultFlowTest, RetryRestartsTheLevelWhileLivesRemain) {
    BoardPicture p = openBoard();
    p.targetpoint = 5000;
    GameScene* g = playWithPopups(p);
    PopupGameFinish* finish = g->gameFinishPopup;
    app->user.life = 0;
    finish->setLevelFail(1, 1, 0);
    finish->showPopup(static_cast<PopupBase*>(nullptr), true);
    harness->advance(1);
    finish->pressRetry(finish->getChildByTag(PopupGameFinish::kTagRetry));
    EXPECT_FALSE(finish->isOpen);
    ASSERT_TRUE(g->buyPopup->isOpen);
    EXPECT_EQ(g->buyPopup->buyMode, PopupLevelBuyEntity::kModeLife);
    harness->advance(1);
    g->buyPopup->pressClosePopup(nullptr);
    EXPECT_TRUE(finish->isOpen) << "back, with nothing bought";
    EXPECT_EQ(app->sceneKind, kGameScene);
    EXPECT_EQ(harness->find<GameScene>({0}), g) << "the scene stays";

    app->user.life = 3;
    g->points = 120;
    harness->advance(1);
    finish->pressRetry(finish->getChildByTag(PopupGameFinish::kTagRetry));
    EXPECT_EQ(app->user.life, 2) << "the retry takes a life";
    EXPECT_EQ(app->sceneKind, kGameScene);
    // The loading scene hands over to the game scene.
    app->ReplaceSceneWithAnim(kGameScene, true);
    harness->advance(1);
    GameScene* again = harness->find<GameScene>({0});
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again, g);
    EXPECT_EQ(again->points, 0);
    EXPECT_TRUE(again->endBannerPending);
}

// Bought moves reach a counter that ran out: the result popup turns to its continue look, and
// "Continue" gives the board back with the header, the footer and the music.
TEST_F(ResultFlowTest, TheContinueLookResumesPlay) {
    GameScene* g = playWithPopups(openBoard());
    PopupGameFinish* finish = g->gameFinishPopup;
    g->gameCounter = g->budgetLeft = 0;
    g->CloseHeaderFooter();
    finish->setLevelFail(1, 1, 0);
    finish->showPopup(static_cast<PopupBase*>(nullptr), true);
    harness->advance(1);
    app->user.extraStep = 5;
    g->refreshScene();
    EXPECT_EQ(finish->resultMode, PopupGameFinish::kModeContinue);
    EXPECT_EQ(text(finish, PopupGameFinish::kTagTitle), "Level Continue");
    EXPECT_TRUE(shows(finish, PopupGameFinish::kTagContinue));
    for (int tag : {PopupGameFinish::kTagClose, PopupGameFinish::kTagRetry, PopupGameFinish::kTagPlusMoves,
                    PopupGameFinish::kTagHeart, PopupGameFinish::kTagNext})
        EXPECT_FALSE(shows(finish, tag)) << tag;
    EXPECT_EQ(g->gameCounter, 5);

    audio->setBackgroundMusicVolume(0.05f);
    finish->pressResume(finish->getChildByTag(PopupGameFinish::kTagContinue));
    EXPECT_TRUE(g->canTouch);
    harness->advance(1.5);
    EXPECT_FALSE(finish->isVisible());
    EXPECT_EQ(g->header->getPosition(), GameLayout::get().header.position);
    EXPECT_EQ(g->footer->getPosition(), GameLayout::get().footer.position);
    EXPECT_FALSE(g->lifeGoldShown);
    EXPECT_NEAR(audio->getBackgroundMusicVolume(), 0.65f, 0.001f) << "the music rises again";
}

// Next level and the close button lead to the level map; a build without the map stays put.
TEST_F(ResultFlowTest, NextLevelGoesToTheMapOnlyWhenTheMapIsThere) {
    GameScene* g = playWithPopups(openBoard());
    PopupGameFinish* finish = g->gameFinishPopup;
    app->selectedLevel = 2;
    SceneRegistry::registerScene(kLevelScene, nullptr);
    finish->setLevelComplate(100, 1);
    finish->showPopup(static_cast<PopupBase*>(nullptr), true);
    harness->advance(1);
    finish->pressClosePopup(nullptr);
    harness->advance(1.5);
    EXPECT_EQ(app->sceneKind, kGameScene) << "no map: nothing switches";
    EXPECT_EQ(harness->find<GameScene>({0}), g);

    SceneRegistry::registerScene(kLevelScene, [this] { return probeScene("map"); });
    finish->setLevelComplate(100, 1);
    finish->showPopup(static_cast<PopupBase*>(nullptr), true);
    harness->advance(1);
    finish->pressNext(finish->getChildByTag(PopupGameFinish::kTagNext));
    EXPECT_EQ(app->selectedLevel, 3);
    EXPECT_TRUE(app->nextLevelPending) << "the map opens the next level's popup";
    EXPECT_EQ(app->sceneKind, kLevelScene);
}

}  // namespace
