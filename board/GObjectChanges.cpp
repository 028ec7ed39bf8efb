// GObject: changes of kind, cases and padlocks. A change builds the new main picture at once,
// transparent, and shows it after its delay, so that it can coincide with the bursts around it.
#include <cstdio>

#include "board/GObject.h"
#include "board/PictureName.h"
#include "platform/action/ActionComposite.h"
#include "platform/action/ActionInstant.h"
#include "platform/base/Log.h"

using namespace platform;

namespace {
// At 0.04 s a frame the 26 opening frames last 1.04 s, before t() is applied to the frame time.
constexpr int kPadlockOpeningFrames = 26;
constexpr double kPadlockFrameSeconds = 0.04;
// The main picture dims to this out of 255 while a padlock hangs on it; setLockKeyPick fades it
// back to 255.
constexpr uint8_t kPadlockedOpacity = 100;
}  // namespace

// The type changes at once, but the old picture stays in view until the delay has passed, so code
// that reads the type already meets the new kind while the player still sees the old one. `sound`
// is a member function, called at the moment the pictures swap.
void GObject::changeKind(int newType, Frame frame, void (GObject::*sound)(), double delay) {
    type = newType;
    // Retagging must come before addPicture: the new picture then holds kTagMain alone, and
    // removeSpriteBack can find the old one by its new tag.
    if (Node* old = getChildByTag(kTagMain)) old->setTag(kTagReplaced);
    // The new picture takes the offset of its kind, as a picture built at creation does.
    RefPtr<Sprite> picture = addPicture(frame, kTagMain, 0, centre() + mainOffset(newType));
    picture->setOpacity(0);
    picture->runAction(Sequence::create({DelayTime::create(t(delay)), CallFunc::create([this, sound] {
                                             (this->*sound)();
                                             // This removes every child tagged kTagReplaced, which
                                             // includes a highlight added by startSquare.
                                             removeSpriteBack();
                                         }),
                                         FadeIn::create(t(0.1)), ScaleTo::create(t(0.05), 1.1f),
                                         ScaleTo::create(t(0.05), 1.0f)}));
}

// Each coloured kind takes a block of 20 codes, so the new code is the colour plus the start of
// the block: with c = 3, kBomb gives 63 and the picture b3.png, the pair buildKind would produce
// for code 63. The joker ignores c and has one fixed code.
void GObject::setHorizontalVerticalBomb(int kind, double delay) {
    const int c = colour();
    switch (kind) {
        case kHorizontal: changeKind(c + 20, {"h%d.png", c}, &GObject::playModification, delay); break;
        case kVertical: changeKind(c + 40, {"v%d.png", c}, &GObject::playModification, delay); break;
        case kBomb: changeKind(c + 60, {"b%d.png", c}, &GObject::playModification, delay); break;
        case kJoker: changeKind(kJokerCode, {"joker.png"}, &GObject::playModification, delay); break;
        case kKey: changeKind(c + 80, {"k%d.png", c}, &GObject::playModification, delay); break;
        case kHeliumKind: changeKind(c + 100, {"he%d.png", c}, &GObject::playModification, delay); break;
        default:
            KERROR("board object: special kind %d does not exist (0 to 5); the object at %d, %d stays %d", kind, posX,
                   posY, type);
            // Leaving before setFlags keeps type, picture and flags as they were.
            return;
    }
    // The direction is passed back unchanged; setFlags still holds the object in place while it
    // has a case.
    setFlags(false, true, true, way);
}

void GObject::setKeyObject(double delay) { setHorizontalVerticalBomb(kKey, delay); }

void GObject::setHeliumObject(double delay) { setHorizontalVerticalBomb(kHeliumKind, delay); }

void GObject::setLowBalloon(double delay) {
    const int c = colour();
    changeKind(c + 180, {"ca%d.png", c}, &GObject::playCreateLow, delay);
    setFlags(false, true, true, 0);
}

