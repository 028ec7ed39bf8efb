#include <gtest/gtest.h>

#include <set>

#include "platform/base/Random.h"
#include "tests/engine/EngineTestSupport.h"

using namespace kelvara::test;

class GravityRefillTest : public EngineFixture {
protected:
    // Takes the objects of the cells away, as a burst does, and runs the gravity pass to its end.
    void emptyAndSettle(std::initializer_list<Vec2> cells) {
        for (Vec2 c : cells) {
            g->getObject(int(c.x), int(c.y))->removeObject();
            g->board[size_t(c.x)][size_t(c.y)] = nullptr;
        }
        g->gravityStart();
        harness->advance(3);
    }
    std::set<GObject*> column(int x) const {
        std::set<GObject*> out;
        for (int y = 0; y < g->rows; ++y) out.insert(g->getObject(x, y));
        return out;
    }
};

TEST_F(GravityRefillTest, ABlockedColumnFillsByDiagonalSlides) {
    BoardPicture p = enginePicture({"979",
                                    "808",
                                    "979",
                                    "808"});
    p.cases = {"", "", ".2"};
    play(p);
    GObject* cased = g->getObject(1, 2);
    std::set<GObject*> sides = column(0);
    sides.merge(column(2));
    emptyAndSettle({{1, 0}, {1, 1}});
    EXPECT_EQ(g->getObject(1, 2), cased) << "the cased balloon stays";
    for (int y : {0, 1}) {
        ASSERT_NE(g->getObject(1, y), nullptr) << y;
        EXPECT_TRUE(sides.count(g->getObject(1, y))) << "row " << y << " came from a neighbouring column";
    }
    for (int x = 0; x < 3; ++x)
        for (int y = 0; y < 4; ++y) EXPECT_NE(g->getObject(x, y), nullptr) << x << ", " << y;
}

TEST_F(GravityRefillTest, AHoleLetsTheNeighboursSlideIn) {
    play(enginePicture({"979",
                        "808",
                        "979",
                        "8#8"}));
    // Nothing enters the column from below the hole: its cells fill from the neighbours.
    emptyAndSettle({{1, 0}, {1, 1}, {1, 2}});
    EXPECT_TRUE(g->getObject(1, 3)->isNullObject());
    for (int y : {0, 1, 2}) EXPECT_NE(g->getObject(1, y), nullptr) << y;
}

TEST_F(GravityRefillTest, AnUpWeightLeavesAtTheBottomEdge) {
    play(enginePicture({"979",
                        "808",
                        "9w9",
                        "808"}));
    RefPtr<GObject> weight(g->getObject(1, 2));
    emptyAndSettle({{1, 3}});
    for (int x = 0; x < 3; ++x)
        for (int y = 0; y < 4; ++y) {
            ASSERT_NE(g->getObject(x, y), nullptr);
            EXPECT_FALSE(g->getObject(x, y)->isWeightObject()) << x << ", " << y;
        }
    EXPECT_EQ(weight->getParent(), nullptr) << "the weight is removed from the scene";
}

TEST_F(GravityRefillTest, AKeyBalloonDrawIsRedrawnWhileNoPadlockIsInTheWindow) {
    for (bool padlock : {false, true}) {
        BoardPicture p = enginePicture({"9797",
                                        "8080",
                                        "9797",
                                        "8080"});
        p.botp = {{81, 99}, {5, 1}};
        if (padlock) p.padlocks = {"L"};
        play(p);
        for (int x = 0; x < 4; ++x) {
            g->getObject(x, 3)->removeObject();
            g->board[size_t(x)][3] = nullptr;
        }
        g->gravityStart();  // the new objects are drawn at once, below the window
        int keys = 0;
        for (int x = 0; x < 4; ++x) {
            ASSERT_NE(g->getObject(x, 3), nullptr) << x;
            keys += g->getObject(x, 3)->isKeyObject();
        }
        if (padlock) EXPECT_GT(keys, 0) << "keys enter while a padlock waits";
        else EXPECT_EQ(keys, 0);
    }
}

TEST_F(GravityRefillTest, ATargetOnTheTopEdgeScrollsTheWindowBySfty) {
    BoardPicture p = enginePicture(std::vector<std::string>(10, "...."));
    p.rows[5] = ".T..";
    p.extra = {{"gcminy", "5"}, {"gcmaxy", "10"}, {"shwy", "5"}, {"spointy", "10"}, {"sfty", "2"}};
    g = playText(levelText(p));
    ASSERT_EQ(g->gcminy, 5);
    const Vec2 before = g->boardNode->getPosition();
    g->gravityStart();
    harness->advance(0.01);
    EXPECT_EQ(g->gcminy, 3) << "two rows towards row 0";
    EXPECT_EQ(g->gcmaxy, 8);
    harness->advance(0.5);
    EXPECT_EQ(g->boardNode->getPosition(), before + Vec2(0, -2 * g->cellSize.height));
    EXPECT_TRUE(g->canTouch) << "the window stands and play goes on";
}

