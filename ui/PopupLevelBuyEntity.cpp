/*
 * Sells one item at a time for gold, with a fixed table deciding the texts, price and picture of
 * each mode. The controls are built together, and setBuyMode then fills in the labels and shows
 * only what the chosen mode needs. A press on the buy button puts up the spinner, checks the
 * connection and the limits in the player record, and sends the request. The answer handler either
 * applies the purchase to the record shared through GameApp, hands over to one of the host's
 * messages, or brings the buttons back. The mode must be set before the popup is shown, because
 * both the request and the return of the buttons read it.
 */
#include "ui/PopupLevelBuyEntity.h"

#include <cstdio>
#include <string>

#include "app/BaseLayer.h"
#include "app/GameApp.h"
#include "app/Global.h"
#include "app/JsonText.h"
#include "net/ServiceRequests.h"
#include "platform/action/ActionComposite.h"
#include "platform/action/ActionInterval.h"
#include "platform/base/Log.h"
#include "platform/scene/Label.h"
#include "platform/scene/Sprite.h"
#include "platform/system/KeyValueStore.h"
#include "ui/BmpLabel.h"
#include "ui/SoundManager.h"
#include "ui/TOVButton.h"

using namespace platform;

namespace {

constexpr int kWatchVideo = 47;
constexpr int kTagFaceLife = 22;  // the heart on the buy button's faces
// Seconds for the 720 degrees that turnForever asks for, before division by the popup's speed. At
// speed 1 the rays need 6 seconds for one full turn and the spinner 3.
constexpr double kRaysTurn = 12, kSpinnerTurn = 6;

// What each mode sells: its first interface text (title; the caption and the explanation follow),
// its prices on the map and in a level, and the tag of its picture (0: none).
struct BuyItem {
    int mode, firstText, mapPrice, levelPrice, picture;
};
// Text numbers advance by three from row to row, so the three texts of a row never overlap the
// next: mode 12 uses 60, 61 and 62, and mode 13 starts at 63. The picture tags must keep the order
// of the frame names in buildContent. A mode without a row here has no price and blank texts.
constexpr BuyItem kItems[] = {
    {1, 48, 4, 4, 0},
    {2, 51, 48, 48, PopupLevelBuyEntity::kTagHelpLock},
    {10, 54, 12, 15, PopupLevelBuyEntity::kTagItem},
    {11, 57, 12, 15, PopupLevelBuyEntity::kTagItem + 1},
    {12, 60, 9, 15, PopupLevelBuyEntity::kTagItem + 2},
    {13, 63, 9, 15, PopupLevelBuyEntity::kTagItem + 3},
    {14, 66, 15, 21, PopupLevelBuyEntity::kTagItem + 4},
    {15, 69, 21, 27, PopupLevelBuyEntity::kTagItem + 5},
    {16, 72, 27, 33, PopupLevelBuyEntity::kTagItem + 6},
    {17, 75, 21, 27, PopupLevelBuyEntity::kTagItem + 7},
    {18, 78, 21, 27, PopupLevelBuyEntity::kTagItem + 8},
};

// Returns a pointer into the constant table, so nobody owns or frees it. Callers must handle null,
// which stands for a mode without a row.
const BuyItem* itemOf(int mode) {
    for (const BuyItem& item : kItems)
        if (item.mode == mode) return &item;
    return nullptr;
}

// Both ends are included, which gives seven modes, 12 to 18. Subtracting 12 from such a mode gives
// its index in the player's powerUps, 0 to 6.
bool isPowerUpMode(int mode) {
    return mode >= PopupLevelBuyEntity::kModeFirstPowerUp && mode <= PopupLevelBuyEntity::kModeLastPowerUp;
}

// Old actions are stopped first, since a second endless rotation on the same node would add to the
// first and make it turn faster. The angle is reset so that each start looks the same.
void turnForever(Node* node, double seconds) {
    if (!node) return;
    node->stopAllActions();
    node->setRotation(0);
    node->runAction(RepeatForever::create(RotateBy::create(seconds, 720)));
}

// Each face gets a sprite of its own, because a node can have only one parent. The position is in
// the face's coordinates, and the picture lies one step below the caption so that it can't cover
// the text.
void addToFaces(TOVButton* button, const char* frame, Vec2 at, float scale, int tag = -1) {
    for (Sprite* face : {button->getButtonSprite(), button->getButtonSpriteH()}) {
        if (!face) continue;
        RefPtr<Sprite> picture = Sprite::createWithSpriteFrameName(frame);
        picture->setPosition(at);
        picture->setScale(scale);
        face->addChild(picture, TOVButton::kCaptionZ - 1, tag);
    }
}

}  // namespace

