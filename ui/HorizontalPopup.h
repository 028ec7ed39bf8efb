#pragma once
// The protocol of the popups that slide in from the left edge of their scene with a short bounce
// and slide back out the same way. A popup is built once with its scene (createPopup), kept
// hidden and parked out of sight, then only shown and closed. A popup opened from another popup
// remembers it and, closed with its close button, brings it back, so that dialogs chain; one
// opened from the scene brings the scene's dimmer with it and takes it away when it closes.
//
// Hidden (parked, not open) -> opening (open, animating) -> open -> closing (not open,
// animating) -> hidden. Opening an open popup or closing a closed one changes nothing; opening
// during the closing motion (or closing during the opening) cuts the running motion short.
#include "ui/PopupBase.h"

class BaseLayer;

// The motion values every popup record begins with: the popup's scale, the offset of its resting
// place from the middle of the scene, and three overshoots of the slide.
struct PopupMotion {
    float scale = 0;
    platform::Vec2 centreOffset, bounce1, bounce2, bounce3;
};

template <class Record>
PopupMotion motionOf(const Record& r) {
    return {r.scale, r.centreOffset, r.bounce1, r.bounce2, r.bounce3};
}

template <class Record>
void setMotion(Record& r, const PopupMotion& m) {
    r.scale = m.scale;
    r.centreOffset = m.centreOffset;
    r.bounce1 = m.bounce1;
    r.bounce2 = m.bounce2;
    r.bounce3 = m.bounce3;
}

class HorizontalPopup : public PopupBase {
public:
    // The popups stand above the scene's dimmer.
    static constexpr int kPopupZ = 20100;
    static constexpr double kCloseWait = 0.25;

    // Builds the popup for `host`: scale, frame, then its own children; hidden and parked.
    virtual void createPopup(BaseLayer* host);
    // The same without its own children: they are built the first time the popup is shown or set
    // up. For the popups a scene makes with itself and seldom opens; such a popup calls
    // buildContentOnce in each entry point that sets up or changes its children. While nothing is
    // drawn the frame waits for that first use too.
    void createPopupDeferred(BaseLayer* host);
    // Builds the popup's own children (and its frame) unless they are built already.
    void buildContentOnce();
    void showPopup(PopupBase* parent, bool remember) override;
    // The opening motion has ended.
    virtual void showEnd();
    // Slides the popup out; `closeLock` takes the scene's dimmer away at the end, `reopenParent`
    // brings the popup it was opened from back at once.
    virtual void closePopup(bool closeLock, bool reopenParent);
    // The closing motion has ended.
    virtual void closePopupEnd(bool closeLock);
    // The close button: back to the parent popup if there is one, else the dimmer goes too.
    virtual void pressClosePopup(platform::Node* sender);
    // What slides in and out with the popup (the friends' scores beside the level popups).
    virtual void showSubPopup();
    virtual void closeSubPopup();
    // Reloads the records; places an open popup at rest and a hidden one out of sight at once,
    // or, during a motion, once it has ended.
    void applicationScreenSizeChanged() override;

    BaseLayer* hostScene = nullptr;  // not owned
    float speed = 1;                 // the host's, taken at creation and at each opening and closing
    bool isOpen = false;
    bool relayoutPending = false;
    bool isAnimating = false;
    PopupBase* parentPopup = nullptr;  // not owned

protected:
    // Loads the popup's own layout record into its static copy.
    virtual void reloadLayout() = 0;
    virtual PopupMotion motion() const = 0;
    // Background, header and inset panels.
    virtual void buildFrame() = 0;
    // The popup's own pictures, labels and buttons, placed from its record.
    virtual void buildContent() = 0;
    virtual void playOpenSound() {}
    virtual void playCloseSound() {}

    // Where the popup rests, centred in its scene plus the record's offset.
    platform::Vec2 restingPosition() const;
    // Out of sight beyond the left edge, at the resting height.
    platform::Vec2 parkedPosition() const;
    // Where the opening slide starts: the parked place unless a popup enters from elsewhere.
    virtual platform::Vec2 openingPosition() const { return parkedPosition(); }

private:
    double scaled(double seconds) const { return seconds / speed; }
    float hostSpeed() const;
    void buildFrameOnce();
    bool frameBuilt_ = false;
    bool contentBuilt_ = false;
};
