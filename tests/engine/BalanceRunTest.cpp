/*
 * Checks the game scene's balancing mode, which plays a level until its "iterationcount" is
 * reached and then writes two result files. Some tests end runs by hand through the balanceRun
 * methods, others let the simulated clock play them. Ended runs gather in the scene's
 * balanceStatistics, which is not there until the first is recorded. A win takes two calls,
 * balanceRunWon and then balanceRunScored, and the next run begins after the clock has moved on.
 * The last tests play single runs through SceneBalanceRunner, which gets its run number and epoch
 * from the caller.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/SceneBalanceRunner.h"
#include "tests/engine/EngineTestSupport.h"

using namespace kelvara::test;
namespace fs = std::filesystem;

class BalanceRunTest : public EngineFixture {
protected:
    // A score level nobody reaches in three runs of "iterationcount".
    GameScene* balance(int maxstep) {
        // The board has no three alike side by side in a row or column, so nothing bursts before
        // the first move.
        BoardPicture p = enginePicture({"1415",
                                        "6178",
                                        "2363",
                                        "7856"});
        p.maxpoint = 1000;
        // The name "probe" would serve as the result prefix, but the prefix set on the app takes
        // its place, so the files begin with "lv".
        p.extra["simset"] = R"({"maxstep": )" + std::to_string(maxstep) +
                            R"(, "iterationcount": 3, "speed": 4, "movePoint3": 20, "name": "probe"})";
        folder = harness->dataFolder() + "results";
        fs::create_directory(folder);
        // Folder and prefix are set before playText, because the prefix is checked while the level
        // loads.
        app->resultFolder = folder;
        app->resultPrefix = "lv";
        return g = playText(levelText(p), 2);
    }
    // A file that cannot be opened reads as no text, so a missing result file shows up as a failed
    // comparison and not as an exception.
    static std::string read(const std::string& path) {
        std::ifstream in(path);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // The folder must exist already, or the iterator throws. The order of the entries is
    // unspecified, so the tests use the number of files and take paths from the scene.
    std::vector<std::string> files() const {
        std::vector<std::string> out;
        for (const auto& e : fs::directory_iterator(folder)) out.push_back(e.path().string());
        return out;
    }
    std::string folder;
};

TEST_F(BalanceRunTest, ALostRunCountsAsARunAndStaysOutOfTheAverages) {
    balance(10);
    // The counters are set by hand to give the won run known values: 6 moves left and 1 joker, the
    // same that the expected result carries below.
    g->gameCounter = 6;
    g->jokerCounter = 1;
    g->balanceRunWon();
    EXPECT_TRUE(files().empty());
    // The score completes the win and records run 1. Until then the result is held back, and no
    // file may appear before the third run.
    g->balanceRunScored(600);
    // The next run is not built inside balanceRunScored but when the clock moves. Without this
    // step the following end would come out of turn and be refused.
    harness->advance(0.01);  // the next run is built
    EXPECT_EQ(g->jokerCounter, 0) << "fresh counters";
    EXPECT_EQ(g->gameCounter, 10);
    g->balanceRunMixFail();
    harness->advance(0.01);
    g->balanceRunOutOfMoves();
    ASSERT_EQ(files().size(), 2u) << "both files after the third run";

    // Three runs of 10 moves. The 20 and the 1000 are the level's "gcnt" and "maxpoint".
    BalanceSetup setup{3, 10, 20, 1000};
    BalanceStatistics expected(setup);
    BalanceRunResult won;
    won.outcome = BalanceRunResult::Outcome::Won;
    won.score = 600;
    won.movesLeft = 6;
    won.jokers = 1;
    BalanceRunResult mixFail;
    mixFail.outcome = BalanceRunResult::Outcome::MixFail;
    ASSERT_TRUE(expected.recordRun(1, won));
    ASSERT_TRUE(expected.recordRun(2, mixFail));
    // A default result stands for a run that ended out of moves. Runs 2 and 3 ended with 10 moves
    // on the counter, but the counters of a lost run do not enter the statistics.
    ASSERT_TRUE(expected.recordRun(3, BalanceRunResult{}));
    ASSERT_TRUE(g->balanceStatistics);
    EXPECT_EQ(*g->balanceStatistics, expected);

    const std::string step = read(g->balanceStepFile), point = read(g->balancePointFile);
    EXPECT_EQ(step, expected.stepReport());
    EXPECT_EQ(point, expected.pointReport());
    // One scored run gives 600 / 1 = 600; spread over all three runs the average would be 200.
    EXPECT_NE(step.find("Av. Point:\t600\n"), std::string::npos) << "the lost runs are not averaged";
    EXPECT_NE(step.find("Mix Fail:\t1\n"), std::string::npos);
    EXPECT_NE(point.find("\n2\t0\t0\t0\t0\t0\t0\t0\n3\t0\t0\t0\t0\t0\t0\t0\n"), std::string::npos);
    // The stamp is the Director's time cut to whole seconds. The clock is not advanced after the
    // third end, so the name can be worked out again here.
    EXPECT_EQ(g->balanceStepFile,
              BalanceStatistics::resultFileName(folder, "lv", BalanceStatistics::kStepStamp,
                                                std::time_t(Director::getInstance()->now())));
}

TEST_F(BalanceRunTest, EndsOutOfTurnAreRefused) {
    balance(10);
    g->balanceRunScored(5);  // no win before it
    g->balanceRunWon();
    g->balanceRunMixFail();  // the won run waits for its score
    g->balanceRunWon();
    // The win alone creates no statistics; they appear with the first complete result.
    EXPECT_FALSE(g->balanceStatistics) << "nothing recorded yet";
    // The three errors are the score without a win, the "Mix Fail" after the win and the second
    // win. The refused calls leave the waiting win intact, so the score that follows is still
    // accepted.
    EXPECT_EQ(log.find(LogLevel::Error, {"balancing:"}).size(), 3u);
    g->balanceRunScored(5);
    ASSERT_TRUE(g->balanceStatistics);
    EXPECT_EQ(g->balanceStatistics->runsRecorded(), 1);
    // The clock has not moved since the score, so run 2 does not exist yet and its end must not be
    // counted.
    g->balanceRunOutOfMoves();  // before the next run has begun
    EXPECT_EQ(g->balanceStatistics->runsRecorded(), 1);
}

TEST_F(BalanceRunTest, IterationCountThreePlaysThreeRunsAndWritesBothFilesOnce) {
    balance(2);  // two moves a run: each run ends with the budget spent
    // Each run begins as in the game, when the scene's start banner has gone.
    g->startPopup = dynamic_cast<GameStartBanner*>(g->getChildByTag(GameScene::kTagStartPopup));
    int rebuilt = 0;
    const GObject* first = g->getObject(0, 0);
    // The loop limits keep a stuck run from hanging the test: 600 steps of 0.1 are 60 simulated
    // seconds here, and 3000 steps are 300 for the remaining runs.
    for (int i = 0; i < 600 && !g->balanceStatistics; ++i) harness->advance(0.1);
    ASSERT_TRUE(g->balanceStatistics) << "the first run ended";
    for (int i = 0; i < 3000 && !g->balanceStatistics->isComplete(); ++i) {
        harness->advance(0.1);
        // A new object in the corner cell is the sign of a rebuilt board. Pointers are compared
        // and not followed, as the old object may be gone. Ordinary play can change that cell too,
        // so the count is checked as at least 2.
        rebuilt += g->getObject(0, 0) != first;
        first = g->getObject(0, 0);
    }
    ASSERT_TRUE(g->balanceStatistics->isComplete());
    EXPECT_EQ(g->balanceStatistics->runsRecorded(), 3);
    EXPECT_GE(rebuilt, 2) << "the board was rebuilt for runs 2 and 3";
    const std::vector<std::string> written = files();
    ASSERT_EQ(written.size(), 2u);
    const std::string step = read(g->balanceStepFile);
    // rfind with position 0 matches at the start of the text or not at all, so this is a test for
    // the first two lines.
    EXPECT_EQ(step.rfind("Iteration Count:\t3\nTotal Step:\t20\n", 0), 0u);
    // Another 30 simulated seconds give a fourth run the time to start if the scene did not stop
    // by itself.
    harness->advance(30);
    EXPECT_EQ(files().size(), 2u) << "no fourth run, no second writing";
    EXPECT_EQ(g->balanceStatistics->runsRecorded(), 3);
    EXPECT_FALSE(g->canTouch);
}

// The balancing run checks the "simset" values it alone reads, and the result prefix it will
// write with, when the level loads: before any run, and only in mode 2.
TEST_F(BalanceRunTest, ModeTwoChecksSpeedAndResultPrefixBeforeAnyRun) {
    // The speed column counts for rows that play; in refused rows its 0 is not looked at. A level
    // without "speed" plays at 1. The bad name "../x" is refused by itself but does no harm when
    // the app gives "lv", since the prefix that will be used is the one checked.
    struct Case {
        const char* simset;
        const char* appPrefix;
        const char* refusal;  // "" when the level plays
        float speed;
    } cases[] = {
        {R"({"maxstep":5,"iterationcount":1,"name":"probe"})", "", "", 1},
        {R"({"maxstep":5,"iterationcount":1,"speed":100000})", "", "", 100000},
        {R"({"maxstep":5,"iterationcount":1,"speed":-2})", "", "the \"simset\" \"speed\" is -2; the balancing run", 0},
        {R"({"maxstep":5,"iterationcount":1,"speed":100001})", "", "the \"simset\" \"speed\" is 100001", 0},
        {R"({"maxstep":5,"iterationcount":1,"speed":8,"name":"../x"})", "",
         "the result prefix \"../x\" (the \"simset\" \"name\") is not a plain file name: it holds a '/'", 0},
        {R"({"maxstep":5,"iterationcount":1,"speed":8,"name":".."})", "", "is not a plain file name: it names a folder",
         0},
        {R"({"maxstep":5,"iterationcount":1,"speed":8,"name":"../x"})", "lv", "", 8},
        {R"({"maxstep":5,"iterationcount":1,"speed":8})", "a/../..",
         "the result prefix \"a/../..\" is not a plain file name: it holds a '/'", 0},
    };
    folder = harness->dataFolder() + "results";
    fs::create_directory(folder);
    app->resultFolder = folder;
    for (const Case& c : cases) {
        BoardPicture p = enginePicture({"1415", "6178", "2363", "7856"});
        p.extra["simset"] = c.simset;
        // Has to change before playText, which checks the prefix as it loads the level.
        app->resultPrefix = c.appPrefix;
        g = playText(levelText(p), 2);
        ASSERT_TRUE(g);
        if (c.refusal[0]) {
            EXPECT_NE(g->refusedReason.find(c.refusal), std::string::npos) << c.simset << ": " << g->refusedReason;
        } else {
            EXPECT_EQ(g->refusedReason, "") << c.simset;
            EXPECT_EQ(g->speed, c.speed) << c.simset;
        }
        // Normal and test play leave "simset" to the balancing run.
        EXPECT_EQ(playText(levelText(p), 1)->refusedReason, "") << c.simset;
    }
}

TEST(SceneBalanceRunnerTest, PlaysOneAttemptAndGivesTheSameResultForTheSameEpoch) {
    BoardPicture p = enginePicture({"1415", "6178", "2363", "7856"});
    p.extra["simset"] = R"({"maxstep": 3, "iterationcount": 5, "speed": 4, "movePoint3": 20})";
    const std::string text = levelText(p);
    LogCapture log;
    SceneBalanceRunner runner;
    // One call plays one attempt, whatever "iterationcount" says. The second call uses the same
    // runner, so equal results also show that the first attempt left nothing behind that changes
    // the next.
    const BalanceRunResult first = runner.play(text, 1, 1'700'000'000);
    EXPECT_EQ(first.outcome, BalanceRunResult::Outcome::OutOfMoves) << "an unreachable score in three moves";
    EXPECT_EQ(runner.play(text, 1, 1'700'000'000), first);
    EXPECT_TRUE(log.find(LogLevel::Error, {"balancing"}).empty());
}

// At the highest speed a run ends within the first fraction of a simulated second, and every
// step still falls as it does at speed 1000.
TEST(SceneBalanceRunnerTest, TheHighestSpeedPlaysTheRunOfSpeedThousand) {
    // The two levels differ in "speed" alone, so a difference between the results can come only
    // from the clock.
    auto text = [](int speed) {
        BoardPicture p = enginePicture({"1415", "6178", "2363", "7856"});
        p.extra["simset"] = R"({"maxstep": 3, "iterationcount": 1, "movePoint3": 20, "speed": )" +
                            std::to_string(speed) + "}";
        return levelText(p);
    };
    LogCapture log;
    SceneBalanceRunner runner;
    const BalanceRunResult fastest = runner.play(text(GameLevel::kMaxBalanceSpeed), 1, 1'700'000'000);
    EXPECT_EQ(fastest.outcome, BalanceRunResult::Outcome::OutOfMoves);
    // All three moves were spent, so the run was played to its end and not cut short by the speed.
    EXPECT_EQ(fastest.movesLeft, 0);
    EXPECT_EQ(runner.play(text(1000), 1, 1'700'000'000), fastest);
    EXPECT_TRUE(log.find(LogLevel::Error, {"balancing"}).empty());
}

// Refills of one colour burst as they arrive, for ever. However fast the clock runs, the run is
// stopped by the number of events it has taken and reported as not played.
TEST(SceneBalanceRunnerTest, AnEndlessCascadeIsStoppedByItsEventCount) {
    BoardPicture p = enginePicture({"1415", "6178", "2363", "7856"});
    p.botp = {{1, 1}};
    p.extra["simset"] = R"({"maxstep": 1, "iterationcount": 1, "movePoint3": 20, "speed": 100000})";
    LogCapture log;
    SceneBalanceRunner runner;
    // -1 moves left marks a run that was not played. BalanceStatistics refuses such a result, so
    // it cannot slip into the averages as an ordinary loss.
    EXPECT_EQ(runner.play(levelText(p), 1, 1'700'000'000).movesLeft, -1);
    EXPECT_EQ(log.find(LogLevel::Error, {"balancing run 1 did not end within", "events"}).size(), 1u);
}