// Only moves and seconds are multiplied by `count`. Two units of mode 10 in a level cost 15 * 2 =
// 30, while mode 12 on the map costs 9 whatever the count is.
int PopupLevelBuyEntity::priceOf(int mode, bool inGame, int count) {
    const BuyItem* item = itemOf(mode);
    if (!item) return 0;
    const int unit = inGame ? item->levelPrice : item->mapPrice;
    return mode == kModeMoves || mode == kModeTime ? unit * count : unit;
}

RefPtr<PopupLevelBuyEntity> PopupLevelBuyEntity::create() { return makeRef<PopupLevelBuyEntity>(); }

// The x lies half the popup's width in from the scene's right edge: a popup 300 wide in a scene
// 480 wide starts at 480 - 150 = 330. The y is that of the resting place, so the two positions
// differ only sideways.
Vec2 PopupLevelBuyEntity::openingPosition() const {
    const float width = hostScene ? hostScene->getContentSize().width : 0;
    return {width - getContentSize().width / 2, restingPosition().y};
}

void PopupLevelBuyEntity::buildFrame() {
    initwithSizeTypeA();
    setHeader(kHeader, false);
    const PBUYENTITY_DEF& def = PopupBuyEntityLayout::get();
    setArea(def.areaPosition.x, def.areaPosition.y, kAreaKind, kTagArea);
}

// Creates the controls for all modes in one go; setBuyMode later only shows, hides and relabels
// them. Texts such as " " and "75" are there to create the labels and are replaced once a mode is
// chosen.
void PopupLevelBuyEntity::buildContent() {
    const PBUYENTITY_DEF& def = PopupBuyEntityLayout::get();
    const int z = kFrameZ + 1;
    // The rays lie on the background, under the inset panel.
    RefPtr<Sprite> rays = Sprite::createWithSpriteFrameName("popup_bg_light1.png");
    rays->setPosition(def.itemPosition);
    rays->setScale(def.raysScale);
    rays->setVisible(false);
    addChild(rays, kFrameZ - 1, kTagLight);

    RefPtr<TOVButton> close = TOVButton::create();
    close->initWithFileName("popup_button_closex.png", "popup_button_closexh.png", def.closeButton.size,
                            buttonHandler(&PopupLevelBuyEntity::pressClosePopup), this, false, {}, nullptr, true);
    close->setPosition(def.closeButton.position);
    close->setScale(def.closeButton.scale);
    addChild(close, z + 2, kTagClose);

    RefPtr<TOVButton> buy = createButton("popup_button_orage.png", "popup_button_orageh.png", def.buyButton,
                                         buttonHandler(&PopupLevelBuyEntity::pressBuy), this, def.buyCaption, " ");
    addToFaces(buy.get(), "button_life_request.png", def.lifePicturePosition, def.facePictureScale, kTagFaceLife);
    addToFaces(buy.get(), "button_give.png", def.goldPicturePosition, def.facePictureScale);
    // The price is a child of each face and not of the button, so setBuyMode has to update it on
    // both.
    for (Sprite* face : {buy->getButtonSprite(), buy->getButtonSpriteH()})
        if (face) face->addChild(makeBmpLabel(def.priceLabel, "75"), TOVButton::kCaptionZ, kTagPrice);
    addChild(buy, z + 2, kTagBuy);

    RefPtr<TOVButton> video =
        createButton("popup_button_purple.png", "popup_button_purpleh.png", def.videoButton,
                     buttonHandler(&PopupLevelBuyEntity::pressShowVideo), this, def.videoCaption,
                     Global::getLocationStr(kWatchVideo));
    addToFaces(video.get(), "button_advideo.png", def.videoPicturePosition, 1);
    video->setVisible(false);
    addChild(video, z + 2, kTagVideo);

    addChild(makeBmpLabel(def.titleLabel, " "), z + 1, kTagTitle);
    addChild(makeBmpLabel(def.explanationLabel, " "), z + 1, kTagExplanation);

    // Pictures start hidden, so nothing shows before a mode or a waiting state asks for it.
    auto picture = [this](const char* frame, Vec2 at, float scale, int zOrder, int tag) {
        RefPtr<Sprite> s = Sprite::createWithSpriteFrameName(frame);
        s->setPosition(at);
        s->setScale(scale);
        s->setVisible(false);
        addChild(s, zOrder, tag);
        return s;
    };
    picture("help_lock.png", def.itemPosition, def.itemScale, z, kTagHelpLock);
    // The position in this list is the offset from kTagItem, which kItems relies on. "pow1.png" at
    // index 2 gets tag 28, the picture tag of mode 12. Reordering the names would show the wrong
    // item.
    const char* items[] = {"pow5plus.png", "pow25plus.png", "pow1.png", "pow2.png", "pow3.png",
                           "pow4.png",     "pow5.png",      "pow6.png", "pow7.png"};
    for (int i = 0; i < 9; ++i) picture(items[i], def.itemPosition, def.itemScale, z, kTagItem + i);
    RefPtr<Sprite> badge = picture("powcount.png", def.badgePosition, def.badgeScale, z + 1, kTagBadge);
    badge->addChild(makeBmpLabel(def.badgeLabel, "+3"), 1, kTagBadgeLabel);
    // The spinner lies one step above the buttons, which are at z + 2.
    picture("loading.png", def.spinnerPosition, 1, z + 3, kTagSpinner);
}

