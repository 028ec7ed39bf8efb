#pragma once
// Tells the player how the social login goes (connecting, connected, failed) and how a gold
// reward goes (waiting, given, not given). Every base-layer scene owns one. The login results
// show only while the popup is open and still waiting for that login: a result that arrives
// after the player closed the popup, or after the popup went on to a reward, changes nothing.
// The reward results show whenever they come.
//
// Children by tag: 3 the inset panel, 11 OK, 12 the title, 13 the message, 14 "wifi.png",
// 15 "wific.png", 16 "wifinc.png", 17 the reward picture (only while there is one), 18 the light.
#include "app/ConnectionPopup.h"
#include "ui/HorizontalPopup.h"
#include "ui/ScreenPopupConnection.h"
#include "ui/TOVButton.h"

class PopupConnection : public HorizontalPopup, public ConnectionPopup {
public:
    enum Tag {
        kTagArea = 3,
        kTagOk = 11,
        kTagTitle = 12,
        kTagMessage = 13,
        kTagWifi = 14,
        kTagConnecting = 15,
        kTagNoWifi = 16,
        kTagReward = 17,
        kTagLight = 18,
    };
    static constexpr int kAreaKind = 3;
    static constexpr int kRewardZ = 30;
    static constexpr double kLightTurnSeconds = 12;
    static constexpr float kLightTurnDegrees = 720;

    static platform::RefPtr<PopupConnection> create();

    // Every base-layer scene makes one, and most never open it: while nothing is drawn its own
    // children wait for its first opening or state.
    void createPopup(BaseLayer* host) override;
    using HorizontalPopup::showPopup;
    void showPopup(platform::Node* parent, bool remember) override;
    bool isPopupOpen() const override { return isOpen; }
    void closePopup(bool closeLock, bool reopenParent) override;
    virtual void pressOk(platform::Node* sender);
    void setConnecting() override;
    void setConnectSuccess() override;
    void setConnectFail() override;
    void setConnectRewardWait(const std::string& picture) override;
    void setConnectRewardSuccess() override;
    void setConnectRewardFail() override;
    void applicationScreenSizeChanged() override { HorizontalPopup::applicationScreenSizeChanged(); }

    // A login is being reported: set by the connecting state, cleared by closing and by a reward.
    bool waiting = false;

protected:
    void reloadLayout() override { PopupConnectionLayout::reload(); }
    PopupMotion motion() const override { return motionOf(PopupConnectionLayout::get()); }
    void buildFrame() override;
    void buildContent() override;

private:
    struct State {
        int header;
        bool ok;
        int title, message;
        int picture;  // the tag of the connection picture shown, 0 for none
    };
    void apply(const State& state);
    // The login states show no reward: its picture goes and the light stops.
    void dropReward();
};
