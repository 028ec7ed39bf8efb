// GObject: spawn, highlights, the target shake, cloud layers, removal, queued actions and sounds.
#include "board/GObject.h"
#include "platform/action/ActionComposite.h"
#include "platform/action/ActionInstant.h"
#include "platform/system/Director.h"
#include "ui/SoundManager.h"

using namespace platform;

void GObject::startSpawn(double delay) {
    boomStarted = true;
    Sprite* main = nodesAreDrawn() ? mainPicture() : nullptr;  // the growth and its sound are only seen
    if (!main) return;
    main->setScale(0);
    main->runAction(Sequence::create({DelayTime::create(t(delay)), CallFunc::create([this] { playSpawn(); }),
                                      ScaleTo::create(t(0.2), 1.25f), ScaleTo::create(t(0.05), 1.0f)}));
}

void GObject::startSquare(double delay) {
    if (!nodesAreDrawn()) return;  // the highlight is only seen
    RefPtr<Sprite> highlight = addPicture({"seqbounce.png"}, kTagReplaced, -1, centre());
    highlight->setOpacity(0);
    highlight->runAction(
        Sequence::create({DelayTime::create(t(delay)), FadeIn::create(t(0.25)), FadeOut::create(t(0.25))}));
}

void GObject::startBounce(double delay) {
    if (!nodesAreDrawn()) return;  // the ring is only seen
    RefPtr<Sprite> ring = addPicture({"bounce.png"}, kTagBounce, -1, centre());
    ring->setScale(0);
    ring->setOpacity(0);
    ring->runAction(Sequence::create(
        {DelayTime::create(t(delay)),
         Spawn::create({ScaleTo::create(t(0.5), 1.0f),
                        Sequence::create({FadeTo::create(t(0.25), 200), FadeTo::create(t(0.25), 0)})})}));
}

void GObject::startTargetDirty(double) {
    if (!isTarget() || type == 161 || !mainPicture()) return;
    Node* overlay = getChildByTag(kTagTargetOverlay);
    if (!overlay) return;
    const float lift = offsets().targetDirtyLift[size_t(type - 160)];
    // A fixed shake: these durations stay as they are at every speed.
    overlay->runAction(Sequence::create({MoveBy::create(0.1, Vec2(0, lift)), RotateTo::create(0.2, 180),
                                         RotateTo::create(0.2, 360), MoveBy::create(0.1, Vec2(0, -lift))}));
}

void GObject::cloudScale(Node* layer) {
    if (!layer) return;
    layer->runAction(Spawn::create(
        {Sequence::create({ScaleTo::create(t(0.1), 1.1f), CallFunc::create([this, layer] { hideSprite(layer); })}),
         FadeOut::create(t(0.1))}));
}

void GObject::removeSpriteBack() {
    while (Node* old = getChildByTag(kTagReplaced)) removeChild(old);
}

void GObject::hideSprite(Node* picture) {
    if (picture) picture->setVisible(false);
}

void GObject::removeObject() {
    RefPtr<GObject> keep(this);  // the parent may hold the last reference
    // The actions of the object and its pictures stop first, so that leaving the board node has
    // none to pause on the way out; the pictures go with the object.
    cleanup();
    if (getParent()) removeFromParent(false);
    else removeAllChildren(false);
}

void GObject::removeObjectSel(bool remove) {
    if (remove) scheduleOnce([this] { removeObject(); }, t(3));
}

void GObject::startAction() {
    if (pendingActions.empty()) return;
    runAction(Sequence::create(std::move(pendingActions)));
    pendingActions.clear();
}

void GObject::playSpawn() {
    if (isLineHorizontal() || isLineVertical()) SoundManager::playrocketcreation();
    else if (isBomb()) SoundManager::playbombcreation();
    else if (isJoker()) SoundManager::playjokercreation();
}

void GObject::playCloud() { SoundManager::playcloudanimation(); }
void GObject::playModification() { SoundManager::playballoonmodification(); }
void GObject::playCreateCloud() { SoundManager::playcloudcreation(); }
void GObject::playCreateLock() { SoundManager::playlock(); }
void GObject::playCreateLow() { SoundManager::playheliumdef(); }
