// GameScene: a burst hits the clouds beside it, one layer per wave.
#include "board/GameScene.h"

using namespace platform;

void GameScene::setAroundBoom(Vec2 cell, double delay) {
    setlocationAroundBoom(Vec2(cell.x + 1, cell.y), delay);
    setlocationAroundBoom(Vec2(cell.x - 1, cell.y), delay);
    setlocationAroundBoom(Vec2(cell.x, cell.y + 1), delay);
    setlocationAroundBoom(Vec2(cell.x, cell.y - 1), delay);
}

void GameScene::setlocationAroundBoom(Vec2 cell, double delay) {
    if (cell.x < gcminx || cell.x >= gcmaxx || cell.y < gcminy || cell.y >= gcmaxy) return;
    const int x = int(cell.x), y = int(cell.y);
    RefPtr<GObject> o(getObject(x, y));
    if (!o || o->isNullObject() || !o->isArroundObject() || o->boomStarted || o->isLock() || o->isLockKey()) return;
    const bool leaves = o->startBoom(true, false, Vec2(0, 0), delay, false);
    startPointAnim(getBalloonPosCenter(cell.x, cell.y), GObject::getPoint3(9), o->getEnumType(), delay, true);
    if (leaves) board[size_t(x)][size_t(y)] = nullptr;
}
