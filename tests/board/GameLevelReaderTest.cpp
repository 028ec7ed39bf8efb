/*
 * Checks how level JSON text becomes the fields of a GameLevel. Grids turn into column-first
 * arrays with the top row at index 0, numbers are truncated, and members that are absent or of the
 * wrong type fall back to zero or a default. LoadLevel may be called again on the same object:
 * values of the last text do not linger, but a text without "simset" leaves the simset values as
 * they stand. Unreadable text leaves the fallbacks and gives a reason through getInvalidReason.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/board/LevelTestSupport.h"

using namespace kelvara::test;

namespace {
// Pairs can be compared and printed by gtest without any operators on LevelEntry.
std::vector<std::pair<int, int>> entries(const std::vector<LevelEntry>& table) {
    std::vector<std::pair<int, int>> out;
    for (const LevelEntry& e : table) out.emplace_back(e.i, e.p);
    return out;
}
using Entries = std::vector<std::pair<int, int>>;
}  // namespace

TEST(GameLevelReader, ThreeRowGridsAreListedFromTheBottomUp) {
    auto level = loadLevel(fixtureText("three_rows.fml"));
    // The outer index is the column, so three file rows of two values give two columns of three
    // cells.
    ASSERT_EQ(level->lo.size(), 2u);
    ASSERT_EQ(level->lo[0].size(), 3u);
    // File row 0 is board row 2 (the bottom), file row 2 is board row 0 (the top).
    EXPECT_EQ(level->lo[0][2], 1);
    EXPECT_EQ(level->lo[1][2], 2);
    EXPECT_EQ(level->lo[0][1], 3);
    EXPECT_EQ(level->lo[1][1], 4) << "a grid value of 4.8 is truncated";
    EXPECT_EQ(level->lo[0][0], 5);
    EXPECT_EQ(level->lo[1][0], 6);
    EXPECT_EQ(level->ex1[0][2], 1);
    EXPECT_EQ(level->ex1[1][2], 2);
    EXPECT_EQ(level->ex1[1][1], -1);
    EXPECT_TRUE(level->ex2[0][2]);
    EXPECT_FALSE(level->ex2[1][1]) << "only 1 puts a padlock";
    EXPECT_FALSE(level->ex2[0][0]);
}

TEST(GameLevelReader, ScalarsTruncateAndMistypedOrAbsentMembersReadZero) {
    auto level = loadLevel(fixtureText("three_rows.fml"));
    EXPECT_EQ(level->totx, 2.0f);
    EXPECT_EQ(level->toty, 3.0f);
    EXPECT_EQ(level->gcnt, 25);
    EXPECT_EQ(level->maxpoint, -3);
    EXPECT_EQ(level->targetpoint, 0) << "a scalar written as text";
    EXPECT_EQ(level->leveltype, 0) << "a scalar written as a boolean";
    EXPECT_EQ(level->countertype, 0) << "absent";
    EXPECT_EQ(level->epointy, 1);
    EXPECT_EQ(level->gcmaxy, 3.0f);
}

TEST(GameLevelReader, TableNumbersCountOnlyAsDecimalTexts) {
    auto level = loadLevel(fixtureText("tables.fml"));
    // {"i":3,"p":5} gives nothing, {"i":"3","p":"5"} five entries of colour 3; weight 0, a missing
    // weight and texts that are not plain digits leave entries out.
    EXPECT_EQ(entries(level->genp), (Entries{{3, 5}}));
    EXPECT_EQ(level->randomObjects.size(), 5);
    for (int k = 0; k < 5; ++k) EXPECT_EQ(level->randomObjects.at(k), 3);
    EXPECT_EQ(entries(level->topp), (Entries{{5, 1}, {7, 2}}));
    EXPECT_TRUE(level->rightp.empty());
    EXPECT_EQ(level->powupp, (std::vector<int>{2, 0, 0}));
    EXPECT_EQ(entries(level->collectobject), (Entries{{1, 12}, {0, 3}}));
}

TEST(GameLevelReader, FlagsDefaultToOne) {
    // A flag of 0 reads as 1, and so does the text "2", which is not a number; 2.7 is truncated to
    // 2. Non-empty members end in a comma so that "totx" can follow them.
    struct Case {
        const char* members;
        int flag1, flag2;
    } cases[] = {
        {"", 1, 1},
        {R"("flag1":0,"flag2":0,)", 1, 1},
        {R"("flag1":3,"flag2":2,)", 3, 2},
        {R"("flag1":"2","flag2":2.7,)", 1, 2},
    };
    for (const Case& c : cases) {
        auto level = loadLevel(std::string("{") + c.members + R"("totx":1})");
        EXPECT_EQ(level->flag1, c.flag1) << c.members;
        EXPECT_EQ(level->flag2, c.flag2) << c.members;
    }
}

TEST(GameLevelReader, SimsetDefaultsApplyOnlyWhenItIsAbsent) {
    // init has to run first: it fills in the defaults, and a text without "simset" leaves them
    // alone.
    GameLevel level;
    level.init();
    level.LoadLevel(R"({"totx":1})");
    EXPECT_FALSE(level.hasSimset);
    EXPECT_EQ(level.simset.moveBombBomb, 55);
    EXPECT_EQ(level.simset.moveLineLine, 50);
    EXPECT_EQ(level.simset.movePointJokerBomb, 50);
    EXPECT_EQ(level.simset.maxstep, 100);
    EXPECT_EQ(level.simset.iterationcount, 1);
    EXPECT_EQ(level.simset.speed, 1);
    EXPECT_EQ(level.simset.movePointDeltaNearEffectY, 1);

    // A simset that is present replaces the whole set, so defaults do not fill its gaps:
    // iterationcount goes from 1 to 0.
    level.LoadLevel(R"({"totx":1,"simset":{"name":"run","maxstep":40,"speed":4.5}})");
    EXPECT_TRUE(level.hasSimset);
    EXPECT_EQ(level.simset.name, "run");
    EXPECT_EQ(level.simset.maxstep, 40);
    EXPECT_EQ(level.simset.speed, 4);
    EXPECT_EQ(level.simset.movePoint3, 0) << "a missing member of a present simset reads 0";
    EXPECT_EQ(level.simset.iterationcount, 0);

    level.init();
    EXPECT_EQ(level.simset.movePoint3, 20) << "init restores the defaults";
    EXPECT_EQ(level.simset.name, "");
}

// The balancing run loads one text again and again; a text read before gives what it gave then,
// whatever was read in between, and a text without "simset" still keeps the loader's own.
TEST(GameLevelReader, ATextReadAgainGivesWhatItGaveTheFirstTime) {
    const std::string withSimset = R"({"totx":2,"toty":1,"gcnt":7,"lo":[[1,2]],"simset":{"maxstep":9,"speed":3}})";
    const std::string without = R"({"totx":1,"toty":1,"gcnt":5,"lo":[[3]],"ex1":[[1,2]]})";
    GameLevel level;
    // The second round repeats both texts on the same object, so anything remembered from the
    // first reading must be complete, the invalid reason included.
    for (int round = 0; round < 2; ++round) {
        level.init();
        // 33 is neither the default 100 nor the 9 of the other text, so finding it after the load
        // proves that the load did not write the field.
        level.simset.maxstep = 33;
        level.LoadLevel(without.c_str());
        EXPECT_EQ(level.gcnt, 5);
        EXPECT_EQ(level.lo, (std::vector<std::vector<int>>{{3}}));
        EXPECT_FALSE(level.hasSimset);
        EXPECT_EQ(level.simset.maxstep, 33) << "round " << round;
        EXPECT_NE(level.getInvalidReason().find("\"ex1\" row 1"), std::string::npos) << level.getInvalidReason();

        level.LoadLevel(withSimset.c_str());
        EXPECT_EQ(level.gcnt, 7);
        EXPECT_EQ(level.lo, (std::vector<std::vector<int>>{{1}, {2}}));
        EXPECT_TRUE(level.hasSimset);
        EXPECT_EQ(level.simset.maxstep, 9);
        EXPECT_EQ(level.simset.movePoint3, 0);
        // The text gives no gcmaxx or gcmaxy; both read 0, which leaves the active window without
        // cells.
        EXPECT_NE(level.getInvalidReason().find("active window"), std::string::npos) << level.getInvalidReason();
    }
}

TEST(GameLevelReader, UnreadableTextLeavesEverythingZero) {
    // The last two texts are valid JSON but not objects, and they are treated like broken text.
    for (const char* text : {"", "{oops", "[1,2]", "17"}) {
        GameLevel level;
        // Sets non-zero values first; without this load the zeros below could simply be those of a
        // new object.
        level.LoadLevel(R"({"totx":4,"toty":4,"gcnt":9,"lo":[],"genp":[{"i":"1","p":"1"}]})");
        level.LoadLevel(text);  // a second load starts from nothing
        EXPECT_EQ(level.totx, 0.0f) << text;
        EXPECT_EQ(level.gcnt, 0) << text;
        EXPECT_TRUE(level.lo.empty()) << text;
        EXPECT_TRUE(level.genp.empty()) << text;
        EXPECT_EQ(level.flag1, 1) << text;
        EXPECT_EQ(level.flag2, 1) << text;
    }
    GameLevel level;
    // A null pointer is accepted and reported like text that is not JSON.
    level.LoadLevel(nullptr);
    EXPECT_NE(level.getInvalidReason().find("not JSON"), std::string::npos) << level.getInvalidReason();
}

TEST(GameLevelReader, DeepNestingIsRefusedWithoutReachingTheParser) {
    // jsoncpp would throw past its stack limit of 1000.
    std::string text = R"({"totx":3,"lo":)" + std::string(5000, '[') + std::string(5000, ']') + "}";
    GameLevel level;
    level.LoadLevel(text.c_str());
    // totx stands before the deep part, so reading 0 shows that the whole text was refused and not
    // just "lo".
    EXPECT_EQ(level.totx, 0.0f);
    EXPECT_NE(level.getInvalidReason().find("nested deeper"), std::string::npos) << level.getInvalidReason();
    // Brackets inside texts are not nesting.
    std::string quoted = R"({"note":")" + std::string(5000, '[') + R"(","totx":3})";
    level.LoadLevel(quoted.c_str());
    EXPECT_EQ(level.totx, 3.0f);
}
