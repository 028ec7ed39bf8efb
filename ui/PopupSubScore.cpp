/*
 * Holds a list of scores and draws it through a table, being both its data source and its
 * delegate, while sliding itself in and out beside another popup. Opening starts the spinner,
 * notes the player's id, lays out from the two layout records and runs a bouncing slide;
 * refreshScores then stops the spinner, refills the table and scrolls by that id. The scale must
 * be set before a position is asked for, as the position methods read it back. isOpen changes when
 * a slide starts and isAnimating falls when it ends; a screen change in between waits in
 * relayoutPending for the end callback.
 */
#include "ui/PopupSubScore.h"

#include <algorithm>

#include "app/BaseLayer.h"
#include "app/GameApp.h"
#include "app/Global.h"
#include "net/Avatar.h"
#include "platform/action/ActionComposite.h"
#include "platform/action/ActionInstant.h"
#include "platform/action/ActionInterval.h"
#include "platform/scene/Label.h"
#include "platform/scene/Sprite.h"
#include "platform/system/Director.h"
#include "ui/BmpLabel.h"
#include "ui/CustomTableViewCell.h"
#include "ui/ScreenPopupLevelPlay.h"

using namespace platform;

namespace {
// Lets spin stop its own endless turn on the spinner without touching other actions there.
constexpr int kSpinActionTag = 1;
constexpr Color4B kOwnNameColour{241, 5, 53, 255};
constexpr Color4B kNameColour{0, 130, 233, 255};
constexpr const char* kFrame = "pop_c8.png";
// The large background the level and result popups stand on.
constexpr const char* kLevelPopupBackground = "p1.png";

RefPtr<Sprite> pictureAt(const std::string& frame, Vec2 at, float scale = 1) {
    RefPtr<Sprite> s = Sprite::createWithSpriteFrameName(frame);
    s->setPosition(at);
    s->setScale(scale);
    return s;
}
}  // namespace

RefPtr<PopupSubScore> PopupSubScore::create() { return makeRef<PopupSubScore>(); }

// Landscape counts from the end of the list and portrait from its start. With ten rows in
// landscape, k = 2 gives 10 - 2 - 3 = 5, while k = 8 gives -1, which is raised to 0. In portrait
// the first four places (k up to 3) leave the table at its start, and k = 4 gives 4.
int PopupSubScore::scrollRow(bool landscape, int k, int n) {
    if (landscape) return std::max(n - k - 3, 0);
    return k <= 3 ? 0 : k;
}

float PopupSubScore::hostSpeed() const { return hostScene ? hostScene->speed : 1.0f; }

TableView* PopupSubScore::table() const { return getChildByTag<TableView>(kTagTable); }

// The layout records are reloaded first because buildOnce takes sizes, scale and position from
// them. The three flags are cleared together, so a panel created again starts as closed and at
// rest.
void PopupSubScore::createPopup(BaseLayer* host) {
    PopupSubScoreLayout::reload();
    PopupLevelPlayLayout::reload();
    hostScene = host;
    speed = hostSpeed();
    isOpen = isAnimating = relayoutPending = false;
    setVisible(false);
    if (nodesAreDrawn()) buildOnce();
}

void PopupSubScore::buildOnce() {
    if (built_) return;
    built_ = true;
    // The level popup's picture is measured here so that the free room beside it can be worked out
    // without reaching for that popup itself.
    levelPopupSize_ = Sprite::create(kLevelPopupBackground)->getContentSize();
    const PSUBSCORE_DEF& def = PopupSubScoreLayout::get();
    // Gives the background its size, which layoutTable, fittedScale and parkedPosition all read
    // further down.
    initwithSizeTypeC(def.variant, 0);
    RefPtr<Sprite> frame = Sprite::create(kFrame);
    frame->setAnchorPoint(Vec2(0, 0));
    addChild(frame, kFrameZ, kTagFrame);
    RefPtr<TableView> list = TableView::create(this, def.tableSize);
    list->setDelegate(this);
    addChild(list, kContentZ, kTagTable);
    addChild(makeBmpLabel(def.titleLabel, Global::getLocationStr(kTitleText)), kContentZ, kTagTitle);
    RefPtr<Sprite> spinner = Sprite::createWithSpriteFrameName("loading.png");
    addChild(spinner, kContentZ + 1, kTagSpinner);
    spinner->setVisible(false);
    layoutTable();
    setScale(fittedScale());
    setPosition(parkedPosition());
}

