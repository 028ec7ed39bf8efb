// GameScene: what rockets, bombs and jokers do when they fire: a rocket's line across the window,
// a bomb's 3 × 3 blast and a joker's sweep of one colour. The colour handed in is the one that
// fired them, so a special hit by a line or a blast passes that colour on.
#include <algorithm>
#include <cmath>

#include "board/GameScene.h"

using namespace platform;

namespace {
constexpr double kLineSecondsPerCell = 0.05;
constexpr double kSweepDelay = 0.4;
constexpr float kBombWait = 1;
}  // namespace

void GameScene::BoomLineHorizontal(Vec2 c, int colour, double delay, bool showEffect) {
    if (showEffect) LineEffect(c, colour, false, delay, false);
    for (int i = int(gcminx); i < int(gcmaxx); ++i) {
        if (i == int(c.x)) continue;
        if (GObject* o = getObject(i, int(c.y))) BoomLineSel(o, colour, delay + kLineSecondsPerCell * std::abs(c.x - float(i)));
    }
}

void GameScene::BoomLineVertical(Vec2 c, int colour, double delay, bool showEffect) {
    if (showEffect) LineEffect(c, colour, true, delay, false);
    for (int j = int(gcminy); j < int(gcmaxy); ++j) {
        if (j == int(c.y)) continue;
        if (GObject* o = getObject(int(c.x), j)) BoomLineSel(o, colour, delay + kLineSecondsPerCell * std::abs(c.y - float(j)));
    }
}

void GameScene::BoomLineSel(GObject* object, int colour, double delay) {
    // Earlier hits of the same wave may have taken the object away or started its burst.
    RefPtr<GObject> o(getObject(object->posX, object->posY));
    if (!o || o != object || o->boomStarted) return;
    o->boomStarted = true;
    // A padlocked special ignores the hit like every padlocked object: it neither fires nor bursts.
    if (!o->isLockKey()) o->startSpecialBoom(colour, delay);
    if (o->startBoom(true, false, Vec2(0, 0), delay, false)) board[size_t(o->posX)][size_t(o->posY)] = nullptr;
}

void GameScene::BoomBomb(Vec2 c, int colour, double delay) {
    boomWaitTime = std::max(boomWaitTime, kBombWait);
    const int x0 = std::max(int(gcminx), int(c.x) - 1), x1 = std::min(int(gcmaxx), int(c.x) + 2);
    const int y0 = std::max(int(gcminy), int(c.y) - 1), y1 = std::min(int(gcmaxy), int(c.y) + 2);
    for (int x = x0; x < x1; ++x)
        for (int y = y0; y < y1; ++y) {
            RefPtr<GObject> o(getObject(x, y));
            if (!o || o->boomStarted) continue;
            o->boomStarted = true;
            if (!o->isLockKey()) o->startSpecialBoom(colour, delay);
            if (o->startBoom(true, false, Vec2(0, 0), delay, true)) board[size_t(x)][size_t(y)] = nullptr;
        }
}

void GameScene::BoomJokerNormal(GObject*, int colour, double delay, bool transformed) {
    // -1 is the value of what matches nothing (jokers, targets, padlocks): no colour to sweep.
    if (colour < 0) return;
    const double d = delay + kSweepDelay;
    for (int x = int(gcminx); x < int(gcmaxx); ++x)
        for (int y = int(gcminy); y < int(gcmaxy); ++y) {
            RefPtr<GObject> o(getObject(x, y));
            if (!o || o->getEnumType() != colour || o->isLockKey() || o->boomStarted) continue;
            o->boomStarted = true;
            const bool bomb = o->isBomb(), horizontal = o->isLineHorizontal(), vertical = o->isLineVertical();
            o->startSpecialBoom(colour, d);
            if (o->startBoom(true, false, Vec2(0, 0), d, true)) board[size_t(x)][size_t(y)] = nullptr;
            const Vec2 cell{float(x), float(y)};
            startPointAnim(getBalloonPosCenter(cell.x, cell.y), GObject::getPoint3(transformed ? 1 : 3), colour, d, true);
            if (bomb) setSpecialPointAnim(cell, GObject::getPoint3(11), colour, false, d, true);
            else if (horizontal) setSpecialPointAnim(cell, GObject::getPoint3(10), colour, false, d, true);
            else if (vertical) setSpecialPointAnim(cell, GObject::getPoint3(10), colour, true, d, true);
        }
}

void GameScene::BoomJokerAll() {
    for (int x = int(gcminx); x < int(gcmaxx); ++x)
        for (int y = int(gcminy); y < int(gcmaxy); ++y) {
            RefPtr<GObject> o(getObject(x, y));
            if (!o || o->boomStarted || o->isArroundObject()) continue;
            if (o->startBoom(true, false, Vec2(0, 0), 0, true)) board[size_t(x)][size_t(y)] = nullptr;
        }
}
