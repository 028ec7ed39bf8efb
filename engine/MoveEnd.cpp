// GameScene: the evaluation once a move's board has settled and the window stands.
#include "board/GameScene.h"
#include "platform/base/Log.h"

using namespace platform;

void GameScene::endOfMoveControl() {
    // The goals complete this evaluation: targets at the end line are collected, the special
    // targets act, and met goals or a spent budget end the level through its banner and result
    // popup. Until then an open level goes on to the move check and an ended one stops.
    if (goalsRemain() && gameCounter >= 1) {
        validPlayGame();
        return;
    }
    canTouch = false;
    if (playMode == 2) {
        if (goalsRemain()) {
            balanceRunOutOfMoves();
            return;
        }
        KWARN("stand-in: the balancing run is won without the leftover bonus, which comes with the goals; "
              "its score is the score at the win");
        balanceRunWon();
        balanceRunScored(points);
        return;
    }
    KWARN("stand-in: the level has ended (%s), but its banner and result popup are not built yet; play stops here",
          goalsRemain() ? "the budget is spent" : "the goals are met");
}