// The background, frame, title, spinner and table follow the record of the current orientation.
void PopupSubScore::layoutTable() {
    const PSUBSCORE_DEF& def = PopupSubScoreLayout::get();
    // The panel is tall in landscape, where it stands at the side, and wide in portrait, where it
    // lies underneath. A wide background in landscape, or one that is not wide in portrait,
    // therefore belongs to the other orientation and is built anew.
    if ((backgroundSize.width > backgroundSize.height) == def.landscape) initwithSizeTypeC(def.variant, 0);
    // One frame picture serves both backgrounds, stretched to the one shown.
    if (Node* frame = getChildByTag(kTagFrame)) {
        const Size size = frame->getContentSize();
        // A picture without a size would make the divisions below fail. Otherwise a frame 200 wide
        // over a background 300 wide gets a horizontal scale of 1.5.
        if (size.width > 0 && size.height > 0) {
            frame->setScaleX(backgroundSize.width / size.width);
            frame->setScaleY(backgroundSize.height / size.height);
        }
    }
    if (TableView* list = table()) {
        list->setViewSize(def.tableSize);
        list->setPosition(def.tablePosition);
        list->setDirection(def.landscape ? TableView::Direction::Vertical : TableView::Direction::Horizontal);
    }
    if (auto* title = getChildByTag<Label>(kTagTitle)) title->setPosition(def.titleLabel.position);
    if (Node* spinner = getChildByTag(kTagSpinner)) spinner->setPosition(def.spinnerPosition);
}

// Takes the smallest of the record's scale and the two ratios that fit the panel into the strip
// beside the level popup, but no less than 0.1, even when the strip has no room. In landscape, a
// host 1000 wide, a popup 600 wide, no offset and a gap of 10 leave 200 - 20 = 180; a background
// 200 wide then fits at 0.9.
float PopupSubScore::fittedScale() const {
    const PSUBSCORE_DEF& def = PopupSubScoreLayout::get();
    const PLEVELPLAY_DEF& level = PopupLevelPlayLayout::get();
    const Size host = hostScene ? hostScene->getContentSize() : Size();
    // Without a background size there is nothing to divide by, so the record's scale stands.
    if (backgroundSize.width <= 0 || backgroundSize.height <= 0) return def.scale;
    const Size popup = levelPopupSize_ * level.scale;
    float room;
    float across;
    if (def.landscape) {
        room = (host.width - popup.width) / 2 + level.centreOffset.x - 2 * def.gap;
        across = host.height - def.topReserve - 2 * def.gap;
        return std::max(0.1f, std::min({def.scale, room / backgroundSize.width, across / backgroundSize.height}));
    }
    room = (host.height - popup.height) / 2 + level.centreOffset.y - 2 * def.gap;
    across = host.width - 2 * def.gap;
    return std::max(0.1f, std::min({def.scale, room / backgroundSize.height, across / backgroundSize.width}));
}

// Centres the panel in the strip between the screen edge and the level popup, and lines up its
// middle with the popup's along the other axis, clamped to the gaps. Uses the current scale, so
// setScale must come first.
Vec2 PopupSubScore::restingPosition() const {
    const PSUBSCORE_DEF& def = PopupSubScoreLayout::get();
    const PLEVELPLAY_DEF& level = PopupLevelPlayLayout::get();
    const Size host = hostScene ? hostScene->getContentSize() : Size();
    const Size popup = levelPopupSize_ * level.scale;
    const Vec2 popupCorner((host.width - popup.width) / 2 + level.centreOffset.x,
                           (host.height - popup.height) / 2 + level.centreOffset.y);
    const float k = getScale();
    const Size own = backgroundSize * k;
    Vec2 corner;
    if (def.landscape) {
        corner.x = (popupCorner.x - own.width) / 2;
        // The inner max keeps the upper bound from falling below the lower one, which std::clamp
        // requires, when the panel is too tall for the host. Such a panel stays at the lower gap.
        corner.y = std::clamp(popupCorner.y + (popup.height - own.height) / 2, def.gap,
                              std::max(def.gap, host.height - def.topReserve - def.gap - own.height));
    } else {
        corner.x = std::clamp(popupCorner.x + (popup.width - own.width) / 2, def.gap,
                              std::max(def.gap, host.width - def.gap - own.width));
        corner.y = (popupCorner.y - own.height) / 2;
    }
    // The node scales about its middle; its position is the corner of the unscaled box.
    return corner - Vec2(backgroundSize.width, backgroundSize.height) * ((1 - k) / 2);
}

