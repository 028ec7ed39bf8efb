#pragma once
// The base of the scenes the player works in (main scene, level map, game scene): the dimmer
// behind popups, the connection and information popups, the animation speed, and the scene's
// half of the server life cycle — start the user sync when the scene comes up unconnected, retry
// it every 30 s, poll messages every 30 s while connected. It also names every request a popup
// makes of its scene; the base does the shared work or nothing, and each scene overrides what it
// answers. Its operations split over BaseLayer.cpp (life cycle, touches, the dimmer),
// BaseLayerServer.cpp (sync, messages, login, lives), BaseLayerPopups.cpp (the connection and
// information popups) and BaseLayerScores.cpp (scores).
//
// The base builds the connection popup; each scene builds its other popups in its initialisation
// and sets the pointers below; the popups are children of the scene. The scene keeps one score upload and one score download and the
// friends' leaderboard of the last answer.
#include <string>
#include <vector>

#include "app/ConnectionPopup.h"
#include "app/LockLayer.h"
#include "app/SceneLayer.h"
#include "net/RequestSlot.h"
#include "net/ScoresDM.h"
#include "platform/input/Touch.h"

class PopupInfo;

class BaseLayer : public SceneLayer {
public:
    static constexpr int kLockHiddenZ = -100;
    static constexpr int kLockShownZ = 20000;  // above the scene, below the popups at 20100
    static constexpr uint8_t kLockShownOpacity = 100;
    static constexpr double kLockFadeSeconds = 0.3;
    static constexpr int kSyncRetryTag = 10001;
    static constexpr int kMessagePollTag = 10002;
    static constexpr double kServerRetrySeconds = 30;

    // Builds the dimmer and starts the life counter when lives are missing. Call once, after
    // construction (so the scene's own overrides are reached). False without a running GameApp.
    virtual bool init();

    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExitTransitionDidStart() override;
    void onExit() override;

    // --- the dimmer ---
    virtual void showLockLayer();
    virtual void closeLockLayer();
    virtual void eventcloseEndLockLayer();

    // --- the connection popup ---
    // Opens the connection popup from `parent` in its connecting state.
    virtual void showConnectionPopup(platform::Node* parent, bool remember);
    // The connection or information popup has opened, closed, or begins to close.
    virtual void eventshowEndConnectionPopup();
    virtual void eventcloseEndConnectionPopup();
    virtual void eventcloseConnectionPopup();
    // Relayouts the connection and information popups; scenes extend it.
    void screenSizeChanged() override;

    // --- the social login and the server life cycle ---
    virtual void FBSessionValid();
    void FBLoginFailed() override;
    void FBLoginSuccess() override;
    // Starts the user sync unless connected: the social login for a social player, the guest sync otherwise.
    virtual void httpNewUserAndLogin();
    void httpNewUserAndLoginReconnect() override;
    virtual void httpgetMessages();
    void onhttpgetMessages() override;
    void GetUsersComplate(bool ok) override;
    // Records a won level in the active account's tables and uploads it (BaseLayerScores.cpp).
    virtual void httpSendScores(int level, int score, int stars);
    // The upload's answer: the level is confirmed and the leaderboard of the answer kept.
    virtual void onhttpSendScoresCompleted(platform::HttpRequest* client, const platform::HttpResponse& response);
    // Asks for the friends' scores of `level` while connected (BaseLayerScores.cpp).
    virtual void httpGetScores(int level);
    virtual void onhttpGetScoresCompleted(platform::HttpRequest* client, const platform::HttpResponse& response);
    // The regeneration tick of the lives, redrawing them through RefreshLife.
    virtual void RefreshLifeCounter();

    // --- what popups ask of their scene; nothing here, the scenes answer ---
    virtual void pressConnectSubScores();
    virtual void refreshMessageCounter();
    virtual void showGiveLife(platform::Node* from);
    virtual void showBuyGold(platform::Node* from);
    virtual void showRequestLife(platform::Node* from);
    virtual void showRequestHelp(platform::Node* from);
    virtual void showGiveLock(platform::Node* from, int level);
    virtual void showGivePowerUp(platform::Node* from, int code, int level, int count);
    virtual void showNotMoreStep(platform::Node* from);
    virtual void showNotMorePowerUp(platform::Node* from);
    virtual void showNotMoreTime(platform::Node* from);
    virtual void setLevelResume();
    virtual void setSendedMessage();
    // A like or rate reward was refused or given: the connection popup says so.
    virtual void OnRateLikeFail();
    virtual void OnRateLikeSuccess();
    // Opens the connection popup from `parent`, waiting for the reward shown by `picture`.
    virtual void showConnectionWaitPopup(platform::Node* parent, bool remember, const std::string& picture);
    // The social log-out confirmed in the information popup.
    virtual void facebookLogout(platform::Node* sender);
    virtual void showConnectionNotPowerUp(platform::Node* from);
    virtual void showSubScorePopup();
    virtual void closeSubScorePopup();

    // --- touches: the layer swallows every touch inside its own rectangle while visible ---
    virtual bool onTouchBegan(platform::Touch* touch, platform::Event* event);
    virtual void onTouchMoved(platform::Touch* touch, platform::Event* event);
    virtual void onTouchEnded(platform::Touch* touch, platform::Event* event);
    virtual void onTouchCancelled(platform::Touch* touch, platform::Event* event);

    LockLayer* lockLayer = nullptr;             // child
    ConnectionPopup* connectionPopup = nullptr;  // a child of the scene when it has one
    PopupInfo* infoPopup = nullptr;             // child
    // Animation speed factor of the scene; its popups and objects divide their durations by it.
    float speed = 1;
    net::RequestSlot getScoresRequest;
    net::RequestSlot sendScoresRequest;
    // The friends' scores of the last score answer, in the answer's order.
    std::vector<ScoresDM> arrayScores;

private:
    // The connection popup every scene of this base has, hidden until a login or reward asks.
    void buildConnectionPopup();
    // Stops a pending poll and polls again in 30 s.
    void scheduleMessagePoll();
    // The device-registration hook, with the player id and this platform's registration address.
    void registerDevice();
    bool listening_ = false;
};
