/*
 * Shows one short message with either an Ok button or a Yes and No pair. buildContent adds an
 * empty message and three hidden buttons; the set methods go through showMessage, which fills in
 * the text and picks the buttons. The popup has to be open by then, since showMessage does nothing
 * on a closed one. The host scene is told when opening has ended, when closing begins and when a
 * logout is confirmed.
 */
#include "ui/PopupInfo.h"

#include "app/BaseLayer.h"
#include "app/Global.h"
#include "platform/scene/Label.h"
#include "platform/scene/Sprite.h"
#include "ui/BmpLabel.h"

using namespace platform;

namespace {

// Interface texts of the messages, the title and the captions.
enum Text {
    kNotConnection = 18,
    kNotMoreStep = 19,
    kSendedMessage = 20,
    kNotMoreTime = 21,
    kFacebookLogout = 22,
    kNotMorePowerup = 23,
    kTitle = 17,
    kYes = 101,
    kNo = 102,
    kOk = 103,
};

}  // namespace

RefPtr<PopupInfo> PopupInfo::create() { return makeRef<PopupInfo>(); }

void PopupInfo::buildFrame() {
    initwithSizeTypeA();
    setHeader(kHeader, false);
    const PINFO_DEF& def = PopupInfoLayout::get();
    setArea(def.areaPosition.x, def.areaPosition.y, kAreaKind, kTagArea);
}

void PopupInfo::buildContent() {
    const PINFO_DEF& def = PopupInfoLayout::get();
    struct Choice {
        const char *normal, *highlight;
        const DEF_BUTTON& place;
        TOVButton::Handler handler;
        const DEF_BMP_LABEL& caption;
        int text, tag;
    };
    const Choice choices[] = {
        {"popup_button_blue.png", "popup_button_blueh.png", def.okButton, buttonHandler(&PopupInfo::pressOk),
         def.okCaption, kOk, kTagOk},
        {"popup_button_red.png", "popup_button_redh.png", def.yesButton, buttonHandler(&PopupInfo::pressYes),
         def.yesCaption, kYes, kTagYes},
        {"popup_button_green.png", "popup_button_greenh.png", def.noButton, buttonHandler(&PopupInfo::pressNo),
         def.noCaption, kNo, kTagNo},
    };
    for (const Choice& c : choices) {
        RefPtr<TOVButton> button =
            createButton(c.normal, c.highlight, c.place, c.handler, this, c.caption, Global::getLocationStr(c.text));
        button->setVisible(false);
        addChild(button, kFrameZ + 1, c.tag);
    }
    RefPtr<Sprite> picture = Sprite::createWithSpriteFrameName("info.png");
    picture->setPosition(def.picturePosition);
    // Added without a tag, because no method here looks it up again.
    addChild(picture, kFrameZ + 1);
    addChild(makeBmpLabel(def.messageLabel, ""), kFrameZ + 1, kTagMessage);
    addChild(makeBmpLabel(def.titleLabel, Global::getLocationStr(kTitle)), kFrameZ + 1, kTagTitle);
}

void PopupInfo::showEnd() {
    if (hostScene) hostScene->eventshowEndConnectionPopup();
    HorizontalPopup::showEnd();
}

void PopupInfo::closePopup(bool closeLock, bool reopenParent) {
    // isOpen is read before the base class closes the popup, so the host hears of the closing of
    // an open popup and not of a call on one already closed.
    if (isOpen && hostScene) hostScene->eventcloseConnectionPopup();
    HorizontalPopup::closePopup(closeLock, reopenParent);
}

void PopupInfo::pressOk(Node* sender) { pressClosePopup(sender); }
void PopupInfo::pressNo(Node* sender) { pressClosePopup(sender); }

// Yes can go straight to the logout because setFacebookLogout is the one message that asks a
// question; a second question would need a way to tell the two apart here.
void PopupInfo::pressYes(Node* sender) {
    if (hostScene) hostScene->facebookLogout(sender);
    pressClosePopup(sender);
}

void PopupInfo::showMessage(int text, bool question) {
    if (!isOpen) return;
    if (auto* message = getChildByTag<Label>(kTagMessage)) message->setString(Global::getLocationStr(text));
    // All three buttons are set on each call, so a plain message after a question leaves no Yes or
    // No behind.
    for (int tag : {int(kTagYes), int(kTagNo)})
        if (Node* button = getChildByTag(tag)) button->setVisible(question);
    if (Node* ok = getChildByTag(kTagOk)) ok->setVisible(!question);
}

void PopupInfo::setNotMoreStep() { showMessage(kNotMoreStep, false); }
void PopupInfo::setNotMoreTime() { showMessage(kNotMoreTime, false); }
void PopupInfo::setNotMorePowerup() { showMessage(kNotMorePowerup, false); }
void PopupInfo::setNotConnection() { showMessage(kNotConnection, false); }
void PopupInfo::setFacebookLogout() { showMessage(kFacebookLogout, true); }
void PopupInfo::setSendedMessage() { showMessage(kSendedMessage, false); }
