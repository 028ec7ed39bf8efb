// GameScene: what the special targets do to their neighbours after a settled move: kind 2 grows
// clouds, kind 3 puts cases and padlocks, kind 4 lets balloons down.
#include <algorithm>

#include "board/GameScene.h"
#include "platform/base/Random.h"

using namespace platform;

namespace {
// Lets each target in the window that is not marked as moved act on the up to eight cells around
// it. A neighbour that its kind can affect is drawn by percentage, first for whether it is touched
// and, for kinds 2 and 3, again for what it gets. The delay d spaces the effects of one target,
// and the longest delay is returned. The move marks are cleared at the end.
bool chance(int percent) { return platform::nextRandom() % 100 < percent; }
}  // namespace

double GameScene::targetLastControl() {
    const int x0 = int(gcminx), x1 = int(gcmaxx), y0 = int(gcminy), y1 = int(gcmaxy);
    double longest = 0;
    for (int x = x0; x < x1; ++x)
        for (int y = y0; y < y1; ++y) {
            GObject* target = getObject(x, y);
            if (!target || !target->isTarget() || target->getIsMove()) continue;
            const int kind = target->getTargetType();
            // Starts at 0 for every target, so several targets act side by side.
            double d = 0;
            bool changed = false;
            for (int ny = std::max(y0, y - 1); ny < std::min(y1, y + 2); ++ny)
                for (int nx = std::max(x0, x - 1); nx < std::min(x1, x + 2); ++nx) {
                    GObject* n = getObject(nx, ny);
                    if (!n || n->isTarget()) continue;
                    auto shineAt = [&] {
                        changed = true;
                        addShine(boardNode, getBalloonPosCenter(float(nx), float(ny)), d, 0.4, kBoardShineZ);
                    };
                    if (kind == 2) {
                        const bool special = n->isNormalBalloon() || n->isLineHorizontal() || n->isLineVertical() || n->isBomb();
                        if (n->isLock() || n->isLockKey() || n->isNullObject() || !special) continue;
                        if (!chance(tratio1)) continue;
                        // All three are drawn, and the first hit wins. With 50 for each, cloud 1
                        // comes in 50% of cases, cloud 2 in 25%, cloud 3 in 12.5%, and none in the
                        // rest.
                        const bool a = chance(tratio1_1), b = chance(tratio1_2), c = chance(tratio1_3);
                        if (a || b || c) {
                            n->setCloud(d, a ? 1 : b ? 2 : 3);
                            shineAt();
                        }
                        // Also grows when none of the three draws hit, but not when the neighbour
                        // failed the first draw and was skipped.
                        d += 0.2;
                    } else if (kind == 3) {
                        if (n->isLockKey() || n->isNullObject() || n->isWeightObject()) continue;
                        if (!chance(tratio2)) continue;
                        const bool a = chance(tratio2_1), b = chance(tratio2_2), c = chance(tratio2_3);
                        if (a && !n->isLock()) {
                            n->setLock(1, true, d);
                            shineAt();
                        } else if (b && !n->isLock()) {
                            n->setLock(2, true, d);
                            shineAt();
                        } else if (c) {  // the object has no padlock: that was checked above
                            n->setLockKey(true, d);
                            shineAt();
                        }
                        d += 0.2;
                    } else if (kind == 4) {
                        if (!n->isNormalBalloon() || n->isNullObject() || n->isWeightObject() || n->isLockKey()) continue;
                        if (chance(tratio3)) {
                            n->setLowBalloon(d);
                            shineAt();
                        }
                        // Here the delay grows for every suitable neighbour, even one whose draw
                        // failed.
                        d += 0.2;
                    }
                }
            if (changed) target->startTargetDirty(0);
            // The longest delay counts, not the sum: targets ending at 0.4 and 0.6 give 0.6.
            longest = std::max(longest, d);
        }
    // Cleared after all targets have acted, because the loop above reads these marks to pass over
    // targets that moved.
    const CellRange window = windowOnBoard();
    for (int x = window.x0; x < window.x1; ++x) {
        const RefPtr<GObject>* column = board[size_t(x)].data();
        for (int y = window.y0; y < window.y1; ++y)
            if (GObject* o = column[y].get()) o->setIsMove(false);
    }
    return longest;
}
