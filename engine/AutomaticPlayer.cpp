// GameScene: the automatic player of the balancing run makes one move of the listed ones.

#include "board/GameScene.h"
#include "platform/base/Random.h"

using namespace platform;

namespace {
constexpr double kTimeLevelWait = 0.5;  // a time level's clock runs while the player "thinks"
}

int GameScene::chooseAutomaticMove() const {
    if (moveList.empty()) return -1;
    if (weights.isdumy) return int(platform::nextRandom() % long(moveList.size()));
    return bestMoveIndex();
}

void GameScene::playAutomaticMove() {
    canTouch = false;
    const int chosen = chooseAutomaticMove();
    if (chosen < 0) return;
    const MoveObject& move = moveList[size_t(chosen)];
    selectedCell = move.fromCell;
    targetCell = move.toCell;
    const Vec2 from = move.fromCell, to = move.toCell;
    if (countertype == 1) scheduleOnce([this, from, to] { setChange(from, to, false); }, t(kTimeLevelWait));
    else setChange(from, to, false);
}
