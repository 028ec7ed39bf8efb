#pragma once
// The protocol of the banners that rise into the middle of the game scene from below with a short
// bounce, stay 1.5 s, and fly out over the top edge by themselves: the level-start banner and the
// level-end banner. They bring no dimmer: the board stays in sight behind them. Otherwise they
// follow the popup protocol of HorizontalPopup (built once, hidden and parked, opening an open
// one or closing a closed one changes nothing, a new motion cuts the running one short).
#include "ui/HorizontalPopup.h"

class VerticalPopup : public PopupBase {
public:
    static constexpr int kPopupZ = 20001;
    static constexpr double kStay = 1.5;

    // Builds the popup for `host`: scale, frame, then its own children; hidden below the screen.
    // The frame and the children are only seen: while nothing is drawn they wait for a setting-up
    // or an opening that is drawn (buildContentOnce).
    virtual void createPopup(BaseLayer* host);
    // Builds the popup's frame and own children while the popup is drawn, unless they are built
    // already; a banner calls it in each entry point that sets up or changes its children.
    void buildContentOnce();
    void showPopup(PopupBase* parent, bool remember) override;
    // The rise has ended: the banner closes itself 1.5 s later.
    virtual void showEnd();
    virtual void closePopup(bool closeLock, bool reopenParent);
    // The banner has left over the top edge.
    virtual void closePopupEnd(bool closeLock);
    void applicationScreenSizeChanged() override;

    BaseLayer* hostScene = nullptr;  // not owned
    float speed = 1;                 // the host's, taken at creation and at each opening and closing
    bool isOpen = false;
    bool relayoutPending = false;
    bool isAnimating = false;
    PopupBase* parentPopup = nullptr;  // not owned

protected:
    virtual void reloadLayout() = 0;
    virtual PopupMotion motion() const = 0;
    virtual void buildFrame() = 0;
    virtual void buildContent() = 0;
    virtual void playOpenSound() {}
    virtual void playCloseSound() {}

    // Centred in the scene, without the record's offset.
    platform::Vec2 centred() const;
    platform::Vec2 restingPosition() const;
    // Out of sight below the bottom edge, where a rise starts.
    platform::Vec2 belowPosition() const;
    // Out of sight above the top edge, where a banner that has left waits.
    platform::Vec2 abovePosition() const;

private:
    double scaled(double seconds) const { return seconds / speed; }
    float hostSpeed() const;
    bool contentBuilt_ = false;
};
