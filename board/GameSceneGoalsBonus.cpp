// GameScene: the leftover bonus. After a won level every move or five seconds left turns a balloon
// of the window into a rocket or a bomb, and the specials fire.
#include <algorithm>
#include <cstdlib>

#include "board/GameScene.h"
#include "platform/base/Log.h"
#include "platform/base/Random.h"
#include "platform/system/Director.h"

using namespace platform;

namespace {
bool convertible(const GObject* o) {
    return o && o->isNormalBalloon() && !o->isNullObject() && !o->isLock() && !o->isLockKey();
}
}  // namespace

void GameScene::playLeftStep() {
    const int x0 = int(gcminx), y0 = int(gcminy), width = int(gcmaxx) - x0, height = int(gcmaxy) - y0;
    int count = 0;
    for (int x = x0; x < x0 + width; ++x)
        for (int y = y0; y < y0 + height; ++y) count += convertible(getObject(x, y));
    count = std::min(count, 10);
    if (countertype == 0) {
        count = std::min(count, budgetLeft);
    } else if (countertype == 1) {
        if (budgetLeft < 5) budgetLeft = 0;
        count = std::min(count, budgetLeft / 5);
    } else {
        count = 0;
    }

    std::vector<RefPtr<GObject>> converted;
    double d = 0;
    for (int k = 0; k < count; ++k) {
        // count never exceeds the convertible balloons, and a converted one is no longer one, so a
        // free cell is always found.
        GObject* o = nullptr;
        while (!convertible(o)) {
            const int x = x0 + int(platform::nextRandom() % width);
            const int y = y0 + int(platform::nextRandom() % height);
            o = getObject(x, y);
        }
        o->setHorizontalVerticalBomb(int(platform::nextRandom() % 3), d);
        addShine(boardNode, getBalloonPosCenter(float(o->posX), float(o->posY)), d, 0.4, kBoardShineZ);
        if (countertype == 0) {
            budgetLeft = std::max(0, budgetLeft - 1);
            gameCounter = std::max(0, gameCounter - 1);
        } else {
            budgetLeft = budgetLeft - 5 <= 4 ? 0 : budgetLeft - 5;
            gameCounter = gameCounter - 5 <= 4 ? 0 : gameCounter - 5;
        }
        const int shown = gameCounter;
        // Unseen, the counter has nothing to show later.
        if (d <= 0 || !nodesAreDrawn())
            refreshGameCounter(shown);
        else
            scheduleOnce([this, shown] { refreshGameCounter(shown); }, t(d));
        gravityWaitTime += 0.4f;
        d += 0.4;
        converted.push_back(o);
    }

    for (const RefPtr<GObject>& o : converted) {
        if (o->boomStarted) continue;
        if (!burstEngine) {
            KERROR("leftover bonus: this build has no bursts; the converted specials stay");
            break;
        }
        const int x = o->posX, y = o->posY;
        if (burstEngine->startBoom(*this, *o, true, false, Vec2(0, 0), d + 0.4, true) && getObject(x, y) == o.get())
            board[size_t(x)][size_t(y)] = nullptr;
        burstEngine->startSpecialBoom(*this, *o, o->getEnumType(), d + 0.4);
        burstEngine->startPointAnim(*this, getBalloonPosCenter(float(x), float(y)), GObject::getPoint3(1),
                                    o->getEnumType(), d + 0.4, false);
    }

    // A pass that converts nothing would be repeated without end while budget is left (every
    // balloon of the window cased, padlocked or gone): the bonus ends with it.
    if (budgetLeft == 0 || converted.empty()) bonusPending = false;
    boomWaitTime = std::max(boomWaitTime, 0.55f);
    startGravityPassAfter(t(boomWaitTime + gravityWaitTime));
}