// Just out of sight: at width 200 and scale 0.9 the landscape x is -180 - 10 = -190, which puts
// the visible right edge exactly at 0. The other coordinate is that of the resting place, so the
// slide runs straight.
Vec2 PopupSubScore::parkedPosition() const {
    const float k = getScale();
    const Vec2 rest = restingPosition();
    const Vec2 inset = Vec2(backgroundSize.width, backgroundSize.height) * ((1 - k) / 2);
    if (PopupSubScoreLayout::get().landscape) return {-backgroundSize.width * k - inset.x, rest.y};
    return {rest.x, -backgroundSize.height * k - inset.y};
}

void PopupSubScore::spin(bool on) {
    Node* spinner = getChildByTag(kTagSpinner);
    if (!spinner) return;
    // Any earlier turn is stopped first, so that repeated calls don't stack rotations and speed
    // the spinner up.
    spinner->stopActionByTag(kSpinActionTag);
    spinner->setVisible(on);
    if (!on) return;
    // 720 degrees in 6 seconds is one full turn every 3 seconds, repeated until spin(false).
    RefPtr<Action> turn = RepeatForever::create(RotateBy::create(kSpinSeconds, kSpinDegrees));
    turn->setTag(kSpinActionTag);
    spinner->runAction(turn);
}

void PopupSubScore::showPopup() {
    buildOnce();
    spin(true);
    // The id is taken anew at each opening; row highlighting and the scrolling in refreshScores
    // depend on it.
    if (GameApp* app = GameApp::getInstance()) playerFuid = app->user.fuid;
    speed = hostSpeed();
    PopupSubScoreLayout::reload();
    PopupLevelPlayLayout::reload();
    layoutTable();
    if (TableView* list = table()) list->reloadData();
    // An open panel has had its spinner, layout and rows renewed by now; sliding it in again would
    // make it jump.
    if (isOpen) return;
    const PSUBSCORE_DEF& def = PopupSubScoreLayout::get();
    isOpen = true;
    isAnimating = true;
    // A closing slide may still be running, and its last step would hide the panel that is being
    // opened.
    stopAllActions();
    setScale(fittedScale());
    const Vec2 rest = restingPosition();
    setPosition(parkedPosition());
    setVisible(true);
    // Overshoots the resting place, swings back and settles in 0.45 seconds at speed 1; at speed 2
    // each step takes half as long.
    runAction(Sequence::create({MoveTo::create(0.15 / speed, rest + def.bounce1),
                                MoveTo::create(0.1 / speed, rest - def.bounce2),
                                MoveTo::create(0.1 / speed, rest + def.bounce3), MoveTo::create(0.1 / speed, rest),
                                CallFunc::create([this] { showEnd(); })}));
}

void PopupSubScore::showEnd() {
    // The slide was aimed at the place worked out before the screen changed, so scale and position
    // are put right now that it has stopped.
    if (relayoutPending) {
        relayoutPending = false;
        setScale(fittedScale());
        setPosition(restingPosition());
    }
    isAnimating = false;
}

// Plays the opening bounces in reverse order and then leaves for the parked place. isOpen drops at
// once, so a second call during the slide does nothing, while the panel stays visible until
// closePopupEnd.
void PopupSubScore::closePopup(Node*) {
    if (!isOpen) return;
    const PSUBSCORE_DEF& def = PopupSubScoreLayout::get();
    isOpen = false;
    isAnimating = true;
    stopAllActions();
    speed = hostSpeed();
    const Vec2 rest = restingPosition();
    runAction(Sequence::create({MoveTo::create(0.1 / speed, rest + def.bounce3),
                                MoveTo::create(0.1 / speed, rest - def.bounce2),
                                MoveTo::create(0.1 / speed, rest + def.bounce1),
                                MoveTo::create(0.15 / speed, parkedPosition()),
                                CallFunc::create([this] { closePopupEnd(); })}));
}

void PopupSubScore::closePopupEnd() {
    setVisible(false);
    if (relayoutPending) {
        relayoutPending = false;
        setScale(fittedScale());
        setPosition(parkedPosition());
    }
    isAnimating = false;
}

void PopupSubScore::pressConnect(Node*) {}

// The offset is negative because the content moves against the scrolling direction: row 4 with
// cells 90 wide gives x = -360 in portrait.
void PopupSubScore::floatCell(int row) {
    TableView* list = table();
    if (!list) return;
    const PSUBSCORE_DEF& def = PopupSubScoreLayout::get();
    if (def.landscape) list->setContentOffset(Vec2(0, -row * def.cellSize.height), false);
    else list->setContentOffset(Vec2(-row * def.cellSize.width, 0), false);
}

