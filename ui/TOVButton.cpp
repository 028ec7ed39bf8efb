/*
 * Builds a push button from one or two pictures laid over the same box and runs its press from
 * touch to handler. A press shows the highlight, if there is one, and squeezes the visible
 * picture; release or dragging off rolls this back, and a release inside the box calls the
 * handler. The flag isPressed links the touch methods: onTouchBegan sets it, and the later ones do
 * nothing without it. initWithFileName has to run before the button enters a scene, because
 * onEnter registers the listener with the values stored there.
 */
#include "ui/TOVButton.h"

#include "platform/action/ActionComposite.h"
#include "platform/action/ActionInterval.h"
#include "ui/BmpLabel.h"
#include "ui/SoundManager.h"

using namespace platform;

namespace {

// The squeeze of a press: the same steps with and without a highlight picture, the last two
// slower on the highlight.
RefPtr<Action> squeeze(double lastSteps) {
    // The scales are absolute and end at 0.9, so a held button stays small until buttonRollBack
    // grows it again. With lastSteps at 0.1 the whole run takes 0.15 + 2 × 0.1 = 0.35 seconds;
    // with 0.075 it takes 0.3.
    return Sequence::create({ScaleTo::create(0.05, 0.9f), ScaleTo::create(0.05, 0.95f), ScaleTo::create(0.05, 0.9f),
                             ScaleTo::create(lastSteps, 0.95f), ScaleTo::create(lastSteps, 0.9f)});
}

}  // namespace

// The result is still blank: it has no pictures, size or handler until initWithFileName is called.
RefPtr<TOVButton> TOVButton::create() { return makeRef<TOVButton>(); }

void TOVButton::initWithFileName(const char* normal, const char* highlight, Size size, Handler handler, Node* owner,
                                 bool withLabel, DEF_BMP_LABEL style, const char* text, bool swallow) {
    isEnabled = true;
    isAnimated = true;
    swallowTouches = swallow;
    // The names are kept as pointers and read again by setHlight and setNormal, so the strings
    // must outlive the button, as literals do.
    normalFrame = normal;
    highlightFrame = highlight;
    target = owner;
    callback = handler;
    labelStyle = std::move(style);
    // Must come before the pictures are added, since addPicture takes the box from the content
    // size.
    setContentSize(size);
    setAnchorPoint(Vec2(0.5f, 0.5f));
    addPicture(normalFrame, kTagNormal, true);
    if (highlightFrame) addPicture(highlightFrame, kTagHighlight, false);
    if (!withLabel) return;
    // One caption under each picture, the highlight's first.
    for (Sprite* picture : {getButtonSpriteH(), getButtonSprite()})
        if (picture) picture->addChild(makeBmpLabel(labelStyle, text ? text : ""), kCaptionZ, kTagCaption);
}

void TOVButton::addPicture(const char* frame, int tag, bool visible) {
    const Size size = getContentSize();
    RefPtr<Sprite> picture = Sprite::createWithSpriteFrameName(frame ? frame : "");
    // Read before setContentSize below replaces it with the box. Example: a picture 200 wide in a
    // box of 240 is placed at 120 + 20 = 140; its anchor then lies 120 from its left edge, so it
    // covers 20 to 220, with 20 free on both sides.
    const Size own = picture->getContentSize();
    // With the content size set to the box, the anchor moves to the box's middle: this place
    // centres the picture in the box whatever its own size.
    picture->setPosition(size.width / 2 + (size.width - own.width) / 2, size.height / 2 + (size.height - own.height) / 2);
    picture->setAnchorPoint(Vec2(0.5f, 0.5f));
    picture->setVisible(visible);
    picture->setContentSize(size);
    addChild(picture, kPictureZ, tag);
}

Sprite* TOVButton::getButtonSprite() const { return getChildByTag<Sprite>(kTagNormal); }
Sprite* TOVButton::getButtonSpriteH() const { return getChildByTag<Sprite>(kTagHighlight); }

// Both captions are kept equal, so the text does not change when a press swaps the pictures. A
// missing picture or caption is skipped.
void TOVButton::setLabelString(const std::string& text) {
    for (Sprite* picture : {getButtonSprite(), getButtonSpriteH()})
        if (Label* caption = picture ? picture->getChildByTag<Label>(kTagCaption) : nullptr) caption->setString(text);
}

