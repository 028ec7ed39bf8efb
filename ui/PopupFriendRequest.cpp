/*
 * Lists the friends not yet asked today and sends one request for those still ticked. setPopup
 * fills candidates and selected, two lists that must stay in step by index; the table rows are
 * built from them, and each row button carries its index back to pressTick. Sending adds the ids
 * to the day's list before the answer is known and keeps a copy in pendingIds_, from which the
 * answer handler takes them out again if the service refused. Texts, list and endpoint come from
 * kind_, so no code here depends on which twin is running.
 */
#include "ui/PopupFriendRequest.h"

#include <algorithm>
#include <set>

#include "app/BaseLayer.h"
#include "app/GameApp.h"
#include "app/Global.h"
#include "app/JsonText.h"
#include "net/Avatar.h"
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
}  // namespace

void PopupFriendRequest::buildFrame() {
    initwithSizeTypeA();
    setHeader(kind_.header, false);
    const PREQUEST_DEF& def = layout();
    setArea(def.emptyAreaCorner.x, def.emptyAreaCorner.y, kAreaKind, kTagArea);
}

void PopupFriendRequest::buildContent() {
    const PREQUEST_DEF& def = layout();
    const int z = kFrameZ + 1;
    RefPtr<TOVButton> close = TOVButton::create();
    close->initWithFileName("popup_button_closex.png", "popup_button_closexh.png", def.closeButton.size,
                            buttonHandler(&PopupFriendRequest::pressClosePopup), this, false, {}, nullptr, true);
    close->setPosition(def.closeButton.position);
    close->setScale(def.closeButton.scale);
    // The close and send buttons lie above the titles and notices, and those above the table.
    addChild(close, z + 2, kTagClose);
    RefPtr<Sprite> info = Sprite::createWithSpriteFrameName("info.png");
    info->setPosition(def.infoPosition);
    info->setScale(def.infoScale);
    addChild(info, z + 1, kTagInfo);
    addChild(makeBmpLabel(def.titleLabel, Global::getLocationStr(kind_.titleText)), z + 1, kTagTitle);
    addChild(createButton(kind_.sendPicture, kind_.sendPictureH, def.sendButton,
                          buttonHandler(&PopupFriendRequest::pressRequest), this, def.sendCaption,
                          Global::getLocationStr(kind_.sendText)),
             z + 2, kTagSend);
    addChild(makeBmpLabel(def.emptyLabel, Global::getLocationStr(kind_.emptyText)), z + 1, kTagEmpty);
    RefPtr<Sprite> empty = Sprite::createWithSpriteFrameName(kind_.emptyPicture);
    empty->setPosition(def.emptyPicturePosition);
    empty->setScale(def.emptyPictureScale);
    addChild(empty, z + 1, kTagEmptyPicture);

    RefPtr<TableView> table = TableView::create(this, def.tableSize);
    table->setDirection(TableView::Direction::Vertical);
    table->setDelegate(this);
    table->setAnchorPoint(Vec2(0, 0));
    table->setPosition(def.tablePosition);
    // A plain pointer to a node that the popup holds as its child. It is null until the content is
    // built, so each use tests it first.
    table_ = table.get();
    addChild(table, z, kTagTable);
}

void PopupFriendRequest::setPopup() {
    candidates.clear();
    selected.clear();
    const GameApp* app = GameApp::getInstance();
    if (app) {
        // A friend on both lists, or the player, is never asked (twice).
        std::set<std::string> seen = {app->user.fuid};
        auto add = [&](const GameFriendsDM& f, bool social) {
            // The insert comes last and does two jobs: it records the id and reports a repeat. The
            // set starts with the player's own id, so the player is turned away by the same test
            // as a duplicate.
            if (f.fuid.empty() || isSendRequest(f.fuid) || !seen.insert(f.fuid).second) return;
            UserDM c;
            c.fuid = f.fuid;
            c.fname = f.fname;
            c.userType = social ? 1 : 0;
            candidates.push_back(c);
            selected.push_back(true);
        };
        // The social list goes first, so a friend on both lists is kept once, with userType 1; the
        // second pass meets the id in the set and returns.
        for (const GameFriendsDM& f : app->arrayGameFBFriends) add(f, true);
        for (const GameFriendsDM& f : app->arrayGameFriends) add(f, false);
    }
    // Also true when there is no GameApp, so the empty notice shows then too.
    const bool none = candidates.empty();
    if (Node* n = getChildByTag(kTagEmpty)) n->setVisible(none);
    if (Node* n = getChildByTag(kTagEmptyPicture)) n->setVisible(none);
    setVisibleArea(none, kTagArea);
    if (Node* n = getChildByTag(kTagSend)) n->setVisible(!none);
    // The old rows were built from the previous lists, so the table has to count and build them
    // again.
    if (table_) table_->reloadData();
}

