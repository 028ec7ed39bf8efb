/*
 * Offers free gold for liking or rating the game, as a table with one row for each reward still
 * open. Opening the popup rebuilds the rows from the flags in GameApp, and the table then asks
 * this class for its cells. A press on a row opens a page outside the game, swaps this popup for
 * the host's waiting popup and asks the service for the reward. The answer arrives after the popup
 * has closed; it adds the gold, sets the flag that removes the row, and tells the host how it
 * went.
 */
#include "ui/PopupLevelBuyGold.h"

#include <climits>

#include "app/BaseLayer.h"
#include "app/GameApp.h"
#include "app/Global.h"
#include "app/JsonText.h"
#include "app/Settings.h"
#include "net/ServiceRequests.h"
#include "platform/base/Log.h"
#include "platform/scene/Label.h"
#include "platform/scene/Sprite.h"
#include "ui/BmpLabel.h"
#include "ui/CustomTableViewCell.h"
#include "ui/TOVButton.h"

using namespace platform;

namespace {

constexpr int kTitleText = 45;
constexpr int kFreeText = 111;
constexpr const char* kRowPicture = "g1.png";
// One frame serves both faces of a row's button; the mark placed on top tells like from rate.
constexpr const char* kButtonFrame = "popup_buy_button.png";
// Far above any reward the service gives; an answer beyond it is not believed.
constexpr int kMaxReward = 100000;

bool onIOS(const GameApp& app) { return app.getTargetPlatform() == TargetPlatform::IOS; }

// The game's own page on the social network, under the network's base address.
std::string socialPage() { return Settings::current().socialBaseUrl + Settings::current().socialPagePath; }

// The store listing of the platform's store.
std::string storePage(const GameApp& app) {
    // Platforms other than iOS all get the Android listing.
    return onIOS(app) ? Settings::current().iosStoreUrl : Settings::current().androidStoreUrl;
}

}  // namespace

RefPtr<PopupLevelBuyGold> PopupLevelBuyGold::create() { return makeRef<PopupLevelBuyGold>(); }

void PopupLevelBuyGold::buildFrame() {
    initwithSizeTypeA();
    setHeader(kHeader, false);
}

void PopupLevelBuyGold::buildContent() {
    const PBUYGOLD_DEF& def = PopupBuyGoldLayout::get();
    const int z = kFrameZ + 1;
    RefPtr<TOVButton> close = TOVButton::create();
    close->initWithFileName("popup_button_closex.png", "popup_button_closexh.png", def.closeButton.size,
                            buttonHandler(&PopupLevelBuyGold::pressClosePopup), this, false, {}, nullptr, true);
    close->setPosition(def.closeButton.position);
    close->setScale(def.closeButton.scale);
    addChild(close, z + 2, kTagClose);
    addChild(makeBmpLabel(def.titleLabel, Global::getLocationStr(kTitleText)), z + 1, kTagTitle);

    // This popup is both the data source and the delegate of the table, so the number, size and
    // content of the cells come from the methods below. The table is kept in table_ for
    // reloadTable.
    RefPtr<TableView> table = TableView::create(this, def.tableSize);
    table->setDirection(TableView::Direction::Vertical);
    table->setDelegate(this);
    table->setAnchorPoint(Vec2(0, 0));
    table->setPosition(def.tablePosition);
    table_ = table.get();
    addChild(table, z, kTagTable);
}

// The content must exist before reloadTable, which otherwise has no table to reload. Rows are
// refreshed and the event is logged once per opening, not when the popup is already open.
void PopupLevelBuyGold::showPopup(PopupBase* parent, bool remember) {
    buildContentOnce();
    if (!isOpen) {
        reloadTable();
        if (GameApp* app = GameApp::getInstance()) app->fluryLogEvent("SHOW_GOLD");
    }
    HorizontalPopup::showPopup(parent, remember);
}

// The reward callback points back to this popup, so the slot is released when the popup leaves the
// scene.
void PopupLevelBuyGold::onExit() {
    request.release();
    HorizontalPopup::onExit();
}

