#pragma once
// The one dialog in which the player spends gold: a life, the gate of a level, 5 more moves or
// 25 more seconds, or a pack of one of the seven power-ups. It shows the item, a title, an
// explanation and a buy button with the price; for a life also a button that earns one by
// watching a video. Nothing is spent on the device: the buy button asks the game service, and
// only its answer (the new gold and stock) changes the player record. The popup enters from the
// right half of its scene, and before it brings back the popup it was opened from it has that
// popup read the player record again.
//
// Children by tag: 3 the inset panel, 10 close, 11 buy (21 the price on each face), 12 the
// title, 13 the explanation, 23 the video button, 24 the help lock, 25 the light rays, 26 to 34
// the item pictures, 46 the pack badge (45 its label), 100 the busy spinner.
#include "net/RequestSlot.h"
#include "ui/HorizontalPopup.h"
#include "ui/ScreenPopupBuyEntity.h"

namespace Json {
class Value;
}

class PopupLevelBuyEntity : public HorizontalPopup {
public:
    enum Tag {
        kTagArea = 3,
        kTagClose = 10,
        kTagBuy = 11,
        kTagTitle = 12,
        kTagExplanation = 13,
        kTagPrice = 21,  // on each face of the buy button
        kTagVideo = 23,
        kTagHelpLock = 24,
        kTagLight = 25,
        kTagItem = 26,  // 26 to 34: 5 moves, 25 seconds, power-ups 1 to 7
        kTagBadgeLabel = 45,
        kTagBadge = 46,
        kTagSpinner = 100,
    };
    enum Mode {
        kModeLife = 1,
        kModeUnlock = 2,
        kModeMoves = 10,
        kModeTime = 11,
        kModeFirstPowerUp = 12,
        kModeLastPowerUp = 18,
    };
    static constexpr int kHeader = 1;
    static constexpr int kAreaKind = 3;
    // What the device refuses to ask for: the bought extras and the stock already held.
    static constexpr int kMaxExtraMoves = 25;
    static constexpr int kMaxExtraSeconds = 124;
    static constexpr int kMaxPowerUpStock = 7;

    // The gold a mode costs on the level map or in a level; `count` multiplies the extensions.
    // 0 for a mode that is not sold.
    static int priceOf(int mode, bool inGame, int count);

    static platform::RefPtr<PopupLevelBuyEntity> create();

    using HorizontalPopup::showPopup;
    void showPopup(PopupBase* parent, bool remember) override;
    // Re-reads the player record into the popup it goes back to.
    void closePopup(bool closeLock, bool reopenParent) override;
    void onExit() override;

    // Chooses what the popup sells: the texts, the price and the item picture. `value` is the
    // level the purchase refers to (0 for a life). Hosts call it before showPopup.
    virtual void setBuyMode(int mode, int value, bool inGame, int count);
    virtual void pressBuy(platform::Node* sender);
    // Asks the service for the purchase, unless offline or the stock is already at its limit.
    virtual void httpBuyEntity();
    virtual void onHttphttpBuyEntity(platform::HttpRequest* client, const platform::HttpResponse& response);
    // A life for a watched video, through the host.
    virtual void pressShowVideo(platform::Node* sender);

    int buyMode = 0;
    int price = 0;
    int buyValue = 0;
    net::RequestSlot request;

protected:
    void reloadLayout() override { PopupBuyEntityLayout::reload(); }
    PopupMotion motion() const override { return motionOf(PopupBuyEntityLayout::get()); }
    platform::Vec2 openingPosition() const override;
    void buildFrame() override;
    void buildContent() override;

private:
    void show(int tag, bool visible);
    // The buttons give way to the turning spinner while the service is asked, and come back.
    void startWaiting(bool keepVideo);
    void stopWaiting();
    void refuse(void (BaseLayer::*message)(platform::Node*));
    void applyPurchase(const Json::Value& answer);
};
