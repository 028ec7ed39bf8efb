/*
 * Tests which levels count as playable and how a refusal is worded. Three of the tests take the
 * small fixture, change a member through withMember, load the result and look at the reason, where
 * an empty one means playable. The balancing run has its own check, getBalanceInvalidReason, which
 * also looks at the simset speed. The last test draws a 64 by 64 board to show that a fill bound
 * to end in a line is found at full size too.
 */
#include <gtest/gtest.h>

#include <string>

#include "board/LevelJson.h"
#include "tests/board/LevelTestSupport.h"
#include "tests/support/BoardPicture.h"

using namespace kelvara::test;

namespace {
// The small fixture with one member replaced by `json` (or removed when `json` is empty).
std::string withMember(const char* name, const std::string& json) {
    // Edits the parsed fixture and not its text, so a member is replaced whatever its formatting.
    Json::Value root, value;
    std::string error;
    leveljson::parse(fixtureText("small.fml"), root, error);
    // The signature was made for the unedited text and would no longer match.
    root.removeMember("hashstr");
    // Text in `json` that does not parse leaves the fixture's own member in place, so a typing
    // slip in a case shows up as an unexpected reason and not as a parse error.
    if (json.empty()) root.removeMember(name);
    else if (leveljson::parse(json, value, error)) root[name] = value;
    Json::StreamWriterBuilder writer;
    writer["indentation"] = "";
    return Json::writeString(writer, root);
}

std::string reasonFor(const std::string& text) { return loadLevel(text)->getInvalidReason(); }
}  // namespace

TEST(GameLevelValidity, TheFixtureAndLevelsWithoutCaseOrPadlockGridsArePlayable) {
    EXPECT_EQ(reasonFor(fixtureText("small.fml")), "");
    EXPECT_EQ(reasonFor(withMember("ex1", "")), "");
    EXPECT_EQ(reasonFor(withMember("ex2", "")), "");
    // Only the balancing run reads "speed"; elsewhere a "simset" without it is no fault.
    EXPECT_EQ(reasonFor(withMember("simset", R"({"name":"run"})")), "");
    EXPECT_EQ(reasonFor(withMember("simset", R"({"speed":-4})")), "");
}

TEST(GameLevelValidity, TheBalancingRunTakesSpeedsFromOneToItsBoundAndPlaysAMissingOneAtOne) {
    // A speed of 0 in the file is played at 1, like a missing one. 1e12 does not fit an int and
    // must be refused, not wrapped or cut to the bound.
    struct Case {
        const char* simset;  // "" for none
        int speed;           // the speed played at, 0 when refused
    } cases[] = {
        {"", 1},
        {R"({"name":"run"})", 1},
        {R"({"speed":0})", 1},
        {R"({"speed":250})", 250},
        {R"({"speed":100000})", GameLevel::kMaxBalanceSpeed},
        {R"({"speed":100001})", 0},
        {R"({"speed":-1})", 0},
        {R"({"speed":1e12})", 0},
    };
    for (const Case& c : cases) {
        const std::unique_ptr<GameLevel> level = loadLevel(withMember("simset", c.simset));
        const std::string reason = level->getBalanceInvalidReason();
        if (c.speed == 0) {
            EXPECT_EQ(reason.find("the \"simset\" \"speed\" is "), 0u) << c.simset << " gave: " << reason;
            EXPECT_NE(reason.find("1 to 100000"), std::string::npos) << reason;
        } else {
            EXPECT_EQ(reason, "") << c.simset;
            EXPECT_EQ(level->getBalanceSpeed(), c.speed) << c.simset;
        }
    }
    // The largest int is quoted in full: the refusal names the value from the file, not one
    // clamped to the bound.
    EXPECT_NE(loadLevel(withMember("simset", R"({"speed":2147483647})"))->getBalanceInvalidReason().find("2147483647"),
              std::string::npos);
}