// Unlike the other changes this one has no delay: the old picture goes at once and the new one
// grows from 0.4 past full size and back. Flags and direction are not touched.
void GObject::setHighBalloon() {
    removeChildByTag(kTagMain);
    type = colour();
    RefPtr<Sprite> picture = addPicture({"o%d.png", type}, kTagMain, 0, centre() + mainOffset(type));
    picture->setScale(0.4f);
    picture->runAction(Sequence::create({ScaleTo::create(t(0.2), 1.05f), ScaleTo::create(t(0.05), 1.0f)}));
}

// Codes 141 to 143 stand for one to three layers, matching what buildKind reads back as code -
// 140.
void GObject::setCloud(double delay, int layers) {
    if (layers < 1 || layers > 3) {
        KERROR("board object: a cloud has 1 to 3 layers, not %d; the object at %d, %d stays %d", layers, posX, posY,
               type);
        return;
    }
    cloudLevel = layers;
    type = 140 + layers;
    // The callback that buildClouds puts on the top layer removes this picture when the cloud
    // appears, so the cell is not empty during the delay.
    if (Node* old = getChildByTag(kTagMain)) old->setTag(kTagReplaced);
    buildClouds(layers, true, delay);
    setFlags(true, false, false, 0);
}

void GObject::setLock(int level, bool animate, double delay) {
    if (level < 0 || level > 2) {
        KERROR("board object: case level %d does not exist (0 none, 1 wooden, 2 iron); the object at %d, %d keeps "
               "case %d",
               level, posX, posY, lock);
        return;
    }
    // Level 0 only clears the number: case pictures, changeable and floating stay as they are.
    lock = level;
    if (level == 0) return;
    // Both cases go first, so that setting a level again does not stack pictures under one tag.
    removeChildByTag(kTagWoodenCase);
    removeChildByTag(kTagIronCase);
    RefPtr<Sprite> wooden = addPicture({"l1.png"}, kTagWoodenCase, 1, centre());
    Sprite* shown = wooden.get();
    if (level == 2) {
        // With an iron case the wooden one is already in place beneath it, but hidden.
        wooden->setVisible(false);
        shown = addPicture({"l2.png"}, kTagIronCase, 2, centre()).get();
    }
    // setFlags would give the same result for a nonzero lock, but it is not called here, so the
    // two flags are cleared directly.
    changeable = false;
    floating = false;
    if (!animate) return;
    shown->setOpacity(0);
    shown->runAction(Sequence::create({DelayTime::create(t(delay)), CallFunc::create([this] { playCreateLock(); }),
                                       FadeIn::create(t(0.2))}));
}

void GObject::setLockKey(bool animate, double delay) {
    lockKey = true;
    removeChildByTag(kTagPadlock);
    RefPtr<Sprite> padlock = addPicture({"ll1.png"}, kTagPadlock, 10, centre());
    if (animate) {
        padlock->setScale(0);
        padlock->runAction(Sequence::create({DelayTime::create(t(delay)), CallFunc::create([this] { playCreateLock(); }),
                                             ScaleTo::create(t(0.2), 1.05f), ScaleTo::create(t(0.05), 1.0f)}));
    }
    // The dimming runs even when `animate` is false, and still waits for the delay.
    if (Sprite* main = mainPicture())
        main->runAction(Sequence::create({DelayTime::create(t(delay)), FadeTo::create(t(0.3), kPadlockedOpacity)}));
}

// The flag clears at once, while the padlock picture stays until its opening has played and
// setLockKeyPickEnd removes it.
void GObject::setLockKeyPick(double delay) {
    lockKey = false;
    if (Node* padlock = getChildByTag(kTagPadlock)) {
        std::vector<std::string> frames;
        for (int i = 1; i <= kPadlockOpeningFrames; ++i) frames.push_back(pictureName("ll%d.png", i));
        padlock->runAction(Sequence::create({DelayTime::create(t(delay)),
                                             Animate::create(Animation::create(frames, t(kPadlockFrameSeconds), false)),
                                             CallFunc::create([this] { setLockKeyPickEnd(); })}));
    }
    if (Sprite* main = mainPicture())
        main->runAction(Sequence::create({DelayTime::create(t(delay)), FadeTo::create(t(0.3), 255)}));
}

void GObject::setLockKeyPickEnd() { removeChildByTag(kTagPadlock); }
