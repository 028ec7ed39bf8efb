// GameScene: a burst hits the clouds beside it, one layer per wave.
#include "board/GameScene.h"

using namespace platform;

void GameScene::setAroundBoom(Vec2 cell, double delay) {
    // Most neighbours are no cloud: those are passed over here, without the call.
    const Vec2 around[4] = {Vec2(cell.x + 1, cell.y), Vec2(cell.x - 1, cell.y), Vec2(cell.x, cell.y + 1),
                            Vec2(cell.x, cell.y - 1)};
    for (Vec2 c : around) {
        const bool inWindow = c.x >= gcminx && c.x < gcmaxx && c.y >= gcminy && c.y < gcmaxy;
        if (const GObject* near = inWindow ? getObject(int(c.x), int(c.y)) : nullptr; near && near->isArroundObject())
            setlocationAroundBoom(c, delay);
    }
}

void GameScene::setlocationAroundBoom(Vec2 cell, double delay) {
    if (cell.x < gcminx || cell.x >= gcmaxx || cell.y < gcminy || cell.y >= gcmaxy) return;
    const int x = int(cell.x), y = int(cell.y);
    GObject* near = getObject(x, y);
    if (!near || !near->isArroundObject() || near->isNullObject() || near->boomStarted || near->isLock() ||
        near->isLockKey())
        return;
    RefPtr<GObject> o(near);
    const bool leaves = o->startBoom(true, false, Vec2(0, 0), delay, false);
    startPointAnim(getBalloonPosCenter(cell.x, cell.y), GObject::getPoint3(9), o->getEnumType(), delay, true);
    if (leaves) board[size_t(x)][size_t(y)] = nullptr;
}
