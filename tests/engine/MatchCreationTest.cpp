/*
 * Makes one swap on a small pictured board, lets 0.2 s pass and checks which cells burst, what was
 * made in their place and how many points were given. That moment lies after the burst but before
 * the gaps are filled, so burst cells still read as null. A table covers the shapes that make a
 * special object, and a further test shows how a case prevents one. The last test makes no swap:
 * it calls boomControlReq() on settled boards and reads the combo.
 */
#include <gtest/gtest.h>

#include "tests/engine/EngineTestSupport.h"

using namespace kelvara::test;

class MatchCreationTest : public EngineFixture {};

TEST_F(MatchCreationTest, ASwapMakingThreeBurstsThemAndAwards60AtTheMiddle) {
    play(enginePicture({"1215",
                        "6178",
                        "5687",
                        "7856"}));
    // The 1 of (1, 1) trades places with the 2 above it, so row 0 reads 1, 1, 1, 5 and the line
    // ends before column 3.
    swap(1, 1, 1, 0);
    harness->advance(0.2);
    for (int x = 0; x < 3; ++x) EXPECT_EQ(g->getObject(x, 0), nullptr) << x;
    EXPECT_EQ(type(3, 0), 5);
    EXPECT_EQ(g->points, 60);
    // The burst cells are columns 0 to 2, so the single label belongs at column 1.
    EXPECT_EQ(g->labelCells, std::vector<Vec2>{g->getBalloonPosCenter(1, 0)});
    EXPECT_EQ(labels(), std::vector<std::string>{"60"});
    EXPECT_EQ(played("balloon_crash_boom_effect_01.mp3"), 1);
    EXPECT_EQ(g->comboLevel, 1);
}

struct SpecialCase {
    // Becomes part of the test's name, so it must be unique and hold only characters that gtest
    // accepts there.
    const char* name;
    std::vector<std::string> rows;
    Vec2 first, second;  // tapped in this order
    // The swapped cell that lies in the new line, whichever was tapped first: the second cell in
    // HorizontalFour, the first in VerticalFour.
    Vec2 seed;
    int code;                   // made at the seed
    std::vector<Vec2> emptied;  // the other burst cells
    int points;
};

// The table has a suite of its own because its tests take a parameter, which the plain fixture
// does not carry.
class MatchCreationTableTest : public MatchCreationTest, public ::testing::WithParamInterface<SpecialCase> {};

TEST_P(MatchCreationTableTest, SpecialObjectIsMadeAtTheSeed) {
    const SpecialCase& c = GetParam();
    play(enginePicture(c.rows));
    swap(int(c.first.x), int(c.first.y), int(c.second.x), int(c.second.y));
    harness->advance(0.2);
    EXPECT_EQ(type(int(c.seed.x), int(c.seed.y)), c.code);
    for (Vec2 e : c.emptied) EXPECT_EQ(g->getObject(int(e.x), int(e.y)), nullptr) << e.x << ", " << e.y;
    EXPECT_EQ(g->points, c.points);
}

