#pragma once
// The banner that ends an attempt: it rises from the bottom edge with a short bounce, says "Level
// Completed" or "Level Failed" over its picture, and 1.5 s after it has come to rest leaves by
// itself through the top edge. When it has gone the game scene carries on (closeGameEndPopup).
// It keeps the popups' protocol (HorizontalPopup) with a vertical motion of its own.
//
// Children by tag: 4 and 5 the success and failure inset panels (at one place), 11 "Level
// Completed", 12 "Level Failed", 13 and 14 the success and failure pictures.
#include "board/GameEndPopups.h"
#include "ui/HorizontalPopup.h"
#include "ui/ScreenPopupGameEnd.h"

class PopupGameEnd : public HorizontalPopup, public GameEndBanner {
public:
    enum Tag {
        kTagAreaCompleted = 4,
        kTagAreaFailed = 5,
        kTagCompleted = 11,
        kTagFailed = 12,
        kTagPictureCompleted = 13,
        kTagPictureFailed = 14,
    };
    static constexpr int kContentZ = 31;
    static constexpr double kRestSeconds = 1.5;

    static platform::RefPtr<PopupGameEnd> create();

    void createPopup(BaseLayer* host) override;
    using HorizontalPopup::showPopup;
    void showPopup(PopupBase* parent, bool remember) override;
    void showPopup(platform::Node* from, bool lock) override;
    // At rest: leaves by itself 1.5 s later.
    void showEnd() override;
    void closePopup(bool closeLock, bool reopenParent) override;
    // Hidden again: the game scene goes on with the attempt.
    void closePopupEnd(bool closeLock) override;
    void applicationScreenSizeChanged() override;

    void setLevelComp() override;
    void setLevelFail() override;

protected:
    void reloadLayout() override { PopupGameEndLayout::reload(); }
    PopupMotion motion() const override { return motionOf(PopupGameEndLayout::get()); }
    void buildFrame() override;
    void buildContent() override;

private:
    // The banner's lower-left corner when centred in its scene, without the record's offset.
    platform::Vec2 centred() const;
    platform::Vec2 belowBottom() const;
    platform::Vec2 aboveTop() const;
    // Shows the children of one look and hides those of the other.
    void showLook(bool completed);
    double scaled(double seconds) const { return seconds / speed; }
};
