// GObject: what a burst does to each kind of object: the common burst of balloons and specials,
// broken cases, peeled cloud layers, the releases of key and helium balloons, and the kinds that
// never burst. The caller empties the board cell when startBoom reports that the object leaves.
#include <algorithm>
#include <cstdio>

#include "board/GObject.h"
#include "board/GameScene.h"
#include "platform/action/ActionComposite.h"
#include "platform/action/ActionInstant.h"
#include "platform/system/Director.h"

using namespace platform;

namespace {
constexpr int kCloudFrames = 13;
constexpr double kCloudFrameSeconds = 0.06;
// A burst object leaves the board node 3.4 s after its burst: boomParticleStart waits 0.4 s, and
// removeObjectSel 3 s more.
constexpr double kParticleSeconds = 0.4;
constexpr double kRemovalSeconds = 3;

RefPtr<Animation> cloudFlipBook(int layer) {
    std::vector<std::string> frames;
    for (int i = 1; i <= kCloudFrames; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "c%d_%d.png", layer, i);
        frames.push_back(name);
    }
    return Animation::create(frames, kCloudFrameSeconds, false);
}
}  // namespace

void GObject::breakCase(void (GameScene::*effect)(Vec2, int), int caseTag, Vec2 cell, double delay) {
    boomStarted = true;
    scheduleOnce(
        [this, effect, caseTag, cell] {
            if (scene) (scene->*effect)(cell, getEnumType());
            hideSprite(getChildByTag(caseTag));
        },
        t(delay));
}

bool GObject::startBoom(bool pop, bool merge, Vec2 offset, double delay, bool hitAround) {
    if (scene) scene->setGravityWaitTime(float(delay));
    const Vec2 cell = getPos();
    if ((lock == 1 || lock == 2) && lockKey) {
        boomStarted = false;
        return false;
    }
    if (lock == 1) {
        breakCase(&GameScene::WoodStartEffect, kTagWoodenCase, cell, delay);
        if (!isArroundObject()) {
            floating = true;
            if (!isWeightObject()) changeable = true;
        }
        lock = 0;
        return false;
    }
    if (lock == 2) {
        breakCase(&GameScene::IronStartEffect, kTagIronCase, cell, delay);
        if (Node* wooden = getChildByTag(kTagWoodenCase)) {
            wooden->setVisible(true);
            if (nodesAreDrawn()) wooden->runAction(Sequence::create({DelayTime::create(t(delay)), FadeIn::create(t(0.25))}));
        }
        lock = 1;
        return false;
    }
    if (lock != 0) return true;
    if (lockKey) {
        boomStarted = false;
        return false;
    }
    if (isNormalBalloon() || isLineHorizontal() || isLineVertical()) {
        commonBoom(pop, merge, offset, delay, hitAround, true);
        return true;
    }
    if (isBomb()) {
        commonBoom(pop, merge, offset, delay, hitAround, true);
        return true;
    }
    if (isHelium()) {
        commonBoom(pop, merge, offset, delay, hitAround, true);
        if (scene) scene->startHelium(cell, delay);
        return true;
    }
    if (isKeyObject()) {
        commonBoom(pop, merge, offset, delay, hitAround, true);
        if (scene) scene->startLockPick(cell, delay);
        return true;
    }
    if (isJoker()) {
        commonBoom(pop, merge, offset, delay, hitAround, !pop);
        return true;
    }
    if (isArroundObject()) return cloudBoom(delay);
    // The null object, targets, low balloons and weights do not burst.
    boomStarted = false;
    return false;
}

