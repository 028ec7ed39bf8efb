#pragma once
// The base of the scenes the player works in (main scene, level map, game scene): the dimmer
// behind popups, the animation speed, and the scene's half of the server life cycle — start the
// user sync when the scene comes up unconnected, retry it every 30 s, poll messages every 30 s
// while connected. Its operations split over BaseLayer.cpp (life cycle, touches, the dimmer) and
// BaseLayerServer.cpp (sync, messages, login).
//
// Not in this class yet, because the parts they belong to are not built: the connection and
// information popups (and the operations that only drive them), the score requests with the
// leaderboard list, and the popup openers (showGiveLife, showBuyGold, ...). The events GameApp
// forwards that need them keep SceneLayer's base behaviour, doing nothing.
#include "app/LockLayer.h"
#include "app/SceneLayer.h"
#include "platform/input/Touch.h"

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

    // --- the server life cycle ---
    void FBLoginSuccess() override;
    // Starts the user sync unless connected: the social login for a social player, the guest sync otherwise.
    virtual void httpNewUserAndLogin();
    void httpNewUserAndLoginReconnect() override;
    virtual void httpgetMessages();
    void onhttpgetMessages() override;
    void GetUsersComplate(bool ok) override;
    // Records a won level in the active account's tables (BaseLayerScores.cpp); the upload to the
    // game service is not built yet and says so in the log.
    virtual void httpSendScores(int level, int score, int stars);
    // The regeneration tick of the lives, redrawing them through RefreshLife.
    virtual void RefreshLifeCounter();

    // --- touches: the layer swallows every touch inside its own rectangle while visible ---
    virtual bool onTouchBegan(platform::Touch* touch, platform::Event* event);
    virtual void onTouchMoved(platform::Touch* touch, platform::Event* event);
    virtual void onTouchEnded(platform::Touch* touch, platform::Event* event);
    virtual void onTouchCancelled(platform::Touch* touch, platform::Event* event);

    LockLayer* lockLayer = nullptr;  // child
    // Animation speed factor of the scene; its popups and objects divide their durations by it.
    float speed = 1;

private:
    // Stops a pending poll and polls again in 30 s.
    void scheduleMessagePoll();
    // The device-registration hook, with the player id and this platform's registration address.
    void registerDevice();
    bool listening_ = false;
};
