/*
 * Lists the stored messages and answers them. setPopup copies the stored lists into items, and the
 * table draws its rows from there. A press goes through handleRow, which blocks further presses
 * with ready, slides the row out, takes the message from the store and, for a request, sends the
 * gift. pendingGift_ keeps the taken message until the answer arrives, so that onHttpSendRequest
 * can put it back after a failed delivery. RefreshTable ends each slide and sets ready again.
 */
#include "ui/PopupMessages.h"

#include <algorithm>

#include "app/BaseLayer.h"
#include "app/GameApp.h"
#include "app/Global.h"
#include "app/JsonText.h"
#include "net/Avatar.h"
#include "net/ServiceRequests.h"
#include "platform/action/ActionComposite.h"
#include "platform/action/ActionInstant.h"
#include "platform/action/ActionInterval.h"
#include "platform/base/Log.h"
#include "platform/scene/Label.h"
#include "platform/scene/Sprite.h"
#include "ui/BmpLabel.h"
#include "ui/CustomTableViewCell.h"
#include "ui/FriendNameLabel.h"
#include "ui/TOVButton.h"

using namespace platform;

namespace {

constexpr Color4B kNameColour{233, 83, 12, 255};
constexpr int kAreaKind = 0;
constexpr int kTitleText = 28;
constexpr int kEmptyText = 29;

// How each kind of message looks and is answered.
struct RowLook {
    int text;
    const char* icon;
    const char* button;
    int caption;
    TOVButton::Handler press;
};

// Maps a message kind to its texts, pictures and handler. The handler must fit the kind: each
// passes a fixed kind to handleRow, which turns away a row holding another one.
RowLook lookOf(int kind) {
    switch (kind) {
        case net::kRequestLife:
            return {30, "message_l2.png", "popup_button_small_pink.png", 34, buttonHandler(&PopupMessages::pressSendLife)};
        case net::kReceiveLife:
            return {31, "message_l1.png", "popup_button_small_green.png", 36, buttonHandler(&PopupMessages::pressOkLife)};
        case net::kRequestHelp:
            return {32, "message_h2.png", "popup_button_small_purple.png", 35,
                    buttonHandler(&PopupMessages::pressSendHelp)};
        // Takes received help, and would also draw an unknown kind that way.
        default:
            return {33, "message_h1.png", "popup_button_small_green.png", 36, buttonHandler(&PopupMessages::pressOkHelp)};
    }
}

}  // namespace

RefPtr<PopupMessages> PopupMessages::create() { return makeRef<PopupMessages>(); }

void PopupMessages::buildFrame() {
    initwithSizeTypeA();
    setHeader(kHeader, false);
    const PMESSAGES_DEF& def = PopupMessagesLayout::get();
    setArea(def.emptyAreaCorner.x, def.emptyAreaCorner.y, kAreaKind, kTagArea);
}

void PopupMessages::buildContent() {
    const PMESSAGES_DEF& def = PopupMessagesLayout::get();
    const int z = kFrameZ + 1;
    RefPtr<TOVButton> close = TOVButton::create();
    close->initWithFileName("popup_button_closex.png", "popup_button_closexh.png", def.closeButton.size,
                            buttonHandler(&PopupMessages::pressClosePopup), this, false, {}, nullptr, true);
    close->setPosition(def.closeButton.position);
    close->setScale(def.closeButton.scale);
    addChild(close, z + 2, kTagClose);
    addChild(makeBmpLabel(def.titleLabel, Global::getLocationStr(kTitleText)), z + 1, kTagTitle);
    addChild(makeBmpLabel(def.emptyLabel, Global::getLocationStr(kEmptyText)), z + 1, kTagEmpty);
    RefPtr<Sprite> empty = Sprite::createWithSpriteFrameName("message.png");
    empty->setPosition(def.emptyPicturePosition);
    addChild(empty, z + 1, kTagEmptyPicture);

    RefPtr<TableView> table = TableView::create(this, def.tableSize);
    table->setDirection(TableView::Direction::Vertical);
    table->setDelegate(this);
    table->setAnchorPoint(Vec2(0, 0));
    table->setPosition(def.tablePosition);
    // A plain pointer beside the child list: the popup owns the table as its child, and table_
    // just saves looking it up.
    table_ = table.get();
    addChild(table, z, kTagTable);
}

// Without the application object the list is empty, and the empty notice shows.
void PopupMessages::setPopup() {
    const GameApp* app = GameApp::getInstance();
    items = app ? net::messageItems(*app) : std::vector<MessagesDM>();
    RefreshTable(false);
}

