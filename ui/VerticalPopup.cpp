/*
 * Moves a banner through one pass over its host scene: parked below, bounced to the centre, held
 * there, then sent out over the top. showPopup and closePopup each stop the running actions and
 * start a sequence whose last step calls showEnd or closePopupEnd, and showEnd queues the close.
 * isOpen flips as soon as a motion starts, while isAnimating stays set until its end step.
 * createPopup has to come first, since the positions and the speed are read from hostScene.
 */
#include "ui/VerticalPopup.h"

#include "app/BaseLayer.h"
#include "platform/action/ActionComposite.h"
#include "platform/action/ActionInstant.h"
#include "platform/action/ActionInterval.h"
#include "platform/system/Director.h"

using namespace platform;

float VerticalPopup::hostSpeed() const { return hostScene ? hostScene->speed : 1.0f; }

// A 400 x 200 banner in a 640 x 960 host gives (120, 380). Without a host the host size counts as
// zero.
Vec2 VerticalPopup::centred() const {
    const Size host = hostScene ? hostScene->getContentSize() : Size();
    const Size& own = getContentSize();
    return {(host.width - own.width) / 2, (host.height - own.height) / 2};
}

Vec2 VerticalPopup::restingPosition() const { return centred() + motion().centreOffset; }

Vec2 VerticalPopup::belowPosition() const {
    return {centred().x + motion().centreOffset.x, -getContentSize().height};
}

Vec2 VerticalPopup::abovePosition() const {
    const float hostHeight = hostScene ? hostScene->getContentSize().height : 0;
    return {centred().x + motion().centreOffset.x, hostHeight + getContentSize().height};
}

void VerticalPopup::createPopup(BaseLayer* host) {
    reloadLayout();
    setScale(motion().scale);
    hostScene = host;
    speed = hostSpeed();
    isOpen = relayoutPending = isAnimating = false;
    setVisible(false);
    buildContentOnce();
    setPosition(belowPosition());
}

void VerticalPopup::buildContentOnce() {
    if (contentBuilt_ || !nodesAreDrawn()) return;
    // Set before building, so a nested call from buildFrame or buildContent returns at once.
    contentBuilt_ = true;
    buildFrame();
    // The frame gives the banner its size, and so its place below the screen.
    if (!isOpen && !isAnimating) setPosition(belowPosition());
    buildContent();
}

void VerticalPopup::showPopup(PopupBase* parent, bool remember) {
    if (isOpen) return;
    buildContentOnce();
    playOpenSound();
    isAnimating = true;
    // Without remember, an earlier parentPopup is kept.
    if (remember) parentPopup = parent;
    stopAllActions();
    speed = hostSpeed();
    isOpen = true;
    const Vec2 p = centred();
    const PopupMotion m = motion();
    setPosition(belowPosition());
    setVisible(true);
    // The legs take 0.35 + 3 * 0.15 = 0.8 s at speed 1 and 0.4 s at speed 2. The y offsets
    // alternate above, below and above the centre before the banner settles.
    runAction(Sequence::create({MoveTo::create(scaled(0.35), Vec2(p.x + m.bounce1.x, p.y + m.bounce1.y)),
                                MoveTo::create(scaled(0.15), Vec2(p.x + m.bounce2.x, p.y - m.bounce2.y)),
                                MoveTo::create(scaled(0.15), Vec2(p.x + m.bounce3.x, p.y + m.bounce3.y)),
                                MoveTo::create(scaled(0.15), p + m.centreOffset),
                                CallFunc::create([this] { showEnd(); })}));
}

void VerticalPopup::showEnd() {
    if (relayoutPending) {
        relayoutPending = false;
        setPosition(restingPosition());
    }
    isAnimating = false;
    // An action of the popup: a close or a new opening before then cancels it.
    runAction(Sequence::create(
        {DelayTime::create(scaled(kStay)), CallFunc::create([this] { closePopup(false, true); })}));
}

void VerticalPopup::closePopup(bool closeLock, bool reopenParent) {
    if (!isOpen) return;
    playCloseSound();
    isAnimating = true;
    // Also cancels the stay timer or an unfinished rise, so showEnd cannot run after the close.
    stopAllActions();
    isOpen = false;
    speed = hostSpeed();
    const Vec2 p = centred();
    const PopupMotion m = motion();
    runAction(Sequence::create({MoveTo::create(scaled(0.15), Vec2(p.x + m.bounce1.x, p.y - m.bounce1.y)),
                                MoveTo::create(scaled(0.15), Vec2(p.x + m.bounce2.x, p.y + m.bounce2.y)),
                                MoveTo::create(scaled(0.15), Vec2(p.x + m.bounce3.x, p.y - m.bounce3.y)),
                                MoveTo::create(scaled(0.35), abovePosition()),
                                CallFunc::create([this, closeLock] { closePopupEnd(closeLock); })}));
    // Runs at once, while this banner is still leaving. Passing false keeps the parent from
    // remembering this banner as its own parent, which would make the two reopen each other.
    if (parentPopup && reopenParent) parentPopup->showPopup(this, false);
}

void VerticalPopup::closePopupEnd(bool closeLock) {
    setVisible(false);
    if (closeLock && hostScene) hostScene->closeLockLayer();
    if (relayoutPending) {
        relayoutPending = false;
        setPosition(abovePosition());
    }
    isAnimating = false;
}

void VerticalPopup::applicationScreenSizeChanged() {
    PopupBase::applicationScreenSizeChanged();
    reloadLayout();
    setScale(motion().scale);
    if (isAnimating) {
        // The running moves hold targets computed from the old size, so the end step corrects the
        // position instead.
        relayoutPending = true;
        return;
    }
    if (isOpen) setPosition(restingPosition());
    else setPosition(Vec2(centred().x + motion().centreOffset.x, hostScene ? hostScene->getContentSize().height : 0));
}
