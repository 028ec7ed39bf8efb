// BaseLayer: the scene's half of the user sync, the message poll, the social login and the lives.
#include "app/BaseLayer.h"

#include "app/GameApp.h"
#include "app/Global.h"
#include "platform/action/ActionComposite.h"
#include "platform/action/ActionInstant.h"
#include "profile/LifeRegeneration.h"

using namespace platform;

namespace {
// An action that calls `fn` after `seconds`, tagged so that it can be cancelled.
RefPtr<Action> later(double seconds, std::function<void()> fn, int tag) {
    // The tag sits on the whole sequence, so stopping it by tag cancels the delay and the call
    // together.
    RefPtr<Action> a = Sequence::create({DelayTime::create(seconds), CallFunc::create(std::move(fn))});
    a->setTag(tag);
    return a;
}
}  // namespace

void BaseLayer::FBLoginSuccess() {
    GameApp* app = GameApp::getInstance();
    if (!app) return;
    app->user.userType = 1;
    // This calls the application's sync, not the scene's method of the same name: with userType 1
    // that one would start the social login again.
    app->httpNewUserAndLogin();
}

void BaseLayer::httpNewUserAndLogin() {
    // Drops a waiting retry, so that a sync started by hand is not followed by a second one from
    // the timer.
    stopActionByTag(kSyncRetryTag);
    GameApp* app = GameApp::getInstance();
    if (!app || app->isConnected) return;
    if (app->user.userType == 1) app->FBLogin();
    else app->httpNewUserAndLogin();
}

void BaseLayer::httpNewUserAndLoginReconnect() {
    // At most one retry waits, and a new failure restarts the 30 s. With failures at 0 s and 10 s,
    // the sync runs at 40 s and not at 30 s.
    stopActionByTag(kSyncRetryTag);
    runAction(later(kServerRetrySeconds, [this] { httpNewUserAndLogin(); }, kSyncRetryTag));
}

void BaseLayer::httpgetMessages() {
    if (GameApp* app = GameApp::getInstance()) app->httpgetMessages();
}

// The next poll is timed from the answer, not from the request, so a slow answer pushes it back.
void BaseLayer::onhttpgetMessages() { scheduleMessagePoll(); }

void BaseLayer::GetUsersComplate(bool ok) {
    if (!ok) {
        if (connectionPopup) connectionPopup->setConnectFail();
        httpNewUserAndLoginReconnect();
        return;
    }
    GameApp* app = GameApp::getInstance();
    if (app && app->isConnected) registerDevice();
    // Success is reported only to a popup that is open, whereas a failure is set on the popup
    // whether it is open or not.
    if (connectionPopup && connectionPopup->isPopupOpen()) connectionPopup->setConnectSuccess();
    refreshScene();
    RefreshGold(false);
    RefreshLife();
    scheduleMessagePoll();
}

void BaseLayer::RefreshLifeCounter() {
    runLifeCounter(*this, [this] { RefreshLife(); });
}

void BaseLayer::scheduleMessagePoll() {
    // Both the end of the scene transition and a finished sync come here; stopping the earlier
    // wait keeps them from running two polls side by side.
    stopActionByTag(kMessagePollTag);
    runAction(later(kServerRetrySeconds, [this] { httpgetMessages(); }, kMessagePollTag));
}

void BaseLayer::registerDevice() {
    GameApp* app = GameApp::getInstance();
    if (!app) return;
    // Device 1 selects the first page and every other value the second. The page is appended
    // without a separator, so serviceBaseUrl has to end in a slash.
    const char* page = Global::getDevice() == 1 ? "registergcm.php" : "registerios.php";
    // The address and the device id are temporaries, so their c_str() pointers are valid only
    // until this call returns.
    app->RegisterDevices(app->user.fuid.c_str(), (app->serviceBaseUrl + page).c_str(), app->GetDeviceIDD().c_str());
}
