// GameScene: the evaluation once a move's board has settled and the window stands.
#include "board/GameScene.h"
#include "platform/base/Log.h"

using namespace platform;

void GameScene::endOfMoveControl() {
    // Targets at the end line, the special targets, and the end of the level or the next move
    // check: the goals' evaluation.
    endMoveEvaluation();
}
