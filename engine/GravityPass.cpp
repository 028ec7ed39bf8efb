// GameScene: one gravity pass. Side entries first, then the fill passes by way (sinking, left,
// right, rising) over the columns with most holes first; when nothing starts to move the cascade
// check runs at once, otherwise when the last step ends.
#include <algorithm>
#include <array>
#include <functional>

#include "board/GameScene.h"
#include "platform/base/Random.h"

using namespace platform;

void GameScene::gravityStart() {
    removeSelectObjectBack();
    labelCells.clear();
    claimedPadlocks.clear();
    claimedLowBalloons.clear();
    // No object of kind 998 can stand on the board (no object is built of it), so there are none
    // to take away here.
    canTouch = false;
    selectedCell = targetCell = Vec2(-1, -1);
    gravityWaitTime = 0;
    boomWaitTime = 0.35f;
    collectOrder = 0;

    // The column order holds no more than a board side.
    const CellRange window = windowOnBoard();
    const int x0 = window.x0, x1 = std::min(window.x1, x0 + GameLevel::kMaxBoardSide), y0 = window.y0, y1 = window.y1;
    objectsMoved = false;
    // The sinking and sideways fills only move objects of their own way; the rising pass always
    // runs: it refills the bottom row.
    unsigned ways = 1u;
    bool keys = false, helium = false, holes = false;
    std::array<int, GameLevel::kMaxBoardSide> order, empties;
    int columnCount = 0;
    for (int x = x0; x < x1; ++x) {
        const RefPtr<GObject>* column = board[size_t(x)].data();
        int n = 0;
        for (int y = y0; y < y1; ++y) {
            GObject* o = column[y].get();
            if (!o) {
                ++n;
                continue;
            }
            keys = keys || o->isLockKey();
            helium = helium || o->isLowBalloon();
            holes = holes || o->isNullObject();
            o->way = o->baseWay;
            o->boomStarted = false;
            if (unsigned(o->way - 1) < 3u) ways |= 1u << o->way;
        }
        order[size_t(columnCount)] = x;
        empties[size_t(columnCount++)] = n;
    }
    keysAllowed = keys;
    heliumAllowed = helium;
    windowMayHoldHoles = holes;
    fillWays = ways;
    // Columns with most holes first, by this exact exchange order: it decides the order of the
    // fills. Columns already in that order exchange nothing.
    if (!std::is_sorted(empties.begin(), empties.begin() + columnCount, std::greater<int>()))
        for (int i = 0; i < columnCount; ++i)
            for (int j = i + 1; j < columnCount; ++j)
                if (empties[size_t(i)] < empties[size_t(j)]) {
                    std::swap(empties[size_t(i)], empties[size_t(j)]);
                    std::swap(order[size_t(i)], order[size_t(j)]);
                }

    // Objects enter from outside the window: at its top row and its first and last columns.
    for (int i = 0; i < columnCount; ++i) {
        const int c = order[size_t(i)];
        const RefPtr<GObject>* column = board[size_t(c)].data();
        const int rowsReached = c == x0 || c == x1 - 1 ? y1 : std::min(y0 + 1, y1);
        for (int r = y0; r < rowsReached; ++r) {
            if (column[r]) continue;
            int way = 0;
            if (r == y0) {
                if (c == x0) way = (platform::nextRandom() & 1) ? 2 : 1;
                else if (c == x1 - 1) way = (platform::nextRandom() & 1) ? 3 : 1;
                else way = 1;
            } else if (c == x0) {
                way = 2;
            } else if (c == x1 - 1) {
                way = 3;
            }
            if (way) newStepObjectOtherWay(c, r, way);
        }
    }
    for (int way : {1, 2, 3, 0}) {
        if (way != 0 && !(fillWays & (1u << way))) continue;
        for (int i = 0; i < columnCount; ++i) {
            const int c = order[size_t(i)];
            const RefPtr<GObject>* column = board[size_t(c)].data();
            // shiftBottomControl's checks: the way is one of the window's, and ways are only added.
            for (int r = y0; r < y1; ++r)
                if (!column[r]) way != 0 ? fillFromUpstream(c, r, way) : fillRising(c, r);
        }
    }

    if (!objectsMoved) boomControlReq();
}

void GameScene::shiftBottomControl(int c, int r, int way) {
    // Mostly asked of a cell already filled again or for a way no object of the window has (only
    // an object of the way steps or pushes in its fill): those return before any work.
    if (way != 0 && !(fillWays & (1u << way))) return;
    if (getObject(c, r)) return;
    if (way != 0) fillFromUpstream(c, r, way);
    else fillRising(c, r);
}

