/*
 * Builds the picture frame the popups share and decides which touches they take. A background has
 * to be chosen first: it sets the type and size from which the header is placed, and the content
 * size against which touches are tested. Offsets come from one shared layout record, which is read
 * again at construction and after a screen size change; nothing here moves the pictures already
 * placed.
 */
#include "ui/PopupBase.h"

#include <string>

#include "platform/scene/Sprite.h"

using namespace platform;

PopupBase::PopupBase() : LayerColor(Color4B{255, 255, 255, 0}) { PopupBaseLayout::reload(); }

void PopupBase::setBackground(const char* file, int type) {
    sizeType = type;
    RefPtr<Sprite> background = Sprite::create(file);
    background->setAnchorPoint(Vec2(0, 0));
    background->setPosition(0, 0);
    backgroundSize = background->getContentSize();
    addChild(background, 0, backgroundTag);
    setContentSize(backgroundSize);
}

void PopupBase::initwithSizeTypeA() { setBackground("p1.png", 0); }
void PopupBase::initwithSizeTypeB() { setBackground("p5.png", 1); }

void PopupBase::initwithSizeTypeC(int variant, int) {
    // Without the removal, a second choice would leave two pictures under backgroundTag.
    removeChildByTag(backgroundTag);
    setBackground(variant != 0 ? "p4.png" : "p3.png", 1);
}

void PopupBase::setHeader(int number, bool) {
    removeChildByTag(kTagHeader);
    RefPtr<Sprite> header = Sprite::createWithSpriteFrameName("pop_h" + std::to_string(number) + ".png");
    header->setAnchorPoint(Vec2(0, 0));
    const PBASE_DEF& base = PopupBaseLayout::get();
    // With no background there is nothing to measure from, so the header is added but not placed.
    // Otherwise it is centred by its left edge: a 300 wide header on a 400 wide background starts
    // at 50, plus the area offset.
    if (sizeType >= 0) {
        const float drop = sizeType == 0 ? base.headerDropA : base.headerDropB;
        header->setPosition((backgroundSize.width - header->getContentSize().width) / 2 + base.areaOffsetX,
                            backgroundSize.height - drop + base.areaOffsetY);
    }
    addChild(header, kFrameZ, kTagHeader);
}

void PopupBase::setArea(float x, float y, int kind, int tag) {
    static const char* const files[] = {"p2.png", "p6.png", "p7.png", "p8.png"};
    // Keeps the index inside the four file names.
    if (kind < 0 || kind > 3) return;
    RefPtr<Sprite> area = Sprite::create(files[kind]);
    area->setAnchorPoint(Vec2(0, 0));
    const PBASE_DEF& base = PopupBaseLayout::get();
    area->setPosition(x + base.areaOffsetX, y + base.areaOffsetY);
    addChild(area, kFrameZ, tag);
}

void PopupBase::setVisibleArea(bool visible, int tag) {
    if (Node* area = getChildByTag(tag)) area->setVisible(visible);
}

void PopupBase::setVisiblePowerUp(bool visible) { setVisibleArea(visible, kTagPowerUp); }

void PopupBase::showPopup(PopupBase*, bool) {}
void PopupBase::refreshPopup() {}
void PopupBase::applicationScreenSizeChanged() { PopupBaseLayout::reload(); }

void PopupBase::onEnter() {
    LayerColor::onEnter();
    // A popup that enters again keeps the listener it registered the first time.
    if (listening_) return;
    listening_ = true;
    addTouchListener(makeTouchListener(this, true));
}

bool PopupBase::onTouchBegan(Touch* touch, Event*) {
    if (!isVisible()) return false;
    const Size& size = getContentSize();
    // The touch is moved into the popup's own coordinates, so the rectangle can start at (0, 0)
    // wherever the popup stands.
    return Rect(0, 0, size.width, size.height).containsPoint(convertToNodeSpace(touch->getLocation()));
}

void PopupBase::onTouchMoved(Touch*, Event*) {}
void PopupBase::onTouchEnded(Touch*, Event*) {}
// A popup that overrides only onTouchEnded also gets its cancelled touches there.
void PopupBase::onTouchCancelled(Touch* touch, Event* event) { onTouchEnded(touch, event); }