void PopupLevelBuyEntity::show(int tag, bool visible) {
    if (Node* child = getChildByTag(tag)) child->setVisible(visible);
}

// Content is built here if needed, because hosts call this before showPopup and the labels must
// exist to be filled. The mode, value and price stored here are what httpBuyEntity later sends.
void PopupLevelBuyEntity::setBuyMode(int mode, int value, bool inGame, int count) {
    buildContentOnce();
    buyMode = mode;
    buyValue = value;
    const BuyItem* item = itemOf(mode);
    price = priceOf(mode, inGame, count);
    const std::string title = item ? Global::getLocationStr(item->firstText) : " ";
    const std::string caption = item ? Global::getLocationStr(item->firstText + 1) : " ";
    const std::string explanation = item ? Global::getLocationStr(item->firstText + 2) : " ";
    if (auto* label = getChildByTag<Label>(kTagTitle)) label->setString(title);
    if (auto* label = getChildByTag<Label>(kTagExplanation)) label->setString(explanation);
    const PBUYENTITY_DEF& def = PopupBuyEntityLayout::get();
    const bool life = mode == kModeLife;
    if (auto* buy = getChildByTag<TOVButton>(kTagBuy)) {
        buy->setLabelString(caption);
        // Only a life offers the video button, so the buy button moves aside to leave room for it
        // and goes back to its own place for other modes.
        buy->setPosition(life ? def.buyBesideVideo : def.buyButton.position);
        for (Sprite* face : {buy->getButtonSprite(), buy->getButtonSpriteH()}) {
            if (!face) continue;
            if (auto* label = face->getChildByTag<Label>(kTagPrice)) label->setString(std::to_string(price));
            // The heart says what the gold buys only when it buys a life.
            if (Node* heart = face->getChildByTag(kTagFaceLife)) heart->setVisible(life);
        }
    }
    show(kTagVideo, life);
    const int pictureTag = item ? item->picture : 0;
    show(kTagHelpLock, pictureTag == kTagHelpLock);
    for (int i = 0; i < 9; ++i) show(kTagItem + i, pictureTag == kTagItem + i);
    show(kTagBadge, isPowerUpMode(mode));
    Node* rays = getChildByTag(kTagLight);
    // A life has picture tag 0, so its rays are stopped and hidden. For the other items the turn
    // starts afresh, even when the popup is reused for a second item.
    if (rays) {
        rays->stopAllActions();
        rays->setVisible(pictureTag != 0);
        if (pictureTag != 0) turnForever(rays, kRaysTurn / speed);
    }
}

