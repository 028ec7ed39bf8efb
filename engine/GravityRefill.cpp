// GameScene: new objects entering the window, from the bottom pool at the window's bottom row
// and from the top, left and right pools at its edges.
#include <utility>

#include "board/GameScene.h"
#include "platform/action/ActionInterval.h"
#include "platform/base/Log.h"

using namespace platform;

namespace {
constexpr double kEntrySeconds = 0.15;
}

void GameScene::newStepObject(int c) {
    const int r = int(gcmaxy) - 1;
    // The cell may have been filled since the caller looked; without this check its object would
    // be overwritten on the board.
    if (getObject(c, r)) return;
    int kind = gameLevel->getRandomObjectBottom();
    // Key and helium balloons enter only while something in the window waits for them.
    while ((kind >= 80 && kind < 100 && !keysAllowed) || (kind >= 100 && kind < 120 && !heliumAllowed))
        kind = gameLevel->getRandomObjectBottom();
    RefPtr<GObject> o = GObject::create();
    if (!o->initParams(kind, cellSize, this, GameLayout::get())) {
        KERROR("refill: the bottom pool gave kind %d, which no board object has; cell %d, %d stays empty", kind, c, r);
        return;
    }
    // gcmaxy is exclusive: at 8 the object belongs to row 7 and starts at row 8, one cell below
    // the window.
    enterNewObject(o, c, r, getBalloonPos(float(c), gcmaxy), kEntrySeconds);
}

void GameScene::newStepObjectOtherWay(int c, int r, int way) {
    if (getObject(c, r)) return;
    // Here the way only picks the edge: 1 top, 2 left, otherwise right. The object's own way is
    // what steers its later steps.
    const int kind = way == 1   ? gameLevel->getRandomObjectUp()
                     : way == 2 ? gameLevel->getRandomObjectLeft()
                                : gameLevel->getRandomObjectRight();
    if (kind == GameLevel::kNothingEnters) return;
    RefPtr<GObject> o = GObject::create();
    if (!o->initParams(kind, cellSize, this, GameLayout::get())) {
        KERROR("refill: a side pool gave kind %d, which no board object has; cell %d, %d stays empty", kind, c, r);
        return;
    }
    const Vec2 start = way == 1   ? getBalloonPos(float(c), gcminy - 1)
                       : way == 2 ? getBalloonPos(gcminx - 1, float(r))
                                  : getBalloonPos(gcmaxx, float(r));
    // Columns further right arrive later: column 5 takes 0.15 + 0.02 * 5 = 0.25 seconds.
    enterNewObject(o, c, r, start, kEntrySeconds + 0.02 * c);
}

void GameScene::enterNewObject(const RefPtr<GObject>& o, int c, int r, Vec2 start, double seconds) {
    o->setPos(c, r);
    // gravityStart collected the ways before this object came in; a way missing from fillWays
    // would be skipped by the fills.
    addFillWay(o->way);
    if (o->isNullObject()) windowMayHoldHoles = true;
    o->setPosition(start);
    // The cell counts as filled before the movement starts, so later fills of the same pass leave
    // it alone.
    board[size_t(c)][size_t(r)] = o;
    boardNode->addChild(o, kObjectZ);
    RefPtr<Action> step = MoveToThenCall::create(t(seconds), getBalloonPos(float(c), float(r)), stepArrival(o.get()));
    // The tag lets stepObject and shiftTopControl stop this entry when they start another
    // movement.
    step->setTag(kStepTag);
    o->runAction(std::move(step));
    // While it is listed as moving, other arrivals hold back the cascade check.
    setMoving(o.get(), true);
    o->setIsMove(true);
    objectsMoved = true;
}