// Cancels a refresh still waiting from a slide, because this call already does its work and a
// later one would shift the list again.
void PopupMessages::RefreshTable(bool keepPlace) {
    stopActionByTag(kRefreshActionTag);
    ready = true;
    const bool none = items.empty();
    if (Node* n = getChildByTag(kTagEmpty)) n->setVisible(none);
    if (Node* n = getChildByTag(kTagEmptyPicture)) n->setVisible(none);
    setVisibleArea(none, kTagArea);
    if (!table_) return;
    // Read before the reload so that the old place is still known. With rows 90 high, an offset of
    // -300 becomes -210 if at least five rows are left; with four it stays -300.
    const Vec2 offset = table_->getContentOffset();
    table_->reloadData();
    if (!keepPlace) return;
    // The list is one row shorter: the rows below the removed one move up into its place.
    const float up = int(items.size()) >= kKeepPlaceRows ? PopupMessagesLayout::get().cellSize.height : 0;
    table_->setContentOffset(offset + Vec2(0, up), false);
}

// Requests are answered with a gift and need the service; the two OK handlers just clear a
// message.
void PopupMessages::pressSendLife(Node* sender) { handleRow(sender, net::kRequestLife, true); }
void PopupMessages::pressSendHelp(Node* sender) { handleRow(sender, net::kRequestHelp, true); }
void PopupMessages::pressOkLife(Node* sender) { handleRow(sender, net::kReceiveLife, false); }
void PopupMessages::pressOkHelp(Node* sender) { handleRow(sender, net::kReceiveHelp, false); }

void PopupMessages::handleRow(Node* sender, int kind, bool gift) {
    // One row at a time: a press during the slide is ignored, so a double tap can't send two
    // gifts.
    if (!ready) return;
    ready = false;
    GameApp* app = GameApp::getInstance();
    if (!app) return;
    // Checked before the message is taken, so an offline player keeps the request. OK works
    // offline because it sends nothing.
    if (gift && !app->isConnected) {
        closePopup(false, false);
        if (hostScene) hostScene->showConnectionNotPowerUp(this);
        return;
    }
    auto* button = dynamic_cast<TOVButton*>(sender);
    const int row = button ? button->value : -1;
    // The button keeps the row number it was drawn with, which may be out of date if items has
    // changed since. Range and kind are checked before the row is used, and setPopup makes the
    // buttons answer again.
    if (row < 0 || row >= int(items.size()) || items[size_t(row)].kind != kind) {
        KWARN("messages: a press on a row that no longer holds that message; the list is read again");
        setPopup();
        return;
    }
    // Copied, because the item it comes from is erased below.
    const std::string fuid = items[size_t(row)].fuid;
    // The row slides out; the refresh runs on the popup, so a redrawn list cannot lose it.
    if (Node* content = button->getParent()) content->runAction(MoveBy::create(kSlideSeconds / speed, Vec2(-PopupMessagesLayout::get().cellSize.width, 0)));
    // The wait equals the slide, both divided by speed: at speed 2 the slide and the refresh take
    // 0.15 seconds. Changing just one would redraw the list too early or leave a gap.
    RefPtr<Action> refresh =
        Sequence::create({DelayTime::create(kSlideSeconds / speed), CallFunc::create([this] { RefreshTable(true); })});
    // The tag lets RefreshTable find and stop this action when the list is redrawn sooner.
    refresh->setTag(kRefreshActionTag);
    runAction(refresh);

    const auto item = std::find_if(items.begin(), items.end(),
                                   [&](const MessagesDM& m) { return m.kind == kind && m.fuid == fuid; });
    // Erased at once while the table still shows the sliding row; the refresh then draws the
    // shorter list.
    if (item != items.end()) items.erase(item);
    net::TakenMessage taken;
    // Takes the message out of the store before the gift is sent, so the counter refreshed next
    // already leaves it out. taken holds what is needed to restore it.
    const bool stored = net::takeMessage(*app, kind, fuid, taken);
    if (hostScene) hostScene->refreshMessageCounter();
    // A row without its stored message (handled meanwhile) has no request left to answer.
    if (!gift || !stored) return;
    const net::ServiceRequests requests = net::ServiceRequests::current();
    // The request's kind picks the gift: life for a life request, help otherwise. The player's id
    // goes first, then the friend's.
    const net::ServiceRequest r = kind == net::kRequestLife ? requests.sendLife(app->user.fuid, fuid, app->user.fname)
                                                            : requests.sendHelp(app->user.fuid, fuid, app->user.fname);
    // Set before sending, because the answer handler looks for it there.
    pendingGift_ = taken;
    request.send(net::makeHttpRequest(
        r, [this](HttpRequest* client, const HttpResponse& response) { onHttpSendRequest(client, response); }));
}

