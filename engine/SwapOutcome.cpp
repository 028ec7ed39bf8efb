// GameScene: the animated swap, its outcome (a line, or the way back), counting the move, and the
// classification of a possible swap for the move search.
#include <algorithm>

#include "board/GameScene.h"
#include "platform/action/ActionComposite.h"
#include "platform/action/ActionInstant.h"
#include "ui/SoundManager.h"

using namespace platform;

namespace {
constexpr double kSwapSeconds = 0.2;
bool isRocket(const GObject* o) { return o->isLineHorizontal() || o->isLineVertical(); }
}  // namespace

// The board changes hands at once and the objects only slide after it; the outcome is judged in
// setEndChange when the slide ends. Until then canTouch stays false, so no touch can start a
// second swap.
void GameScene::setChange(Vec2 a, Vec2 b, bool isReturn) {
    if (!isReturn) SoundManager::playexchangevalid();
    canTouch = false;
    if (Node* marker = getChildByTag(kTagSelectMarker)) marker->setVisible(false);
    const Vec2 posA = getBalloonPos(a.x, a.y), posB = getBalloonPos(b.x, b.y);
    // Started before setChangeNoAnim, because afterwards cell a holds the other object.
    if (GObject* oa = getObject(int(a.x), int(a.y))) oa->runAction(MoveTo::create(t(kSwapSeconds), posB));
    setChangeNoAnim(a, b);
    GObject* ob = getObject(int(a.x), int(a.y));  // b's object, now in a
    RefPtr<FiniteTimeAction> end = CallFunc::create([this, isReturn] { setEndChange(isReturn); });
    // The end must be reported once, so it hangs on b's object alone, or on the scene after the
    // same time when b was empty.
    if (ob) ob->runAction(Sequence::create({MoveTo::create(t(kSwapSeconds), posA), end}));
    else runAction(Sequence::create({DelayTime::create(t(kSwapSeconds)), end}));
}

// Ends both legs of a swap and needs selectedCell and targetCell to still name its two cells. A
// forward swap that makes nothing calls setChange with the cells reversed; that leg arrives here
// with isReturn true, so it is not sent back again.
void GameScene::setEndChange(bool isReturn) {
    // A forward swap of two specials (or of a joker with any object) is a combination.
    if (!isReturn && startCombination()) {
        // A boomWaitTime already above 0.55 is kept; gravity starts only after it and
        // gravityWaitTime.
        boomWaitTime = std::max(boomWaitTime, 0.55f);
        removeSelectObjectBack();
        selectedCell = targetCell = Vec2(-1, -1);
        scheduleOnce([this] { gravityStart(); }, t(boomWaitTime + gravityWaitTime));
        countMove();
        return;
    }
    if (boomControl({selectedCell, targetCell})) {
        removeSelectObjectBack();
        countMove();
        selectedCell = targetCell = Vec2(-1, -1);
        return;
    }
    if (!isReturn) {
        SoundManager::playexchangeinvalid();
        setChange(targetCell, selectedCell, true);
        return;
    }
    // The objects are back in their cells: no move is counted and touches are accepted again.
    selectedCell = targetCell = Vec2(-1, -1);
    canTouch = true;
}

void GameScene::countMove() {
    // The shown counter and the level's own budget (they differ only in the balancing mode).
    if (countertype != 0) return;
    gameCounter = std::max(0, gameCounter - 1);
    budgetLeft = std::max(0, budgetLeft - 1);
    refreshGameCounter(gameCounter);
}

// Combinations are tested before line lengths, and a null or key-locked object leaves only the
// lengths. moveTypeWeight turns the result into a weight, with 0 for -1.
int GameScene::getMoveType(int verticalCount, int horizontalCount, const GObject* moved,
                           const GObject* partner) const {
    if (moved && partner && !moved->isLockKey() && !partner->isLockKey()) {
        if (moved->isJoker() && partner->isJoker()) return 10;
        auto jokerWith = [](const GObject* j, const GObject* o, bool (*kind)(const GObject*)) {
            return j->isJoker() && kind(o);
        };
        auto rocket = [](const GObject* o) { return isRocket(o); };
        auto bomb = [](const GObject* o) { return o->isBomb(); };
        // A rocket or bomb can pass this test too, so 9 and 7 must be tried before 6.
        auto plain = [](const GObject* o) { return !o->isTarget() && !o->isLowBalloon(); };
        if (jokerWith(moved, partner, rocket) || jokerWith(partner, moved, rocket)) return 9;
        if ((moved->isBomb() && isRocket(partner)) || (partner->isBomb() && isRocket(moved))) return 8;
        if (jokerWith(moved, partner, bomb) || jokerWith(partner, moved, bomb)) return 7;
        if (jokerWith(moved, partner, plain) || jokerWith(partner, moved, plain)) return 6;
        if (moved->isBomb() && partner->isBomb()) return 5;
        if (isRocket(moved) && isRocket(partner)) return 4;
    }
    if (verticalCount == 5 || horizontalCount == 5) return 3;
    if (verticalCount >= 3 && horizontalCount >= 3) return 2;
    // Two lines of 3 or more have already returned, so 4 by 1 gives 1 here while 4 by 3 gave 2.
    if ((verticalCount >= 3 && verticalCount != 3) || (verticalCount <= 2 && horizontalCount >= 4)) return 1;
    if ((verticalCount == 3 && horizontalCount == 1) || (verticalCount == 1 && horizontalCount == 3)) return 0;
    return -1;
}