TEST_F(GravityRefillTest, ACellLeftBehindASinkingWeightIsFilledBeforeInputReturns) {
    // The weight sinks into the emptied cell; the cell it leaves must fill too.
    play(enginePicture({"56544",
                        "7w794",
                        "98949",
                        "67686"}));
    RefPtr<GObject> weight(g->getObject(1, 1));
    emptyAndSettle({{1, 2}});
    ASSERT_TRUE(g->canTouch) << "the board has settled";
    EXPECT_EQ(g->getObject(1, 2), weight.get());
    for (int x = 0; x < 5; ++x)
        for (int y = 0; y < 4; ++y) EXPECT_NE(g->getObject(x, y), nullptr) << x << ", " << y;
}

TEST_F(GravityRefillTest, ACellARisingBalloonLeavesTakesTheSideWeightInTheSamePass) {
    // Nothing rises or slides into the middle cell (the row below is cased): the weight beside it,
    // moving left, steps in as soon as the balloon leaves.
    BoardPicture p = enginePicture({"979",
                                    "80L",
                                    "979"});
    p.legend['L'] = 241;
    p.cases = {"", "", "111"};
    play(p);
    RefPtr<GObject> balloon(g->getObject(1, 1)), weight(g->getObject(2, 1));
    ASSERT_TRUE(weight && weight->isWeightObject());
    g->getObject(1, 0)->removeObject();
    g->board[1][0] = nullptr;
    g->gravityStart();
    EXPECT_EQ(g->getObject(1, 0), balloon.get());
    EXPECT_EQ(g->getObject(1, 1), weight.get()) << "the pass that moves the balloon moves the weight";
    harness->advance(0.5);
    EXPECT_EQ(g->getObject(1, 1), weight.get()) << "the way on is taken: it stays";
    EXPECT_FALSE(weight->getIsAction());
}

TEST_F(GravityRefillTest, AFurtherPassThatFillsNothingLeavesTheGeneratorAsItFoundIt) {
    // The gap over the cased row has no way in: the pass that looks for one moves nothing.
    BoardPicture p = enginePicture({"4145",
                                    "1214",
                                    "3533"});
    p.cases = {"", "111"};
    play(p);
    g->getObject(1, 0)->removeObject();
    g->board[1][0] = nullptr;
    platform::seedRandom(77);
    g->startRefillPass();
    const long next = platform::nextRandom();
    platform::seedRandom(77);
    EXPECT_EQ(next, platform::nextRandom()) << "the pass's draws are handed back";
    EXPECT_EQ(g->getObject(1, 0), nullptr);
    EXPECT_TRUE(g->canTouch) << "the cascade ends and play goes on";
}

// The cascade check waits for an object on its way only while it stands in the window: in its own
// cell or, when its cell was not told, in another one; one taken off the board holds nothing up.
TEST_F(GravityRefillTest, AMovingObjectHoldsTheCascadeOnlyWhileItIsInTheWindow) {
    play(enginePicture({"979",
                        "808",
                        "979",
                        "808"}));
    RefPtr<GObject> mover(g->getObject(1, 1)), other(g->getObject(2, 2));
    EXPECT_FALSE(g->windowHasMovingObject());
    g->setMoving(mover.get(), true);
    EXPECT_TRUE(g->windowHasMovingObject()) << "in its own cell";
    std::swap(g->board[1][1], g->board[2][2]);  // the cells change, the objects' own cells stay
    EXPECT_TRUE(g->windowHasMovingObject()) << "in another cell of the window";
    g->board[2][2] = nullptr;
    EXPECT_FALSE(g->windowHasMovingObject()) << "off the board";
    g->setMoving(other.get(), true);
    EXPECT_TRUE(g->windowHasMovingObject()) << "a second one stands in the window";
    g->setMoving(other.get(), false);
    g->board[2][2] = mover;
    std::swap(g->board[1][1], g->board[2][2]);
    g->setMoving(mover.get(), false);
    EXPECT_FALSE(g->windowHasMovingObject()) << "back in its cell and at rest";
    g->setMoving(mover.get(), true);
    EXPECT_TRUE(g->windowHasMovingObject()) << "on its way again";
}
