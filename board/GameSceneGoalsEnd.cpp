// GameScene: what follows a settled move (targets at the end line, continue, failure, success),
// the clock of a time level, extras bought during the attempt, and the resumption after them.
#include <algorithm>

#include "app/GameApp.h"
#include "board/GameScene.h"
#include "platform/base/Log.h"
#include "platform/system/AudioEngine.h"

using namespace platform;

// Decides how an attempt goes on after the board has settled, and runs the clock of a time level.
// endMoveEvaluation collects targets at the end line first, which needs another gravity pass;
// otherwise it hands play back or calls levelFailed or levelCompleted. Those two work in stages:
// the first call shows the end banner, closeGameEndPopup starts the engine again, and a later call
// moves on to the bonus or the result. endBannerPending and bonusPending hold the stage, so they
// must be set again whenever an attempt starts or resumes.
void GameScene::resetAttemptGoals() {
    // On a restart a tick of the previous attempt may still be waiting; it would lower the budget
    // set below.
    stopGameClock();
    stopAllActionsByTag(kCountingTag);
    budgetLeft = startCounter;
    collectOrder = comboLevel = moveWaveCount = 0;
    gravityWaitTime = 0;
    buildHeader();
    buildPowerUpBar();
}

void GameScene::startGravityPassAfter(double seconds) {
    scheduleOnce(
        [this] {
            if (moveEngine)
                moveEngine->gravityStart(*this);
            else
                KERROR("gravity pass: this build has no move engine; the board does not settle");
        },
        seconds);
}

// Type 3 is decided by points alone. For the other types an empty goal list counts as met.
bool GameScene::goalsMet() const {
    if (leveltype == 3) return points >= targetpoint;
    for (size_t i = 0; i < goalKinds.size(); ++i)
        if (goalProgress[i] < goalCounts[i]) return false;
    return true;
}

void GameScene::endMoveEvaluation() {
    // Taken before the targets below are counted. That is harmless, since a collected target leads
    // to a return before met is used, and the next evaluation asks again.
    const bool met = goalsMet();

    bool collected = false;
    // gcmaxy is exclusive: with epointy 10 and gcmaxy 9 the search stops at row 8.
    const int lastRow = std::min(epointy, int(gcmaxy) - 1);
    for (int x = int(gcminx); x < int(gcmaxx); ++x)
        for (int y = int(gcminy); y <= lastRow; ++y) {
            const GObject* o = getObject(x, y);
            if (!o || !o->isTarget() || o->isLockKey() || o->isLock()) continue;
            // Holds a reference of its own, because the board's cell is cleared before the
            // target's type is read.
            RefPtr<GObject> target = board[size_t(x)][size_t(y)];
            if (!burstEngine) {
                KERROR("end line: this build has no bursts; the target at (%d, %d) stays", x, y);
                continue;
            }
            burstEngine->startTargetBoom(*this, *target);
            board[size_t(x)][size_t(y)] = nullptr;
            // Matches the numbering of buildGoalList: target type 2 is kind 102.
            const int kind = target->getTargetType() + 100;
            for (size_t i = 0; i < goalKinds.size(); ++i)
                if (goalKinds[i] == kind) ++goalProgress[i];
            startTarget(Vec2(float(x), float(y)), kind, true, 1);
            collected = true;
        }
    if (collected) {
        // startTarget has raised boomWaitTime to at least 0.85, so the emptied cells are not
        // refilled before that time has passed.
        startGravityPassAfter(t(boomWaitTime));
        return;
    }

    // With goals met the level ends at once, even with moves left. With goals open and the counter
    // at 0 the attempt has failed.
    if (!met && gameCounter >= 1) {
        const double wait = movesAvailable ? targetLastControl() : 0;
        if (wait <= 0)
            validPlayGame();
        else
            scheduleOnce([this] { validPlayGame(); }, t(wait));
        return;
    }
    if (!met)
        levelFailed(true);
    else
        levelCompleted();
}

void GameScene::levelFailed(bool stopClock) {
    if (stopClock) stopGameClock();
    canTouch = false;
    if (endBannerPending) {
        // Cleared before the banner is looked for, so the next call goes past this stage even when
        // no banner exists.
        endBannerPending = false;
        if (!endBanner) {
            KWARN("level failed: this build has no end banner; the attempt goes on as if it had closed");
            closeGameEndPopup();
            return;
        }
        endBanner->setLevelFail();
        endBanner->showPopup(nullptr, true);
        return;
    }
    // This mode leaves through its own report and shows no result popup.
    if (playMode == 2) {
        balanceRunOutOfMoves();
        return;
    }
    GameApp* app = GameApp::getInstance();
    volumeBackgroundMusicDesc(AudioEngine::getInstance().getBackgroundMusicVolume());
    CloseHeaderFooter();
    if (scorePanel) scorePanel->clearScores();
    if (!finishPopup) {
        KERROR("level failed: this build has no result popup; the scene stays as it is");
        return;
    }
    finishPopup->setLevelFail(app ? app->selectedLevel : 0, continueCount, countertype);
    finishPopup->showPopup(nullptr, true);
}

