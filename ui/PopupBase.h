#pragma once
// The base of every popup: a transparent layer that carries a background picture, an optional
// header and inset panels, and swallows the touches that fall on its background while it is
// visible. Opening, closing, texts and buttons belong to the concrete popups (HorizontalPopup
// holds the protocol they share). Frame pictures are anchored at their lower-left corners.
//
// Children by tag: backgroundTag (0) the background, 2 the header, 30 the power-up panel; the
// inset panels take the tags their popup gives them.
#include "platform/input/Touch.h"
#include "platform/scene/Scene.h"
#include "ui/ScreenPopupBase.h"

class PopupBase : public platform::LayerColor {
public:
    enum Tag { kTagHeader = 2, kTagPowerUp = 30 };
    static constexpr int kFrameZ = 1;

    // White at opacity 0, the size of the window, no background yet; loads the base record.
    PopupBase();

    // The large background "p1.png".
    virtual void initwithSizeTypeA();
    // The small background "p5.png".
    virtual void initwithSizeTypeB();
    // The side-panel background, replacing any background: "p4.png" for a non-zero `variant`,
    // else "p3.png".
    virtual void initwithSizeTypeC(int variant, int unused);
    // The header picture "pop_h<number>.png" at the top of the background, replacing any header.
    virtual void setHeader(int number, bool unused);
    // Inset panel `kind` (0 "p2.png", 1 "p6.png", 2 "p7.png", 3 "p8.png"; any other adds nothing)
    // with its lower-left corner at (x, y) plus the base record's area offset.
    virtual void setArea(float x, float y, int kind, int tag);
    virtual void setVisibleArea(bool visible, int tag);
    virtual void setVisiblePowerUp(bool visible);
    // Opens the popup, from `parent` (null: from the scene); `remember` stores the parent. The
    // base does nothing.
    virtual void showPopup(PopupBase* parent, bool remember);
    // Re-reads the player record into the popup's labels; the base does nothing.
    virtual void refreshPopup();
    // After a window-size change: reloads the base record.
    virtual void applicationScreenSizeChanged();

    void onEnter() override;
    virtual bool onTouchBegan(platform::Touch* touch, platform::Event* event);
    virtual void onTouchMoved(platform::Touch* touch, platform::Event* event);
    virtual void onTouchEnded(platform::Touch* touch, platform::Event* event);
    virtual void onTouchCancelled(platform::Touch* touch, platform::Event* event);

    // The background's size; also the popup's content size once a background is chosen.
    platform::Size backgroundSize;
    int sizeType = -1;  // -1 without background, 0 large, 1 small or side panel
    int backgroundTag = 0;

private:
    void setBackground(const char* file, int type);
    bool listening_ = false;
};

// The popup base record, shared by every popup.
using PopupBaseLayout = LayoutCopy<PBASE_DEF, &ScreenPopupBase::GET_DEFINATION>;
