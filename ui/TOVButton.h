#pragma once
// The one push button of the game. It shows a normal picture, swaps to a highlight picture while
// pressed (when it has one), squeezes and clicks, and calls its handler on its target when a press
// that began inside is released inside. A press that slides out is dropped: moving back in does
// not press again. The button carries an optional caption under each picture and a free integer
// for its handler (a level number, a power-up kind).
//
// Children by tag: 1 the normal picture, 2 the highlight picture, 3 the caption (a child of each
// picture).
#include <string>

#include "platform/input/Touch.h"
#include "platform/scene/Label.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Sprite.h"
#include "ui/LayoutRecords.h"

class TOVButton : public platform::Layer {
public:
    // A member function of the target, called with the button.
    using Handler = void (platform::Ref::*)(platform::Node*);
    enum Tag { kTagNormal = 1, kTagHighlight = 2, kTagCaption = 3 };
    static constexpr int kPictureZ = 1;
    static constexpr int kCaptionZ = 21;
    static constexpr float kPressedScale = 0.9f;
    static constexpr double kRollBackSeconds = 0.1;

    // A button with an empty caption style; initWithFileName builds it.
    static platform::RefPtr<TOVButton> create();

    virtual void setHlight();
    virtual void setNormal();
    // The resting look: the normal picture shown (the highlight hidden), scaling back to 1.
    virtual void buttonRollBack();
    // The caption under each picture that has one.
    virtual void setLabelString(const std::string& text);
    // Frame names are kept as given, not copied: pass texts that outlive the button. `size` is the
    // button's box, in which both pictures are centred and touches count.
    virtual void initWithFileName(const char* normalFrame, const char* highlightFrame, platform::Size size,
                                  Handler callback, platform::Node* target, bool withLabel, DEF_BMP_LABEL labelStyle,
                                  const char* text, bool swallowTouches);
    virtual platform::Sprite* getButtonSprite() const;
    virtual platform::Sprite* getButtonSpriteH() const;

    void onEnter() override;
    virtual bool onTouchBegan(platform::Touch* touch, platform::Event* event);
    virtual void onTouchMoved(platform::Touch* touch, platform::Event* event);
    virtual void onTouchEnded(platform::Touch* touch, platform::Event* event);
    virtual void onTouchCancelled(platform::Touch* touch, platform::Event* event);

    bool isPressed = false;
    platform::Node* target = nullptr;  // not owned
    Handler callback = nullptr;
    DEF_BMP_LABEL labelStyle;
    const char* normalFrame = nullptr;
    const char* highlightFrame = nullptr;
    bool swallowTouches = true;
    int value = 0;
    // Both turn on when the button is built; a button not built yet reacts to nothing.
    bool isEnabled = false;
    bool isAnimated = false;

private:
    bool contains(platform::Touch* touch) const;
    void addPicture(const char* frame, int tag, bool visible);
    void replacePicture(const char* frame);
    bool listening_ = false;
};

// The handler type of a button from a member function of the target's own class.
template <class T>
TOVButton::Handler buttonHandler(void (T::*handler)(platform::Node*)) {
    return static_cast<TOVButton::Handler>(handler);
}

// A built button with a caption, placed and scaled by `place`: the way popups make theirs.
platform::RefPtr<TOVButton> createButton(const char* normalFrame, const char* highlightFrame, const DEF_BUTTON& place,
                                         TOVButton::Handler handler, platform::Node* target,
                                         const DEF_BMP_LABEL& caption, const std::string& text);