// Passes through banner, leftover bonus and result in that order, one stage for each call.
void GameScene::levelCompleted() {
    stopGameClock();
    canTouch = false;
    if (endBannerPending) {
        endBannerPending = false;
        if (playMode == 2) balanceRunWon();  // before the leftover bonus changes the figures
        if (!endBanner) {
            KWARN("level completed: this build has no end banner; the attempt goes on as if it had closed");
            closeGameEndPopup();
            return;
        }
        endBanner->setLevelComp();
        endBanner->showPopup(nullptr, true);
        return;
    }
    // Can be entered several times. playLeftStep converts at most ten balloons a pass and clears
    // bonusPending when the budget is used up or nothing was converted. With 23 moves left and
    // enough balloons, the passes take 10, 10 and 3.
    if (bonusPending) {
        comboLevel = moveWaveCount = 1;
        playLeftStep();
        return;
    }
    if (playMode == 2) {
        balanceRunScored(points);
        return;
    }
    GameApp* app = GameApp::getInstance();
    if (!app) return;
    // The counting display may still be on its way up; the result gets the stars the score has
    // earned, not those the display has reached.
    const int earned = std::max(stars, starsOf(points));
    volumeBackgroundMusicDesc(AudioEngine::getInstance().getBackgroundMusicVolume());
    if (finishPopup) finishPopup->setLevelComplate(points, earned);
    app->setPlusLife();
    // Raises the reached level but does not lower it: winning level 7 turns 5 into 8, while 12
    // stays.
    if (app->user.level < app->selectedLevel + 1) app->user.level = app->selectedLevel + 1;
    if (scorePanel) scorePanel->clearScores();
    if (playMode == 0) httpSendScores(app->selectedLevel, points, earned);
    if (!finishPopup) {
        KERROR("level completed: this build has no result popup; the scene stays as it is");
        return;
    }
    finishPopup->showPopup(nullptr, true);
}

void GameScene::startGameClock() {
    // Cancels a tick that is still waiting, so two chains cannot count at the same time.
    stopGameClock();
    scheduleOnce([this] { gamecounterminus(); }, t(1), kClockTag);
}

void GameScene::stopGameClock() { stopAllActionsByTag(kClockTag); }

// One tick, which schedules the next. budgetLeft falls along with the shown counter because the
// bonus later pays out the seconds left, one balloon for every five.
void GameScene::gamecounterminus() {
    gameCounter = std::max(0, gameCounter - 1);
    budgetLeft = std::max(0, budgetLeft - 1);
    refreshGameCounter(gameCounter);
    // With the board open for touches nothing else would trigger an evaluation, so the engine is
    // started here and the tick chain ends.
    if (gameCounter == 0 && canTouch) {
        if (moveEngine)
            moveEngine->gravityStart(*this);
        else
            KERROR("time is up: this build has no move engine; the attempt does not end");
        return;
    }
    // At 0 while the board still moves the clock ticks on, so the settled board ends the attempt.
    scheduleOnce([this] { gamecounterminus(); }, t(1), kClockTag);
}

void GameScene::closeGameStartPopup() {
    if (moveEngine)
        moveEngine->gravityStart(*this);
    else
        KERROR("play start: this build has no move engine; the board does not settle");
    // The clock starts as the banner closes and does not wait for the board to settle.
    if (countertype == 1) startGameClock();
}

void GameScene::closeGameEndPopup() {
    if (moveEngine)
        moveEngine->gravityStart(*this);
    else
        KERROR("end banner closed: this build has no move engine; the attempt does not go on");
}

void GameScene::setLevelResume() {
    canTouch = true;
    // Sets the stages again, so a resumed attempt gets its own banner and, if won, its bonus.
    bonusPending = endBannerPending = true;
    movesAvailable = false;
    OpenHeaderFooter();
    volumeBackgroundMusicAsc(AudioEngine::getInstance().getBackgroundMusicVolume());
    // levelCompleted stops the clock and levelFailed does so on request, so a time level needs a
    // new one.
    if (countertype == 1) startGameClock();
}

void GameScene::refreshScene() {
    RefreshGold(false);
    refreshPowerUps();
    GameApp* app = GameApp::getInstance();
    if (!app) return;
    // A pointer into the user's record, so that zeroing it at the end uses up the purchase and a
    // second call adds nothing. Other counter types have no extra.
    int* extra = countertype == 0 ? &app->user.extraStep : countertype == 1 ? &app->user.extraTime : nullptr;
    if (!extra || *extra <= 0) return;
    // Must be asked before the counter is raised, as 0 shows that the attempt had run out. With an
    // extra of 5 both counters then go from 0 to 5.
    if (gameCounter == 0 && finishPopup) finishPopup->setLevelResume();
    ++continueCount;
    gameCounter += *extra;
    budgetLeft += *extra;
    refreshGameCounter(gameCounter);
    *extra = 0;
}

// Fades by calling itself every 0.1 s, carrying the level in the argument: called with 0.4 it sets
// 0.35 and passes 0.35 on. The last step is the first whose argument is not above 0.1.
void GameScene::volumeBackgroundMusicDesc(float volume) {
    stopAllActionsByTag(kMusicFadeTag);
    AudioEngine::getInstance().setBackgroundMusicVolume(volume - 0.05f);
    if (volume > 0.1f) scheduleOnce([this, volume] { volumeBackgroundMusicDesc(volume - 0.05f); }, 0.1, kMusicFadeTag);
}

void GameScene::volumeBackgroundMusicAsc(float volume) {
    // Both fades share one tag, so starting either cancels the other and they cannot pull the
    // volume in opposite directions.
    stopAllActionsByTag(kMusicFadeTag);
    AudioEngine::getInstance().setBackgroundMusicVolume(volume + 0.05f);
    if (volume < 0.6f) scheduleOnce([this, volume] { volumeBackgroundMusicAsc(volume + 0.05f); }, 0.1, kMusicFadeTag);
}
