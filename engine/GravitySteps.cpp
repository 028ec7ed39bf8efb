// GameScene: objects moving one cell at a time. A step updates the board when it starts, so later
// decisions see the object in its new cell while it still moves; the end of each step starts the
// next, and the end of the last one runs the cascade check.
#include <algorithm>
#include <utility>

#include "board/GameScene.h"
#include "platform/action/ActionComposite.h"
#include "platform/action/ActionInstant.h"
#include "platform/base/Random.h"

using namespace platform;

namespace {
constexpr double kStepSeconds = 0.15;
constexpr double kStepSkew = 0.02;  // per column (sinking) or row (sideways) from the window's edge
constexpr double kSlideSeconds = 0.25;
}  // namespace

void GameScene::stepObject(GObject* object, bool arrived) {
    RefPtr<GObject> x(object);
    const int cx = x->posX, cy = x->posY;
    const int x0 = int(gcminx), x1 = int(gcmaxx), y0 = int(gcminy), y1 = int(gcmaxy);
    const int way = x->way;
    int tx = cx, ty = cy;
    double seconds = kStepSeconds;
    switch (way) {
        case 0: ty = cy - 1; break;
        case 1:
            ty = cy + 1;
            seconds += kStepSkew * (cx - gcminx);
            break;
        case 2:
            tx = cx - 1;
            seconds += kStepSkew * (cy - gcminy);
            break;
        default:
            tx = cx + 1;
            seconds += kStepSkew * (cy - gcminy);
            break;
    }
    const bool inside = tx >= x0 && tx < x1 && ty >= y0 && ty < y1;
    const bool stepsOn = (way != 0 || ty >= y0) && inside && !getObject(tx, ty);
    // An object that steps on stays on the moving list (nothing reads it before the next step
    // starts); any other stops moving before the fills below look at it.
    if (!stepsOn) setMoving(x.get(), false);
    MoveToThenCall* const ended = std::exchange(arrivedStep, nullptr);
    auto runStep = [this, &x, arrived, ended](double duration, Vec2 to) {
        // At an arrival the step that calls here is over: it moves on, or ends by itself.
        if (!ended || !ended->moveOn(duration, to)) {
            if (!arrived) x->stopActionByTag(kStepTag);
            RefPtr<Action> step = MoveToThenCall::create(duration, to, stepArrival(x.get()));
            step->setTag(kStepTag);
            x->runAction(step);
        }
        setMoving(x.get(), true);
        x->setIsMove(true);
        objectsMoved = true;
    };
    auto resumeRising = [this, &x] {
        if (x->isWeightObject()) return;
        x->way = x->baseWay;
        if (!x->getIsAction() && x->isFloatingObject()) stepObject(x.get(), false);
    };

    if (way != 0 || ty >= y0) {
        if (stepsOn) {
            board[size_t(tx)][size_t(ty)] = x;
            board[size_t(cx)][size_t(cy)] = nullptr;
            x->setPos(tx, ty);
            runStep(t(seconds), getBalloonPos(float(tx), float(ty)));
            const int bx = way == 2 ? cx + 1 : way == 3 ? cx - 1 : cx;
            const int by = way == 0 ? cy + 1 : way == 1 ? cy - 1 : cy;
            if (bx >= x0 && bx < x1 && by >= y0 && by < y1)
                if (GObject* behind = getObject(bx, by); behind && !behind->getIsAction() && behind->isFloatingObject())
                    stepObject(behind, false);
        } else if (inside) {
            if (way == 0) {
                const int d = (platform::nextRandom() & 1) ? 1 : -1;
                if (slideCellFree(x.get(), d)) shiftTopControl(x.get(), d);
                if (slideCellFree(x.get(), -d)) shiftTopControl(x.get(), -d);
            } else {
                resumeRising();
            }
        } else if (x->isWeightObject()) {
            board[size_t(cx)][size_t(cy)] = nullptr;
            x->stopActionByTag(kStepTag);
            GObject* raw = x.get();
            RefPtr<Action> leave = Sequence::create({MoveTo::create(t(seconds), getBalloonPos(float(tx), float(ty))),
                                                     CallFunc::create([raw] { raw->removeObject(); })});
            leave->setTag(kStepTag);
            x->runAction(leave);
        } else {
            resumeRising();
        }
        fillLeftCell(cx, cy);
    }
    if (way == 0 && cy == 7) newStepObject(cx);

    // An object that stepped on still moves in its cell of the window: nothing since could stop it.
    if (arrived && !stepsOn && !windowHasMovingObject()) boomControlReq();
}

