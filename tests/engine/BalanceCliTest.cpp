// kelvara-balance over a scripted runner: the runs it plays, the files it writes, the workers it
// spreads runs over, and what it refuses.
#include <gtest/gtest.h>

#include "platform/system/AtomicFile.h"
#include "tests/engine/BalanceTestSupport.h"
#include "tests/support/BoardPicture.h"
#include "tests/support/LogCapture.h"
#include "tools/balance/BalanceWorkers.h"

namespace kelvara::test {
namespace {

using Outcome = BalanceRunResult::Outcome;
using Call = ScriptedRunner::Call;

// The file names below spell this moment as local time, so they match only while the zone is UTC,
// which SetUp sets. No test in this file passes another epoch that would be accepted.
constexpr std::int64_t kEpoch = 1'700'000'000;  // 2023-11-14 22:13:20 UTC
const std::string kStepName = "lv_Step_2023-11-14.22:13:20_raw_result.txt";
const std::string kPointName = "lv_Point_2023-11-14.22:13:20_raw_result.txt";

// The picture gets a "maxpoint" but no "gcnt" here, so the 20 in the setups expected by the tests
// is the picture's own default. An empty simset leaves the key out of the level.
std::string levelText(const std::string& simset) {
    BoardPicture picture;
    picture.rows = {"123", "231", "312"};
    picture.maxpoint = 1000;
    if (!simset.empty()) picture.extra["simset"] = simset;
    return picture.levelText();
}

// The won() arguments follow the columns of the point file: score, max turn, total turn, moves
// left, then the counts for 5, bomb and 4. These scores are not the reported ones, since resultOf
// adds an amount that depends on the epoch: 500 becomes 519 in run 1. Tests play up to 11 runs
// from these five entries, so expected values must come from resultOf and not from indexing the
// table.
const std::vector<BalanceRunResult> kMixed{
    won(500, 3, 6, 4, 1, 0, 2), lost(Outcome::OutOfMoves), won(720, 5, 11, 7, 2, 1, 0),
    lost(Outcome::MixFail),     won(260, 2, 3, 0, 0, 0, 1),
};

class BalanceCliTest : public ::testing::Test {
protected:
    void SetUp() override { setTimeZone("UTC0"); }

    // A level file in its own folder (not the result folder).
    std::string writeLevel(const std::string& text, const std::string& name = "lv.fml") {
        // EXPECT and not ASSERT: gtest's fatal macros return without a value, which does not
        // compile in a function that returns a string. After a failed write the path is still
        // returned and the test goes on.
        std::string error;
        EXPECT_TRUE(platform::replaceFileAtomically(levels / name, text, error)) << error;
        return levels / name;
    }

    // The vector behind calls belongs to the test and must outlive the runs. It can be relied on
    // with one job, where the runs are played in this process; a worker process would fill its own
    // copy.
    BalanceRunnerFactory factory(std::vector<BalanceRunResult> table = kMixed, std::vector<Call>* calls = nullptr,
                                 std::function<void(int)> onPlay = {}) {
        // The table, the pointer and onPlay are copied into the lambda, so it stays usable after
        // factory() has returned. The counter is reached through this, so the fixture must still
        // exist when a runner is made.
        return [=, this] {
            ++runnersMade;
            return std::make_unique<ScriptedRunner>(table, calls, onPlay);
        };
    }

