// LevelScene: the table of pages, the levels of a page with their states and stars, scrolling to
// a level, and opening a level.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app/GameApp.h"
#include "board/GameLevel.h"
#include "platform/base/Log.h"
#include "platform/scene/Sprite.h"
#include "platform/system/FileUtils.h"
#include "ui/CustomTableViewCell.h"
#include "ui/LevelScene.h"
#include "ui/PopupLevelPlay.h"
#include "ui/TOVButton.h"

using namespace platform;

namespace {

// Layers within one page, from the bottom: picture, path dots, rings, level button, closed gate,
// stars. The star layer at 600 also clears the avatars, which reach up to 511.
constexpr int kBackgroundZ = 0;
constexpr int kPathZ = 20;
constexpr int kRingZ = 29;
constexpr int kButtonZ = 30;
constexpr int kGateZ = 35;
constexpr int kStarZ = 600;

std::string levelFileName(int level) {
    char name[32];
    std::snprintf(name, sizeof name, "level%d.fml", level);
    return name;
}

}  // namespace

// Creates the table with this scene as both its data source and its delegate, so loading it calls
// back into the methods below. table_ is a plain pointer for later scrolling; the scene's child
// list is what keeps the table alive.
void LevelScene::buildTable() {
    const LEVEL_DEF& def = LevelLayout::get();
    RefPtr<TableView> table = TableView::create(this, def.tableSize);
    table->setDirection(TableView::Direction::Horizontal);
    table->setDelegate(this);
    table->setAnchorPoint(Vec2(0, 0));
    table->setPosition(def.tablePosition);
    table->setScale(def.tableScale);
    table_ = table.get();
    addChild(table, 0, kTagTable);
    table->reloadData();
    table->setContentOffset(Vec2(0, 0));
}

int LevelScene::numberOfCellsInTableView(TableView*) {
    // A side effect of asking for the count: the help records are copied each time, before the
    // number is returned.
    copyHelpRecords();
    return pageCount;
}

Size LevelScene::tableCellSizeForIndex(TableView*, int index) {
    const LEVEL_DEF& def = LevelLayout::get();
    if (def.pages.empty()) return Size();
    // An index past the last defined page takes that page's size: with 10 pages, index 12 is read
    // as 9. The empty list is handled above because there would be no last page.
    const size_t i = std::min(size_t(std::max(index, 0)), def.pages.size() - 1);
    const Size page = def.pages[i].size;
    return Size(page.width + def.extraCellWidth, page.height + def.extraCellHeight);
}

RefPtr<TableViewCell> LevelScene::tableCellAtIndex(TableView* table, int index) {
    // Every page is built afresh; a page scrolled out of view is let go rather than kept waiting.
    while (table->dequeueCell()) {
    }
    RefPtr<CustomTableViewCell> cell = CustomTableViewCell::create();
    // The table counts from 0, while the page methods and picture names count from 1.
    getCustomCell(index + 1, cell.get(), true);
    return cell;
}

void LevelScene::tableCellTouched(TableView*, TableViewCell*) {}

// Keeps the map from being dragged further left than minOffsetX. If setting the offset leads back
// here, x equals the limit and the method ends without another correction.
void LevelScene::scrollViewDidScroll(TableView* table) {
    const float min = LevelLayout::get().minOffsetX;
    const Vec2 offset = table->getContentOffset();
    if (offset.x < min) table->setContentOffset(Vec2(min, offset.y));
}

// Adds up the level counts of the pages before this one. With 15 and 20 levels on the first two
// pages, page 3 starts at level 36. A page beyond the table gives one more than the last level.
int LevelScene::firstLevelOfPage(int page) const {
    const LEVEL_DEF& def = LevelLayout::get();
    int first = 1;
    for (int p = 1; p < page && size_t(p) <= def.pages.size(); ++p) first += int(def.pages[size_t(p - 1)].levels.size());
    return first;
}

// The left edge of a page in map coordinates, as the sum of the page widths before it. The extra
// cell width is not part of it.
float LevelScene::pageOffset(int page) const {
    const LEVEL_DEF& def = LevelLayout::get();
    float x = 0;
    for (int p = 1; p < page && size_t(p) <= def.pages.size(); ++p) x += def.pages[size_t(p - 1)].size.width;
    return x;
}