// In LShape the 1 arriving at (1, 1) joins row 1, columns 1 to 3, with column 1, rows 1 to 3: five
// cells, of which four empty and the shared one becomes code 61. Lines of five, six and seven all
// make code 120 for the same 160 points.
INSTANTIATE_TEST_SUITE_P(
    Shapes, MatchCreationTableTest,
    ::testing::Values(
        SpecialCase{"HorizontalFour", {"1211", "6178", "5687", "7856"}, {1, 1}, {1, 0}, {1, 0}, 21,
                    {{0, 0}, {2, 0}, {3, 0}}, 80},
        SpecialCase{"VerticalFour", {"1657", "2168", "1875", "1586"}, {0, 1}, {1, 1}, {0, 1}, 41,
                    {{0, 0}, {0, 2}, {0, 3}}, 80},
        SpecialCase{"LShape", {"6789", "1511", "7198", "8167"}, {1, 1}, {0, 1}, {1, 1}, 61,
                    {{2, 1}, {3, 1}, {1, 2}, {1, 3}}, 120},
        SpecialCase{"TShape", {"6189", "1516", "7198", "8167"}, {1, 1}, {1, 0}, {1, 1}, 61,
                    {{0, 1}, {2, 1}, {1, 2}, {1, 3}}, 120},
        SpecialCase{"LineOfFive", {"11211567", "56178904", "78905678", "90567890"}, {2, 1}, {2, 0}, {2, 0}, 120,
                    {{0, 0}, {1, 0}, {3, 0}, {4, 0}}, 160},
        SpecialCase{"LineOfSix", {"11211167", "56178904", "78905678", "90567890"}, {2, 1}, {2, 0}, {2, 0}, 120,
                    {{0, 0}, {1, 0}, {3, 0}, {4, 0}, {5, 0}}, 160},
        SpecialCase{"LineOfSeven", {"11211117", "56178904", "78905678", "90567890"}, {2, 1}, {2, 0}, {2, 0}, 120,
                    {{0, 0}, {1, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}}, 160}),
    [](const ::testing::TestParamInfo<SpecialCase>& info) { return std::string(info.param.name); });

TEST_F(MatchCreationTest, ACasedBalloonInALineOnlyLosesItsCaseAndNoSpecialIsMade) {
    BoardPicture p = enginePicture({"1211",
                                    "6178",
                                    "5687",
                                    "7856"});
    // The case sits on (3, 0), the fourth 1 of the line that the HorizontalFour board would turn
    // into code 21.
    p.cases = {"...1"};
    play(p);
    GObject* cased = g->getObject(3, 0);
    swap(1, 1, 1, 0);
    harness->advance(0.2);
    EXPECT_EQ(g->getObject(1, 0), nullptr) << "no rocket at the seed";
    EXPECT_EQ(g->getObject(0, 0), nullptr);
    EXPECT_EQ(g->getObject(2, 0), nullptr);
    ASSERT_EQ(g->getObject(3, 0), cased) << "the cased balloon stays";
    EXPECT_FALSE(cased->isLock());
    EXPECT_TRUE(cased->isChangeableObject());
    EXPECT_EQ(cased->type, 1);
    EXPECT_EQ(g->points, 60 + 80) << "a line of three with the case's obstacle points";
    EXPECT_EQ(g->rocketCounter, 0);
}

// A settled board without lines still makes a wave while a target without padlock stands in the
// window at or above the end line ("epointy"); the wave raises the combo, none ends it.
TEST_F(MatchCreationTest, ASettledBoardIsAWaveWhileAFreeTargetStandsAtTheEndLine) {
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        bool padlocked;  // the target's
        bool wave;
    };
    // With gcmaxx 3 and epointy 2 the window has columns 0 to 2 and the end line is row 2. Both
    // edges count: a target at (2, 2) makes a wave, one at (1, 3) does not.
    const Case cases[] = {
        {"at the end line", {"1T34", "2341", "3412", "4123"}, false, true},
        {"padlocked", {"1T34", "2341", "3412", "4123"}, true, false},
        {"below the end line", {"1234", "2341", "3412", "4T23"}, false, false},
        {"beside the window", {"1234", "2341", "3412", "412T"}, false, false},
        {"last window column, end line", {"1234", "2341", "34T2", "4123"}, false, true},
    };
    for (const Case& c : cases) {
        BoardPicture p = enginePicture(c.rows);
        p.leveltype = 0;
        p.extra = {{"tcount", "1"}, {"epointy", "2"}, {"gcmaxx", "3"}};
        if (c.padlocked) p.padlocks = {".L"};
        g = playText(levelText(p));
        ASSERT_NE(g, nullptr) << c.name;
        // Starting at 2 tells the outcomes apart: a wave gives 3, no wave gives 0, and an
        // untouched combo would stay at 2.
        g->comboLevel = 2;
        g->boomControlReq();
        EXPECT_EQ(g->comboLevel, c.wave ? 3 : 0) << c.name;
    }
}