    // Levels and results live in separate folders so that out.names() lists nothing but what the
    // tool wrote. gtest builds a new fixture for each test, so the counter starts at 0 again.
    TempFolder levels, out;
    int runnersMade = 0;
};

TEST_F(BalanceCliTest, IterationCountThreePlaysThreeRunsAndWritesBothFilesOnce) {
    const std::string level = writeLevel(levelText(R"({"maxstep":10,"iterationcount":3,"speed":1})"));
    std::vector<Call> calls;
    std::vector<size_t> filesDuringRuns;
    // onPlay looks into the result folder at the moment a run is played. That works because a
    // single job plays in the test's own process.
    const CliRun r = runCli({level, "--out", out.path(), "--epoch", std::to_string(kEpoch)},
                            factory(kMixed, &calls, [&](int) { filesDuringRuns.push_back(out.names().size()); }));
    ASSERT_EQ(r.status, kBalanceDone) << r.err;
    // Run n is played at epoch + n - 1, so a single run can be repeated from its number and the
    // first epoch.
    EXPECT_EQ(calls, (std::vector<Call>{{1, kEpoch}, {2, kEpoch + 1}, {3, kEpoch + 2}}));
    // The folder is still empty during the third run: the files are written after the last run has
    // ended, not piece by piece.
    EXPECT_EQ(filesDuringRuns, (std::vector<size_t>{0, 0, 0}));
    EXPECT_EQ(out.names(), (std::vector<std::string>{kPointName, kStepName}));

    // The setup fields are iteration count, "maxstep", "gcnt" and "maxpoint". Feeding the same
    // scripted results to a second BalanceStatistics gives the expected text without going through
    // the command line.
    BalanceStatistics expected({3, 10, 20, 1000});
    for (int run = 1; run <= 3; ++run)
        expected.recordRun(run, ScriptedRunner::resultOf(kMixed, run, runEpoch(double(kEpoch), run)));
    EXPECT_EQ(out.read(kStepName), expected.stepReport());
    EXPECT_EQ(out.read(kPointName), expected.pointReport());
    // 19 characters are the 16 of "Iteration Count:", a tab, one digit and the line end, so this
    // comparison fits counts below 10.
    EXPECT_EQ(out.read(kStepName).substr(0, 19), "Iteration Count:\t3\n");

    // Runs 1 and 3 won; their scores are 500 + 19 and 720 + 21 (their epochs mod 97).
    EXPECT_NE(r.out.find("won:        2 of 3 runs (66.7 %); 1 out of moves, 0 \"Mix Fail\""), std::string::npos)
        << r.out;
    // The lost run 2 stays out of the average: (519 + 741) / 2 = 630, where counting it as 0 would
    // give 420.
    EXPECT_NE(r.out.find("score:      630 on average, 519 to 741"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("step file:  " + (out / kStepName)), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("point file: " + (out / kPointName)), std::string::npos) << r.out;
    // Progress goes to the error stream, which leaves the output stream to the summary.
    EXPECT_NE(r.err.find("balance: 3/3 runs"), std::string::npos) << r.err;
}

TEST_F(BalanceCliTest, RunsOptionOverridesIterationCount) {
    const std::string level = writeLevel(levelText(R"({"maxstep":10,"iterationcount":3,"speed":1})"));
    std::vector<Call> calls;
    const CliRun r = runCli({level, "--runs", "5", "--out", out.path(), "--epoch", std::to_string(kEpoch)},
                            factory(kMixed, &calls));
    ASSERT_EQ(r.status, kBalanceDone) << r.err;
    // The level asks for 3 runs, so 5 calls show that the option decides how many are played, and
    // the file header must carry the same number.
    EXPECT_EQ(calls.size(), 5u);
    EXPECT_EQ(out.read(kStepName).substr(0, 19), "Iteration Count:\t5\n");
}

// Several workers give the files one process gives: the same names and the same bytes, for the
// same level, runs and epoch, which are the files of the runs recorded in order.
TEST_F(BalanceCliTest, ThreeJobsWriteTheFilesOfOneJob) {
    // 11 runs do not divide evenly among 3 jobs, so the workers cannot all have the same number of
    // runs.
    const std::string level = writeLevel(levelText(R"({"maxstep":10,"iterationcount":11,"speed":1})"));
    // Both commands write the same file names, so each needs its own folder or the second would
    // replace the files of the first.
    TempFolder oneJob, threeJobs;
    const CliRun one = runCli({level, "--out", oneJob.path(), "--prefix", "lv", "--epoch", std::to_string(kEpoch)},
                              factory());
    const CliRun three = runCli({level, "--out", threeJobs.path(), "--prefix", "lv", "--epoch",
                                 std::to_string(kEpoch), "--jobs", "3"},
                                factory());
    ASSERT_EQ(one.status, kBalanceDone) << one.err;
    ASSERT_EQ(three.status, kBalanceDone) << three.err;
    // The 1 is the runner of the single job. An increment made in a worker process does not reach
    // this fixture.
    EXPECT_EQ(runnersMade, 1) << "the three workers make their runners in their own processes";
    ASSERT_EQ(threeJobs.names(), oneJob.names());
    EXPECT_EQ(threeJobs.read(kStepName), oneJob.read(kStepName));
    EXPECT_EQ(threeJobs.read(kPointName), oneJob.read(kPointName));
    EXPECT_NE(three.out.find("on 3 jobs"), std::string::npos) << three.out;

    // Comparing the two folders alone would also pass if both were wrong in the same way, so the
    // files are checked against statistics recorded here in run order.
    BalanceStatistics expected({11, 10, 20, 1000});
    for (int run = 1; run <= 11; ++run)
        expected.recordRun(run, ScriptedRunner::resultOf(kMixed, run, runEpoch(double(kEpoch), run)));
    EXPECT_EQ(threeJobs.read(kStepName), expected.stepReport());
    EXPECT_EQ(threeJobs.read(kPointName), expected.pointReport());
}

TEST_F(BalanceCliTest, MoreJobsThanRunsPlayEachRunOnce) {
    const std::string level = writeLevel(levelText(R"({"maxstep":10,"iterationcount":2,"speed":1})"));
    const CliRun r = runCli({level, "--out", out.path(), "--epoch", std::to_string(kEpoch), "--jobs", "8"}, factory());
    ASSERT_EQ(r.status, kBalanceDone) << r.err;
    // The summary reports 2 jobs although 8 were asked for: the number of workers is cut to the
    // number of runs. It also names the epoch that repeats the result.
    EXPECT_NE(r.out.find("2 runs from epoch 1700000000 (--epoch 1700000000 repeats them) on 2 jobs"),
              std::string::npos)
        << r.out;
    BalanceStatistics expected({2, 10, 20, 1000});
    for (int run = 1; run <= 2; ++run)
        expected.recordRun(run, ScriptedRunner::resultOf(kMixed, run, runEpoch(double(kEpoch), run)));
    // The point file has one row for each run, so a run that was skipped or played with another
    // epoch would show here.
    EXPECT_EQ(out.read(kPointName), expected.pointReport());
}

TEST_F(BalanceCliTest, RefusesBadOptionsLevelsAndFoldersWithStatusTwo) {
    const std::string good = writeLevel(levelText(R"({"maxstep":10,"iterationcount":3,"speed":1})"));
    const std::string notJson = writeLevel("{\"totx\":", "broken.fml");
    BoardPicture withoutStarScale;
    withoutStarScale.rows = {"12", "21"};
    withoutStarScale.maxpoint = 0;
    const std::string noMaxpoint = writeLevel(withoutStarScale.levelText(), "nomax.fml");
    const std::string noRuns = writeLevel(levelText(R"({"maxstep":10,"iterationcount":0,"speed":1})"), "noruns.fml");
    const std::string noSteps = writeLevel(levelText(R"({"maxstep":0,"iterationcount":3,"speed":1})"), "nosteps.fml");
    // One above the highest speed, 100000, so the range check has to be exact at its upper end.
    const std::string tooFast =
        writeLevel(levelText(R"({"maxstep":10,"iterationcount":3,"speed":100001})"), "toofast.fml");
    const std::string aFile = writeLevel("not a folder", "file.txt");
    struct Case {
        std::vector<std::string> args;
        const char* message;
    };
    // Each row pairs arguments with a part of the error text that names the cause, so a refusal
    // for some other reason fails the test. The rows cover options, the prefix, the level's
    // contents and the result folder.
    const Case cases[] = {
        {{good, "--bogus"}, "--bogus"},
        {{"--out", out.path()}, "LEVEL is required"},
        {{good, "--runs", "0"}, "--runs"},
        {{good, "--runs", "three"}, "--runs"},
        {{good, "--runs", "1000001"}, "--runs"},
        {{good, "--jobs", "0"}, "--jobs"},
        {{good, "--jobs", "257"}, "--jobs"},
        {{good, "--epoch", "-5"}, "--epoch"},
        {{good, "--epoch", "1.5"}, "--epoch"},
        {{good, "--prefix", "a/b"}, "holds a '/'"},
        {{good, "--prefix", ".."}, "--prefix \"..\" is not a plain file name: it names a folder"},
        {{good, "--prefix", std::string(201, 'p')}, "is longer than 200 bytes"},
        {{tooFast}, "cannot be played: the \"simset\" \"speed\" is 100001; the balancing run plays at 1 to 100000"},
        {{levels / "missing.fml"}, "cannot read the level file"},
        {{levels.path()}, "cannot read the level file"},
        {{notJson}, "cannot be played: the level text is not JSON"},
        {{noMaxpoint}, "cannot be played: \"maxpoint\" is 0"},
        {{noRuns}, "\"iterationcount\" is 0; give --runs"},
        {{noSteps}, "\"maxstep\" is 0"},
        {{good, "--out", out / "missing"}, "there is no such folder"},
        {{good, "--out", aFile}, "it is not a folder"},
        {{good, "--out", "/proc"}, "cannot write result files into /proc"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = c.args;
        // Rows without their own --out get the empty result folder, so that the row's own mistake
        // is what is refused and a run started by error could not write elsewhere.
        if (std::find(args.begin(), args.end(), "--out") == args.end()) {
            args.push_back("--out");
            args.push_back(out.path());
        }
        const CliRun r = runCli(args, factory());
        EXPECT_EQ(r.status, kBalanceRefused) << c.message;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << c.message << " in: " << r.err;
        EXPECT_EQ(r.out, "") << c.message;
        // Checked also for the rows that name another folder. Even a try at writing must leave
        // nothing behind.
        EXPECT_EQ(out.names(), std::vector<std::string>{}) << c.message;
    }
    // Refusals, the one for an unwritable folder included, come before a runner is made. This
    // check has to stand ahead of the next call, which does make one.
    EXPECT_EQ(runnersMade, 0);
    // The noRuns level plays when --runs says how often.
    EXPECT_EQ(runCli({noRuns, "--runs", "2", "--out", out.path()}, factory()).status, kBalanceDone);
}

// The pair is one result: when the point file cannot be written, the step file goes too.
TEST_F(BalanceCliTest, PointFileThatCannotBeWrittenTakesTheStepFileWithIt) {
    const std::string level = writeLevel(levelText(R"({"maxstep":10,"iterationcount":3,"speed":1})"));
    // A folder with the point file's name cannot be replaced by a file, so that write fails
    // although the result folder itself passes the check made before the runs.
    fs::create_directory(out / kPointName);
    const CliRun r = runCli({level, "--out", out.path(), "--epoch", std::to_string(kEpoch)}, factory());
    // A result that cannot be written ends with the refused status, while a run or worker that
    // fails ends with kBalanceFailed.
    EXPECT_EQ(r.status, kBalanceRefused);
    EXPECT_NE(r.err.find("cannot write " + (out / kPointName)), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("no result file was written"), std::string::npos) << r.err;
    // What remains is the folder made above. The step file is gone, and no temporary file is left
    // beside it or, as the next check shows, inside it.
    EXPECT_EQ(out.names(), std::vector<std::string>{kPointName});
    EXPECT_TRUE(fs::is_empty(out / kPointName));
}

TEST_F(BalanceCliTest, FailedRunOrWorkerLeavesNoFileAndStatusOne) {
    const std::string level = writeLevel(levelText(R"({"maxstep":10,"iterationcount":9,"speed":1})"));
    struct Case {
        const char* what;
        std::vector<std::string> extra;
        std::vector<BalanceRunResult> table;
        std::function<void(int)> onPlay;
        const char* message;
    };
    // _exit ends the worker at once, without exit handlers or flushing stream buffers. This must
    // go with --jobs above 1: in a single job it would end the test program itself. Run 5 of 9
    // falls to worker 2 of 3, hence the expected message.
    const auto dieAtRun5 = [](int run) {
        if (run == 5) _exit(7);
    };
    // The fourth entry claims 11 moves left where "maxstep" is 10, which recordRun refuses. Runs 1
    // to 3 are good, so the test also shows that their results are not written as a partial file.
    const std::vector<BalanceRunResult> refusedAt4{won(100, 1, 1, 1, 0, 0, 0), won(100, 1, 1, 1, 0, 0, 0),
                                                   won(100, 1, 1, 1, 0, 0, 0), won(100, 1, 1, 11, 0, 0, 0)};
    // The same refusal is tried with two workers and with none, since results reach the statistics
    // by different ways but must end with the same message and status.
    const Case cases[] = {
        {"a worker that dies", {"--jobs", "3"}, kMixed, dieAtRun5, "worker 2 of 3 ended with status 7"},
        {"a refused result from a worker", {"--jobs", "2"}, refusedAt4, {}, "run 4 was refused"},
        {"a refused result here", {}, refusedAt4, {}, "run 4 was refused"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args{level, "--out", out.path()};
        args.insert(args.end(), c.extra.begin(), c.extra.end());
        LogCapture log;
        const CliRun r = runCli(args, factory(c.table, nullptr, c.onPlay));
        EXPECT_EQ(r.status, kBalanceFailed) << c.what;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << c.what << ": " << r.err;
        EXPECT_NE(r.err.find("no result file was written"), std::string::npos) << c.what;
        EXPECT_EQ(out.names(), std::vector<std::string>{}) << c.what;
    }
}

TEST_F(BalanceCliTest, HelpNamesTheOptions) {
    // Help is answered without a LEVEL, which any other command needs, and it counts as success.
    const CliRun r = runCli({"--help"}, factory());
    EXPECT_EQ(r.status, kBalanceDone);
    for (const char* option : {"LEVEL", "--runs", "--out", "--prefix", "--epoch", "--jobs"})
        EXPECT_NE(r.out.find(option), std::string::npos) << option;
    EXPECT_EQ(runnersMade, 0);
}

}  // namespace
}  // namespace kelvara::test