void PopupSubScore::scrollViewDidScroll(TableView*) {}
void PopupSubScore::tableCellTouched(TableView*, TableViewCell*) {}

Size PopupSubScore::tableCellSizeForIndex(TableView*, int) { return PopupSubScoreLayout::get().cellSize; }

int PopupSubScore::numberOfCellsInTableView(TableView*) { return int(arrayScores.size()); }

RefPtr<TableViewCell> PopupSubScore::tableCellAtIndex(TableView* list, int index) {
    RefPtr<TableViewCell> cell = list->dequeueCell();
    // A reused cell still carries the pictures and labels of its former row, which would show
    // through the new ones.
    if (cell) cell->removeAllChildren();
    else cell = CustomTableViewCell::create();
    // An index outside the list yields an empty cell. The check for an empty player id keeps rows
    // without an id from being taken for the player's own.
    if (index >= 0 && index < int(arrayScores.size()))
        getCustomCell(index, cell.get(), !playerFuid.empty() && arrayScores[size_t(index)].fuid == playerFuid);
    return cell;
}

// Rank is simply the place in the list, so index 0 shows "1". The index is not checked here and
// must be valid. Avatar and score plate lie at depth 1, with the avatar's frame, the name and the
// numbers above them at depth 2.
void PopupSubScore::getCustomCell(int index, Node* cell, bool own) {
    const PSUBSCORE_DEF& def = PopupSubScoreLayout::get();
    const ScoresDM& row = arrayScores[size_t(index)];
    cell->addChild(makeBmpLabel(own ? def.ownRankLabel : def.rankLabel, std::to_string(index + 1)), 2);
    RefPtr<Sprite> avatar = net::friendAvatar(row.fuid);
    avatar->setPosition(def.avatarPosition);
    cell->addChild(avatar, 1);
    cell->addChild(pictureAt(own ? "popup_score_avatar_select.png" : "popup_score_avatar.png", def.avatarPosition), 2);
    RefPtr<Label> name = Label::createWithSystemFont(row.fname, "Arial", def.nameFontSize, def.nameBox,
                                                     TextHAlignment::CENTER, TextVAlignment::CENTER);
    name->setTextColor(own ? kOwnNameColour : kNameColour);
    name->setPosition(def.namePosition);
    cell->addChild(name, 2);
    cell->addChild(pictureAt(own ? "popup_score_scorebg_select.png" : "popup_score_scorebg.png",
                             def.scorePlatePosition, def.scorePlateScale),
                   1);
    cell->addChild(makeBmpLabel(own ? def.ownScoreLabel : def.scoreLabel, std::to_string(row.score)), 2);
}

void PopupSubScore::refreshScores(const std::vector<ScoresDM>& list) {
    buildOnce();
    spin(false);
    // The rows must be in place before reloadData, since the table reads their count and contents
    // from arrayScores.
    arrayScores = list;
    TableView* view = table();
    if (!view) return;
    view->reloadData();
    const auto own = std::find_if(arrayScores.begin(), arrayScores.end(),
                                  [this](const ScoresDM& s) { return !playerFuid.empty() && s.fuid == playerFuid; });
    // A player who is not in the list, or whose id is not known yet, causes no scrolling.
    if (own == arrayScores.end()) return;
    const int k = int(own - arrayScores.begin());
    floatCell(scrollRow(PopupSubScoreLayout::get().landscape, k, int(arrayScores.size())));
}

void PopupSubScore::clearScores() {
    buildOnce();
    arrayScores.clear();
    if (TableView* view = table()) view->reloadData();
}

// The id is ignored: every cell the table rebuilds asks for its avatar again, and the kept offset
// spares the user a jump in the list.
void PopupSubScore::FBImageLoaded(const char*) {
    buildOnce();
    if (TableView* view = table()) view->reloadDataKeepingOffset();
}

void PopupSubScore::applicationScreenSizeChanged() {
    buildOnce();
    PopupBase::applicationScreenSizeChanged();
    PopupSubScoreLayout::reload();
    PopupLevelPlayLayout::reload();
    layoutTable();
    if (TableView* view = table()) view->reloadData();
    // A running slide would overwrite a new position at its next step, so only the inner layout
    // changes now; showEnd or closePopupEnd does the rest.
    if (isAnimating) {
        relayoutPending = true;
        return;
    }
    setScale(fittedScale());
    setPosition(isOpen ? restingPosition() : parkedPosition());
}
