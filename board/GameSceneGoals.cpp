// GameScene: collecting towards the goals, the flights of collected objects to their goal icons,
// and the shine flash.
#include <algorithm>
#include <cstdio>

#include "board/GameScene.h"
#include "platform/action/ActionComposite.h"
#include "platform/action/ActionInstant.h"
#include "platform/base/Log.h"
#include "platform/system/Director.h"
#include "ui/SoundManager.h"

using namespace platform;

// Counts collected objects towards the goals and shows them flying to their icons.
// targetBalloonControl raises the progress first, then startTarget awards a target's points and
// starts the flight, and endTarget refreshes the counter on arrival. The flight changes just the
// display, so progress is right even when nodes are not drawn. Other callers of startTarget must
// do their own counting beforehand.
void GameScene::targetBalloonControl(GObject* object) {
    if (!object) return;
    const int kind = object->getEnumType();
    bool matched = false;
    // There is no break, so two goals of one kind would both advance. Progress may also pass the
    // wanted count; goalsMet allows for that.
    for (size_t i = 0; i < goalKinds.size(); ++i)
        if (goalKinds[i] == kind) {
            ++goalProgress[i];
            matched = true;
        }
    if (!matched) return;
    ++collectOrder;
    startTarget(object->getPos(), kind, false, collectOrder);
}

namespace {
// Index of the first goal of `kind`; the first goal when none has it.
int goalIndexOf(const std::vector<int>& kinds, int kind) {
    const auto at = std::find(kinds.begin(), kinds.end(), kind);
    return at == kinds.end() ? 0 : int(at - kinds.begin());
}
}  // namespace

void GameScene::startTarget(Vec2 cell, int kind, bool shine, int order) {
    // The wait is raised and not overwritten: 0.55 becomes 0.85, but 1.2 stays.
    boomWaitTime = std::max(boomWaitTime, 0.85f);
    const bool target = kind > 100;
    const Vec2 cellCentre = getBalloonPosCenter(cell.x, cell.y);
    if (target) {
        SoundManager::playtargetcollect();
        // Points are awarded before the drawing check below, so a run without drawn nodes scores
        // the same.
        if (burstEngine)
            burstEngine->startPointAnim(*this, cellCentre, GObject::getPoint3(8), 0, 0, false);
        else
            KERROR("target collected: this build has no point labels; its %d points are not awarded",
                   GObject::getPoint3(8));
    }
    // The flight to the goal's icon is only seen: its end counts nothing the goals have not counted.
    if (!nodesAreDrawn()) return;
    char frame[32];
    // Kind 103 gives "tr3_2.png", kind 5 gives "o5_1.png".
    if (target) std::snprintf(frame, sizeof frame, "tr%d_2.png", kind - 100);
    else std::snprintf(frame, sizeof frame, "o%d_1.png", kind);
    const GAME_TARGET_FLIGHT_DEF& f = GameLayout::get().flight;
    RefPtr<Sprite> picture = Sprite::createWithSpriteFrameName(frame);
    // The cell centre is in boardNode's coordinates but the picture is a child of the scene, hence
    // the way through world space.
    picture->setPosition(boardNode ? convertToNodeSpace(boardNode->convertToWorldSpace(cellCentre)) : cellCentre);
    picture->setScale(f.startScale);
    addChild(picture, kFlightZ);

    const Vec2 icon = (header ? header->getPosition() : Vec2()) +
                      goalElementPosition(GameLayout::get().header.goalIconCentre, goalIndexOf(goalKinds, kind));
    Sprite* flying = picture.get();
    picture->runAction(Sequence::create({ScaleTo::create(t(0.1), 1.1f * f.baseScale), ScaleTo::create(t(0.1), f.baseScale)}));
    // Runs beside the short pulse above. The wait grows with the order so that pictures leave one
    // after another: at order 3 a target waits 0.55 and another object 0.35, both longer than the
    // pulse of 0.2, so the two scalings do not overlap.
    picture->runAction(Sequence::create({
        DelayTime::create(t((target ? 0.4 : 0.2) + 0.05 * order)),
        Spawn::create({BezierTo::create(t(1), BezierConfig{f.controlPoint1, f.controlPoint2, icon}),
                       ScaleTo::create(t(1), f.iconFactor * f.baseScale)}),
        ScaleTo::create(t(0.1), (f.iconFactor + 0.1f) * f.baseScale),
        ScaleTo::create(t(0.1), f.iconFactor * f.baseScale),
        CallFunc::create([this, flying, kind, shine] { endTarget(flying, kind, shine); }),
    }));
    if (shine && boardNode) addShine(boardNode, cellCentre, 0, target ? 0.4 : 0.2, kBoardShineZ);
}

void GameScene::endTarget(Sprite* picture, int kind, bool shine) {
    refreshTargetCounter();
    if (shine) {
        const Vec2 icon = (header ? header->getPosition() : Vec2()) +
                          goalElementPosition(GameLayout::get().header.goalIconCentre, goalIndexOf(goalKinds, kind));
        // Reads the picture's z-order, so it must come before the picture is removed.
        addShine(this, icon, 0, 0.4, picture ? picture->getLocalZOrder() : kFlightZ);
    }
    if (picture) picture->removeFromParent();
}

