// The balancing statistics and the two result files, worked out by hand.
#include <gtest/gtest.h>

#include "board/GameLevel.h"
#include "engine/BalanceStatistics.h"
#include "tests/engine/BalanceTestSupport.h"
#include "tests/support/BoardPicture.h"
#include "tests/support/LogCapture.h"

namespace kelvara::test {
namespace {

using Outcome = BalanceRunResult::Outcome;

class BalanceStatisticsTest : public ::testing::Test {
protected:
    // The zone is a setting of the whole process and one test changes it, so it is put back before
    // each test; file names would otherwise depend on the order of the tests.
    void SetUp() override { setTimeZone("UTC0"); }
};

// Six runs of a level with "maxstep" 5, "gcnt" 20 and "maxpoint" 1234: stars at 246 (246.8),
// 592 (592.32) and 863 (863.8). Runs 1, 3 and 5 score exactly on a star threshold; run 6 scores
// below the first star; run 2 runs out of moves and run 4 fails for want of moves.
const BalanceSetup kSixRuns{6, 5, 20, 1234};
// Entry n - 1 is run n. The won() arguments stand in the order of the point file's columns, so run
// 1 becomes the row 592, 3, 7, 2, 1, 0, 2.
const std::vector<BalanceRunResult> kSixResults{
    won(592, 3, 7, 2, 1, 0, 2), lost(Outcome::OutOfMoves), won(246, 2, 4, 0, 0, 1, 1),
    lost(Outcome::MixFail),     won(863, 4, 9, 2, 2, 2, 0), won(100, 1, 1, 5, 0, 0, 3),
};

// Records the runs in the given order, which holds run numbers from 1 and not indexes. Each number
// must have an entry in results and may occur once, because a repeated run is refused and fails
// the expectation.
BalanceStatistics recorded(const BalanceSetup& setup, const std::vector<BalanceRunResult>& results,
                           const std::vector<int>& order) {
    BalanceStatistics stats(setup);
    for (int run : order) EXPECT_TRUE(stats.recordRun(run, results[size_t(run - 1)])) << "run " << run;
    return stats;
}

// The averages divide by the four scored runs: max turn (3 + 2 + 4 + 1) / 4 = 2.5, total turn (7 +
// 4 + 9 + 1) / 4 = 5.25, moves left (2 + 0 + 2 + 5) / 4 = 2.25. "Av. Complate" divides by all six
// runs instead. The last rows count the won runs by moves used, from 0 to "maxstep", so they add
// up to 4.
TEST_F(BalanceStatisticsTest, StepAndPointFilesOfSixRuns) {
    // A run counts for its highest star alone: 246 gives one star, 592 two, 863 three and 100
    // none, which makes each share 1 of 4, or 25 %. Thresholds are cut to whole points, so 246
    // reaches a star at 246.8.
    const BalanceStatistics stats = recorded(kSixRuns, kSixResults, {1, 2, 3, 4, 5, 6});
    // Four runs scored: 592 + 246 + 863 + 100 = 1801, 1801 div 4 = 450. In single precision
    // 4 / 6 × 100 is 66.666672 (66.666667 in double). Moves used are 5 − moves left: 3, 5, 3, 0.
    EXPECT_EQ(stats.stepReport(),
              "Iteration Count:\t6\n"
              "Total Step:\t20\n"
              "Star1 Point:\t246\n"
              "Star2 Point:\t592\n"
              "Star3 Point:\t863\n"
              "Av. Point:\t450\n"
              "Max Point:\t863\n"
              "Min Point:\t100\n"
              "Av. Complate:\t%66.666672\n"
              "Av. Max Turn:\t2.500000\n"
              "Av. Total Turn:\t5.250000\n"
              "Av. 5\t0.750000\n"
              "Av. Bomb\t0.750000\n"
              "Av. 4\t1.500000\n"
              "Av. Left Step:\t2.250000\n"
              "Av. Star1:\t%25.000000\n"
              "Av. Star2:\t%25.000000\n"
              "Av. Star3:\t%25.000000\n"
              "Mix Fail:\t1\n"
              "0\t1\n"
              "1\t0\n"
              "2\t0\n"
              "3\t2\n"
              "4\t0\n"
              "5\t1\n");
    // Lost runs keep a row of zeros, so the row number stays the run number.
    EXPECT_EQ(stats.pointReport(),
              "S1\t246\n"
              "S2\t592\n"
              "S3\t863\n"
              "\tPnt\tMax Turn\tAv. Turn\tLeft Step\tAv. 5\tAv. Bomb\tAv. 4\n"
              "1\t592\t3\t7\t2\t1\t0\t2\n"
              "2\t0\t0\t0\t0\t0\t0\t0\n"
              "3\t246\t2\t4\t0\t0\t1\t1\n"
              "4\t0\t0\t0\t0\t0\t0\t0\n"
              "5\t863\t4\t9\t2\t2\t2\t0\n"
              "6\t100\t1\t1\t5\t0\t0\t3\n");
}

// With no scored run there is nothing to divide by, and the averages must print as 0. Max and min
// both keep the start value 999999999, which readers of the file have to take as no score.
TEST_F(BalanceStatisticsTest, StepAndPointFilesWithoutAWin) {
    // The stars for 500 points lie at 20, 48 and 70 %: 100, 240 and 350. With "maxstep" 3 the
    // table of moves used ends at row 3.
    BalanceStatistics stats({2, 3, 15, 500});
    ASSERT_TRUE(stats.recordRun(1, lost(Outcome::OutOfMoves)));
    ASSERT_TRUE(stats.recordRun(2, lost(Outcome::MixFail)));
    EXPECT_EQ(stats.stepReport(),
              "Iteration Count:\t2\n"
              "Total Step:\t15\n"
              "Star1 Point:\t100\n"
              "Star2 Point:\t240\n"
              "Star3 Point:\t350\n"
              "Av. Point:\t0\n"
              "Max Point:\t999999999\n"
              "Min Point:\t999999999\n"
              "Av. Complate:\t%0.000000\n"
              "Av. Max Turn:\t0.000000\n"
              "Av. Total Turn:\t0.000000\n"
              "Av. 5\t0.000000\n"
              "Av. Bomb\t0.000000\n"
              "Av. 4\t0.000000\n"
              "Av. Left Step:\t0.000000\n"
              "Av. Star1:\t%0.000000\n"
              "Av. Star2:\t%0.000000\n"
              "Av. Star3:\t%0.000000\n"
              "Mix Fail:\t1\n"
              "0\t0\n"
              "1\t0\n"
              "2\t0\n"
              "3\t0\n");
    EXPECT_EQ(stats.pointReport(),
              "S1\t100\n"
              "S2\t240\n"
              "S3\t350\n"
              "\tPnt\tMax Turn\tAv. Turn\tLeft Step\tAv. 5\tAv. Bomb\tAv. 4\n"
              "1\t0\t0\t0\t0\t0\t0\t0\n"
              "2\t0\t0\t0\t0\t0\t0\t0\n");
}

TEST_F(BalanceStatisticsTest, LostRunCountsAsARunAndStaysOutOfTheAverages) {
    BalanceStatistics stats({2, 10, 20, 1000});
    ASSERT_TRUE(stats.recordRun(1, won(400, 3, 5, 4, 1, 1, 1)));
    EXPECT_FALSE(stats.isComplete());
    // The counter names the run to play next, so it is already 2 after one recorded run, while
    // runsRecorded counts the finished ones.
    EXPECT_EQ(stats.runCounter(), 2);
    ASSERT_TRUE(stats.recordRun(2, lost(Outcome::OutOfMoves)));
    EXPECT_TRUE(stats.isComplete());
    EXPECT_EQ(stats.runsRecorded(), 2);

    // Wins are measured against both runs, 1 / 2 × 100 = 50, but the averages against the single
    // scored run: 400 / 1 = 400 and not 200.
    const BalanceSummary s = stats.summary();
    EXPECT_EQ(s.runs, 2);
    EXPECT_EQ(s.wins, 1);
    EXPECT_EQ(s.mixFail, 0);
    EXPECT_EQ(s.scored, 1);
    EXPECT_EQ(s.averagePoint, 400);
    EXPECT_EQ(s.minPoint, 400);
    EXPECT_FLOAT_EQ(s.maxTurn, 3);
    EXPECT_FLOAT_EQ(s.leftStep, 4);
    EXPECT_FLOAT_EQ(s.complate, 50);
    EXPECT_NE(stats.pointReport().find("\n2\t0\t0\t0\t0\t0\t0\t0\n"), std::string::npos);
}

TEST_F(BalanceStatisticsTest, RefusedRunsChangeNothing) {
    struct Case {
        const char* what;
        int run;
        BalanceRunResult result;
    };
    // Moves used are "maxstep" less moves left, and the step file has rows 0 to 5 for them. 6 left
    // would give -1 and -1 left would give 6, neither of which has a row. The run numbers must lie
    // in 1 to 3 and be new.
    const Case cases[] = {
        {"run 0", 0, won(100, 1, 1, 1, 0, 0, 0)},
        {"a run beyond the count", 4, lost(Outcome::MixFail)},
        {"a run recorded already", 1, lost(Outcome::OutOfMoves)},
        {"more moves left than maxstep", 2, won(100, 1, 1, 6, 0, 0, 0)},
        {"moves left below 0", 2, won(100, 1, 1, -1, 0, 0, 0)},
    };
    for (const Case& c : cases) {
        // Fresh statistics for each case, with run 1 recorded first: that gives the repeated run
        // something to collide with and makes a stray change visible in the comparison.
        BalanceStatistics stats({3, 5, 20, 1000});
        ASSERT_TRUE(stats.recordRun(1, won(300, 1, 1, 2, 0, 0, 0)));
        const BalanceStatistics before = stats;
        // The capture starts after the good run, so the one error counted below belongs to the
        // refused call.
        LogCapture log;
        EXPECT_FALSE(stats.recordRun(c.run, c.result)) << c.what;
        EXPECT_TRUE(stats == before) << c.what;
        EXPECT_EQ(log.find(platform::LogLevel::Error, {"refused"}).size(), 1u) << c.what;
    }
}

// What several workers do: their runs arrive in any order. The statistics, and so both files,
// are those of the runs in order.
TEST_F(BalanceStatisticsTest, RecordingOrderChangesNothing) {
    const BalanceStatistics inOrder = recorded(kSixRuns, kSixResults, {1, 2, 3, 4, 5, 6});
    // The shuffled order holds the same six runs once each. It starts with the last run and puts a
    // win between the two lost ones and the start, so totals, lowest and highest score and the
    // point rows must not depend on arrival.
    const BalanceStatistics shuffled = recorded(kSixRuns, kSixResults, {6, 3, 1, 5, 2, 4});
    EXPECT_TRUE(shuffled == inOrder);
    EXPECT_EQ(shuffled.stepReport(), inOrder.stepReport());
    EXPECT_EQ(shuffled.pointReport(), inOrder.pointReport());
}

TEST_F(BalanceStatisticsTest, SetupComesFromTheLevel) {
    BoardPicture picture;
    picture.rows = {"123", "231", "312"};
    // The four values all differ, so two fields taken in the wrong order would show.
    picture.gcnt = 25;
    picture.maxpoint = 4000;
    picture.extra["simset"] = R"({"maxstep":40,"iterationcount":7,"speed":2})";
    GameLevel level;
    // The text is a temporary that ends with this statement; what is read from the level
    // afterwards must not point into it.
    level.LoadLevel(picture.levelText().c_str());
    ASSERT_EQ(level.getInvalidReason(), "");
    // The order is "iterationcount", "maxstep", "gcnt", "maxpoint". "speed" is in the level but
    // not in the setup, as it has no part in the statistics.
    EXPECT_EQ(BalanceSetup::of(level), (BalanceSetup{7, 40, 25, 4000}));
}

TEST_F(BalanceStatisticsTest, FileNamesCarryTheLocalTime) {
    // 1970 had 365 days, and 3661 seconds are 1 hour, 1 minute and 1 second. Every part of the
    // time therefore needs its leading zero in the name.
    const std::time_t when = 365 * 86400 + 3661;  // 1971-01-01 01:01:01 UTC
    EXPECT_EQ(BalanceStatistics::resultFileName("out", "lvl", BalanceStatistics::kStepStamp, when),
              "out/lvl_Step_1971-01-01.01:01:01_raw_result.txt");
    EXPECT_EQ(BalanceStatistics::resultFileName("/tmp/r", "", BalanceStatistics::kPointStamp, when),
              "/tmp/r/_Point_1971-01-01.01:01:01_raw_result.txt");
    // EST5 is five hours behind UTC, so the same moment falls on the evening before: 01:01:01
    // becomes 20:01:01, and day, month and year change with it.
    setTimeZone("EST5");
    EXPECT_EQ(BalanceStatistics::resultFileName("out", "lvl", BalanceStatistics::kPointStamp, when),
              "out/lvl_Point_1970-12-31.20:01:01_raw_result.txt");
}

TEST_F(BalanceStatisticsTest, WritesBothFilesWhole) {
    TempFolder folder;
    const BalanceStatistics stats = recorded(kSixRuns, kSixResults, {1, 2, 3, 4, 5, 6});
    // Both writers get the same moment, which is what lets the two names be recognised as a pair.
    const std::time_t when = 1'700'000'000;  // 2023-11-14 22:13:20 UTC
    const std::string step = stats.simulationWriteStepResult(folder.path(), "lv", when);
    const std::string point = stats.simulationWritePointResult(folder.path(), "lv", when);
    EXPECT_EQ(step, folder / "lv_Step_2023-11-14.22:13:20_raw_result.txt");
    EXPECT_EQ(point, folder / "lv_Point_2023-11-14.22:13:20_raw_result.txt");
    // The full listing also shows that no temporary file stays behind after the writing.
    EXPECT_EQ(folder.names(), (std::vector<std::string>{"lv_Point_2023-11-14.22:13:20_raw_result.txt",
                                                        "lv_Step_2023-11-14.22:13:20_raw_result.txt"}));
    EXPECT_EQ(folder.read("lv_Step_2023-11-14.22:13:20_raw_result.txt"), stats.stepReport());
    EXPECT_EQ(folder.read("lv_Point_2023-11-14.22:13:20_raw_result.txt"), stats.pointReport());
}

TEST_F(BalanceStatisticsTest, FileThatCannotBeWrittenLeavesNothing) {
    TempFolder folder;
    const BalanceStatistics stats = recorded(kSixRuns, kSixResults, {1, 2, 3, 4, 5, 6});
    // A folder where the file should go: the rename fails after the text was written aside.
    fs::create_directory(folder / "lv_Step_2023-11-14.22:13:20_raw_result.txt");
    LogCapture log;
    EXPECT_EQ(stats.simulationWriteStepResult(folder.path(), "lv", 1'700'000'000), "");
    // The second way to fail: the folder does not exist, so not even the temporary file can be
    // made. Writing does not create folders.
    EXPECT_EQ(stats.simulationWritePointResult(folder / "missing", "lv", 1'700'000'000), "");
    EXPECT_EQ(log.find(platform::LogLevel::Error, {"not written"}).size(), 2u);
    // The folder in the way is still there and still empty, so the text written aside was removed
    // after the rename failed.
    EXPECT_EQ(folder.names(), std::vector<std::string>{"lv_Step_2023-11-14.22:13:20_raw_result.txt"});
    EXPECT_TRUE(fs::is_empty(folder / "lv_Step_2023-11-14.22:13:20_raw_result.txt"));
}

}  // namespace
}  // namespace kelvara::test
