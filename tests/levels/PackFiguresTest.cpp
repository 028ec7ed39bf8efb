// The levels report's sums: win rates per epoch block, stars from the level's scale, moves left
// and attempts over the won runs only, and the curve file it reads the intent from.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "tests/board/LevelTestSupport.h"
#include "tools/levelsreport/PackFigures.h"

namespace kelvara::test {
namespace {

// Checks levelFigures and readLevelIntents against small hand-made inputs whose results can be
// worked out on paper. The first test feeds a list of run results, built with this helper or left
// at their defaults, through the sums; the second writes short curve files to a temporary path and
// reads them back.
BalanceRunResult won(int score, int movesLeft) {
    BalanceRunResult r;
    r.outcome = BalanceRunResult::Outcome::Won;
    r.score = score;
    r.movesLeft = movesLeft;
    return r;
}

TEST(PackFigures, SumUpWonRunsPerEpochBlockWithTheLevelsStarScale) {
    // Level 1: 30 moves, "maxpoint" 4000, so stars at 800, 1920 and 2800 points.
    const std::string text = starterLevelText(1);
    // A result left at its defaults counts as a plain loss: neither a win nor a mix fail.
    BalanceRunResult lost, noMove;
    noMove.outcome = BalanceRunResult::Outcome::MixFail;
    // The order matters: three blocks of two runs are (won, lost), (won, no move) and (lost,
    // lost), which gives the rates 0.5, 0.5 and 0.
    const std::vector<BalanceRunResult> runs{won(2800, 10), lost, won(1919, 4), noMove, lost, lost};
    const LevelFigures f = levelFigures({1, 1.0, 0.9, "first"}, text, runs, 3);
    EXPECT_EQ(f.budget, 30);
    EXPECT_FALSE(f.timed);
    EXPECT_EQ(f.runs, 6);
    EXPECT_EQ(f.wins, 2);
    EXPECT_EQ(f.mixFails, 1);
    EXPECT_DOUBLE_EQ(f.winRate, 2.0 / 6);
    EXPECT_EQ(f.epochWinRates, (std::vector<double>{0.5, 0.5, 0.0}));
    // The scores sit on the edges: 2800 equals the third threshold, so thresholds are inclusive,
    // and 1919 is one short of the second.
    EXPECT_DOUBLE_EQ(f.averageStars, (3 + 1) / 2.0) << "2800 earns the third star, 1919 only the first";
    // (10 + 4) / 2 = 7; dividing by all six runs would give about 2.3.
    EXPECT_DOUBLE_EQ(f.averageMovesLeft, 7);
    EXPECT_DOUBLE_EQ(f.averageScore, (2800 + 1919) / 2.0);
    EXPECT_DOUBLE_EQ(f.attemptsPerSuccess, 3);

    // Without a win the averages and the attempts would divide by zero, so they are expected to be
    // 0.
    const LevelFigures never = levelFigures({1, 1.0, 0.9, "first"}, text, {lost, noMove}, 1);
    EXPECT_EQ(never.wins, 0);
    EXPECT_DOUBLE_EQ(never.attemptsPerSuccess, 0) << "never won: no attempts per success to show";
    EXPECT_DOUBLE_EQ(never.averageStars, 0);
}

TEST(PackFigures, CurveLinesAreReadAndAMalformedOneIsNamed) {
    const std::string path = (std::filesystem::temp_directory_path() / "kelvara-curve-test.txt").string();
    struct Case {
        const char* text;
        bool ok;
        size_t levels;
    } cases[] = {
        {"# comment\n1\t1.0\t0.895\tcollecting, four colours\n2\t6.5\t0.480\tweights\n", true, 2},
        {"1\t1.0\t0.895\n", false, 0},
        {"one\t1.0\t0.895\tcollecting\n", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // it is read; opening it again truncates the previous case.
        std::ofstream(path) << c.text;
        std::vector<LevelIntent> intents;
        std::string error;
        EXPECT_EQ(readLevelIntents(path, intents, error), c.ok) << error;
        if (c.ok) {
            // Stops the test here on a short list, because intents[1] is read next.
            ASSERT_EQ(intents.size(), c.levels);
            EXPECT_EQ(intents[1].level, 2);
            EXPECT_DOUBLE_EQ(intents[1].difficulty, 6.5);
            EXPECT_DOUBLE_EQ(intents[1].winRate, 0.48);
            EXPECT_EQ(intents[0].mechanic, "collecting, four colours");
        } else {
            // Both bad files fail on their first line: one lacks the fourth field, the other has a
            // word for the level.
            EXPECT_NE(error.find(":1:"), std::string::npos) << "names the line: " << error;
        }
    }
    std::remove(path.c_str());
}

}  // namespace
}  // namespace kelvara::test