TEST(GameLevelValidity, EachInvalidLevelIsRefusedWithItsProblem) {
    // Rows are counted in two ways. A cell problem names the board row from the top, starting at
    // 0: the 120 in the first file row is at row 3 - 1 - 0 = 2. A shape problem names the file row
    // from the bottom, starting at 1. Window bounds exclude their upper end, so columns 0 to 3
    // fill the board and 0 to 4 do not fit. The limit 16777216 is 2 to the 24th, up to which a
    // float holds each whole number exactly.
    struct Case {
        const char* member;
        const char* json;  // "" removes the member
        const char* problem;
    } cases[] = {
        {"genp", "[]", "the general table \"genp\" is empty"},
        {"genp", R"([{"i":"1","p":"0"},{"i":2,"p":5}])", "the general table \"genp\" is empty"},
        {"genp", R"([{"i":"20","p":"3"},{"i":"120","p":"1"}])", "the general table \"genp\" has no balloon colour"},
        {"genp", R"([{"i":"1","p":"4"},{"i":"0","p":"1"}])", "the general table \"genp\" holds kind 0"},
        {"lo", "[[0,0,0],[0,0,140],[0,0,0]]", "\"lo\" holds 140 at column 2, row 1: a band base without colour"},
        {"lo", "[[0,0,120],[0,0,0],[0,0,0]]", "\"lo\" holds 120 at column 2, row 2: a band base without colour"},
        {"botp", "", "the bottom table \"botp\" is empty"},
        {"botp", R"([{"i":"80","p":"1"}])", "the bottom table \"botp\" has no balloon colour"},
        {"lo", "[[0,0,0],[0,0,0]]", "\"lo\" has 2 rows, \"toty\" is 3"},
        {"lo", "[[0,0,0],[0,0,0,0],[0,0,0]]", "\"lo\" row 2 from the bottom has 4 values, \"totx\" is 3"},
        {"lo", "[[0,0,0],5,[0,0,0]]", "\"lo\" row 2 from the bottom is not an array of values"},
        {"lo", "", "\"lo\" is not an array of rows"},
        {"ex1", "[[0,0,0],[0,0,0],[0,0,0],[0,0,0]]", "\"ex1\" has 4 rows, \"toty\" is 3"},
        {"ex2", "5", "\"ex2\" is not an array of rows"},
        {"totx", "0", "the board of \"totx\" 0 by \"toty\" 3 cells is outside 1 to 64 cells a side"},
        {"toty", "65", "the board of \"totx\" 3 by \"toty\" 65 cells is outside 1 to 64 cells a side"},
        {"maxpoint", "0", "\"maxpoint\" is 0; it must be above 0"},
        {"maxpoint", "-5", "\"maxpoint\" is -5; it must be above 0"},
        {"maxpoint", "", "\"maxpoint\" is 0; it must be above 0"},
        {"gcmaxx", "4", "the active window (columns 0 to 4, rows 0 to 3) is not inside the 3 by 3 board"},
        {"gcminy", "3", "the active window (columns 0 to 3, rows 3 to 3) is not inside the 3 by 3 board"},
        {"spointy", "", "the starting window (\"spointx\" 0, \"spointy\" 0) moves the active window off the 3 by 3 board"},
        {"spointx", "1", "the starting window (\"spointx\" 1, \"spointy\" 3) moves the active window off the 3 by 3 board"},
        // Values a float cannot hold exactly (or at all) are named as the file writes them.
        {"totx", "2147483647", "the board of \"totx\" 2147483647 by \"toty\" 3 cells is outside 1 to 64"},
        {"toty", "-3000000000", "the board of \"totx\" 3 by \"toty\" -3000000000 cells is outside"},
        {"sftx", "1000000000000", "\"sftx\" is 1000000000000; board and window members lie within -16777216"},
        {"sfty", "-2147483648", "\"sfty\" is -2147483648; board and window members lie within"},
        {"gcmaxx", "123456789", "\"gcmaxx\" is 123456789; board and window members lie within"},
        // One colour fills two cells of a column; the third has nothing left that makes no line.
        {"genp", R"([{"i":"1","p":"4"}])", "the random fill can never be completed: no value the general table "
                                           "gives fits cell (0, 2) without a line of three"},
    };
    for (const Case& c : cases) {
        std::string reason = reasonFor(withMember(c.member, c.json));
        // Position 0 means that the reason begins with the expected text; more may follow it.
        EXPECT_EQ(reason.find(c.problem), 0u) << c.member << "=" << c.json << " gave: " << reason;
    }
    EXPECT_EQ(reasonFor("[1]"), "the level text is not a JSON object");
    // The text has eight characters, so the parser gives up at column 9, where a value should
    // start.
    EXPECT_EQ(reasonFor("{\"totx\":").find("the level text is not JSON (Line 1, Column 9"), 0u) << reasonFor("{\"totx\":");
}

// Two drawn cells that fixed balloons above them force to colour 1 leave the cell after them
// nothing, however many cells come before: found without trying every fill of those.
TEST(GameLevelValidity, AFillForcedIntoALineIsFoundOnTheLargestBoard) {
    BoardPicture p;
    p.rows.assign(64, std::string(64, '.'));
    // Rows 61 and 62 put two 2s above each of the last three cells of row 63. A 2 there completes
    // a column, so columns 61 and 62 must draw 1; at column 63 a 1 then completes the row and a 2
    // the column.
    p.rows[61].replace(61, 3, "222");
    p.rows[62].replace(61, 3, "222");
    // Just two colours: a third would fit the last cell and make the level playable.
    p.genp = {{1, 1}, {2, 1}};
    EXPECT_EQ(reasonFor(p.levelText()),
              "the random fill can never be completed: no value the general table gives fits cell (63, 63) without a "
              "line of three, whatever the cells before it draw");
    p.rows[62].replace(61, 3, "...");  // one free cell in each column: 2 fits the cell after them
    EXPECT_EQ(reasonFor(p.levelText()), "");
}
