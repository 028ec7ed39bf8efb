// GameScene: the check that a move exists, and the shuffle when none does. The moves themselves
// are found by the move engine.
#include "board/GameScene.h"
#include "platform/action/ActionComposite.h"
#include "platform/action/ActionInstant.h"
#include "platform/base/Random.h"

using namespace platform;

// Rebuilds the move list and either hands the turn to the player, with a hint to follow after
// kHintDelay, or shuffles. A shuffle exchanges the objects in the board array at once, lets their
// nodes glide to the new cells, and starts gravity when the glide is over. shuffleCount counts
// shuffles in a row: a found move resets it, and at kMaxShuffles the attempt is lost instead.
void GameScene::validPlayGame() {
    // A hint left from the previous turn must not fire while the move list is rebuilt.
    stopActionByTag(kHintTag);
    clearMoveList();
    moveEngine->globalMoveControl(*this);
    if (moveList.empty()) {
        if (shuffleCount < kMaxShuffles) {
            mixObjects();
            ++shuffleCount;
        } else {
            moveEngine->loseForWantOfMoves(*this);
        }
        return;
    }
    canTouch = true;
    shuffleCount = 0;
    movesAvailable = true;
    if (playMode == 2) moveEngine->playAutomaticMove(*this);
    scheduleOnce(
        [this] {
            moveEngine->setSelectObjectBack(*this);
        },
        t(kHintDelay), kHintTag);
}

void GameScene::mixObjects() {
    std::vector<Vec2> cells;
    for (int x = int(gcminx); x < int(gcmaxx); ++x)
        for (int y = int(gcminy); y < int(gcmaxy); ++y) {
            const GObject* o = getObject(x, y);
            // Padlocked objects, weights and targets keep their cells and take no part in the
            // exchanges.
            if (o && o->isChangeableObject() && !o->isLock() && !o->isWeightObject() && !o->isTarget())
                cells.push_back(Vec2(float(x), float(y)));
        }
    const long n = long(cells.size());
    // With no cells the loop does not run, so the modulo is never taken by 0. Both ends are drawn
    // at random and may be the same cell, which changes nothing.
    for (long k = 0; k < n; ++k) {
        const Vec2 a = cells[size_t(platform::nextRandom() % n)];
        const Vec2 b = cells[size_t(platform::nextRandom() % n)];
        // Each move aims at the object's final cell, so a later pair replaces an earlier move.
        if (GObject* oa = getObject(int(a.x), int(a.y))) {
            oa->stopActionByTag(kStepTag);
            RefPtr<Action> move = MoveTo::create(t(kShuffleSeconds), getBalloonPos(b.x, b.y));
            move->setTag(kStepTag);
            oa->runAction(move);
        }
        if (GObject* ob = getObject(int(b.x), int(b.y))) {
            ob->stopActionByTag(kStepTag);
            RefPtr<Action> move = MoveTo::create(t(kShuffleSeconds), getBalloonPos(a.x, a.y));
            move->setTag(kStepTag);
            ob->runAction(move);
        }
        // Comes after both lookups, which need the objects at their old cells.
        setChangeNoAnim(a, b);
    }
    if (Node* spiral = boardClip ? boardClip->getChildByTag(kTagSpiral) : nullptr) {
        spiral->stopAllActions();
        spiral->runAction(Spawn::create({Sequence::create({FadeTo::create(t(0.3), 185), FadeTo::create(t(0.3), 0)}),
                                         RotateBy::create(t(0.6), 1080)}));
    }
    // Gravity waits as long as the glide lasts, so it does not start on objects still in motion.
    scheduleOnce(
        [this] {
            moveEngine->gravityStart(*this);
        },
        t(kShuffleSeconds));
}

void GameScene::setChangeNoAnim(Vec2 first, Vec2 second) {
    const int x1 = int(first.x), y1 = int(first.y), x2 = int(second.x), y2 = int(second.y);
    auto onBoard = [this](int x, int y) { return x >= 0 && y >= 0 && x < boardColumns && y < boardRows; };
    if (!onBoard(x1, y1) || !onBoard(x2, y2)) return;
    RefPtr<GObject>& a = board[size_t(x1)][size_t(y1)];
    RefPtr<GObject>& b = board[size_t(x2)][size_t(y2)];
    // Swapping the references keeps both objects alive, and either cell may be empty. Afterwards
    // each object is told its new cell.
    a.swap(b);
    if (a) a->setPos(x1, y1);
    if (b) b->setPos(x2, y2);
}
