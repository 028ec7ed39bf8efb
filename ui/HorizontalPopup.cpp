/*
 * Slides a popup into its host and out again to the left, with small bounces on the way.
 * createPopup or createPopupDeferred must come first, since it sets the host and the parked place;
 * the deferred form leaves the content to the first showPopup. isOpen changes as soon as a slide
 * starts, while isAnimating lasts until its final callback, and a screen change in between is held
 * in relayoutPending.
 */
#include "ui/HorizontalPopup.h"

#include "app/BaseLayer.h"
#include "platform/action/ActionComposite.h"
#include "platform/action/ActionInstant.h"
#include "platform/action/ActionInterval.h"
#include "platform/system/Director.h"

using namespace platform;

float HorizontalPopup::hostSpeed() const { return hostScene ? hostScene->speed : 1.0f; }

Vec2 HorizontalPopup::restingPosition() const {
    const Size host = hostScene ? hostScene->getContentSize() : Size();
    const Size& own = getContentSize();
    const PopupMotion m = motion();
    return {(host.width - own.width) / 2 + m.centreOffset.x, (host.height - own.height) / 2 + m.centreOffset.y};
}

// One full width left of the host's origin, at resting height, so the way out is purely
// horizontal.
Vec2 HorizontalPopup::parkedPosition() const { return {-getContentSize().width, restingPosition().y}; }

void HorizontalPopup::createPopup(BaseLayer* host) {
    createPopupDeferred(host);
    buildContentOnce();
}

void HorizontalPopup::createPopupDeferred(BaseLayer* host) {
    reloadLayout();
    setScale(motion().scale);
    hostScene = host;
    speed = hostSpeed();
    isOpen = relayoutPending = isAnimating = false;
    // Without drawn nodes the frame waits for buildContentOnce.
    if (nodesAreDrawn()) buildFrameOnce();
    setVisible(false);
    setPosition(parkedPosition());
}

void HorizontalPopup::buildFrameOnce() {
    if (frameBuilt_) return;
    // Set before the call, so a nested request while the frame is being built returns at once.
    frameBuilt_ = true;
    buildFrame();
}

void HorizontalPopup::buildContentOnce() {
    if (contentBuilt_) return;
    contentBuilt_ = true;
    if (!frameBuilt_) {
        buildFrameOnce();
        // The frame gives the popup its size, and so its parked place (it has not been out yet).
        setPosition(parkedPosition());
    }
    buildContent();
}

void HorizontalPopup::showPopup(PopupBase* parent, bool remember) {
    if (isOpen) return;
    buildContentOnce();
    playOpenSound();
    isAnimating = true;
    // closePopup reopens a parent with `remember` false, so the parent keeps its own parent and
    // does not point back to its child.
    if (remember) parentPopup = parent;
    // Stops a closing slide still under way, whose last step would hide the popup again.
    stopAllActions();
    speed = hostSpeed();
    isOpen = true;
    const Vec2 rest = restingPosition();
    const PopupMotion m = motion();
    setPosition(openingPosition());
    setVisible(true);
    runAction(Sequence::create({MoveTo::create(scaled(0.15), Vec2(rest.x + m.bounce1.x, rest.y)),
                                CallFunc::create([this] { showSubPopup(); }),
                                MoveTo::create(scaled(0.1), Vec2(rest.x - m.bounce2.x, rest.y)),
                                MoveTo::create(scaled(0.1), Vec2(rest.x + m.bounce3.x, rest.y)),
                                MoveTo::create(scaled(0.1), rest), CallFunc::create([this] { showEnd(); })}));
    // Only a popup without a parent raises the lock layer; under a parent it is left as it is.
    if (!parent && hostScene) hostScene->showLockLayer();
}

void HorizontalPopup::showEnd() {
    if (relayoutPending) {
        relayoutPending = false;
        setPosition(restingPosition());
    }
    isAnimating = false;
}

void HorizontalPopup::closePopup(bool closeLock, bool reopenParent) {
    if (!isOpen) return;
    playCloseSound();
    isAnimating = true;
    stopAllActions();
    isOpen = false;
    speed = hostSpeed();
    const Vec2 rest = restingPosition();
    const PopupMotion m = motion();
    runAction(Sequence::create({CallFunc::create([this] { closeSubPopup(); }), DelayTime::create(scaled(kCloseWait)),
                                MoveTo::create(scaled(0.1), Vec2(rest.x + m.bounce3.x, rest.y)),
                                MoveTo::create(scaled(0.1), Vec2(rest.x - m.bounce2.x, rest.y)),
                                MoveTo::create(scaled(0.1), Vec2(rest.x + m.bounce1.x, rest.y)),
                                MoveTo::create(scaled(0.15), parkedPosition()),
                                CallFunc::create([this, closeLock] { closePopupEnd(closeLock); })}));
    // The parent slides in while this one is still leaving.
    if (parentPopup && reopenParent) parentPopup->showPopup(this, false);
}

void HorizontalPopup::closePopupEnd(bool closeLock) {
    setVisible(false);
    if (closeLock && hostScene) hostScene->closeLockLayer();
    if (relayoutPending) {
        relayoutPending = false;
        setPosition(parkedPosition());
    }
    isAnimating = false;
}

// Without a parent the lock layer goes too and nothing reopens; with one the lock stays and the
// parent returns.
void HorizontalPopup::pressClosePopup(Node*) { closePopup(parentPopup == nullptr, parentPopup != nullptr); }

void HorizontalPopup::showSubPopup() {}
void HorizontalPopup::closeSubPopup() {}

void HorizontalPopup::applicationScreenSizeChanged() {
    PopupBase::applicationScreenSizeChanged();
    reloadLayout();
    // The other orientation may give the popup another scale (the factor s stays).
    setScale(motion().scale);
    // The running moves hold targets computed for the old size, so placing waits for showEnd or
    // closePopupEnd.
    if (isAnimating) {
        relayoutPending = true;
        return;
    }
    setPosition(isOpen ? restingPosition() : parkedPosition());
}