bool PopupFriendRequest::isSendRequest(const std::string& id) {
    const GameApp* app = GameApp::getInstance();
    if (!app) return false;
    // The member pointer picks the day's list of this twin; the same code serves both.
    const std::vector<std::string>& asked = app->*kind_.dailyList;
    return std::find(asked.begin(), asked.end(), id) != asked.end();
}

void PopupFriendRequest::pressRequest(Node*) { httpSendRequest(); }

void PopupFriendRequest::pressTick(Node* sender) {
    auto* button = dynamic_cast<TOVButton*>(sender);
    // The value is the row number stored by getCustomCell. A number outside the present list is
    // ignored rather than used as an index.
    if (!button || button->value < 0 || button->value >= int(selected.size())) return;
    selected[size_t(button->value)] = !selected[size_t(button->value)];
    // The tick node is not touched directly: the rows are rebuilt from selected, and the scroll
    // position is kept so the list does not jump under the finger.
    reloadKeepingOffset();
}

void PopupFriendRequest::httpSendRequest() {
    GameApp* app = GameApp::getInstance();
    if (!app || !app->isConnected) {
        // Offline, nothing is sent and the day's list is unchanged, so the same friends can be
        // asked later.
        closePopup(false, false);
        if (hostScene) hostScene->showConnectionNotPowerUp(this);
        return;
    }
    Json::Value friends(Json::arrayValue);
    std::vector<std::string> ids;
    // The JSON array and ids are filled side by side. With A, B and C listed and B unticked, both
    // hold A and C.
    for (size_t i = 0; i < candidates.size(); ++i) {
        if (!selected[i]) continue;
        friends.append(candidates[i].fuid);
        ids.push_back(candidates[i].fuid);
    }
    // Closing comes before the test for an empty choice, so the send button closes the popup even
    // when nobody is ticked.
    pressClosePopup(nullptr);
    // Nobody ticked: there is nobody to ask and nothing to note.
    if (ids.empty()) return;
    const net::ServiceRequest r =
        (net::ServiceRequests::current().*kind_.endpoint)(app->user.fuid, app->user.fname, jsontext::write(friends));
    // The answer handler needs exactly these ids, and by then candidates may have been refilled by
    // setPopup.
    pendingIds_ = ids;
    // The callback holds a bare pointer to the popup, so it must not run once the popup is gone;
    // onExit releases the request.
    request.send(net::makeHttpRequest(
        r, [this](HttpRequest* client, const HttpResponse& response) { onHttpSendRequest(client, response); }));
    // Noted without waiting for the answer, so a popup filled in the meantime leaves these friends
    // out.
    std::vector<std::string>& asked = app->*kind_.dailyList;
    asked.insert(asked.end(), ids.begin(), ids.end());
    (app->*kind_.saveDailyList)();
}

