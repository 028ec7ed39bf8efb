#include <gtest/gtest.h>

#include "platform/system/AudioEngine.h"
#include "tests/board/GoalsTestSupport.h"

using namespace kelvara::test;

namespace {
class GoalsEndTest : public GoalsFixture {};
}  // namespace

// Goals open with budget left: the move check follows. Budget spent: the banner first, the result
// popup at the next evaluation, with the level, the extension count and the counter type.
TEST_F(GoalsEndTest, FailureShowsTheBannerFirstAndTheResultPopupNext) {
    BoardPicture p = openBoard();
    p.targetpoint = 5000;
    p.countertype = 1;
    app->selectedLevel = 7;
    GameScene* g = play(p);
    g->endMoveEvaluation();
    EXPECT_EQ(engine.count("search"), 1);
    EXPECT_TRUE(popups.calls.empty());

    g->gameCounter = 0;
    g->canTouch = true;
    g->startGameClock();
    g->endMoveEvaluation();
    EXPECT_EQ(popups.calls, (std::vector<std::string>{"banner fail", "show"}));
    EXPECT_FALSE(g->canTouch);
    EXPECT_FALSE(g->endBannerPending);
    EXPECT_EQ(g->getActionByTag(GameScene::kClockTag), nullptr) << "the clock stops";

    g->closeGameEndPopup();
    EXPECT_EQ(engine.count("gravity"), 1);
    popups.calls.clear();
    const Vec2 headerAt = g->header->getPosition();
    g->endMoveEvaluation();
    EXPECT_EQ(popups.calls, (std::vector<std::string>{"clear scores", "finish fail 7 1 1", "show"}));
    harness->advance(0.31);
    EXPECT_NE(g->header->getPosition(), headerAt) << "the header slides out";
    harness->advance(2);
    EXPECT_NEAR(AudioEngine::getInstance().getBackgroundMusicVolume(), 0.05f, 0.001f) << "the music fades down";
}

// Success: banner, then the leftover bonus, then the result: the life comes back, the open level
// rises only from the highest level, and a played level file records its result.
TEST_F(GoalsEndTest, SuccessGivesTheLifeBackRaisesTheOpenLevelFromTheHighestAndRecords) {
    struct Case {
        int openLevel, played;
        int openAfter;
    };
    const Case cases[] = {{5, 5, 6}, {5, 3, 5}, {5, 6, 7}};
    for (const Case& c : cases) {
        SCOPED_TRACE("open " + std::to_string(c.openLevel) + ", played " + std::to_string(c.played));
        popups.calls.clear();
        app->user.level = c.openLevel;
        app->selectedLevel = c.played;
        GameScene* g = play(openBoard());
        g->playMode = 0;  // as if played from its level file
        g->budgetLeft = g->gameCounter = 0;
        g->points = 750;

        g->endMoveEvaluation();
        EXPECT_EQ(popups.calls, (std::vector<std::string>{"banner comp", "show"}));
        g->endMoveEvaluation();
        EXPECT_FALSE(g->bonusPending) << "no budget left: the bonus ends with its first pass";
        EXPECT_EQ(app->user.level, c.openLevel);
        app->user.life = 3;
        g->endMoveEvaluation();
        EXPECT_EQ(popups.calls, (std::vector<std::string>{"banner comp", "show", "finish comp 750 3", "clear scores",
                                                          "show"}));
        EXPECT_EQ(app->user.life, 4);
        EXPECT_EQ(app->user.level, c.openAfter);
        EXPECT_EQ(app->activeScores().best(c.played), 750);
        EXPECT_EQ(app->activeScores().stars(c.played), 3) << "the stars of the score, not of the display";
        EXPECT_TRUE(app->activeScores().unsent(c.played));
    }
}

