#include <gtest/gtest.h>

#include "board/GameLevel.h"
#include "tests/support/BoardPicture.h"
#include "tests/support/Harness.h"

using kelvara::test::BoardPicture;

// The picture's top row is board row 0; the level text lists rows bottom-up, and the reader turns
// them back: what the test draws is what the board gets.
TEST(BoardPicture, ReadsBackAsDrawn) {
    kelvara::test::Harness h;
    BoardPicture p;
    p.rows = {"12#", "3H.", "c45"};
    p.legend = {{'H', 23}, {'c', 141}};
    p.cases = {"...", "..2", "1.."};
    p.padlocks = {"L..", "...", "..."};
    p.extra = {{"sfty", "2"}};
    GameLevel level;
    level.init();
    level.LoadLevel(p.levelText().c_str());
    ASSERT_EQ(level.getInvalidReason(), "");
    EXPECT_EQ(int(level.totx), 3);
    EXPECT_EQ(int(level.toty), 3);
    int expect[3][3] = {{1, 2, 999}, {3, 23, 0}, {141, 4, 5}};  // [y][x]
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x) EXPECT_EQ(level.lo[x][y], expect[y][x]) << x << "," << y;
    EXPECT_EQ(level.ex1[2][1], 2);
    EXPECT_EQ(level.ex1[0][2], 1);
    EXPECT_EQ(level.ex2[0][0], 1);
    EXPECT_EQ(level.ex2[1][0], 0);
    EXPECT_EQ(int(level.sfty), 2);
}