// Sorts the answer three ways: success needs nothing more, a status from 400 to 499 drops the
// request for good, and other failures, such as 503, put it back.
void PopupMessages::onHttpSendRequest(HttpRequest*, const HttpResponse& response) {
    std::optional<net::TakenMessage> taken;
    // Swapping empties pendingGift_ on every path, so a gift can't be restored twice.
    taken.swap(pendingGift_);
    GameApp* app = GameApp::getInstance();
    if (response.succeeded || !taken || !app) return;
    // The service refused it (the request is no longer open there): nothing is left to answer.
    if (response.status >= 400 && response.status < 500) {
        // Logs the record up to its first separator; without a separator, find returns npos and
        // substr gives the whole record.
        KLOG("messages: the service refused the gift to %s (%s); the request is dropped",
             taken->record.substr(0, taken->record.find(social::kRecordSeparator)).c_str(), response.error.c_str());
        return;
    }
    // The gift never arrived: the request waits to be answered again.
    KLOG("messages: the gift did not reach the service (%s); the request is back in the list", response.error.c_str());
    // Restored even if the popup has closed meanwhile, so the request is there the next time the
    // list is read.
    net::restoreMessage(*app, *taken);
    if (hostScene) hostScene->refreshMessageCounter();
    if (isOpen) {
        items = net::messageItems(*app);
        // While a row is sliding, ready is false and the redraw is left to its refresh, which uses
        // the items just read.
        if (ready) RefreshTable(false);
    }
}

// The id is not used: all visible rows are drawn again, and getCustomCell asks for each avatar
// anew.
void PopupMessages::FBImageLoaded(const char*) { reloadKeepingOffset(); }

void PopupMessages::onExit() {
    // The answer callback holds this popup's plain pointer, so the request is let go before the
    // popup leaves the scene.
    request.release();
    HorizontalPopup::onExit();
}

void PopupMessages::reloadKeepingOffset() {
    if (table_) table_->reloadDataKeepingOffset();
}

int PopupMessages::numberOfCellsInTableView(TableView*) { return int(items.size()); }

Size PopupMessages::tableCellSizeForIndex(TableView*, int) { return PopupMessagesLayout::get().cellSize; }

RefPtr<TableViewCell> PopupMessages::tableCellAtIndex(TableView* table, int index) {
    // Rows are built afresh; a row scrolled out of view is let go rather than kept waiting.
    while (table && table->dequeueCell()) {
    }
    RefPtr<CustomTableViewCell> cell = CustomTableViewCell::create();
    getCustomCell(index, cell.get(), true);
    return cell;
}

void PopupMessages::getCustomCell(int row, Node* cell, bool) {
    // The table may ask for a row that items no longer has, for instance during a slide; the cell
    // then stays empty.
    if (!cell || row < 0 || row >= int(items.size())) return;
    const PMESSAGES_DEF& def = PopupMessagesLayout::get();
    const MessagesDM& m = items[size_t(row)];
    const RowLook look = lookOf(m.kind);
    // The row's parts hang on this node, and the button must stay its direct child: handleRow
    // slides the button's parent, so with a deeper nesting only part of the row would move.
    RefPtr<Node> content = Node::create();
    cell->addChild(content, 1, kTagRowContent);
    RefPtr<Sprite> background = Sprite::createWithSpriteFrameName("popup_list1_bg.png");
    background->setPosition(def.rowBackgroundPosition);
    content->addChild(background, 1);
    RefPtr<Sprite> avatar = net::friendAvatar(m.fuid);
    avatar->setPosition(def.avatarPosition);
    content->addChild(avatar, 2);
    RefPtr<Sprite> frame = Sprite::createWithSpriteFrameName("popup_score_avatar.png");
    frame->setPosition(def.avatarPosition);
    content->addChild(frame, 3);
    RefPtr<Label> name = makeFriendName(m.fname, def.nameFontSize, def.nameBox, kNameColour);
    name->setPosition(def.namePosition);
    content->addChild(name, 3, kTagRowName);
    content->addChild(makeBmpLabel(def.textLabel, Global::getLocationStr(look.text)), 3, kTagRowText);
    RefPtr<Sprite> icon = Sprite::createWithSpriteFrameName(look.icon);
    icon->setPosition(def.iconPosition);
    content->addChild(icon, 3, kTagRowIcon);
    RefPtr<TOVButton> button = createButton(look.button, look.button, def.rowButton, look.press, this, def.rowCaption,
                                            Global::getLocationStr(look.caption));
    // The row number is good until items changes; handleRow checks it again for that reason.
    button->value = row;
    content->addChild(button, 4, kTagRowButton);
}