// Swaps the picture in the normal slot under the same tag, so getButtonSprite finds the new one.
// The old picture's children, its caption included, go with it. The new picture keeps its own
// size, so the plain middle of the box centres it.
void TOVButton::replacePicture(const char* frame) {
    removeChildByTag(kTagNormal);
    RefPtr<Sprite> picture = Sprite::createWithSpriteFrameName(frame ? frame : "");
    picture->setAnchorPoint(Vec2(0.5f, 0.5f));
    picture->setPosition(getContentSize().width / 2, getContentSize().height / 2);
    addChild(picture, kPictureZ, kTagNormal);
}

void TOVButton::setHlight() { replacePicture(highlightFrame); }
void TOVButton::setNormal() { replacePicture(normalFrame); }

void TOVButton::buttonRollBack() {
    Sprite* normal = getButtonSprite();
    Sprite* highlight = getButtonSpriteH();
    if (highlight) {
        if (normal) normal->setVisible(true);
        highlight->setVisible(false);
    }
    // The squeeze may still be running and would compete with the growth back to full size, so it
    // is stopped first.
    if (isAnimated && normal) {
        normal->stopAllActions();
        normal->runAction(ScaleTo::create(kRollBackSeconds, 1.0f));
    }
}

void TOVButton::onEnter() {
    Layer::onEnter();
    // A button that enters again keeps the listener it registered the first time.
    if (listening_) return;
    listening_ = true;
    addTouchListener(makeTouchListener(this, swallowTouches));
}

// The touch is converted into the button's own space, so position and scale are already accounted
// for. The squeeze scales the pictures, not the button, so the touch area does not shrink during a
// press.
bool TOVButton::contains(Touch* touch) const {
    const Size& size = getContentSize();
    return Rect(0, 0, size.width, size.height).containsPoint(convertToNodeSpace(touch->getLocation()));
}

bool TOVButton::onTouchBegan(Touch* touch, Event*) {
    if (!isVisible() || !isEnabled || !contains(touch)) return false;
    isPressed = true;
    Sprite* normal = getButtonSprite();
    Sprite* highlight = getButtonSpriteH();
    if (highlight) {
        if (normal) normal->setVisible(false);
        highlight->setVisible(true);
        if (isAnimated) {
            SoundManager::playallbuttonclick();
            // The hidden normal picture is shrunk in advance, so that on release it appears small
            // and grows back.
            if (normal) normal->setScale(kPressedScale);
            // An earlier press may have left the highlight at 0.9 or in mid-squeeze, so it starts
            // again from full size.
            highlight->setScale(1.0f);
            highlight->stopAllActions();
            highlight->runAction(squeeze(0.1));
        }
    } else if (isAnimated && normal) {
        SoundManager::playallbuttonclick();
        normal->stopAllActions();
        normal->runAction(squeeze(0.075));
    }
    return true;
}

// Leaving the box ends the press for good: sliding back in does not restore it, and the later
// release calls nothing.
void TOVButton::onTouchMoved(Touch* touch, Event*) {
    if (!isVisible() || !isPressed || !isEnabled) return;
    if (contains(touch)) return;
    buttonRollBack();
    isPressed = false;
}

void TOVButton::onTouchEnded(Touch* touch, Event*) {
    if (!isVisible() || !isEnabled || !isPressed) return;
    // The handler may close the popup that holds the button, or leave the scene.
    RefPtr<TOVButton> keep(this);
    // The pictures are restored before the handler runs, since it may remove the button. isPressed
    // is still true during the handler and is cleared afterwards, which needs the reference held
    // above.
    buttonRollBack();
    if (contains(touch) && target && callback) (target->*callback)(this);
    isPressed = false;
}

// A cancelled touch is handled like a release, so the handler runs if the touch lies inside the
// box.
void TOVButton::onTouchCancelled(Touch* touch, Event* event) { onTouchEnded(touch, event); }

// The button is returned without a parent, so the caller adds it. It swallows touches and carries
// a caption; a null highlight gives a button with one picture.
RefPtr<TOVButton> createButton(const char* normal, const char* highlight, const DEF_BUTTON& place,
                               TOVButton::Handler handler, Node* target, const DEF_BMP_LABEL& caption,
                               const std::string& text) {
    RefPtr<TOVButton> button = TOVButton::create();
    button->initWithFileName(normal, highlight, place.size, handler, target, true, caption, text.c_str(), true);
    button->setPosition(place.position);
    button->setScale(place.scale);
    return button;
}
