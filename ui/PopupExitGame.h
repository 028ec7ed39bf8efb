#pragma once
// Asks during a level whether the player really leaves it, warning that the life the attempt
// took is lost. "Yes" goes to the level map without giving the life back; "No" and the close
// button return to the level.
//
// Children by tag: 3 the inset panel, 10 close, 12 the title, 13 the question, 22 Yes, 23 No.
#include "ui/HorizontalPopup.h"
#include "ui/ScreenPopupExitGame.h"
#include "ui/TOVButton.h"

class PopupExitGame : public HorizontalPopup {
public:
    enum Tag { kTagArea = 3, kTagClose = 10, kTagTitle = 12, kTagMessage = 13, kTagYes = 22, kTagNo = 23 };
    static constexpr int kHeader = 5;
    static constexpr int kAreaKind = 3;

    static platform::RefPtr<PopupExitGame> create();

    // Only while the popup shows (not while it slides out): leaves for the level map, once.
    virtual void pressYes(platform::Node* sender);
    // Only while the popup shows: closes it and the level goes on.
    virtual void pressNo(platform::Node* sender);

protected:
    void reloadLayout() override { PopupExitGameLayout::reload(); }
    PopupMotion motion() const override { return motionOf(PopupExitGameLayout::get()); }
    void buildFrame() override;
    void buildContent() override;

private:
    bool isShowing() const { return isVisible() && isOpen; }
};
