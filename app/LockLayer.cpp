/*
 * Claims touches that land inside the layer and does nothing with them, so what lies beneath does
 * not react. Claiming depends on visibility, not on opacity: a transparent layer that is visible
 * still blocks touches.
 */
#include "app/LockLayer.h"

#include "platform/system/Director.h"

using namespace platform;

RefPtr<LockLayer> LockLayer::create() { return makeRef<LockLayer>(); }

LockLayer::LockLayer() : LayerColor(Color4B{0, 0, 0, 255}) {
    if (Director* d = Director::getInstance()) setContentSize(d->getWinSize());
}

void LockLayer::onEnter() {
    LayerColor::onEnter();
    // A node that enters again keeps the listener it registered the first time.
    if (listening_) return;
    listening_ = true;
    addTouchListener(makeTouchListener(this, true));
}

bool LockLayer::onTouchBegan(Touch* touch, Event*) {
    if (!isVisible()) return false;
    const Size& size = getContentSize();
    // The touch is converted to the layer's own space, so the rectangle starts at 0, 0 wherever
    // the layer stands.
    return Rect(0, 0, size.width, size.height).containsPoint(convertTouch(touch));
}

void LockLayer::onTouchMoved(Touch*, Event*) {}
void LockLayer::onTouchEnded(Touch*, Event*) {}
// Goes through the virtual onTouchEnded, so a subclass that overrides it also sees cancelled
// touches.
void LockLayer::onTouchCancelled(Touch* touch, Event* event) { onTouchEnded(touch, event); }

Vec2 LockLayer::convertTouch(Touch* touch) const { return convertToNodeSpace(touch->getLocation()); }