// Android shows the open rewards at all times, other platforms only while showLikeRate is set. The
// list holds at most two rows, like before rate: a player who has liked but not rated sees just
// the rate row, and one who has done both sees an empty table.
void PopupLevelBuyGold::reloadTable() {
    rows.clear();
    const GameApp* app = GameApp::getInstance();
    if (app && (app->getTargetPlatform() == TargetPlatform::Android || app->showLikeRate)) {
        if (!app->isLiked) rows.push_back({BuyMoldelDM::kLike, kRowPicture, std::to_string(app->likeReward), "", ""});
        if (!app->isRated) rows.push_back({BuyMoldelDM::kRate, kRowPicture, std::to_string(app->rateReward), "", ""});
    }
    if (table_) table_->reloadData();
}

int PopupLevelBuyGold::numberOfCellsInTableView(TableView*) { return int(rows.size()); }

Size PopupLevelBuyGold::tableCellSizeForIndex(TableView*, int) { return PopupBuyGoldLayout::get().cellSize; }

RefPtr<TableViewCell> PopupLevelBuyGold::tableCellAtIndex(TableView* table, int index) {
    // Rows are built afresh; a row scrolled out of view is let go rather than kept waiting.
    while (table && table->dequeueCell()) {
    }
    RefPtr<CustomTableViewCell> cell = CustomTableViewCell::create();
    // Table indexes start at 0 and getCustomCell counts rows from 1, so index 0 becomes row 1.
    getCustomCell(index + 1, cell.get(), true);
    return cell;
}

// A row outside 1 to rows.size() leaves the cell empty. That guards the lookup below, where row 1
// reads rows[0].
void PopupLevelBuyGold::getCustomCell(int row, Node* cell, bool) {
    if (!cell || row < 1 || row > int(rows.size())) return;
    const BuyMoldelDM& r = rows[size_t(row - 1)];
    const PBUYGOLD_DEF& def = PopupBuyGoldLayout::get();
    RefPtr<Sprite> background = Sprite::createWithSpriteFrameName("popup_buy_bg.png");
    background->setPosition(def.rowBackgroundPosition);
    cell->addChild(background, 10, kTagRowBackground);
    RefPtr<Sprite> picture = Sprite::createWithSpriteFrameName(r.picture);
    picture->setPosition(def.rowPicturePosition);
    picture->setScale(def.rowPictureScale);
    cell->addChild(picture, 10, kTagRowPicture);

    // The kind chooses both the handler and the mark on the button, so the two can't disagree.
    const bool like = r.kind == BuyMoldelDM::kLike;
    RefPtr<TOVButton> button =
        createButton(kButtonFrame, kButtonFrame, def.rowButton,
                     buttonHandler(like ? &PopupLevelBuyGold::pressLike : &PopupLevelBuyGold::pressRate), this,
                     def.rowCaption, Global::getLocationStr(kFreeText));
    const char* mark = like ? "popup_buy_button_like.png" : "popup_buy_button_rate.png";
    // Each face needs its own sprite, since a node has a single parent.
    for (Sprite* face : {button->getButtonSprite(), button->getButtonSpriteH()}) {
        if (!face) continue;
        RefPtr<Sprite> s = Sprite::createWithSpriteFrameName(mark);
        s->setPosition(def.buttonPicturePosition);
        face->addChild(s, TOVButton::kCaptionZ - 1);
    }
    button->value = r.kind;
    cell->addChild(button, 11, kTagRowButton);
    cell->addChild(makeBmpLabel(def.rewardLabel, r.reward), 11, kTagRowReward);
    cell->addChild(makeBmpLabel(def.noteLabel, r.text1 + " " + r.text2), 11, kTagRowNote);
}

// Falls back to the common row picture when the kind has no row, so the waiting popup gets a frame
// name in either case.
std::string PopupLevelBuyGold::pictureOf(int kind) const {
    for (const BuyMoldelDM& r : rows)
        if (r.kind == kind) return r.picture;
    return kRowPicture;
}