void PopupFriendRequest::onHttpSendRequest(HttpRequest*, const HttpResponse& response) {
    Json::Value answer;
    // Success needs more than a completed transfer: the body must be a JSON object with a "fuid"
    // that is not empty. An answer of {} therefore counts as not taken.
    const bool taken = response.succeeded && !response.body.empty() && jsontext::parse(response.body, answer) &&
                       answer.isObject() && !jsontext::stringMember(answer, "fuid").empty();
    std::vector<std::string> ids;
    // The swap empties pendingIds_ whatever the result, so one batch of ids is never taken back
    // twice.
    ids.swap(pendingIds_);
    GameApp* app = GameApp::getInstance();
    if (taken || !app) return;
    // The service kept nothing: the friends may be asked again today.
    KLOG("%s request: the service did not take it (%s); the friends asked stay askable", kind_.what,
         response.succeeded ? "an answer without a \"fuid\"" : response.error.c_str());
    std::vector<std::string>& asked = app->*kind_.dailyList;
    for (const std::string& id : ids) {
        // An id may have left the day's list while the request was under way, so a missing one is
        // skipped.
        const auto it = std::find(asked.begin(), asked.end(), id);
        if (it != asked.end()) asked.erase(it);
    }
    (app->*kind_.saveDailyList)();
}

// The id is not used: all rows are rebuilt, and each asks net::friendAvatar for its picture again.
void PopupFriendRequest::FBImageLoaded(const char*) { reloadKeepingOffset(); }

void PopupFriendRequest::onExit() {
    // Released before the base class handles the exit, while the popup the callback points to is
    // still whole.
    request.release();
    HorizontalPopup::onExit();
}

void PopupFriendRequest::reloadKeepingOffset() {
    if (table_) table_->reloadDataKeepingOffset();
}

int PopupFriendRequest::numberOfCellsInTableView(TableView*) { return int(candidates.size()); }

Size PopupFriendRequest::tableCellSizeForIndex(TableView*, int) { return layout().cellSize; }

RefPtr<TableViewCell> PopupFriendRequest::tableCellAtIndex(TableView* table, int index) {
    // Rows are built afresh; a row scrolled out of view is let go rather than kept waiting.
    while (table && table->dequeueCell()) {
    }
    RefPtr<CustomTableViewCell> cell = CustomTableViewCell::create();
    getCustomCell(index, cell.get(), true, layout().cellSize.width);
    return cell;
}

void PopupFriendRequest::getCustomCell(int row, Node* cell, bool, float) {
    // Guards both lists, since selected is read below with the same row number.
    if (!cell || row < 0 || row >= int(candidates.size())) return;
    const PREQUEST_DEF& def = layout();
    const UserDM& c = candidates[size_t(row)];
    RefPtr<TOVButton> button = TOVButton::create();
    button->initWithFileName("popup_list2_bg.png", nullptr, def.rowButton.size,
                             buttonHandler(&PopupFriendRequest::pressTick), this, false, {}, nullptr, false);
    button->setPosition(def.rowButton.position);
    // This is how pressTick learns which row was pressed, so it must be the index into candidates,
    // starting at 0.
    button->value = row;
    cell->addChild(button, 1, kTagRowButton);
    RefPtr<Sprite> avatar = net::friendAvatar(c.fuid);
    avatar->setPosition(def.avatarPosition);
    cell->addChild(avatar, 2, kTagRowAvatar);
    // Shares the avatar's position but lies one layer higher, so the frame covers the picture's
    // edge.
    RefPtr<Sprite> frame = Sprite::createWithSpriteFrameName("popup_score_avatar.png");
    frame->setPosition(def.avatarPosition);
    cell->addChild(frame, 3);
    RefPtr<Label> name = makeFriendName(c.fname, def.nameFontSize, def.nameBox, kNameColour);
    name->setPosition(def.namePosition);
    cell->addChild(name, 3, kTagRowName);
    RefPtr<Sprite> box = Sprite::createWithSpriteFrameName("tick1.png");
    box->setPosition(def.tickPosition);
    cell->addChild(box, 3, kTagRowTickBox);
    RefPtr<Sprite> tick = Sprite::createWithSpriteFrameName("tick2.png");
    tick->setPosition(def.tickPosition);
    // The box is drawn in every row; only the tick over it, at the same position and one layer up,
    // follows selected.
    tick->setVisible(selected[size_t(row)]);
    cell->addChild(tick, 4, kTagRowTick);
}
