/*
 * Checks the weight getSimPoint() gives a move: a base for the move's type plus a share for each
 * of its cells, drawn from the cell's kind, case, neighbouring clouds, nearness to a target and
 * colour goal. The first test reads it from the move list under weights set in the level; the
 * others call getSimPoint() directly with a chosen type and cell, so no swap is needed. Expected
 * values are written as sums to show each share.
 */
#include <gtest/gtest.h>

#include "tests/engine/EngineTestSupport.h"

using namespace kelvara::test;

class MoveWeightsTest : public EngineFixture {};

TEST_F(MoveWeightsTest, TheOnlyMoveRocketPlusRocketIsListedWithMoveLineLine) {
    BoardPicture p = enginePicture({"125",
                                    "346",
                                    "HV7"});
    p.legend['H'] = 21;  // horizontal rocket, colour 1
    p.legend['V'] = 42;  // vertical rocket, colour 2
    p.extra["simset"] = R"({"moveLineLine": 7, "movePointObjectLine": 100, "maxstep": 5, "iterationcount": 1,
                             "speed": 1})";
    g = playText(levelText(p), 2);
    g->validPlayGame();
    ASSERT_EQ(g->moveList.size(), 2u) << "the pair, tried from both of its cells";
    for (const MoveObject& m : g->moveList) {
        // The pair makes no line, so the move's cells are just the two swapped ones, and the
        // weight is 207.
        EXPECT_EQ(m.moveType, 4);
        // Two rocket cells: the level's own weights, not the scene's.
        EXPECT_EQ(m.simPoint, 7 + 2 * 100);
    }
    // The search goes through the columns from left to right, so the move from column 0 comes
    // first.
    EXPECT_EQ(g->moveList[0].fromCell, Vec2(0, 2));
    EXPECT_EQ(g->moveList[0].toCell, Vec2(1, 2));
}

// Each case weighs one cell with the scene's own weights (mode 1) under a move of type 0 (20).
struct WeightCase {
    const char* name;
    std::vector<std::string> rows;
    // One string per row, as in the picture; '1' puts a case on that cell and '-' leaves it bare.
    std::vector<std::string> cases;
    int leveltype;
    // Pairs of a colour and the amount to collect; the goal is met once its progress reaches that
    // amount.
    std::vector<std::pair<int, int>> collect;
    Vec2 cell;
    int expected;
};

TEST_F(MoveWeightsTest, EachCellAddsItsKindCaseCloudsNearnessAndColourGoal) {
    // The target shares work separately. With the target two rows below in the same column the
    // cell gains 33 + 5, for 58 in all; a hole between them or a target above removes the row
    // share and leaves the 5.
    const WeightCase cases[] = {
        {"normal balloon", {"123", "456", "789"}, {}, 3, {}, {1, 1}, 20 + 0},
        {"bomb", {"1B3", "456", "789"}, {}, 3, {}, {1, 0}, 20 + 25},
        {"key balloon", {"1K3", "456", "789"}, {}, 3, {}, {1, 0}, 20 + 35},
        {"helium", {"1E3", "456", "789"}, {}, 3, {}, {1, 0}, 20 + 35},
        {"rocket, cased", {"1H3", "456", "789"}, {"-1-", "---", "---"}, 3, {}, {1, 0}, 20 + 15 + 35},
        {"two clouds beside", {"1C3", "C56", "789"}, {}, 3, {}, {0, 0}, 20 + 2 * 35},
        // Target two rows below in the column: Y = 35 - 2, X = 5 - 0.
        {"target below", {"123", "456", "7T9"}, {}, 0, {}, {1, 0}, 20 + 33 + 5},
        // A target one column aside gives only X = 5 - 5.
        {"target aside", {"123", "456", "T89"}, {}, 0, {}, {1, 0}, 20 + 0},
        {"hole between", {"123", "4#6", "7T9"}, {}, 0, {}, {1, 0}, 20 + 5},
        {"target above", {"1T3", "456", "789"}, {}, 0, {}, {1, 2}, 20 + 5},
        {"open colour goal", {"123", "456", "789"}, {}, 2, {{5, 10}}, {1, 1}, 20 + 5 + 35},
        {"other colour goal", {"123", "456", "789"}, {}, 2, {{6, 10}}, {1, 1}, 20},
    };
    for (const WeightCase& c : cases) {
        BoardPicture p = enginePicture(c.rows);
        p.legend['B'] = 61;
        p.legend['E'] = 101;
        p.legend['H'] = 21;
        p.cases = c.cases;
        p.leveltype = c.leveltype;
        p.collect = c.collect;
        // A goal of three targets is still open at the start, so nearness counts.
        if (c.leveltype == 0) p.extra["tcount"] = "3";
        g = playText(levelText(p));
        EXPECT_EQ(g->getSimPoint(0, {c.cell}), c.expected) << c.name;
    }
}

TEST_F(MoveWeightsTest, AMetGoalStopsCountingAndAnEmptyCellAddsNothing) {
    BoardPicture p = enginePicture({"123", "456", "7T9"});
    p.leveltype = 0;
    p.extra["tcount"] = "3";
    g = playText(levelText(p));
    // Type 4 has a base of 50 here; the target two rows below (1, 0) adds 33 + 5.
    EXPECT_EQ(g->getSimPoint(4, {{1, 0}}), 50 + 33 + 5);
    g->goalProgress[0] = 3;
    EXPECT_EQ(g->getSimPoint(4, {{1, 0}}), 50) << "the target's goal is met";
    g->board[1][0] = nullptr;
    // The goal is opened again so that the missing 38 points can come only from the empty cell,
    // not from a met goal.
    g->goalProgress[0] = 0;
    EXPECT_EQ(g->getSimPoint(4, {{1, 0}}), 50);

    BoardPicture colours = enginePicture({"123", "456", "789"});
    colours.leveltype = 2;
    colours.collect = {{5, 10}};
    g = playText(levelText(colours));
    EXPECT_EQ(g->getSimPoint(0, {{1, 1}}), 20 + 5 + 35);
    // Progress equal to the amount of 10 already counts as met, which removes both the 5 and the
    // 35.
    g->goalProgress[0] = 10;
    EXPECT_EQ(g->getSimPoint(0, {{1, 1}}), 20) << "the colour goal is met";
}
