/*
 * Checks which entry of the move list the automatic player takes, and when it plays it.
 * validPlayGame builds the list from a small fixed board; in mode 2 it also plays a move, while in
 * mode 1 the tests call chooseAutomaticMove themselves. The last test fills the list by hand and
 * holds the hint to the same choice.
 */
#include <gtest/gtest.h>

#include <set>

#include "platform/base/Random.h"
#include "tests/engine/EngineTestSupport.h"

using namespace kelvara::test;

class AutoPlayerTest : public EngineFixture {
protected:
    // Three moves: the 1s of the top row (type 0, 20), and the key balloon line (type 0, with a
    // key cell of 35) reached from either side.
    BoardPicture picture(const std::string& simset) {
        BoardPicture p = enginePicture({"1415",
                                        "6178",
                                        "KK6K",
                                        "7856"});
        p.extra["simset"] = simset;
        return p;
    }
};

TEST_F(AutoPlayerTest, PlaysTheHeaviestMoveAndLeavesInputOff) {
    g = playText(levelText(picture(R"({"maxstep": 9, "iterationcount": 1, "speed": 1, "movePoint3": 20,
                                        "movePointObjectKey": 35})")), 2);
    // The copy keeps the balloons' places from before the move, so the swap can be checked by
    // object and not just by type.
    BoardGrid before = g->board;
    g->validPlayGame();
    ASSERT_GE(g->moveList.size(), 2u);
    // The move has been played already. With isdumy off the choice rests on the weights alone, so
    // asking again gives the index that was played.
    const int best = g->chooseAutomaticMove();
    for (const MoveObject& m : g->moveList) EXPECT_LE(m.simPoint, g->moveList[size_t(best)].simPoint);
    for (int i = 0; i < best; ++i) EXPECT_LT(g->moveList[size_t(i)].simPoint, g->moveList[size_t(best)].simPoint)
        << "the first of equals wins";
    EXPECT_EQ(g->selectedCell, g->moveList[size_t(best)].fromCell);
    EXPECT_EQ(g->targetCell, g->moveList[size_t(best)].toCell);
    EXPECT_FALSE(g->canTouch);
    const Vec2 from = g->selectedCell, to = g->targetCell;
    EXPECT_EQ(g->getObject(int(to.x), int(to.y)), before[size_t(from.x)][size_t(from.y)].get())
        << "the chosen pair swapped at once";
}

TEST_F(AutoPlayerTest, IsdumyIgnoresTheWeightsAndDrawsUniformly) {
    g = playText(levelText(picture(R"({"maxstep": 9, "iterationcount": 1, "speed": 1, "isdumy": 1})")));
    g->validPlayGame();  // mode 1: the list only, no move is played
    g->weights.isdumy = 1;
    const long n = long(g->moveList.size());
    ASSERT_GE(n, 2);
    std::set<int> chosen;
    for (long seed = 1; seed <= 20; ++seed) {
        platform::seedRandom(seed);
        // The test makes the draw first and then seeds again, so the player starts from the same
        // generator state. With 3 moves a draw of 10 means index 1. An additional draw before the
        // choice would break the match.
        const int expected = int(platform::nextRandom() % n);
        platform::seedRandom(seed);
        const int got = g->chooseAutomaticMove();
        EXPECT_EQ(got, expected) << "seed " << seed;
        chosen.insert(got);
    }
    EXPECT_GT(chosen.size(), 1u) << "not always the heaviest";
    g->weights.isdumy = 0;
    // No seeding between the two calls: the weighted choice must not depend on the generator.
    EXPECT_EQ(g->chooseAutomaticMove(), g->chooseAutomaticMove());
}

TEST_F(AutoPlayerTest, ATimeLevelWaitsHalfASecondDividedBySpeed) {
    BoardPicture p = picture(R"({"maxstep": 9, "iterationcount": 1, "speed": 2})");
    p.countertype = 1;
    g = playText(levelText(p), 2);
    g->validPlayGame();
    const Vec2 to = g->targetCell;
    const int before = type(int(to.x), int(to.y));
    // 0.5 s / 2 is 0.25 s, so 0.24 s falls just before the swap and the further 0.02 s just after
    // it.
    harness->advance(0.24);
    EXPECT_EQ(type(int(to.x), int(to.y)), before) << "still waiting";
    harness->advance(0.02);
    EXPECT_NE(type(int(to.x), int(to.y)), before) << "swapped after 0.5 s / 2";
}

TEST_F(AutoPlayerTest, TheAutomaticPlayerAndTheHintTakeTheFirstMoveWhenNoWeightIsAboveZero) {
    g = playText(levelText(picture(R"({"maxstep": 9, "iterationcount": 1, "speed": 1})")));
    struct Case {
        std::vector<int> weights;
        int chosen;
    };
    // The results fit a search that starts at index 0 with 0 to beat and moves on only for a
    // larger weight. In {-2, 0, 5, 5} the first 5 takes index 2 and the second is not larger; in
    // {-5, -1, -3} nothing beats 0, so index 0 stays.
    const Case cases[] = {
        {{-5, -1, -3}, 0},    // all below 0: the first, not the largest
        {{0, 0, 0}, 0},       //
        {{-2, 0, 5, 5}, 2},   // the largest, the first of equals
        {{3, 7, 1, 7}, 1},    //
        {{-4, 1, -9}, 1},     // one weight above 0 is the largest
    };
    for (const Case& c : cases) {
        g->moveList.clear();
        for (size_t i = 0; i < c.weights.size(); ++i) {
            MoveObject m;
            // Move i starts in column i of row 0, so the marker's position tells which move the
            // hint took.
            m.fromCell = Vec2(float(i), 0);
            m.toCell = Vec2(float(i), 1);
            m.cells = {m.fromCell, m.toCell};
            m.simPoint = c.weights[i];
            g->moveList.push_back(m);
        }
        EXPECT_EQ(g->chooseAutomaticMove(), c.chosen) << ::testing::PrintToString(c.weights);
        // Takes away the marker of the case before, so that the node found under tag 900 belongs
        // to this list.
        g->removeSelectObjectBack();
        g->setSelectObjectBack();
        const Node* marker = g->boardNode->getChildByTag(900);
        ASSERT_NE(marker, nullptr);
        EXPECT_EQ(marker->getPosition(), g->getBalloonPosCenter(float(c.chosen), 0))
            << "the hint marks the same move: " << ::testing::PrintToString(c.weights);
    }
    g->removeSelectObjectBack();
}
