#pragma once
// The support form of the title scene: the player's e-mail address and message, sent to the
// support service with a block of device and player facts. The address must pass the e-mail rule
// and the message must not be empty, else the information line says what is missing and nothing
// is sent. Once sent, the host shows the sent-message information at once (the answer is not
// waited for) and the form closes. Every opening starts with empty fields.
//
// Children by tag: 10 close, 11 send, 12 the title, 13 the information line, 14 the e-mail field,
// 15 the message field.
#include "net/RequestSlot.h"
#include "platform/scene/EditBox.h"
#include "ui/HorizontalPopup.h"
#include "ui/ScreenPopupSupport.h"
#include "ui/TOVButton.h"

class PopupSupport : public HorizontalPopup, private platform::EditBoxDelegate {
public:
    enum Tag { kTagClose = 10, kTagSend = 11, kTagTitle = 12, kTagInfo = 13, kTagEmail = 14, kTagMessage = 15 };
    static constexpr int kHeader = 5;
    static constexpr int kEmailLength = 100;
    static constexpr int kMessageLength = 300;

    static platform::RefPtr<PopupSupport> create();

    // Opening empties both fields and puts the first information text back.
    void showPopup(PopupBase* parent, bool remember) override;
    void closePopup(bool closeLock, bool reopenParent) override;
    // The send button: checks the fields, posts the message and hands over to the host.
    virtual void pressOk(platform::Node* sender);
    // The support service's answer; nothing in it is used.
    virtual void onhttpgetMessages(platform::HttpRequest* client, const platform::HttpResponse& response);

    // "iPhone" or "Android" for those platforms, "" for any other (this engine has one code for
    // every Apple touch device, so "iPad" is never told apart).
    static std::string deviceName();
    // The text of the message as the support team reads it: the device and player facts, then
    // the player's own words, lines broken with "<br>".
    static std::string messageText(const std::string& message);

    platform::EditBox* emailField = nullptr;    // child
    platform::EditBox* messageField = nullptr;  // child
    net::RequestSlot sendRequest;

protected:
    void reloadLayout() override { PopupSupportLayout::reload(); }
    PopupMotion motion() const override { return motionOf(PopupSupportLayout::get()); }
    void buildFrame() override;
    void buildContent() override;

private:
    void editBoxEditingDidBegin(platform::EditBox* box) override;
    void editBoxEditingDidEnd(platform::EditBox* box) override;
    void editBoxTextChanged(platform::EditBox* box, const std::string& text) override;
    void editBoxReturn(platform::EditBox* box) override;
    // Interface text `text` on the information line.
    void showInfo(int text);
};
