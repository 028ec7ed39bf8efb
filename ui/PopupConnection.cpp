/*
 * Moves one popup through the states of a login and of a gold reward. Each state setter passes a
 * row of values to apply, which replaces the header and then retexts, shows or hides nodes that
 * were built once. Login results pass only while isOpen and waiting both hold; connecting sets
 * waiting, and closing or a reward clears it. The reward picture and its turning light appear with
 * the reward wait and stay through the reward result, until a login state drops them.
 */
#include "ui/PopupConnection.h"

#include "platform/action/ActionComposite.h"
#include "platform/action/ActionInterval.h"
#include "platform/scene/Label.h"
#include "platform/scene/Sprite.h"
#include "platform/system/Director.h"
#include "ui/BmpLabel.h"
#include "app/Global.h"
#include "ui/SoundManager.h"

using namespace platform;

namespace {

enum Text {
    kConnection = 10,
    kConnecting = 11,
    kConnected = 12,
    kNotConnected = 13,
    kOk = 103,
    kLoading = 105,
    kLoadingGold = 106,
    kGoldGiven = 107,
    kGoldNotGiven = 108,
    kSuccess = 109,
    kFailed = 110,
};

// Headers of the popup frame: waiting, success, failure.
enum Header { kWaitHeader = 1, kSuccessHeader = 2, kFailHeader = 5 };

}  // namespace

RefPtr<PopupConnection> PopupConnection::create() { return makeRef<PopupConnection>(); }

void PopupConnection::buildFrame() {
    initwithSizeTypeA();
    setHeader(kWaitHeader, false);
    const PCONNECTION_DEF& def = PopupConnectionLayout::get();
    setArea(def.areaPosition.x, def.areaPosition.y, kAreaKind, kTagArea);
}

void PopupConnection::buildContent() {
    const PCONNECTION_DEF& def = PopupConnectionLayout::get();
    const int z = kFrameZ + 1;
    RefPtr<TOVButton> ok = createButton("popup_button_blue.png", "popup_button_blueh.png", def.okButton,
                                        buttonHandler(&PopupConnection::pressOk), this, def.okCaption,
                                        Global::getLocationStr(kOk));
    // Hidden until a result arrives: the two waiting states pass false for it to apply, the four
    // result states pass true.
    ok->setVisible(false);
    addChild(ok, z, kTagOk);
    addChild(makeBmpLabel(def.titleLabel, Global::getLocationStr(kConnection)), z, kTagTitle);
    addChild(makeBmpLabel(def.messageLabel, ""), z, kTagMessage);
    const struct {
        const char* frame;
        int tag;
    } pictures[] = {{"wifi.png", kTagWifi}, {"wific.png", kTagConnecting}, {"wifinc.png", kTagNoWifi}};
    // The three pictures share one place and start hidden; apply then shows at most one of them.
    for (const auto& p : pictures) {
        RefPtr<Sprite> picture = Sprite::createWithSpriteFrameName(p.frame);
        picture->setPosition(def.picturePosition);
        picture->setScale(def.pictureScale);
        picture->setVisible(false);
        addChild(picture, z, p.tag);
    }
    RefPtr<Sprite> light = Sprite::createWithSpriteFrameName("popup_bg_light1.png");
    light->setPosition(def.rewardPosition);
    light->setScale(def.lightScale);
    light->setVisible(false);
    // Over the background, under the inset panel and the texts.
    addChild(light, kFrameZ - 1, kTagLight);
}

void PopupConnection::createPopup(BaseLayer* host) {
    createPopupDeferred(host);
    // When this is skipped, the children may still be missing as the first state arrives, which is
    // why apply builds the content before it looks any of them up.
    if (nodesAreDrawn()) buildContentOnce();
}

void PopupConnection::showPopup(Node* parent, bool remember) {
    // A parent that is not a PopupBase turns into null here, and the popup then opens as one
    // without a parent.
    HorizontalPopup::showPopup(dynamic_cast<PopupBase*>(parent), remember);
}

void PopupConnection::closePopup(bool closeLock, bool reopenParent) {
    // After this, a late login result returns early until setConnecting raises the flag again.
    // Closing a popup that is not open leaves the flag as it was.
    if (isOpen) waiting = false;
    HorizontalPopup::closePopup(closeLock, reopenParent);
}

void PopupConnection::pressOk(Node* sender) { pressClosePopup(sender); }

void PopupConnection::apply(const State& state) {
    buildContentOnce();
    setHeader(state.header, false);
    if (Node* ok = getChildByTag(kTagOk)) ok->setVisible(state.ok);
    if (auto* title = getChildByTag<Label>(kTagTitle)) title->setString(Global::getLocationStr(state.title));
    if (auto* message = getChildByTag<Label>(kTagMessage)) message->setString(Global::getLocationStr(state.message));
    // A picture value of 0 matches none of the tags 14, 15 and 16, so all three are hidden, as the
    // reward states need.
    for (int tag : {int(kTagWifi), int(kTagConnecting), int(kTagNoWifi)})
        if (Node* picture = getChildByTag(tag)) picture->setVisible(tag == state.picture);
}

void PopupConnection::dropReward() {
    removeChildByTag(kTagReward);
    // The light is only hidden, not removed, because the next reward turns the same node again.
    if (Node* light = getChildByTag(kTagLight)) {
        light->stopAllActions();
        light->setVisible(false);
    }
}

void PopupConnection::setConnecting() {
    if (!isOpen) return;
    waiting = true;
    apply({kWaitHeader, false, kConnection, kConnecting, kTagConnecting});
    dropReward();
}

void PopupConnection::setConnectSuccess() {
    // Neither result clears waiting, so while the popup stays open a later result can still
    // replace this one.
    if (!isOpen || !waiting) return;
    apply({kSuccessHeader, true, kConnection, kConnected, kTagWifi});
    dropReward();
}

void PopupConnection::setConnectFail() {
    if (!isOpen || !waiting) return;
    apply({kFailHeader, true, kConnection, kNotConnected, kTagNoWifi});
    dropReward();
}

void PopupConnection::setConnectRewardWait(const std::string& picture) {
    if (!isOpen) return;
    // From here on the popup reports the reward; a login result no longer belongs here.
    waiting = false;
    apply({kWaitHeader, false, kLoading, kLoadingGold, 0});
    // A second reward wait would otherwise stack two pictures under one tag.
    removeChildByTag(kTagReward);
    const PCONNECTION_DEF& def = PopupConnectionLayout::get();
    RefPtr<Sprite> reward = Sprite::createWithSpriteFrameName(picture);
    reward->setPosition(def.rewardPosition);
    reward->setScale(def.rewardScale);
    addChild(reward, kRewardZ, kTagReward);
    if (Node* light = getChildByTag(kTagLight)) {
        // The turn never ends by itself. If an earlier one kept running, a repeated wait would add
        // a second and the light would spin twice as fast.
        light->stopAllActions();
        light->setRotation(0);
        light->setVisible(true);
        // 720 degrees in 12 seconds is 60 degrees a second, one full turn every 6 seconds.
        light->runAction(RepeatForever::create(RotateBy::create(kLightTurnSeconds, kLightTurnDegrees)));
    }
}

// Unlike the login results, this does not test isOpen or waiting. The reward picture and the light
// are left alone, so they stay beside the text.
void PopupConnection::setConnectRewardSuccess() {
    apply({kSuccessHeader, true, kSuccess, kGoldGiven, 0});
    SoundManager::playbuypow();
}

void PopupConnection::setConnectRewardFail() { apply({kFailHeader, true, kFailed, kGoldNotGiven, 0}); }