// Buttons hidden by an earlier purchase are restored only on a real opening. A call while the
// popup is already open leaves a running wait alone.
void PopupLevelBuyEntity::showPopup(PopupBase* parent, bool remember) {
    buildContentOnce();
    if (!isOpen) stopWaiting();
    HorizontalPopup::showPopup(parent, remember);
}

// Harmless when nothing is waiting. The video button returns only for a life, so buyMode must
// already be the mode being sold.
void PopupLevelBuyEntity::stopWaiting() {
    show(kTagBuy, true);
    show(kTagClose, true);
    show(kTagVideo, buyMode == kModeLife);
    if (Node* spinner = getChildByTag(kTagSpinner)) {
        spinner->stopAllActions();
        spinner->setVisible(false);
    }
}

void PopupLevelBuyEntity::startWaiting(bool keepVideo) {
    buildContentOnce();
    show(kTagBuy, false);
    show(kTagClose, false);
    if (!keepVideo) show(kTagVideo, false);
    Node* spinner = getChildByTag(kTagSpinner);
    if (!spinner) return;
    spinner->setVisible(true);
    turnForever(spinner, kSpinnerTurn / speed);
}

// The parent is refreshed before the base class closes this popup, so it already has the new gold
// and stock when it comes back. The isOpen test keeps a repeated close from refreshing it again,
// and closing without a return skips the refresh.
void PopupLevelBuyEntity::closePopup(bool closeLock, bool reopenParent) {
    if (isOpen && reopenParent && parentPopup) parentPopup->refreshPopup();
    HorizontalPopup::closePopup(closeLock, reopenParent);
}

// The request's callback holds a plain pointer to this popup, so the slot is released before the
// base class handles leaving the scene.
void PopupLevelBuyEntity::onExit() {
    request.release();
    HorizontalPopup::onExit();
}

// Waiting starts before the checks in httpBuyEntity. If one of them refuses, the popup closes in
// this state, and showPopup restores the buttons at the next opening.
void PopupLevelBuyEntity::pressBuy(Node*) {
    startWaiting(buyMode == kModeLife);
    httpBuyEntity();
}

// The first false leaves the close lock argument off and the second keeps the parent from coming
// back, so the host's message takes the popup's place. The host receives this popup as the sender.
void PopupLevelBuyEntity::refuse(void (BaseLayer::*message)(Node*)) {
    closePopup(false, false);
    if (hostScene) (hostScene->*message)(this);
}

void PopupLevelBuyEntity::httpBuyEntity() {
    GameApp* app = GameApp::getInstance();
    if (!app || !app->isConnected) {
        refuse(&BaseLayer::showConnectionNotPowerUp);
        return;
    }
    const UserDM& user = app->user;
    // With 20 extra moves one more purchase passes and brings them to 25, after which this test
    // refuses.
    if (buyMode == kModeMoves && user.extraStep >= kMaxExtraMoves) {
        refuse(&BaseLayer::showNotMoreStep);
        return;
    }
    // This limit is itself still allowed, unlike the one for moves. With 25 seconds a purchase,
    // 100 passes and becomes 125, which is then refused.
    if (buyMode == kModeTime && user.extraTime > kMaxExtraSeconds) {
        refuse(&BaseLayer::showNotMoreTime);
        return;
    }
    // Testing the mode first keeps the index within 0 to 6. A stock of 6 may still grow, a stock
    // of 7 may not.
    if (isPowerUpMode(buyMode) && user.powerUps[size_t(buyMode - kModeFirstPowerUp)] >= kMaxPowerUpStock) {
        refuse(&BaseLayer::showNotMorePowerUp);
        return;
    }
    const net::ServiceRequest r = net::ServiceRequests::current().buyEntity(user.fuid, buyMode, price, buyValue);
    request.send(net::makeHttpRequest(
        r, [this](HttpRequest* client, const HttpResponse& response) { onHttphttpBuyEntity(client, response); }));
}

