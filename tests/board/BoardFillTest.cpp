#include <gtest/gtest.h>

#include "platform/base/Random.h"
#include "tests/board/BoardTestSupport.h"
#include "tests/board/LevelTestSupport.h"

using namespace kelvara::test;

namespace {
// The colours drawn at one cell over many seeds.
std::set<int> coloursDrawnAt(GameScene& scene, int x, int y, int seeds) {
    std::set<int> colours;
    for (int seed = 1; seed <= seeds; ++seed) {
        platform::seedRandom(seed);
        colours.insert(scene.fillBalloon()[size_t(x)][size_t(y)] % 20);
    }
    return colours;
}
}  // namespace

using BoardFill = BoardFixture;

// Two fixed balloons of colour 2 beside a random cell: the cell after them never takes colour 2;
// the cell between them neither, except in column 1, because the middle rule starts at column 2.
TEST_F(BoardFill, NoLineAfterTwoFixedBalloonsAndNoMiddleRuleBeforeColumnTwo) {
    struct Case {
        const char* bottomRow;
        int x;
        bool mayBeColourTwo;
    };
    const Case cases[] = {{"22.", 2, false}, {"2.2", 1, true}, {".22", 0, true}, {"12.2", 2, false}};
    for (const Case& c : cases) {
        BoardPicture p = boardPicture();
        p.rows = {std::string(strlen(c.bottomRow), '.')};
        p.rows.resize(5, p.rows[0]);
        p.rows.push_back(c.bottomRow);
        GameScene* scene = playText(levelText(p));
        ASSERT_EQ(scene->refusedReason, "") << c.bottomRow;
        const std::set<int> drawn = coloursDrawnAt(*scene, c.x, 5, 200);
        EXPECT_EQ(drawn.count(2) == 1, c.mayBeColourTwo) << c.bottomRow;
        EXPECT_TRUE(drawn.count(1) && drawn.count(3)) << c.bottomRow;
    }
}

// Three cells in a line that the file leaves to chance never come out of one colour.
TEST_F(BoardFill, RandomCellsNeverMakeALineOfThree) {
    for (int n = 1; n <= kStarterLevels; ++n) {
        GameScene* scene = playText(starterLevelText(n));
        ASSERT_EQ(scene->refusedReason, "") << "level " << n;
        const std::vector<std::vector<int>>& file = scene->gameLevel->lo;
        auto random = [&](int x, int y) {
            const int code = file[size_t(x)][size_t(y)];
            return code >= 0 && code % 20 == 0 && (code < 120 || code == 180);
        };
        for (int seed = 1; seed <= 20; ++seed) {
            platform::seedRandom(seed);
            const std::vector<std::vector<int>> grid = scene->fillBalloon();
            for (int x = 0; x < scene->columns; ++x)
                for (int y = 0; y < scene->rows; ++y) {
                    EXPECT_NE(grid[size_t(x)][size_t(y)], 0) << "level " << n;
                    auto line = [&](int dx, int dy) {
                        const int x2 = x + 2 * dx, y2 = y + 2 * dy;
                        if (x2 >= scene->columns || y2 >= scene->rows) return false;
                        for (int k = 0; k < 3; ++k)
                            if (!random(x + k * dx, y + k * dy)) return false;
                        const int a = grid[size_t(x)][size_t(y)];
                        return GameScene::isSameType(a, grid[size_t(x + dx)][size_t(y + dy)]) &&
                               GameScene::isSameType(a, grid[size_t(x2)][size_t(y2)]);
                    };
                    EXPECT_FALSE(line(1, 0)) << "level " << n << " seed " << seed << " at " << x << "," << y;
                    EXPECT_FALSE(line(0, 1)) << "level " << n << " seed " << seed << " at " << x << "," << y;
                }
        }
    }
}

// A cell that may take neither colour 1 nor colour 2, from a table that gives colour 3 once in
// 1001 draws: every load fills it, drawing on until colour 3 comes, and takes no further draw.
TEST_F(BoardFill, DrawsOnUntilARareColourFitsAndNoFurther) {
    BoardPicture p = boardPicture({"332",
                                   "332",
                                   "11."});
    p.genp = {{1, 500}, {2, 500}, {3, 1}};
    GameScene* scene = playText(levelText(p));
    ASSERT_EQ(scene->refusedReason, "");
    for (int seed = 1; seed <= 30; ++seed) {
        Lrand48Model model(seed);
        while (model.next() % 1001 != 1000) {
        }
        platform::seedRandom(seed);
        EXPECT_EQ(scene->fillBalloon()[2][2], 3) << "seed " << seed << ": " << scene->refusedReason;
        EXPECT_EQ(platform::nextRandom(), model.next()) << "seed " << seed;
    }
}

// The two random cells of the bottom row decide the third: when both drew colour 1, it may take
// neither 1 (the row) nor 2 (its column), and that load is refused; any other draw fills it.
TEST_F(BoardFill, RefusesALoadOnlyWhereNoValueOfTheTableFits) {
    BoardPicture p = boardPicture({"332",
                                   "332",
                                   "..."});
    p.genp = {{1, 1}, {2, 1}};
    GameScene* scene = playText(levelText(p));
    int refused = 0;
    for (int seed = 1; seed <= 40; ++seed) {
        platform::seedRandom(seed);
        scene->refusedReason.clear();
        const std::vector<std::vector<int>> grid = scene->fillBalloon();
        const bool deadEnd = grid[0][2] == 1 && grid[1][2] == 1;
        EXPECT_EQ(!scene->refusedReason.empty(), deadEnd) << "seed " << seed << ": " << scene->refusedReason;
        if (deadEnd) {
            ++refused;
            EXPECT_EQ(scene->refusedReason, "cell (2, 2): no value the level's tables give there avoids a line of three");
        } else {
            EXPECT_EQ(grid[2][2], 1);
        }
    }
    EXPECT_GT(refused, 0);
    EXPECT_LT(refused, 40);
}