void PopupLevelBuyGold::pressLike(Node*) { askReward(BuyMoldelDM::kLike); }

void PopupLevelBuyGold::pressRate(Node*) { askReward(BuyMoldelDM::kRate); }

// Offline, no page is opened and no request is sent. Otherwise the steps are ordered: the page
// opens, this popup closes without bringing back its parent, the waiting popup appears, and only
// then is the service asked.
void PopupLevelBuyGold::askReward(int kind) {
    GameApp* app = GameApp::getInstance();
    if (!app || !app->isConnected) {
        closePopup(false, false);
        if (hostScene) hostScene->showConnectionNotPowerUp(this);
        return;
    }
    const bool like = kind == BuyMoldelDM::kLike;
    app->fluryLogEvent(like ? "PRESS_LIKE" : "PRESS_RATE");
    // Only a like on iOS goes through the app's own call. A rating on iOS and both actions
    // elsewhere open an address in the browser.
    if (like && onIOS(*app)) app->showIOSTovPage();
    else app->showBrowser((like ? socialPage() : storePage(*app)).c_str());
    const std::string picture = pictureOf(kind);
    closePopup(false, false);
    if (hostScene) hostScene->showConnectionWaitPopup(this, true, picture);
    // Row kinds and the service's request types are separate sets of constants, so the kind is
    // translated here.
    httpLikeRate(like ? kTypeLike : kTypeRate);
}

void PopupLevelBuyGold::httpLikeRate(int type) {
    const GameApp* app = GameApp::getInstance();
    if (!app) return;
    const net::ServiceRequest r = net::ServiceRequests::current().likeRate(app->user.fuid, type);
    request.send(net::makeHttpRequest(
        r, [this](HttpRequest* client, const HttpResponse& response) { onHttphttpLikeRate(client, response); }));
}

// Runs when this popup is normally closed already, so the outcome is reported through the host
// scene. Only an object with a "fuid" member counts as an answer.
void PopupLevelBuyGold::onHttphttpLikeRate(HttpRequest*, const HttpResponse& response) {
    Json::Value answer;
    if (!response.succeeded || response.body.empty() || !jsontext::parse(response.body, answer) ||
        !answer.isObject() || !answer.isMember("fuid")) {
        if (!response.succeeded) KLOG("gold reward: the service did not answer (%s)", response.error.c_str());
        else KWARN("gold reward: the service's answer is not a reward answer; nothing changes");
        closePopup(false, false);
        if (hostScene) hostScene->OnRateLikeFail();
        return;
    }
    const int error = jsontext::intMember(answer, "error");
    if (error == 1) {
        if (hostScene) hostScene->OnRateLikeFail();
        return;
    }
    if (error != 0) {
        KWARN("gold reward: the service answered with error %d; nothing changes", error);
        return;
    }
    GameApp* app = GameApp::getInstance();
    if (!app) return;
    // Here "gold" is an amount to add to the balance, whereas the answer to a purchase carries the
    // new balance itself.
    const int reward = jsontext::intMember(answer, "gold");
    // Both 0 and 100000 are accepted, while -1 and 100001 are turned down before the record is
    // touched.
    if (reward < 0 || reward > kMaxReward) {
        KWARN("gold reward: the service granted %d gold, which no reward gives; nothing changes", reward);
        closePopup(false, false);
        if (hostScene) hostScene->OnRateLikeFail();
        return;
    }
    // The sum stays within what the record holds.
    app->user.gold = reward > INT_MAX - app->user.gold ? INT_MAX : app->user.gold + reward;
    // The flag follows the type named in the answer, not the button that was pressed.
    const int type = jsontext::intMember(answer, "type");
    if (type == kTypeRate) app->isRated = true;
    if (type == kTypeLike) app->isLiked = true;
    // The flags must be set first, because reloadTable reads them to drop the rewarded row.
    reloadTable();
    app->saveUserData();
    // The host is told last, so the gold it reads from the record is already the new sum.
    if (hostScene) {
        hostScene->RefreshGold(true);
        hostScene->OnRateLikeSuccess();
    }
}
