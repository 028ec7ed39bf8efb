/*
 * Builds a form with two text fields, checks what was typed and posts it together with facts about
 * the device and the player. buildContent creates the fields and keeps plain pointers to them,
 * which showPopup, closePopup and pressOk use unchecked, so the content must be built before any
 * of these run. pressOk drives the sending: it validates, hands the request to sendRequest,
 * informs the host and closes the form, while the answer later reaches onhttpgetMessages and is
 * merely logged.
 */
#include "ui/PopupSupport.h"

#include <cmath>
#include <cstdio>

#include "app/BaseLayer.h"
#include "app/GameApp.h"
#include "app/Global.h"
#include "app/JsonText.h"
#include "net/ServiceRequests.h"
#include "platform/base/Log.h"
#include "platform/scene/Label.h"
#include "platform/system/Application.h"
#include "platform/system/Director.h"
#include "ui/BmpLabel.h"
#include "ui/PopupInfo.h"
#include "ui/PopupSupportField.h"

using namespace platform;

namespace {

// Numbers of the interface texts given to Global::getLocationStr. kFirstInfo, kNoMessage and
// kBadEmail take turns on the one information line.
enum Text {
    kTitle = 3,
    kEmailCaption = 4,
    kMessageCaption = 5,
    kFirstInfo = 6,
    kNoMessage = 7,
    kBadEmail = 8,
    kSend = 9,
};

const char* kBreak = "<br>";

// The format must hold exactly three %s. Output beyond 511 characters is cut off by snprintf, so
// text of free length should not pass through here.
std::string printed(const char* format, const std::string& a, const std::string& b, const std::string& c) {
    char text[512];
    std::snprintf(text, sizeof text, format, a.c_str(), b.c_str(), c.c_str());
    return text;
}

// Rounds to whole units: "Screen Size" with 1280 by 719.6 gives "Screen Size 1280X720".
std::string sizeText(const char* what, Size size) {
    char text[64];
    std::snprintf(text, sizeof text, "%s %dX%d", what, int(std::lround(size.width)), int(std::lround(size.height)));
    return text;
}

}  // namespace

RefPtr<PopupSupport> PopupSupport::create() { return makeRef<PopupSupport>(); }

void PopupSupport::buildFrame() {
    initwithSizeTypeA();
    setHeader(kHeader, false);
}

void PopupSupport::buildContent() {
    const PSUPPORT_DEF& def = PopupSupportLayout::get();
    // One step above the frame, so that the frame doesn't cover the controls.
    const int z = kFrameZ + 1;
    RefPtr<TOVButton> close = TOVButton::create();
    close->initWithFileName("popup_button_closex.png", "popup_button_closexh.png", def.closeButton.size,
                            buttonHandler(&PopupSupport::pressClosePopup), this, false, {}, nullptr, true);
    close->setPosition(def.closeButton.position);
    close->setScale(def.closeButton.scale);
    addChild(close, z, kTagClose);
    addChild(createButton("popup_button_blue.png", "popup_button_blueh.png", def.sendButton,
                          buttonHandler(&PopupSupport::pressOk), this, def.sendCaption, Global::getLocationStr(kSend)),
             z, kTagSend);
    addChild(makeBmpLabel(def.titleLabel, Global::getLocationStr(kTitle)), z, kTagTitle);
    addChild(makeBmpLabel(def.infoLabel, Global::getLocationStr(kFirstInfo)), z, kTagInfo);
    // The two captions carry no tag because their text is not changed after this.
    addChild(makeBmpLabel(def.emailCaption, Global::getLocationStr(kEmailCaption)), z);
    addChild(makeBmpLabel(def.messageCaption, Global::getLocationStr(kMessageCaption)), z);
    RefPtr<EditBox> email = makeSupportField(def.emailField, kEmailLength, EditBox::InputMode::EmailAddress, this);
    // The child list keeps the field alive; this pointer is good only as long as the field stays a
    // child.
    emailField = email.get();
    addChild(email, z, kTagEmail);
    RefPtr<EditBox> message = makeSupportField(def.messageField, kMessageLength, EditBox::InputMode::MultiLine, this);
    messageField = message.get();
    addChild(message, z, kTagMessage);
}

void PopupSupport::showPopup(PopupBase* parent, bool remember) {
    // Showing a form that is already open leaves the typed text and the current information line
    // alone.
    if (!isOpen) {
        emailField->setText("");
        messageField->setText("");
        showInfo(kFirstInfo);
    }
    HorizontalPopup::showPopup(parent, remember);
}

