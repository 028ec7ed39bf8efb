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
    // Most neighbours are no cloud: that is asked first, before the object is held.
    GObject* near = getObject(x, y);
    if (!near || !near->isArroundObject() || near->isNullObject() || near->boomStarted || near->isLock() ||
        near->isLockKey())
        return;
    RefPtr<GObject> o(near);
    const bool leaves = o->startBoom(true, false, Vec2(0, 0), delay, false);
    startPointAnim(getBalloonPosCenter(cell.x, cell.y), GObject::getPoint3(9), o->getEnumType(), delay, true);
    if (leaves) board[size_t(x)][size_t(y)] = nullptr;
}
