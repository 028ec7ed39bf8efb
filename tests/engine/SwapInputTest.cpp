/*
 * Plays swaps on a four by four board through simulated touches and moves the harness clock by
 * hand, so each stage of a swap can be checked at its exact time. The tests follow canTouch, the
 * selected and target cells, the move counter and the sounds played. The last test skips the
 * touches and asks getMoveType directly. Cells are given as column, then row.
 */
#include <gtest/gtest.h>

#include "tests/engine/EngineTestSupport.h"

using namespace kelvara::test;

namespace {
// Swapping (1, 1) up into (1, 0) lines up three 1s in row 0; (3, 0) with (3, 1) makes nothing.
BoardPicture swapBoard() {
    return enginePicture({"1215",
                          "6178",
                          "5687",
                          "7856"});
}
}  // namespace

class SwapInputTest : public EngineFixture {};

TEST_F(SwapInputTest, AnInvalidSwapPlaysBothSoundsGoesBackIn02SecondsAndCountsNoMove) {
    play(swapBoard());
    ASSERT_TRUE(g->canTouch);
    const int moves = g->gameCounter;
    // The pointers are taken before the swap, so the later checks follow the objects themselves
    // and not just their codes.
    GObject* a = g->getObject(3, 0);
    GObject* b = g->getObject(3, 1);
    swap(3, 0, 3, 1);
    EXPECT_FALSE(g->canTouch);
    EXPECT_EQ(played("ballon_exchange_valid.mp3"), 1);
    EXPECT_EQ(g->getObject(3, 0), b) << "swapped in the board at once";
    // Time stops just short of 0.2 seconds, then reaches it: the refusal sounds when the first leg
    // ends, not when the swap begins.
    harness->advance(0.19);
    EXPECT_EQ(played("ballon_exchange_invalid.mp3"), 0);
    harness->advance(0.01);
    EXPECT_EQ(played("ballon_exchange_invalid.mp3"), 1);
    EXPECT_FALSE(g->canTouch);
    // The return takes another 0.2 seconds, and touch stays locked until it is over.
    harness->advance(0.2);
    EXPECT_EQ(g->getObject(3, 0), a) << "and back";
    EXPECT_EQ(g->getObject(3, 1), b);
    EXPECT_EQ(a->getPosition(), g->getBalloonPos(3, 0));
    EXPECT_EQ(g->selectedCell, Vec2(-1, -1));
    EXPECT_EQ(g->targetCell, Vec2(-1, -1));
    EXPECT_TRUE(g->canTouch);
    EXPECT_EQ(g->gameCounter, moves);
    EXPECT_EQ(played("ballon_exchange_valid.mp3"), 1) << "the way back is silent";
}

TEST_F(SwapInputTest, TouchesDuringResolutionAreRefusedAndOneGestureMakesOneSwap) {
    play(swapBoard());
    // gameCounter runs down, so one accepted move leaves it at moves - 1.
    const int moves = g->gameCounter;
    // The finger enters (1, 0) and goes on through (0, 0) and back: one swap only.
    Director& director = harness->director();
    director.touchBegan(7, at(1, 1));
    for (Vec2 p : {at(1, 0), at(0, 0), at(1, 0), at(1, 1)}) director.touchMoved(7, p);
    director.touchEnded(7, at(1, 1));
    EXPECT_EQ(played("ballon_exchange_valid.mp3"), 1);
    harness->advance(0.2);
    EXPECT_EQ(g->gameCounter, moves - 1) << "the line made a move";
    EXPECT_FALSE(g->canTouch);
    // These two cells are neighbours, so if the taps were accepted they would select one and swap
    // it with the other; the sound count below would then be 2.
    tap(0, 3);
    tap(0, 2);
    EXPECT_EQ(g->selectedCell, Vec2(-1, -1)) << "a touch while the board resolves is refused";
    EXPECT_EQ(played("ballon_exchange_valid.mp3"), 1);
}

TEST_F(SwapInputTest, SelectionMovesToAFarCellAndNonChangeableObjectsAreNotSelected) {
    BoardPicture p = swapBoard();
    // The fourth string is row 3, so the case lies on (0, 3).
    p.cases = {"", "", "", "1"};
    play(p);
    tap(0, 3);  // cased
    EXPECT_EQ(g->selectedCell, Vec2(-1, -1));
    tap(0, 0);
    EXPECT_EQ(g->selectedCell, Vec2(0, 0));
    tap(2, 2);  // far: becomes the selection
    EXPECT_EQ(g->selectedCell, Vec2(2, 2));
    // (2, 2) and (1, 1) touch only at a corner, so this moves the selection instead of starting a
    // swap, and touch stays open.
    tap(1, 1);  // diagonal
    EXPECT_EQ(g->selectedCell, Vec2(1, 1));
    EXPECT_TRUE(g->canTouch);
}

// With counts of 0 the result depends on the pair of objects alone; with ordinary objects it
// depends on the two counts. The counts matter together: 1 and 3 give 0, but 2 and 3 give -1.
TEST_F(SwapInputTest, MoveTypeTable) {
    play(swapBoard());
    const GAME_DEF& layout = GameLayout::get();
    auto make = [&](int code) {
        RefPtr<GObject> o = GObject::create();
        o->initParams(code, g->cellSize, g, layout);
        return o;
    };
    auto normal = make(1), other = make(2), joker = make(120), bomb = make(61), hRocket = make(21), vRocket = make(42),
         target = make(161), low = make(181);
    struct Case {
        int vertical, horizontal;
        // Plain pointers: the RefPtr locals above keep the objects alive while the table is used.
        GObject *moved, *partner;
        int expected;
    };
    const Case cases[] = {
        {1, 3, normal.get(), other.get(), 0},    {3, 1, normal.get(), other.get(), 0},
        {3, 3, normal.get(), other.get(), 2},    {1, 5, normal.get(), other.get(), 3},
        {5, 1, normal.get(), other.get(), 3},    {1, 6, normal.get(), other.get(), 1},
        {4, 1, normal.get(), other.get(), 1},    {2, 4, normal.get(), other.get(), 1},
        {2, 3, normal.get(), other.get(), -1},   {0, 0, normal.get(), other.get(), -1},
        {0, 0, joker.get(), joker.get(), 10},    {0, 0, hRocket.get(), joker.get(), 9},
        {0, 0, bomb.get(), vRocket.get(), 8},    {0, 0, joker.get(), bomb.get(), 7},
        {0, 0, normal.get(), joker.get(), 6},    {0, 0, joker.get(), target.get(), -1},
        {0, 0, low.get(), joker.get(), -1},      {0, 0, bomb.get(), bomb.get(), 5},
        {0, 0, hRocket.get(), vRocket.get(), 4},
    };
    for (const Case& c : cases)
        EXPECT_EQ(g->getMoveType(c.vertical, c.horizontal, c.moved, c.partner), c.expected)
            << c.moved->type << " onto " << c.partner->type << " with counts " << c.vertical << ", " << c.horizontal;
    // This changes the shared bomb, so it must follow the loop, whose rows expect an unlocked one.
    // With a padlock the pair no longer counts, but a line of 3 still gives 0.
    bomb->setLockKey(false, 0);
    EXPECT_EQ(g->getMoveType(0, 0, bomb.get(), hRocket.get()), -1) << "a padlock leaves only the count rules";
    EXPECT_EQ(g->getMoveType(3, 1, bomb.get(), hRocket.get()), 0);
}
