// BaseLayer: set-up, the scene life cycle, touches and the dimmer.
#include "app/BaseLayer.h"

#include "app/GameApp.h"
#include "platform/action/ActionComposite.h"
#include "platform/action/ActionInstant.h"
#include "platform/base/Log.h"

using namespace platform;

// The dimmer is added transparent and at z -100, so it neither shows nor covers anything until
// showLockLayer raises it. The member pointers are plain pointers to children and hold no
// reference of their own.
bool BaseLayer::init() {
    GameApp* app = GameApp::getInstance();
    if (!app) {
        KERROR("a base-layer scene cannot be built without a running application");
        return false;
    }
    RefPtr<LockLayer> lock = LockLayer::create();
    lock->setOpacity(0);
    lockLayer = lock.get();
    addChild(lock, kLockHiddenZ);
    // The popups park and centre themselves in the scene's box.
    setContentSize(app->designSize);
    buildConnectionPopup();
    // With 4 lives or fewer the regeneration tick starts with the scene; with 5 or more it is not
    // started here.
    if (app->user.life <= 4) RefreshLifeCounter();
    // A scene built while already connected registers here; one built unconnected registers in
    // GetUsersComplate once the sync succeeds.
    if (app->isConnected) registerDevice();
    return true;
}

void BaseLayer::onEnter() {
    SceneLayer::onEnter();
    if (GameApp* app = GameApp::getInstance()) {
        app->saveUserData();
        app->saveHelpData();
    }
    // A scene can enter more than once, and the flag keeps a second entry from adding a second
    // listener.
    if (listening_) return;
    listening_ = true;
    addTouchListener(makeTouchListener(this, true));
}

void BaseLayer::onEnterTransitionDidFinish() {
    SceneLayer::onEnterTransitionDidFinish();
    GameApp* app = GameApp::getInstance();
    if (app && app->isConnected) scheduleMessagePoll();
    else httpNewUserAndLogin();
}

void BaseLayer::onExitTransitionDidStart() {
    SceneLayer::onExitTransitionDidStart();
    // Score answers arriving after this reach no scene.
    getScoresRequest.release();
    sendScoresRequest.release();
    arrayScores.clear();
    // The sync retry and the message poll wait as actions of this scene, so this cancels both.
    stopAllActions();
}

void BaseLayer::onExit() {
    SceneLayer::onExit();
    // A sync or message answer that arrives during the transition can schedule a new wait, so the
    // actions are stopped once more.
    stopAllActions();
}

void BaseLayer::showLockLayer() {
    if (!lockLayer) return;
    reorderChild(lockLayer, kLockShownZ);
    // A closing fade still under way ends in a callback that sends the dimmer back to z -100;
    // stopping it keeps a reopened dimmer in front.
    lockLayer->stopAllActions();
    lockLayer->runAction(FadeTo::create(kLockFadeSeconds, kLockShownOpacity));
}

void BaseLayer::closeLockLayer() {
    if (!lockLayer) return;
    lockLayer->stopAllActions();
    // The dimmer goes behind the scene only after the fade has ended, otherwise it would vanish at
    // once.
    lockLayer->runAction(Sequence::create({FadeTo::create(kLockFadeSeconds, 0),
                                           CallFunc::create([this] { eventcloseEndLockLayer(); })}));
}

void BaseLayer::eventcloseEndLockLayer() {
    if (lockLayer) reorderChild(lockLayer, kLockHiddenZ);
}

bool BaseLayer::onTouchBegan(Touch* touch, Event*) {
    if (!isVisible()) return false;
    const Size& size = getContentSize();
    return Rect(0, 0, size.width, size.height).containsPoint(convertToNodeSpace(touch->getLocation()));
}

void BaseLayer::onTouchMoved(Touch*, Event*) {}
void BaseLayer::onTouchEnded(Touch*, Event*) {}
// A cancelled touch goes through the virtual onTouchEnded, so a scene that overrides only that
// method also sees cancellations.
void BaseLayer::onTouchCancelled(Touch* touch, Event* event) { onTouchEnded(touch, event); }
