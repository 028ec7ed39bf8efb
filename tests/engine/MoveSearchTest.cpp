#include <gtest/gtest.h>

#include "engine/MatchGrid.h"
#include "tests/board/GoalsTestSupport.h"
#include "tests/engine/EngineTestSupport.h"

using namespace kelvara::test;

class MoveSearchTest : public EngineFixture {};

TEST_F(MoveSearchTest, ListsAMoveFromTheCellWhoseObjectMakesTheLine) {
    play(enginePicture({"1215",
                        "6178",
                        "5687",
                        "7856"}));
    // The 2 of (1, 0) moved down makes nothing, so the pair is listed once, from (1, 1).
    ASSERT_EQ(g->moveList.size(), 1u);
    const MoveObject& m = g->moveList[0];
    EXPECT_EQ(m.fromCell, Vec2(1, 1));
    EXPECT_EQ(m.toCell, Vec2(1, 0));
    EXPECT_EQ(m.moveType, 0);
    EXPECT_EQ(m.cells, (std::vector<Vec2>{{1, 0}, {0, 0}, {2, 0}}));
    harness->advance(2.9);
    EXPECT_EQ(g->boardNode->getChildByTag(900), nullptr);
    harness->advance(0.1);
    ASSERT_NE(g->boardNode->getChildByTag(900), nullptr) << "the hint shows 3 s later";
    EXPECT_EQ(g->boardNode->getChildByTag(900)->getPosition(), g->getBalloonPosCenter(1, 1));
    for (int tag : {901, 902, 903}) EXPECT_NE(g->boardNode->getChildByTag(tag), nullptr) << tag;
    g->removeSelectObjectBack();
    for (int tag = 900; tag <= 909; ++tag) EXPECT_EQ(g->boardNode->getChildByTag(tag), nullptr);
}

TEST_F(MoveSearchTest, ABoardWithoutMovesShufflesAndTheTwelfthEmptySearchEndsTheAttempt) {
    play(enginePicture({"123",
                        "456",
                        "789"}));
    RecordingEndPopups popups;
    g->endBanner = &popups;
    EXPECT_EQ(g->shuffleCount, 1) << "no move: shuffled";
    EXPECT_FALSE(g->canTouch);
    for (int i = 0; i < 10; ++i) harness->advance(0.61);
    EXPECT_EQ(g->shuffleCount, GameScene::kMaxShuffles);
    EXPECT_TRUE(popups.calls.empty()) << "still shuffling";
    harness->advance(0.61);
    EXPECT_EQ(popups.calls, (std::vector<std::string>{"banner fail", "show"})) << "the twelfth empty search ends it";
    harness->advance(5);
    EXPECT_EQ(g->shuffleCount, GameScene::kMaxShuffles) << "no shuffle after the end";
    EXPECT_FALSE(g->canTouch);
    g->endBanner = nullptr;
}

// The searches find lines on the window's match values read once; they must be the lines the
// board gives, cell for cell and in order, on a board as it stands and after any swap.
TEST_F(MoveSearchTest, TheMatchGridGivesTheBoardsLinesBeforeAndAfterEverySwap) {
    play(enginePicture({"1121K1",
                        "2C1213",
                        "11w311",
                        "3T1322",
                        "111c22"}));
    MatchGrid grid(*g);
    auto expectSame = [&](const std::string& when) {
        for (int x = 0; x < g->columns; ++x)
            for (int y = 0; y < g->rows; ++y)
                ASSERT_EQ(grid.linesThrough(x, y), g->boomControlPos(Vec2(float(x), float(y))))
                    << when << ", cell " << x << ", " << y;
    };
    expectSame("as built");
    for (int x = 0; x < g->columns; ++x)
        for (int y = 0; y < g->rows; ++y)
            for (auto [dx, dy] : {std::pair{1, 0}, std::pair{0, 1}}) {
                if (x + dx >= g->columns || y + dy >= g->rows) continue;
                g->setChangeNoAnim(Vec2(float(x), float(y)), Vec2(float(x + dx), float(y + dy)));
                grid.swapCells(x, y, x + dx, y + dy);
                expectSame("swapped " + std::to_string(x) + ", " + std::to_string(y));
                g->setChangeNoAnim(Vec2(float(x), float(y)), Vec2(float(x + dx), float(y + dy)));
                grid.swapCells(x, y, x + dx, y + dy);
            }
}