// The tests run from left to right, so only a successful, non-empty body is parsed and only an
// object is searched for members. A failed call and an unusable answer end alike for the player
// and differ only in the log.
void PopupLevelBuyEntity::onHttphttpBuyEntity(HttpRequest*, const HttpResponse& response) {
    Json::Value answer;
    if (!response.succeeded || response.body.empty() || !jsontext::parse(response.body, answer) ||
        !answer.isObject() || !answer.isMember("fuid")) {
        if (!response.succeeded) KLOG("buy: the service did not answer (%s)", response.error.c_str());
        else KWARN("buy: the service's answer is not a purchase answer; nothing changes");
        refuse(&BaseLayer::showConnectionNotPowerUp);
        return;
    }
    GameApp* app = GameApp::getInstance();
    if (!app) return;
    const int error = jsontext::intMember(answer, "error");
    if (error == 1) {
        // Not enough gold: the balance the service holds is shown, and the gold popup opens.
        app->user.gold = jsontext::intMember(answer, "gold");
        app->saveUserData();
        if (hostScene) {
            hostScene->RefreshGold(false);
            hostScene->RefreshLife();
        }
        refuse(&BaseLayer::showBuyGold);
        return;
    }
    if (error != 0) {
        // An answer this game does not know: nothing is bought, and the player may try again or leave.
        KWARN("buy: the service answered with error %d; nothing changes", error);
        stopWaiting();
        return;
    }
    applyPurchase(answer);
}

// Expects the caller to have checked that GameApp exists. What is granted follows the mode in the
// answer, not buyMode.
void PopupLevelBuyEntity::applyPurchase(const Json::Value& answer) {
    GameApp* app = GameApp::getInstance();
    UserDM& user = app->user;
    SoundManager::playbuypow();
    const int mode = jsontext::intMember(answer, "mode");
    app->fluryLogEvent("BUY_" + std::to_string(mode) + " L" + std::to_string(user.level));
    {
        // The gold, the stock and an opened gate are stored as one step, after the scene has
        // taken bought moves or seconds into a running attempt.
        StoreBatch batch(KeyValueStore::getInstance());
        // The answer carries the new balance, so it replaces the old one and no price is
        // subtracted here.
        user.gold = jsontext::intMember(answer, "gold");
        if (mode == kModeLife) app->setPlusLife();
        if (mode == kModeUnlock) app->openHelpGateWithGold();
        if (mode == kModeMoves) user.extraStep += 5;
        if (mode == kModeTime) user.extraTime += 25;
        // The whole stock is overwritten from "pow1" to "pow7", not just the pack that was bought,
        // so powerUps[0] takes "pow1" and powerUps[6] takes "pow7".
        if (isPowerUpMode(mode))
            for (int i = 0; i < UserDM::kPowerUpCount; ++i)
                user.powerUps[size_t(i)] = jsontext::intMember(answer, ("pow" + std::to_string(i + 1)).c_str());
        if (hostScene) {
            hostScene->RefreshGold(false);
            if (mode == kModeLife) hostScene->RefreshLife();
            else hostScene->refreshScene();
        }
        app->saveUserData();
    }
    // The batch has gone out of scope by now, so the popup closes after the record has been saved.
    pressClosePopup(nullptr);
}

// Sends no purchase request; the app's video call takes over. The video button is hidden along
// with the other two, so a second press can't start another video.
void PopupLevelBuyEntity::pressShowVideo(Node*) {
    GameApp* app = GameApp::getInstance();
    if (!app || !app->isConnected) {
        refuse(&BaseLayer::showConnectionNotPowerUp);
        return;
    }
    startWaiting(false);
    app->showVideoAds();
}
