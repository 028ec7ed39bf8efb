// GameScene: what rockets, bombs and jokers do when they fire. These effects are not built yet:
// each one says so in the log and bursts nothing more, so a special caught in a line leaves the
// board like a balloon.
#include "board/GameScene.h"
#include "platform/base/Log.h"

using namespace platform;

void GameScene::BoomLineHorizontal(Vec2 cell, int, double, bool) {
    KWARN("stand-in: the horizontal rocket at %d, %d fires no line yet", int(cell.x), int(cell.y));
}

void GameScene::BoomLineVertical(Vec2 cell, int, double, bool) {
    KWARN("stand-in: the vertical rocket at %d, %d fires no line yet", int(cell.x), int(cell.y));
}

void GameScene::BoomBomb(Vec2 cell, int, double) {
    KWARN("stand-in: the bomb at %d, %d blasts nothing around it yet", int(cell.x), int(cell.y));
}

void GameScene::BoomJokerNormal(GObject* joker, int, double, bool) {
    KWARN("stand-in: the joker at %d, %d sweeps no colour yet", joker->posX, joker->posY);
}