void PopupSupport::closePopup(bool closeLock, bool reopenParent) {
    // No typing goes into a form that is leaving.
    emailField->endEditing();
    messageField->endEditing();
    HorizontalPopup::closePopup(closeLock, reopenParent);
}

// Does nothing when the information label is not there.
void PopupSupport::showInfo(int text) {
    if (auto* info = getChildByTag<Label>(kTagInfo)) info->setString(Global::getLocationStr(text));
}

// Also gives "" when there is no Application. messageText then starts with a bare space, as it
// adds one after the name.
std::string PopupSupport::deviceName() {
    const Application* app = Application::getInstance();
    if (!app) return "";
    switch (app->getTargetPlatform()) {
        case TargetPlatform::IOS: return "iPhone";
        case TargetPlatform::Android: return "Android";
        default: return "";
    }
}

// Each fact falls back to an empty text or a zero size when the app or the director is missing, so
// the block keeps the same lines in the same order. The player's words are appended directly and
// so escape the length limit of printed. Two breaks in a row leave a blank line before and after
// them.
std::string PopupSupport::messageText(const std::string& message) {
    GameApp* app = GameApp::getInstance();
    Director* director = Director::getInstance();
    std::string text = deviceName() + " ";
    text += printed("%s Game Vers:%s File Vers:%s ", app ? app->GetDeviceInfo() : "", Global::getVersion(),
                    Global::getFileVersion());
    text += kBreak;
    text += sizeText("Screen Size", director ? director->getWinSize() : Size());
    text += kBreak;
    text += sizeText("Frame Size", director ? director->getOpenGLView().getFrameSize() : Size());
    text += kBreak;
    text += "Facebook ID :" + (app ? app->user.fuid : std::string());
    text += kBreak;
    text += "Name LastName :" + (app ? app->user.fname + " " + app->user.lname : std::string(" "));
    text += kBreak;
    text += kBreak;
    text += message;
    text += kBreak;
    text += kBreak;
    return text;
}

// The address is checked before the message, so a form with both fields empty reports the address
// first. Either failure leaves the form open with its text intact.
void PopupSupport::pressOk(Node*) {
    const std::string& email = emailField->getText();
    if (email.empty() || !Global::isValidEmailAddress(email.c_str())) {
        showInfo(kBadEmail);
        return;
    }
    if (messageField->getText().empty()) {
        showInfo(kNoMessage);
        return;
    }
    GameApp* app = GameApp::getInstance();
    // Without the app there is no player to name in the request, so nothing is sent and the form
    // stays open.
    if (!app) return;
    const net::ServiceRequest r = net::ServiceRequests::current().supportMessage(
        app->user.fname, app->user.lname, email, deviceName(), messageText(messageField->getText()), app->user.fuid);
    sendRequest.send(net::makeHttpRequest(
        r, [this](HttpRequest* client, const HttpResponse& response) { onhttpgetMessages(client, response); }));
    // Not waiting for the answer: the host says the message is sent and this form gives way.
    if (hostScene) hostScene->setSendedMessage();
    // The information popup that took this form's place keeps the dimmer and takes it away
    // itself when it closes.
    const bool infoShown = hostScene && hostScene->infoPopup && hostScene->infoPopup->isOpen;
    // With a parent the dimmer stays and the parent is reopened. Without one, the dimmer goes only
    // if no information popup is open. That state has to be read after setSendedMessage, which may
    // be what opens the popup.
    closePopup(!infoShown && parentPopup == nullptr, parentPopup != nullptr);
}

// Parsing serves only to decide whether to log. The checks run in order, so a failed transfer or
// an empty body is never parsed, and the log tells a transport failure from a bad body.
void PopupSupport::onhttpgetMessages(HttpRequest*, const HttpResponse& response) {
    Json::Value answer;
    if (!response.succeeded || response.body.empty() || !jsontext::parse(response.body, answer))
        KLOG("support: the service gave no usable answer (%s)", response.succeeded ? "body" : "transport");
}

// The four editing callbacks only log, telling the fields apart by tag: 14 for the address and 15
// for the message.
void PopupSupport::editBoxEditingDidBegin(EditBox* box) { KLOG("support: field %d editing began", box->getTag()); }
void PopupSupport::editBoxEditingDidEnd(EditBox* box) { KLOG("support: field %d editing ended", box->getTag()); }
void PopupSupport::editBoxTextChanged(EditBox* box, const std::string&) {
    KLOG("support: field %d text changed", box->getTag());
}
void PopupSupport::editBoxReturn(EditBox* box) { KLOG("support: field %d returned", box->getTag()); }
