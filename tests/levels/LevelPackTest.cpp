// The shipped level pack stays sound: levels 1 to 139 are there (the map ends at 140), each one
// verifies under the shipped settings, builds a board on which a move can be made, and is won by
// the automatic player within a few runs from a fixed epoch.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "engine/SceneBalanceRunner.h"
#include "platform/base/Log.h"
#include "tests/board/BoardTestSupport.h"
#include "tests/board/LevelTestSupport.h"
#include "tools/balance/BalanceWorkers.h"
#include "tools/levels/LevelSigner.h"

namespace kelvara::test {
namespace {

constexpr int kPackLevels = 139;
// Runs each level gets to be won from the fixed epoch; the test stops at the first win, which the
// hardest levels reach within some 25 runs. The sanitizer build, ten times slower, gives fewer.
#ifdef KELVARA_PACK_RUNS
constexpr int kRuns = KELVARA_PACK_RUNS;
#else
constexpr int kRuns = 40;
#endif
constexpr double kEpoch = 1700000000;

std::string packLevel(int n) { return readSource("content/levels/level" + std::to_string(n) + ".fml"); }

TEST(LevelPack, HoldsLevelsOneTo139AndTheCurveListsEachOnce) {
    for (int n = 1; n <= kPackLevels; ++n) EXPECT_FALSE(packLevel(n).empty()) << "level" << n << ".fml";
    EXPECT_FALSE(std::filesystem::exists(std::string(KELVARA_SOURCE_DIR) + "/content/levels/level140.fml"))
        << "the map has no button for level 140";
    std::istringstream curve(readSource("content/levels/curve.txt"));
    std::set<int> listed;
    for (std::string line; std::getline(curve, line);) {
        if (line.empty() || line[0] == '#') continue;
        int level = 0;
        std::istringstream(line) >> level;
        EXPECT_TRUE(listed.insert(level).second) << "level " << level << " listed twice";
    }
    EXPECT_EQ(listed.size(), size_t(kPackLevels));
    EXPECT_EQ(*listed.begin(), 1);
    EXPECT_EQ(*listed.rbegin(), kPackLevels);
}

class PackLevel : public BoardFixture, public ::testing::WithParamInterface<int> {};

TEST_P(PackLevel, VerifiesAndBuildsABoardWithAMove) {
    const std::string text = packLevel(GetParam());
    ASSERT_FALSE(text.empty());
    const LevelReport report = verifyLevelText(text, developmentSettings().levelSalt);
    EXPECT_EQ(report.status, LevelStatus::Ok) << report.detail;
    GameScene* g = playText(text);
    ASSERT_NE(g, nullptr);
    g->validPlayGame();
    EXPECT_FALSE(g->moveList.empty()) << "no move on the first board";
    EXPECT_EQ(g->shuffleCount, 0) << "the first board needed a shuffle";
}

TEST_P(PackLevel, IsWonByTheAutomaticPlayer) {
    const std::string text = packLevel(GetParam());
    ASSERT_FALSE(text.empty());
    std::vector<std::string> errors;
    platform::LogSink previous = platform::setLogSink([&errors](platform::LogLevel level, const std::string& line) {
        if (level == platform::LogLevel::Error && line.starts_with("balancing")) errors.push_back(line);
    });
    SceneBalanceRunner runner;
    int wonIn = 0;
    for (int run = 1; run <= kRuns && !wonIn; ++run) {
        const BalanceRunResult r = runner.play(text, run, runEpoch(kEpoch, run));
        ASSERT_GE(r.movesLeft, 0) << "run " << run << " could not be played";
        if (r.outcome == BalanceRunResult::Outcome::Won) wonIn = run;
    }
    platform::setLogSink(std::move(previous));
    EXPECT_TRUE(errors.empty()) << errors.front();
    EXPECT_GT(wonIn, 0) << "not won in " << kRuns << " runs";
}

INSTANTIATE_TEST_SUITE_P(Shipped, PackLevel, ::testing::Range(1, kPackLevels + 1),
                         [](const ::testing::TestParamInfo<int>& info) { return "level" + std::to_string(info.param); });

}  // namespace
}  // namespace kelvara::test