void GameScene::fillLeftCell(int c, int r) {
    // A cell found filled stays so for the later ways: nothing runs between their checks.
    if (getObject(c, r)) return;
    fillRising(c, r);
    if (!(fillWays & 0xEu)) return;  // mostly the window holds rising objects only
    for (int way = 1; way < 4; ++way)
        if ((fillWays & (1u << way)) && !getObject(c, r)) fillFromUpstream(c, r, way);
}

void GameScene::fillFromUpstream(int c, int r, int way) {
    const int x0 = int(gcminx), x1 = int(gcmaxx), y0 = int(gcminy);
    auto canPush = [](const GObject* pusher, int w) {
        return pusher && !pusher->getIsAction() && pusher->way == w && pusher->isFloatingObject() &&
               !pusher->isLockKey();
    };
    // The first object up-stream steps on, or is pushed along.
    const int dx = way == 3 ? -1 : way == 2 ? 1 : 0, dy = way == 1 ? -1 : 0;
    for (int x = c, y = r; x >= x0 && x < x1 && y >= y0; x += dx, y += dy) {
        GObject* o = getObject(x, y);
        if (!o) continue;
        if (o->getIsAction()) return;
        if (o->way == way) {
            if (o->isFloatingObject() && !o->isLockKey()) stepObject(o, false);
        } else if (canPush(getObject(x + dx, y + dy), way) && o->isFloatingObject() && !o->isWeightObject()) {
            o->way = way;
            stepObject(o, false);
        }
        return;
    }
}

void GameScene::fillRising(int c, int r) {
    const int x0 = int(gcminx), x1 = int(gcmaxx), y1 = int(gcmaxy);
    if (r == y1 - 1) {
        newStepObject(c);
        return;
    }
    // The cells looked at lie in the window, which lies on the board.
    if (c < 0 || c >= boardColumns || r < 0 || y1 > boardRows || x0 < 0 || x1 > boardColumns) return;
    const RefPtr<GObject>* column = board[size_t(c)].data();
    bool blocked = false;
    for (int y = r; y < y1; ++y) {
        GObject* o = column[y].get();
        if (!o) continue;
        blocked = !o->isFloatingObject() || o->way != 0;
        if (o->isFloatingObject() && o->way == 0 && !o->getIsAction()) {
            stepObject(o, false);
            blocked = false;
        } else if (o->getIsAction()) {
            blocked = false;
        }
        break;
    }
    // A hole of the board shape beside the column lets the neighbours slide in. Each row draws a
    // side; a side outside the window gives the other one.
    const RefPtr<GObject>* right = c + 1 < x1 ? board[size_t(c + 1)].data() : nullptr;
    const RefPtr<GObject>* left = c - 1 >= x0 ? board[size_t(c - 1)].data() : nullptr;
    if (windowMayHoldHoles) {
        for (int j = r; j < y1; ++j) {
            const bool drawnRight = (platform::nextRandom() & 1) != 0;
            const bool toRight = drawnRight ? right != nullptr : left == nullptr;
            const RefPtr<GObject>* side = toRight ? right : left;
            if (!side) continue;
            const GObject* o = side[j].get();
            if (!o || !o->isNullObject()) continue;
            if (blocked) break;
            shiftBottomControlAction(c, r, toRight ? -1 : 1);
            return;
        }
    } else {
        // No hole to find: the rows only draw their sides.
        for (int j = r; j < y1; ++j) platform::nextRandom();
    }
    if (!blocked) return;
    const int d = (platform::nextRandom() & 1) ? 1 : -1;
    shiftBottomControlAction(c, r, d);
    shiftBottomControlAction(c, r, -d);
}

bool GameScene::windowHasGap() const {
    const CellRange window = windowOnBoard();
    for (int x = window.x0; x < window.x1; ++x) {
        const RefPtr<GObject>* column = board[size_t(x)].data();
        for (int y = window.y0; y < window.y1; ++y)
            if (!column[y]) return true;
    }
    return false;
}

void GameScene::startRefillPass() {
    randomBeforeRefill = randomState();
    refillPassRunning = true;
    gravityStart();
}

void GameScene::endIdleRefillPass() {
    // A pass that moves nothing changes nothing but the control draws it made.
    setRandomState(randomBeforeRefill);
}
