// BaseLayer: the connection and information popups, and the requests popups make of their scene
// that the base leaves to the scenes.
#include "app/BaseLayer.h"
#include "ui/PopupConnection.h"
#include "ui/PopupInfo.h"

using namespace platform;

// The popup joins the scene first and builds itself second, and connectionPopup is set only after
// createPopup has returned. Code reached from createPopup must therefore not count on the pointer.
void BaseLayer::buildConnectionPopup() {
    RefPtr<PopupConnection> popup = PopupConnection::create();
    addChild(popup, HorizontalPopup::kPopupZ);
    popup->createPopup(this);
    connectionPopup = popup.get();
}

// Opening comes first and the state second, so the connecting state is applied to a popup that is
// already open.
void BaseLayer::showConnectionPopup(Node* parent, bool remember) {
    if (!connectionPopup) return;
    connectionPopup->showPopup(parent, remember);
    connectionPopup->setConnecting();
}

// Opens the same popup as showConnectionPopup, in the same order, but leaves it waiting for a
// reward instead of a login.
void BaseLayer::showConnectionWaitPopup(Node* parent, bool remember, const std::string& picture) {
    if (!connectionPopup) return;
    connectionPopup->showPopup(parent, remember);
    connectionPopup->setConnectRewardWait(picture);
}

void BaseLayer::eventshowEndConnectionPopup() {}
void BaseLayer::eventcloseEndConnectionPopup() {}
void BaseLayer::eventcloseConnectionPopup() {}

void BaseLayer::screenSizeChanged() {
    // Each pointer is tested by itself, because infoPopup is set by the scene and may be null
    // while connectionPopup is not.
    if (connectionPopup) connectionPopup->applicationScreenSizeChanged();
    if (infoPopup) infoPopup->applicationScreenSizeChanged();
}

void BaseLayer::FBSessionValid() {}

// Only the popup changes here. Unlike a failed user sync in GetUsersComplate, a failed social
// login schedules no retry.
void BaseLayer::FBLoginFailed() {
    if (connectionPopup) connectionPopup->setConnectFail();
}

void BaseLayer::OnRateLikeFail() {
    if (connectionPopup) connectionPopup->setConnectRewardFail();
}

void BaseLayer::OnRateLikeSuccess() {
    // The gold is refreshed even when there is no popup to report the reward.
    RefreshGold(true);
    if (connectionPopup) connectionPopup->setConnectRewardSuccess();
}

// These have empty bodies rather than being pure virtual, so a scene overrides only the requests
// it answers and the rest do nothing.
void BaseLayer::pressConnectSubScores() {}
void BaseLayer::refreshMessageCounter() {}
void BaseLayer::showGiveLife(Node*) {}
void BaseLayer::showBuyGold(Node*) {}
void BaseLayer::showRequestLife(Node*) {}
void BaseLayer::showRequestHelp(Node*) {}
void BaseLayer::showGiveLock(Node*, int) {}
void BaseLayer::showGivePowerUp(Node*, int, int, int) {}
void BaseLayer::showNotMoreStep(Node*) {}
void BaseLayer::showNotMorePowerUp(Node*) {}
void BaseLayer::showNotMoreTime(Node*) {}
void BaseLayer::setLevelResume() {}
void BaseLayer::setSendedMessage() {}
void BaseLayer::facebookLogout(Node*) {}
void BaseLayer::showConnectionNotPowerUp(Node*) {}
void BaseLayer::showSubScorePopup() {}
void BaseLayer::closeSubScorePopup() {}