// Returns the page counted from 1, so 0 is free to mean that no page holds the level.
int LevelScene::pageOfLevel(int level) const {
    const LEVEL_DEF& def = LevelLayout::get();
    int first = 1;
    for (size_t p = 0; p < def.pages.size(); ++p) {
        const int n = int(def.pages[p].levels.size());
        if (level >= first && level < first + n) return int(p) + 1;
        first += n;
    }
    return 0;
}

// Finds the level's place in map coordinates, measured from the start of the whole map. When it
// returns false, place is left as the caller had it.
bool LevelScene::levelPlace(int level, Vec2& place) const {
    const LEVEL_DEF& def = LevelLayout::get();
    int first = 1;
    for (const LEVEL_PAGE_DEF& page : def.pages) {
        const int n = int(page.levels.size());
        if (level >= first && level < first + n) {
            place = page.levels[size_t(level - first)];
            return true;
        }
        first += n;
    }
    return false;
}

// Fills a cell with one page, counted from 1. Without friends the page has neither avatars nor
// moving scenery, because the same flag is handed to addScenery as its animate argument.
void LevelScene::getCustomCell(int page, Node* cell, bool withFriends) {
    // Textures four pages away in both directions are released: building page 6 releases those of
    // 2 and 10.
    releasePageTexture(page - 4);
    releasePageTexture(page + 4);
    const LEVEL_DEF& def = LevelLayout::get();
    const float extra = def.extraCellWidth;
    if (size_t(page) <= def.pages.size()) {
        RefPtr<Sprite> background = Sprite::create("l" + std::to_string(page) + ".jpg");
        background->setAnchorPoint(Vec2(0, 0));
        background->setPosition(0, 0);
        cell->addChild(background, kBackgroundZ);
        if (page == 1) {
            // Beyond the start of the map, seen while it bounces back.
            RefPtr<Sprite> before = Sprite::create("l0.jpg");
            before->setAnchorPoint(Vec2(0, 0));
            // The right edge of this picture lands at -extra, just left of the page.
            before->setPosition(-before->getContentSize().width - extra, 0);
            cell->addChild(before, kBackgroundZ);
        }
    } else if (page == kPageCount) {
        // The end of the map fills the last page itself, so that it shows even when the page
        // before has scrolled away.
        RefPtr<Sprite> end = Sprite::create("lend.jpg");
        end->setAnchorPoint(Vec2(0, 0));
        end->setPosition(0, 0);
        cell->addChild(end, kBackgroundZ);
    }
    // The three methods below index def.pages with page - 1, so a page past the end must not reach
    // them.
    if (size_t(page) > def.pages.size()) return;
    addPathDots(page, cell);
    addLevels(page, cell, withFriends);
    addScenery(page, cell, withFriends);
}

void LevelScene::addLevels(int page, Node* cell, bool withFriends) {
    const LEVEL_DEF& def = LevelLayout::get();
    const float offset = pageOffset(page);
    int level = firstLevelOfPage(page);
    for (Vec2 place : def.pages[size_t(page - 1)].levels) {
        // Level places are in map coordinates, but children of the cell count from its own left
        // edge. On a page starting at 2000, a level at 2300 goes to 300.
        addLevel(level, Vec2(place.x - offset, place.y), cell, withFriends);
        ++level;
    }
}

