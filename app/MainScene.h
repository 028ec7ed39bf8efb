#pragma once
// The title screen: the logo over the sky with balloon decorations, and the play, connect,
// log-out, support and share buttons. Play opens the level map through the loading scene;
// connect asks the host for the social login and reports it in the connection popup; support
// opens the support form; log-out confirms in the information popup and
// goes back to the guest record. A guest sees connect and no log-out; a social player the other
// way round. The scene clears the busy lock once its entering transition has finished.
//
// Children by tag: 10 background, 11 play, 12 connect, 14 log-out, 16 cloud, 17 logo, 18 the
// cluster of the orientation, 19 to 21 the small bunches, 22 support, 23 share.
#include "app/BaseLayer.h"
#include "ui/TOVButton.h"

class PopupSupport;

class MainScene : public BaseLayer {
public:
    enum Tag {
        kTagBackground = 10,
        kTagPlay = 11,
        kTagConnect = 12,
        kTagLogout = 14,
        kTagCloud = 16,
        kTagLogo = 17,
        kTagCluster = 18,
        kTagC1 = 19,
        kTagC2 = 20,
        kTagC3 = 21,
        kTagSupport = 22,
        kTagShare = 23,
    };
    static constexpr int kPopupZ = 20100;
    static constexpr double kAnimStartDelay = 0.2;
    static constexpr double kMoveInSeconds = 0.3;
    static constexpr double kConnectLater = 0.2;
    static constexpr double kPlayPulseAfter = 0.5;
    static constexpr double kConnectPulseAfter = 0.9;
    static constexpr double kLogoPulseAfter = 0.7;
    static constexpr double kPulseHalf = 1.0;
    static constexpr double kRelayoutRetry = 0.1;

    static platform::RefPtr<platform::Scene> createScene();
    // Makes createScene the factory of scene kind 2.
    static void registerScene();

    bool init() override;
    void onEnter() override;
    void onEnterTransitionDidFinish() override;

    void screenSizeChanged() override;
    void FBSessionValid() override;
    void FBLoginFailed() override;
    void FBLoginSuccess() override;
    void setSendedMessage() override;
    void pressBackSimulate() override {}
    void facebookLogout(platform::Node* sender) override;

    virtual void pressConnect(platform::Node* sender);
    virtual void pressDisConnect(platform::Node* sender);
    virtual void pressPlay(platform::Node* sender);
    virtual void pressSupport(platform::Node* sender);
    virtual void pressShare(platform::Node* sender);
    virtual void startAnimPlay();
    virtual void startAnimConnect();
    virtual void startAnimLogo();
    virtual void AnimStart();

    PopupSupport* supportPopup = nullptr;  // child

private:
    void buildPictures();
    void buildButtons();
    // Puts every tagged child where the layout record says (after a turn).
    void placeChildren();
    // Shows connect for a guest, log-out for a social player.
    void showLoginButtons(bool social);
    // Repeats the squeeze of `node` around `scale` forever.
    void pulse(platform::Node* node, float scale);
    bool animStarted_ = false;
    // What this build lacks, once said.
    struct {
        bool levelMap = false, share = false;
    } noted_;
    bool pulsing_[3] = {false, false, false};  // play, connect, logo
};