// Each move left, or each five seconds, turns a balloon into a special; a pass that converts
// nothing ends the bonus.
TEST_F(GoalsEndTest, LeftoverBonusConvertsOneBalloonPerMoveOrFiveSeconds) {
    struct Case {
        const char* what;
        int countertype, budget;
        bool cased;
        int converted;
    };
    const Case cases[] = {
        {"3 moves", 0, 3, false, 3},        {"23 seconds", 1, 23, false, 4}, {"4 seconds", 1, 4, false, 0},
        {"12 moves: at most 10", 0, 12, false, 10}, {"every balloon cased", 0, 5, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BoardPicture p = openBoard();
        p.countertype = c.countertype;
        if (c.cased) p.cases.assign(8, "11111111");
        engine = RecordingEngine();
        GameScene* g = play(p);
        g->gameCounter = g->budgetLeft = c.budget;
        g->endBannerPending = false;
        g->endMoveEvaluation();
        EXPECT_EQ(int(engine.booms.size()), c.converted);
        for (const auto& b : engine.booms)
            EXPECT_TRUE(b.object->isLineHorizontal() || b.object->isLineVertical() || b.object->isBomb());
        EXPECT_EQ(g->getObject(engine.booms.empty() ? 0 : engine.booms[0].object->posX,
                               engine.booms.empty() ? 0 : engine.booms[0].object->posY) == nullptr,
                  c.converted > 0)
            << "a special that leaves the board empties its cell";
        EXPECT_EQ(int(engine.specials.size()), c.converted);
        EXPECT_EQ(g->comboLevel, 1);
        const bool budgetSpent = c.budget <= 10 || c.countertype == 1;
        EXPECT_EQ(g->budgetLeft, c.cased ? c.budget : budgetSpent ? 0 : c.budget - 10);
        EXPECT_EQ(g->bonusPending, !budgetSpent && !c.cased);
        const double wait = 0.55 + 0.4 * c.converted;
        for (const auto& b : engine.booms) EXPECT_DOUBLE_EQ(b.delay, 0.4 * c.converted + 0.4);
        harness->advance(wait - 0.01);
        EXPECT_EQ(engine.count("gravity"), 0);
        harness->advance(0.02);
        EXPECT_EQ(engine.count("gravity"), 1);
        EXPECT_TRUE(popups.calls.empty()) << "the result waits for the bonus's cascade";
    }
}

TEST_F(GoalsEndTest, BonusCounterFallsThreeTwoOneZeroAtFourTenthsOfASecond) {
    GameScene* g = play(openBoard());
    g->gameCounter = g->budgetLeft = 3;
    g->refreshGameCounter(3);
    g->endBannerPending = false;
    EXPECT_EQ(labelText(g, GameScene::kTagCounterLabel), "3");
    g->endMoveEvaluation();
    std::vector<std::string> shown{labelText(g, GameScene::kTagCounterLabel)};
    for (int i = 0; i < 2; ++i) {
        harness->advance(i == 0 ? 0.35 : 0.3);
        shown.push_back(labelText(g, GameScene::kTagCounterLabel) + "?");
        harness->advance(0.1);
        shown.push_back(labelText(g, GameScene::kTagCounterLabel));
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"2", "2?", "1", "1?", "0"}));
}

// The clock ticks once a second from the start popup's close; at 0 while the board moves it keeps
// ticking, and the settled board ends the attempt.
TEST_F(GoalsEndTest, TimeLevelRunsOutWhileTheBoardMovesAndFailsOnceItSettles) {
    BoardPicture p = openBoard();
    p.countertype = 1;
    p.gcnt = 3;
    p.targetpoint = 5000;
    GameScene* g = play(p);
    g->closeGameStartPopup();
    EXPECT_EQ(engine.count("gravity"), 1);
    harness->advance(0.99);
    EXPECT_EQ(g->gameCounter, 3);
    harness->advance(0.02);
    EXPECT_EQ(g->gameCounter, 2);
    EXPECT_EQ(labelText(g, GameScene::kTagCounterLabel), "00:02");
    harness->advance(4);
    EXPECT_EQ(g->gameCounter, 0);
    EXPECT_EQ(g->budgetLeft, 0);
    EXPECT_NE(g->getActionByTag(GameScene::kClockTag), nullptr) << "still ticking while the board moves";
    EXPECT_TRUE(popups.calls.empty());
    g->endMoveEvaluation();
    EXPECT_EQ(popups.calls, (std::vector<std::string>{"banner fail", "show"}));
    EXPECT_EQ(g->getActionByTag(GameScene::kClockTag), nullptr);

    // Reaching 0 while the player could touch stops the clock and lets the board settle.
    g->gameCounter = g->budgetLeft = 1;
    g->canTouch = true;
    g->startGameClock();
    harness->advance(1.01);
    EXPECT_EQ(engine.count("gravity"), 2);
    EXPECT_EQ(g->getActionByTag(GameScene::kClockTag), nullptr);
}

// Bought moves reach a counter that ran out: the result popup turns to its continue look and the
// attempt goes on. After the resumption the special targets wait for the move check that follows.
TEST_F(GoalsEndTest, AfterAResumptionTheSpecialTargetsWaitForTheNextMoveCheck) {
    BoardPicture p = openBoard();
    p.rows = {"#1##", "2F3#", "####"};
    p.legend['F'] = 164;
    p.leveltype = 2;
    p.collect = {{4, 10}};
    p.genp = p.botp = {{1, 1}, {2, 1}, {3, 1}, {4, 1}};
    p.extra = {{"tratio3", "100"}};
    GameScene* g = play(p);
    ASSERT_EQ(g->refusedReason, "");
    g->gameCounter = g->budgetLeft = 0;
    g->endBannerPending = false;
    app->user.extraStep = 5;
    g->refreshScene();
    EXPECT_EQ(popups.calls, std::vector<std::string>{"finish resume"});
    EXPECT_EQ(g->continueCount, 2);
    EXPECT_EQ(g->gameCounter, 5);
    EXPECT_EQ(g->budgetLeft, 5);
    EXPECT_EQ(app->user.extraStep, 0);

    g->movesAvailable = true;
    g->setLevelResume();
    EXPECT_TRUE(g->canTouch);
    EXPECT_TRUE(g->endBannerPending);
    EXPECT_TRUE(g->bonusPending);
    g->endMoveEvaluation();
    EXPECT_FALSE(g->getObject(1, 0)->isLowBalloon()) << "the first move after resuming";
    EXPECT_EQ(engine.count("search"), 1) << "the move check runs at once";
    EXPECT_TRUE(g->movesAvailable);

    g->endMoveEvaluation();
    EXPECT_TRUE(g->getObject(1, 0)->isLowBalloon());
    EXPECT_EQ(engine.count("search"), 1);
    harness->advance(0.61);
    EXPECT_EQ(engine.count("search"), 2) << "the move check waits for the targets' 0.6 s";
}
