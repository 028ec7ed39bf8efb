// The automatic player plays the level pack, run after run, for 10 000 moves on the headless game:
// every run ends as a win or a loss, nothing is logged as an error, and memory stays flat.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/SceneBalanceRunner.h"
#include "platform/base/Log.h"
#include "platform/system/FileUtils.h"
#include "tests/reliability/ChildProcess.h"

using namespace kelvara::test;

namespace {
constexpr long kMoves = 10'000;
constexpr int kLevels = 10;
constexpr double kEpoch = 1'766'000'000;
}  // namespace

TEST(SoakMoves, TenThousandAutomaticMovesOverTheLevelPack) {
    std::vector<std::string> levels;
    for (int n = 1; n <= kLevels; ++n) {
        std::string text;
        ASSERT_TRUE(platform::readWholeFile(KELVARA_CONTENT_DIR "/levels/level" + std::to_string(n) + ".fml", text));
        levels.push_back(text);
    }
    // The headless scene has no art and says so; the runs' own errors and every other one count.
    std::vector<std::string> errors;
    platform::LogSink previous = platform::setLogSink([&errors](platform::LogLevel level, const std::string& line) {
        const bool missingArt = line.starts_with("sprite:") || line.starts_with("bitmap font");
        if (level == platform::LogLevel::Error && !missingArt && errors.size() < 20) errors.push_back(line);
    });
    SceneBalanceRunner runner;
    long rssWarm = 0;
    int runs = 0, won = 0;
    for (int run = 1; runner.automaticMoves() < kMoves; ++run) {
        for (int n = 0; n < kLevels && runner.automaticMoves() < kMoves; ++n) {
            const BalanceRunResult r = runner.play(levels[size_t(n)], run, kEpoch + run * 7919 + n);
            ++runs;
            ASSERT_GE(r.movesLeft, 0) << "level " << n + 1 << " run " << run << " was not played to its end";
            if (r.outcome == BalanceRunResult::Outcome::Won) ++won;
        }
        // Warm once every level has been played: its pictures, pools and caches are made.
        if (run == 1) rssWarm = residentKiBOfSelf();
    }
    const long rssEnd = residentKiBOfSelf();
    platform::setLogSink(std::move(previous));
    std::printf("%ld automatic moves in %d runs (%d won) over %d levels; memory %ld KiB after the first pass, %ld at the end\n",
                runner.automaticMoves(), runs, won, kLevels, rssWarm, rssEnd);
    EXPECT_EQ(errors, std::vector<std::string>{});
    if (kResidentMemoryTells) {
        EXPECT_LT(rssEnd - rssWarm, kAllowedGrowthKiB) << "memory stayed flat";
    }
}