// Draws one level in one of three states: completed below the player's level, current at it,
// locked above it or when its file is absent. Without an app the player counts as being on level
// 1.
void LevelScene::addLevel(int level, Vec2 at, Node* cell, bool withFriends) {
    const GameApp* app = GameApp::getInstance();
    const LEVEL_DEF& def = LevelLayout::get();
    const int open = app ? app->user.level : 1;

    // A level without its file cannot be played: it shows as locked whatever the player reached.
    const bool shipped = FileUtils::getInstance().isFileExist(levelFileName(level));
    const char* picture = "btn_levelp.png";
    const DEF_BMP_LABEL* caption = &def.lockedCaption;
    if (shipped && level < open) {
        picture = "btn_level.png";
        caption = &def.completedCaption;
    } else if (shipped && level == open) {
        picture = "btn_levels.png";
        caption = &def.currentCaption;
        // One pulse of animBg takes 1.2 seconds, so the 0.6 second delay puts the second ring half
        // a pulse behind the first.
        for (float delay : {0.0f, 0.6f}) {
            RefPtr<Sprite> ring = Sprite::createWithSpriteFrameName("levelbg.png");
            ring->setPosition(at + def.ringOffset);
            cell->addChild(ring, kRingZ);
            animBg(ring.get(), delay);
        }
        // Lifts the whole page among its sibling pages, together with the rings and whatever else
        // is on it.
        cell->setLocalZOrder(kCurrentPageZ);
    }
    // The level kLastLevel gets no button, and isLevelOpen refuses it too.
    if (level != kLastLevel) {
        RefPtr<TOVButton> button = TOVButton::create();
        button->initWithFileName(picture, nullptr, def.levelButton.size, buttonHandler(&LevelScene::PressLevel), this,
                                 true, *caption, std::to_string(level).c_str(), false);
        button->setPosition(at + def.levelButton.position);
        button->setScale(def.levelButton.scale);
        button->isEnabled = shipped && level <= open;
        // PressLevel reads the level to open from this value.
        button->value = level;
        cell->addChild(button, kButtonZ);
    }
    if (hasClosedGate(level)) {
        RefPtr<Sprite> gate = Sprite::createWithSpriteFrameName("help_lock.png");
        gate->setPosition(at + def.gateOffset);
        gate->setScale(def.gateScale);
        cell->addChild(gate, kGateZ);
    }
    const bool gatePassed = isGatePassed(level);
    // Behind a closed gate neither avatars nor stars are shown.
    if (withFriends && gatePassed) addAvatars(level, at, cell);
    if (gatePassed) addStars(level, at, cell);
}

// Dots along the path from each level to the next; a page draws the dots that fall on it, also
// of the paths that come in from the page before and go on to the next.
void LevelScene::addPathDots(int page, Node* cell) {
    const LEVEL_DEF& def = LevelLayout::get();
    // Also guards the division by pathDotStep below.
    if (def.pathDotStep <= 0) return;
    const float left = pageOffset(page);
    const float right = left + def.pages[size_t(page - 1)].size.width;
    const int first = firstLevelOfPage(page);
    const int last = first + int(def.pages[size_t(page - 1)].levels.size()) - 1;
    const float clearance = def.levelButton.size.width * 0.62f;
    // Starts one level early so that the path coming in from the previous page is covered; the
    // path from the last level leads out to the next page.
    for (int level = std::max(1, first - 1); level <= last; ++level) {
        Vec2 a, b;
        // The path ends at the level before kLastLevel, and a pair with an unplaced level has no
        // path.
        if (!levelPlace(level, a) || !levelPlace(level + 1, b) || level + 1 >= kLastLevel) continue;
        const Vec2 d = b - a;
        const float length = std::sqrt(d.x * d.x + d.y * d.y);
        // A path of length 100 with a step of 25 gives 4 steps and dots at 0.25, 0.5 and 0.75 of
        // the way. Paths shorter than two steps get none.
        const int steps = int(length / def.pathDotStep);
        for (int i = 1; i < steps; ++i) {
            const float t = float(i) / float(steps);
            // The path sags a little between levels, like a trail over the hills.
            const Vec2 p(a.x + d.x * t, a.y + d.y * t - std::sin(t * 3.14159265f) * length * 0.08f);
            const float da = std::hypot(p.x - a.x, p.y - a.y), db = std::hypot(p.x - b.x, p.y - b.y);
            // The right edge is excluded and the left one included, so a dot exactly on a border
            // belongs to one page. Dots nearer to either level than 0.62 of the button width are
            // left out to keep clear of the buttons.
            if (p.x < left || p.x >= right || da < clearance || db < clearance) continue;
            RefPtr<Sprite> dot = Sprite::createWithSpriteFrameName("map_path_dot.png");
            dot->setPosition(p.x - left, p.y);
            dot->setScale(def.pathDotScale);
            cell->addChild(dot, kPathZ);
        }
    }
}

void LevelScene::addStars(int level, Vec2 at, Node* cell) {
    const int n = bestStars(level);
    if (n < 1 || n > 3) return;
    // A single star takes the middle picture and two take the outer ones. The offsets are chosen
    // by the same count, so list n must hold at least n places.
    static const std::vector<std::vector<const char*>> shown = {
        {"lstar2.png"}, {"lstar1.png", "lstar3.png"}, {"lstar1.png", "lstar2.png", "lstar3.png"}};
    const auto& offsets = LevelLayout::get().starOffsets[size_t(n - 1)];
    const auto& names = shown[size_t(n - 1)];
    for (size_t k = 0; k < names.size(); ++k) {
        RefPtr<Sprite> star = Sprite::createWithSpriteFrameName(names[k]);
        star->setPosition(at + offsets[k]);
        cell->addChild(star, kStarZ);
    }
}

