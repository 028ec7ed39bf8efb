#pragma once
// The game's message box, one per scene: one of six fixed messages with an "OK" button, or the
// log-out question with "Yes" and "No". A message is set only while the popup is open, so hosts
// open it first and give the message right after. Closed from OK, Yes or No it returns to the
// popup it was opened from, if any. It tells its host when its opening motion has ended and when
// it starts to close.
//
// Children by tag: 3 the inset panel, 11 OK, 12 the title, 13 the message, 14 Yes, 15 No.
#include "ui/HorizontalPopup.h"
#include "ui/ScreenPopupInfo.h"
#include "ui/TOVButton.h"

class PopupInfo : public HorizontalPopup {
public:
    enum Tag { kTagArea = 3, kTagOk = 11, kTagTitle = 12, kTagMessage = 13, kTagYes = 14, kTagNo = 15 };
    static constexpr int kHeader = 5;
    static constexpr int kAreaKind = 3;

    static platform::RefPtr<PopupInfo> create();

    void closePopup(bool closeLock, bool reopenParent) override;
    void showEnd() override;
    virtual void pressOk(platform::Node* sender);
    // The log-out question answered yes: the host logs out, then the popup closes.
    virtual void pressYes(platform::Node* sender);
    virtual void pressNo(platform::Node* sender);
    virtual void setNotMoreStep();
    virtual void setNotMoreTime();
    virtual void setNotMorePowerup();
    virtual void setNotConnection();
    virtual void setFacebookLogout();
    virtual void setSendedMessage();

protected:
    void reloadLayout() override { PopupInfoLayout::reload(); }
    PopupMotion motion() const override { return motionOf(PopupInfoLayout::get()); }
    void buildFrame() override;
    void buildContent() override;

private:
    // Shows interface text `text`; `question` shows Yes and No instead of OK.
    void showMessage(int text, bool question);
};