void GObject::commonBoom(bool pop, bool merge, Vec2 offset, double delay, bool hitAround, bool countGoal) {
    boomStarted = true;
    const Vec2 cell = getPos();
    // The object has left the board, so its kind stays: the count for a kind that no goal has,
    // which would change nothing, is not made.
    const bool goalHasKind =
        scene && std::find(scene->goalKinds.begin(), scene->goalKinds.end(), getEnumType()) != scene->goalKinds.end();
    // A bomb's blast counts for its goal when asked to, whatever the goals are.
    const bool blast = pop && isBomb();
    const int popCounts = pop && countGoal && (blast || goalHasKind), flightCounts = merge && goalHasKind;
    if (!nodesAreDrawn()) {
        // Unseen, nothing shows between the burst and the removal: one action makes the calls.
        endBurstUnseen({blast, static_cast<unsigned char>(popCounts + flightCounts)}, cell, delay);
        if (hitAround && scene) scene->setAroundBoom(cell, delay);
        return;
    }
    if (pop) {
        if (Sprite* main = mainPicture())
            main->runAction(Sequence::create(
                {DelayTime::create(t(delay)), ScaleTo::create(t(0.05), 1.05f), ScaleTo::create(t(0.2), 0.0f)}));
        if (blast) {
            // The bounce starts first, the blast effect before the goal count.
            startBounce(delay);
            scheduleOnce([this, cell, popCounts] { burstMoment({true, static_cast<unsigned char>(popCounts)}, cell); },
                         t(delay));
        } else {
            if (popCounts) scheduleOnce([this, cell] { burstMoment({false, 1}, cell); }, t(delay));
            startBounce(delay);
        }
    }
    if (merge) {
        if (Sprite* main = mainPicture()) {
            const Vec2 by(offset.x * getContentSize().width, offset.y * getContentSize().height);
            main->runAction(Sequence::create(
                {DelayTime::create(t(delay)), MoveTo::create(t(0.2), main->getPosition() + by), Hide::create()}));
        }
        if (flightCounts) scheduleOnce([this, cell] { burstMoment({false, 1}, cell); }, t(delay));
        startSquare(delay);
    }
    endBurst(delay);
    if (hitAround && scene) scene->setAroundBoom(cell, delay);
}

void GObject::burstMoment(BurstCalls calls, Vec2 cell) {
    if (!scene) return;
    if (calls.blast) scene->BombStartEffect(cell, getEnumType());
    for (int i = 0; i < calls.counts; ++i) scene->targetBalloonControl(this);
}

void GObject::endBurstUnseen(BurstCalls calls, Vec2 cell, double delay) {
    if (!calls.any()) {
        scheduleOnce([this] { removeObject(); }, t(delay) + t(kParticleSeconds) + t(kRemovalSeconds));
        return;
    }
    // The calls first; then the same action waits on for the removal.
    runAction(DelayedCall::create(t(delay), [this, calls, cell, called = false](DelayedCall& self) mutable {
        if (called) {
            removeObject();
            return;
        }
        called = true;
        burstMoment(calls, cell);
        self.again(t(kParticleSeconds) + t(kRemovalSeconds));
    }));
}

bool GObject::cloudBoom(double delay) {
    boomStarted = true;
    const int n = cloudLevel;
    const bool shown = nodesAreDrawn();  // the layers' flip-books and fades are only seen
    if (n == 2 || n == 3) {
        const int topTag = n == 3 ? kTagCloud3 : kTagCloud2;
        const int belowTag = n == 3 ? kTagCloud2 : kTagCloud1;
        if (Node* top = shown ? getChildByTag(topTag) : nullptr) {
            top->setVisible(true);
            top->runAction(Sequence::create({DelayTime::create(t(delay)), CallFunc::create([this] { playCloud(); }),
                                             Animate::create(cloudFlipBook(n)), Hide::create()}));
        }
        if (Node* below = shown ? getChildByTag(belowTag) : nullptr)
            below->runAction(Sequence::create({DelayTime::create(t(delay)), FadeIn::create(t(0.25))}));
        cloudLevel = n - 1;
        return false;
    }
    if (n == 1) {
        if (Node* layer = shown ? getChildByTag(kTagCloud1) : nullptr) {
            layer->setVisible(true);
            layer->runAction(Sequence::create({DelayTime::create(t(delay)), CallFunc::create([this] { playCloud(); }),
                                               Animate::create(cloudFlipBook(1)),
                                               CallFunc::create([this, layer] { cloudScale(layer); })}));
        }
        arroundObject = false;
        floating = true;
        changeable = true;
        endBurst(delay);
    }
    return true;
}

void GObject::endBurst(double delay) {
    if (nodesAreDrawn()) scheduleOnce([this] { boomParticleStart(true); }, t(delay));
    else endBurstUnseen({}, getPos(), delay);
}

void GObject::startSpecialBoom(int colour, double delay) {
    if (isLock() || !scene) return;
    if (isLineHorizontal()) scene->BoomLineHorizontal(getPos(), colour, delay, true);
    else if (isLineVertical()) scene->BoomLineVertical(getPos(), colour, delay, true);
    else if (isBomb()) scene->BoomBomb(getPos(), colour, delay);
    else if (isJoker()) scene->BoomJokerNormal(this, colour, delay, false);
}

void GObject::boomParticleStart(bool remove) {
    scheduleOnce([this, remove] { removeObjectSel(remove); }, t(kParticleSeconds));
}

void GObject::startTargetBoom() {
    boomStarted = true;
    hideSprite(getChildByTag(kTagMain));
    hideSprite(getChildByTag(kTagTargetOverlay));
    boomParticleStart(true);
}