// Reads the score table that matches the user type, 0 for guests and 1 for social users. Another
// type, a missing app or a level outside the tables counts as no stars.
int LevelScene::bestStars(int level) const {
    const GameApp* app = GameApp::getInstance();
    if (!app || level < 0 || level >= ScoreTables::kLevels) return 0;
    if (app->user.userType == 0) return app->guestScores.stars(level);
    if (app->user.userType == 1) return app->socialScores.stars(level);
    return 0;
}

// The first record for the level decides; a level without a record has no gate and counts as
// passed.
bool LevelScene::isGatePassed(int level) const {
    for (const HelpMoldelDM& gate : helpRecords)
        if (gate.level == level) return gate.isp;
    return true;
}

bool LevelScene::hasClosedGate(int level) const { return !isGatePassed(level); }

// The same conditions that enable a level's button, with kLastLevel and numbers below 1 excluded
// as well.
bool LevelScene::isLevelOpen(int level) const {
    const GameApp* app = GameApp::getInstance();
    if (!app || level < 1 || level >= kLastLevel || level > app->user.level) return false;
    return FileUtils::getInstance().isFileExist(levelFileName(level));
}

void LevelScene::reloadKeepingOffset() {
    if (table_) table_->reloadDataKeepingOffset();
}

// Centres the view on a level. The offset is negative towards the right: a level at x = 1500 in a
// view 960 wide gives -(1500 - 480) = -1020. A level without a place is treated as x = 0.
void LevelScene::floatLevel(int level) {
    if (!table_) return;
    Vec2 place;
    const float x = levelPlace(level, place) ? place.x : 0;
    const float view = table_->getViewSize().width;
    table_->setContentOffset(Vec2(-(x - view / 2), table_->getContentOffset().y));
}

void LevelScene::PressLevel(Node* sender) {
    if (auto* button = dynamic_cast<TOVButton*>(sender)) showLevel(button->value);
}

// Checks that the level is open on its own account rather than relying on the button's state, then
// reads the level file and hands its goals to the popup. chosenLevel is set before the read, so it
// keeps the new level even if that fails.
void LevelScene::showLevel(int level) {
    if (!isLevelOpen(level)) {
        KLOG("level map: level %d is not open, its popup stays closed", level);
        return;
    }
    chosenLevel = level;
    bool ok = false;
    const std::string text = FileUtils::getInstance().getStringFromFile(levelFileName(level), &ok, GameLevel::kMaxFileBytes);
    if (!ok) {
        KERROR("level map: the file of level %d cannot be read; its popup stays closed", level);
        return;
    }
    GameLevel l;
    l.LoadLevel(text.c_str());
    std::vector<int> kinds, goals;
    // kinds and goals run in parallel, one pair per goal. Type 0 lists the counts, type 2 the
    // collected objects and type 1 both. Counts of 0 are skipped but keep their number: tcount =
    // 10 and tcount2 = 5 give kinds 101 and 103.
    if (l.leveltype == 0 || l.leveltype == 1) {
        const int counts[] = {l.tcount, l.tcount1, l.tcount2, l.tcount3};
        for (int i = 0; i < 4; ++i)
            if (counts[i] > 0) {
                kinds.push_back(101 + i);
                goals.push_back(counts[i]);
            }
    }
    if (l.leveltype == 1 || l.leveltype == 2) {
        // The list holds at most four goals, so after two counts there is room for two objects.
        const int room = 4 - int(kinds.size());
        for (int i = 0; i < room && size_t(i) < l.collectobject.size(); ++i) {
            kinds.push_back(l.collectobject[size_t(i)].i);
            goals.push_back(l.collectobject[size_t(i)].p);
        }
    }
    if (!levelPopup) return;
    levelPopup->setPopup(kinds, goals, l.powupp, l.leveltype, l.targetpoint, l.gcnt, level, l.countertype);
    levelPopup->showPopup(nullptr, true);
}
