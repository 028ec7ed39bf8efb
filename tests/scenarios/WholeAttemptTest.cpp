// Whole attempts of the starter levels, played headless by scripted swaps (the first line-making
// move the move search lists) until the level is won or lost.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "tests/board/GoalsTestSupport.h"
#include "tests/engine/EngineTestSupport.h"
#include "tests/support/StarterLevels.h"

namespace kelvara::test {
namespace {

class WholeAttemptTest : public EngineFixture, public ::testing::WithParamInterface<int> {
protected:
    void TearDown() override {
        if (g) {
            g->endBanner = nullptr;
            g->finishPopup = nullptr;
            g->scorePanel = nullptr;
        }
        EngineFixture::TearDown();
    }
    // Shows the level with recording end popups and lets play begin.
    void startAttempt() {
        const std::string text = starterLevelText(GetParam());
        ASSERT_FALSE(text.empty());
        g = playText(text);
        ASSERT_NE(g, nullptr);
        ASSERT_EQ(g->refusedReason, "");
        g->endBanner = &popups;
        g->finishPopup = &popups;
        g->scorePanel = &popups;
        harness->advance(0.35);
        g->closeGameStartPopup();  // the start popup's close: play begins
    }
    bool ended() const {
        return std::any_of(popups.calls.begin(), popups.calls.end(),
                           [](const std::string& c) { return c == "banner comp" || c == "banner fail"; });
    }
    // The first line-making move (types 0-3), else the first move of any kind.
    void swapScripted() {
        auto ordinary = std::find_if(g->moveList.begin(), g->moveList.end(),
                                     [](const MoveObject& mo) { return mo.moveType >= 0 && mo.moveType <= 3; });
        const MoveObject m = ordinary != g->moveList.end() ? *ordinary : g->moveList.front();
        swap(int(m.fromCell.x), int(m.fromCell.y), int(m.toCell.x), int(m.toCell.y));
    }
    RecordingEndPopups popups;
};

TEST_P(WholeAttemptTest, ScriptedSwapsPlayTheLevelToItsEnd) {
    startAttempt();
    int moves = 0;
    const int budget = g->startCounter;
    for (int step = 0; step < 2000 && !ended(); ++step) {
        harness->advance(0.25);
        if (!g->canTouch || g->moveList.empty()) continue;
        swapScripted();
        ++moves;
    }
    EXPECT_TRUE(ended()) << "level " << GetParam() << " did not end after " << moves << " moves";
    if (g->countertype == 0) {
        EXPECT_LE(moves, budget) << "more moves than the budget";
    }
    EXPECT_GT(g->points, 0) << "bursts scored";
}

TEST_P(WholeAttemptTest, InputReturnsOnlyWhenAnotherGravityPassWouldFillNoGap) {
    startAttempt();
    int moves = 0;
    bool probed = false;
    for (int step = 0; step < 2000 && !ended() && moves < 40; ++step) {
        harness->advance(0.25);
        if (!g->canTouch || g->moveList.empty()) continue;
        if (probed) {
            swapScripted();
            ++moves;
            probed = false;
            continue;
        }
        // A pass on the settled board: it must find nothing to move (and then settles as before).
        g->gravityStart();
        ASSERT_FALSE(g->objectsMoved) << "level " << GetParam() << " after " << moves << " moves";
        probed = true;
    }
    EXPECT_GT(moves, 0);
}

INSTANTIATE_TEST_SUITE_P(StarterLevels, WholeAttemptTest, ::testing::Range(1, 11));

}  // namespace
}  // namespace kelvara::test
