// GameScene: the end of each run of the balancing mode, the next run, and the result files after
// the last one.
#include <algorithm>
#include <cstdio>
#include <ctime>

#include "app/GameApp.h"
#include "board/GameScene.h"
#include "platform/base/Log.h"
#include "platform/system/Director.h"

using namespace platform;

// A false call ends the count of one move in any mode; a true call counts one wave. Calls true,
// true, false, true leave a total of 3 and a maximum of 2. Without the false call between moves,
// the maximum would span several of them.
void GameScene::countBalanceWave(bool wave) {
    if (!wave) {
        moveWaveCount = 0;
        return;
    }
    // The waves of the leftover bonus (after the end banner's turn) are not the player's.
    if (playMode != 2 || !endBannerPending || balanceRunEnded) return;
    ++moveWaveCount;
    ++balanceRun.totalWaves;
    balanceRun.maxWaves = std::max(balanceRun.maxWaves, moveWaveCount);
}

// First half of a win: the counters are copied now, and balanceRunScored completes the run once
// the final score is known. Moves left are clamped to the range recordRun accepts, so with
// "maxstep" 100 a counter of 130 is kept as 100.
void GameScene::balanceRunWon() {
    if (playMode != 2 || balanceRunEnded || balanceRunWaitsForScore) {
        KERROR("balancing: a win reported out of turn (mode %d) is ignored", playMode);
        return;
    }
    balanceRun.outcome = BalanceRunResult::Outcome::Won;
    // In a time level the counter holds seconds; the statistics take moves left within "maxstep".
    balanceRun.movesLeft = std::clamp(gameCounter, 0, std::max(weights.maxstep, 0));
    balanceRun.jokers = jokerCounter;
    balanceRun.bombs = bombCounter;
    balanceRun.rockets = rocketCounter;
    // Until the score arrives, this flag makes a second win, a loss or a mix fail be refused.
    balanceRunWaitsForScore = true;
}

void GameScene::balanceRunScored(int finalScore) {
    if (playMode != 2 || !balanceRunWaitsForScore) {
        KERROR("balancing: a final score without a win before it is ignored");
        return;
    }
    // Cleared before the run ends, so a repeated score is refused rather than recorded as another
    // run.
    balanceRunWaitsForScore = false;
    balanceRun.score = finalScore;
    endBalanceRun(balanceRun);
}

void GameScene::balanceRunOutOfMoves() {
    if (playMode != 2 || balanceRunEnded || balanceRunWaitsForScore) {
        KERROR("balancing: a loss reported out of turn is ignored");
        return;
    }
    // A fresh result, whose default outcome is OutOfMoves, drops the waves counted during the lost
    // run.
    endBalanceRun(BalanceRunResult{});
}

void GameScene::balanceRunMixFail() {
    if (playMode != 2 || balanceRunEnded || balanceRunWaitsForScore) {
        KERROR("balancing: a \"Mix Fail\" reported out of turn is ignored");
        return;
    }
    BalanceRunResult result;
    result.outcome = BalanceRunResult::Outcome::MixFail;
    endBalanceRun(result);
}

// Every accepted ending comes through here. The flag set first makes later reports and waves of
// this run be ignored until startNextBalanceRun clears it.
void GameScene::endBalanceRun(const BalanceRunResult& result) {
    balanceRunEnded = true;
    canTouch = false;
    stopActionByTag(kHintTag);
    // An installed listener takes the result over completely: nothing is recorded, no next run is
    // scheduled and no file is written.
    if (balanceRunListener) {
        balanceRunListener(result);
        return;
    }
    // Built when the first run ends and kept across runs; startNextBalanceRun must leave it alone,
    // or the results so far would be lost.
    if (!balanceStatistics) balanceStatistics = std::make_unique<BalanceStatistics>(BalanceSetup::of(*gameLevel));
    BalanceStatistics& stats = *balanceStatistics;
    const int run = stats.runCounter();
    if (!stats.recordRun(run, result)) {
        KERROR("balancing: run %d could not be recorded; the balancing run stops", run);
        return;
    }
    if (!stats.isComplete()) {
        // Not from inside the call that ended the run: the board it stands on is rebuilt.
        scheduleOnce([this] { startNextBalanceRun(); }, 0);
        return;
    }
    GameApp* app = GameApp::getInstance();
    // Without a folder the files go to the working folder.
    const std::string folder = app && !app->resultFolder.empty() ? app->resultFolder : std::string(".");
    const std::string prefix = balanceResultPrefix();
    // One time serves both files, so their stamps agree even if writing the first takes a while.
    const std::time_t when = std::time_t(Director::getInstance() ? Director::getInstance()->now() : 0);
    balanceStepFile = stats.simulationWriteStepResult(folder, prefix, when);
    balancePointFile = balanceStepFile.empty() ? std::string() : stats.simulationWritePointResult(folder, prefix, when);
    // The files are kept as a pair: if the point file fails, the step file already written is
    // removed. An empty balancePointFile therefore stands for either failure below.
    if (balancePointFile.empty() && !balanceStepFile.empty()) {
        std::remove(balanceStepFile.c_str());
        balanceStepFile.clear();
    }
    if (balancePointFile.empty()) KERROR("balancing: the result files could not be written to \"%s\"", folder.c_str());
    else KLOG("balancing: %d runs done; results in %s and %s", stats.runsRecorded(), balanceStepFile.c_str(),
              balancePointFile.c_str());
}

std::string GameScene::balanceResultPrefix() const {
    const GameApp* app = GameApp::getInstance();
    if (app && !app->resultPrefix.empty()) return app->resultPrefix;
    return weights.name.empty() ? std::string("balance") : weights.name;
}

// Returns "" for a usable prefix. The fallback "balance" passes the check, so a message that
// blames the level always concerns a name the level really gave.
std::string GameScene::getBalancePrefixProblem() const {
    const std::string prefix = balanceResultPrefix();
    const std::string problem = BalanceStatistics::getPrefixProblem(prefix);
    if (problem.empty()) return {};
    const GameApp* app = GameApp::getInstance();
    const bool fromLevel = !app || app->resultPrefix.empty();
    return "the result prefix \"" + prefix + "\"" + (fromLevel ? " (the \"simset\" \"name\")" : "") +
           " is not a plain file name: " + problem;
}

// The board is rebuilt while the previous run still counts as ended; the flags are cleared last,
// after the counters are back at zero.
void GameScene::startNextBalanceRun() {
    initObjects();
    balanceRun = BalanceRunResult{};
    moveWaveCount = 0;
    jokerCounter = bombCounter = rocketCounter = 0;
    comboLevel = 0;
    balanceRunEnded = balanceRunWaitsForScore = false;
}