MoveToThenCall::Call GameScene::stepArrival(GObject* object) {
    return [this, object](MoveToThenCall& self) {
        arrivedStep = &self;
        stepObject(object, true);
    };
}

void GameScene::setMoving(GObject* object, bool moving) {
    if (object->getIsAction() == moving) return;
    object->setIsAction(moving);
    if (moving) {
        movingObjects.emplace_back(object);
        return;
    }
    // The list may hold the object's last owner: it goes last.
    const auto at = std::find_if(movingObjects.begin(), movingObjects.end(),
                                 [object](const RefPtr<GObject>& o) { return o.get() == object; });
    if (at == movingObjects.end()) return;
    *at = std::move(movingObjects.back());
    movingObjects.pop_back();
}

bool GameScene::windowHasMovingObject() {
    if (movingObjects.empty()) return false;
    const int x0 = int(gcminx), x1 = int(gcmaxx), y0 = int(gcminy), y1 = int(gcmaxy);
    for (const RefPtr<GObject>& o : movingObjects)
        if (o->posX >= x0 && o->posX < x1 && o->posY >= y0 && o->posY < y1 && getObject(o->posX, o->posY) == o.get())
            return true;
    // The moving objects left the window (a burst took one away while it moved) or stand
    // elsewhere than their cell says.
    for (int ix = x0; ix < x1; ++ix)
        for (int iy = y0; iy < y1; ++iy)
            if (const GObject* o = getObject(ix, iy); o && o->getIsAction()) return true;
    return false;
}

bool GameScene::slideCellFree(const GObject* object, int d) const {
    const int tx = object->posX + d, ty = object->posY - 1;
    return object->way == 0 && tx >= int(gcminx) && tx < int(gcmaxx) && ty >= int(gcminy) && !object->getIsAction() &&
           !getObject(tx, ty);
}

void GameScene::shiftTopControl(GObject* object, int d) {
    // Until the slide moves it, the board keeps the object.
    if (!slideCellFree(object, d)) return;
    RefPtr<GObject> p(object);
    const int x = p->posX, y = p->posY, tx = x + d, ty = y - 1;
    const int y1 = int(gcmaxy);
    const GObject* above = getObject(x, y - 1);
    bool allowed = above && above->isNullObject();
    if (!allowed)
        for (int j = y; j < y1; ++j)
            if (const GObject* first = getObject(tx, j)) {
                allowed = !first->isFloatingObject() || first->way != 0;
                break;
            }
    if (!allowed) return;
    if (y + 1 < y1 && !getObject(x, y + 1) && above && above->isWeightUpObject()) {
        // The up-weight above will sink into this column: fill the hole below instead.
        for (int w : {1, 2, 3, 0}) shiftBottomControl(x, y + 1, w);
        return;
    }
    if (!p->isFloatingObject()) return;
    board[size_t(tx)][size_t(ty)] = p;
    board[size_t(x)][size_t(y)] = nullptr;
    p->setPos(tx, ty);
    const Vec2 s = getBalloonPos(float(x), float(y)), e = getBalloonPos(float(tx), float(ty));
    BezierConfig curve{Vec2(s.x + 25.0f * float(d), s.y + 5), Vec2(e.x - 5.0f * float(d), e.y - 25), e};
    p->stopActionByTag(kStepTag);
    GObject* raw = p.get();
    RefPtr<Action> slide =
        Sequence::create({BezierTo::create(t(kSlideSeconds), curve), CallFunc::create([this, raw] { stepObject(raw, true); })});
    slide->setTag(kStepTag);
    p->runAction(slide);
    setMoving(p.get(), true);
    p->setIsMove(true);
    objectsMoved = true;
    fillLeftCell(x, y);
}

void GameScene::shiftBottomControlAction(int c, int r, int d) {
    const int source = c - d;
    if (source < int(gcminx) || source >= int(gcmaxx) || r + 1 >= int(gcmaxy)) return;
    GObject* p = getObject(source, r + 1);
    if (!p) {
        fillLeftCell(source, r + 1);
        return;
    }
    if (!p->isFloatingObject() || p->getIsAction()) return;
    const GObject* beside = getObject(source, r);
    if (beside && beside->isFloatingObject() && beside->way == p->way && beside->getIsAction()) return;
    shiftTopControl(p, d);
}
