#pragma once
// The banner that ends an attempt: it rises from the bottom edge, says "Level Completed" or "Level
// Failed" under its garland, and 1.5 s after it has come to rest leaves by itself over the top
// edge. When it has gone the game scene carries on (closeGameEndPopup).
//
// Children by tag: 4 and 5 the success and failure inset panels (at one place), 11 "Level
// Completed", 12 "Level Failed", 13 and 14 the success and failure garlands.
#include "board/GameEndPopups.h"
#include "ui/ScreenPopupGameEnd.h"
#include "ui/VerticalPopup.h"

class PopupGameEnd : public VerticalPopup, public GameEndBanner {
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

    static platform::RefPtr<PopupGameEnd> create();

    using VerticalPopup::showPopup;
    void showPopup(platform::Node* from, bool lock) override;
    // Hidden again: the game scene goes on with the attempt.
    void closePopupEnd(bool closeLock) override;

    void setLevelComp() override;
    void setLevelFail() override;

protected:
    void reloadLayout() override { PopupGameEndLayout::reload(); }
    PopupMotion motion() const override { return motionOf(PopupGameEndLayout::get()); }
    void buildFrame() override;
    void buildContent() override;

private:
    // Shows the children of one look and hides those of the other.
    void showLook(bool completed);
};
