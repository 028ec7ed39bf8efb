/*
 * Shows a level's goals, budget, stars and power-up slots before play, and routes each button to
 * the level or to another popup of the host scene. buildFrame and buildContent make the fixed
 * children; setPopup then stores the level's data and calls refreshPopup, which throws away the
 * slots and goal row and builds them anew. Children are found again by tag, so with data set
 * before buildContent the title, Play button and stars would stay untouched. Buttons carry their
 * meaning in value: the level number on Play, the kind on a slot, and the press handlers read it
 * back.
 */
#include "ui/PopupLevelPlay.h"

#include <cstdio>
#include <string>

#include "app/BaseLayer.h"
#include "app/GameApp.h"
#include "app/Global.h"
#include "app/SceneRegistry.h"
#include "platform/scene/Label.h"
#include "platform/scene/Sprite.h"
#include "ui/BmpLabel.h"
#include "ui/SoundManager.h"

using namespace platform;

namespace {

// Interface texts.
enum Text { kPlay = 40, kHelp = 41, kUnlock = 42, kUnlockExplanation = 43, kLevel = 44 };

// The price shown on the unlock button.
constexpr const char* kUnlockPrice = "48";

// The picture of a power-up slot of `kind`, and the power-up it counts (0 to 6), or -1.
const char* slotPicture(int kind, int& counted) {
    // Indexed by the power-up's number, so the order must match the counts in user.powerUps.
    static const char* const stock[] = {"pows1.png", "pows2.png", "pows3.png", "pows4.png",
                                        "pows5.png", "pows6.png", "pows7.png"};
    // Stays -1 for kinds without a stock, which tells buildSlots not to read a count.
    counted = -1;
    if (kind == 0) return "pow5pluss.png";
    if (kind == 1) return "pow25pluss.png";
    // Kinds 2 to 8 map to stock 0 to 6: kind 4 gives counted 2 and "pows3.png". Whatever is
    // outside 0 to 8, -1 included, falls through to the lock picture.
    if (kind >= 2 && kind <= 8) {
        counted = kind - 2;
        return stock[counted];
    }
    return "powlocks.png";
}

// Builds the frame name from the goal kind: 3 gives "o3_1.png", while 101, the first target kind,
// gives "tr1_2.png" because 100 is taken off.
std::string goalPicture(int kind) {
    char name[32];
    if (kind < PopupLevelPlay::kFirstTargetKind) std::snprintf(name, sizeof name, "o%d_1.png", kind);
    else std::snprintf(name, sizeof name, "tr%d_2.png", kind - 100);
    return name;
}

// Returns a sprite without a parent; the caller has to add it to a node, which then keeps it
// alive.
RefPtr<Sprite> pictureAt(const std::string& frame, Vec2 at, float scale = 1) {
    RefPtr<Sprite> s = Sprite::createWithSpriteFrameName(frame);
    s->setPosition(at);
    s->setScale(scale);
    return s;
}

// Pads to at least two digits: 7 gives "07", and 120 stays "120".
std::string twoDigits(int v) { return (v < 10 ? "0" : "") + std::to_string(v); }

}  // namespace

RefPtr<PopupLevelPlay> PopupLevelPlay::create() { return makeRef<PopupLevelPlay>(); }

// Type 1 reads the value as seconds, so 125 becomes "02:05". Minutes don't roll over into hours:
// 3600 gives "60:00". Other types show the plain number.
std::string PopupLevelPlay::counterText(int type, int value) {
    if (type == 1) return twoDigits(value / 60) + ":" + twoDigits(value % 60);
    return std::to_string(value);
}

// Two panels stand at the same place under different tags, and just one is meant to show at a
// time. refreshPopup sets both again, so a change here must be matched there.
void PopupLevelPlay::buildFrame() {
    initwithSizeTypeA();
    setHeader(kHeader, false);
    const PLEVELPLAY_DEF& def = PopupLevelPlayLayout::get();
    setArea(def.areaPosition.x, def.areaPosition.y, kAreaKind, kTagArea);
    setArea(def.areaPosition.x, def.areaPosition.y, kAreaKind, kTagAreaHidden);
    setVisibleArea(false, kTagAreaHidden);
}

// Makes what doesn't depend on the level. Play, help, unlock, the lock picture and the explanation
// start hidden, and the title starts empty; refreshPopup fills in the title and shows Play.
void PopupLevelPlay::buildContent() {
    const PLEVELPLAY_DEF& def = PopupLevelPlayLayout::get();
    RefPtr<TOVButton> close = TOVButton::create();
    close->initWithFileName("popup_button_closex.png", "popup_button_closexh.png", def.closeButton.size,
                            buttonHandler(&PopupLevelPlay::pressClosePopup), this, false, DEF_BMP_LABEL(), nullptr,
                            true);
    close->setPosition(def.closeButton.position);
    addChild(close, kContentZ, kTagClose);

    RefPtr<TOVButton> play = createButton("popup_button_green.png", "popup_button_greenh.png", def.playButton,
                                          buttonHandler(&PopupLevelPlay::pressPlay), this, def.playCaption,
                                          Global::getLocationStr(kPlay));
    play->setVisible(false);
    addChild(play, kContentZ, kTagPlay);

    static const char* const backs[] = {"pstarb1.png", "pstarb2.png", "pstarb3.png"};
    static const char* const stars[] = {"pstar1.png", "pstar2.png", "pstar3.png"};
    // Each star shares position and scale with its background, so showStars can hide a star and
    // leave its empty place visible.
    for (int i = 0; i < 3; ++i) {
        addChild(pictureAt(backs[i], def.starPositions[size_t(i)], def.starScale), 0, kTagStarBack + i);
        addChild(pictureAt(stars[i], def.starPositions[size_t(i)], def.starScale), 0, kTagStar + i);
    }

    RefPtr<Sprite> helpLock = pictureAt("help_lock.png", def.helpLockPosition);
    helpLock->setVisible(false);
    addChild(helpLock, kContentZ, kTagHelpLock);
    addChild(makeBmpLabel(def.titleLabel, ""), kContentZ, kTagTitle);

    RefPtr<TOVButton> help = createButton("popup_button_purple.png", "popup_button_purpleh.png", def.helpButton,
                                          buttonHandler(&PopupLevelPlay::pressHelp), this, def.helpCaption,
                                          Global::getLocationStr(kHelp));
    // Both pictures of the button get the icon, each its own sprite, since a node can have just
    // one parent.
    for (Sprite* picture : {help->getButtonSprite(), help->getButtonSpriteH()})
        picture->addChild(pictureAt("button_help_request.png", def.helpIconPosition), TOVButton::kCaptionZ);
    help->setVisible(false);
    addChild(help, kContentZ, kTagHelp);

    RefPtr<TOVButton> unlock = createButton("popup_button_orage.png", "popup_button_orageh.png", def.unlockButton,
                                            buttonHandler(&PopupLevelPlay::pressCross), this, def.unlockCaption,
                                            Global::getLocationStr(kUnlock));
    // As with help, icon and price are made once for each picture. The price lies one layer above
    // the icon.
    for (Sprite* picture : {unlock->getButtonSprite(), unlock->getButtonSpriteH()}) {
        picture->addChild(pictureAt("button_give.png", def.unlockGoldPosition), TOVButton::kCaptionZ);
        picture->addChild(makeBmpLabel(def.unlockPriceLabel, kUnlockPrice), TOVButton::kCaptionZ + 1);
    }
    unlock->setVisible(false);
    addChild(unlock, kContentZ, kTagUnlock);

    RefPtr<Label> explanation = makeBmpLabel(def.explanationLabel, Global::getLocationStr(kUnlockExplanation));
    explanation->setVisible(false);
    addChild(explanation, kContentZ, kTagExplanation);
}

void PopupLevelPlay::playOpenSound() { SoundManager::playpopupopen(); }
void PopupLevelPlay::playCloseSound() { SoundManager::playpopupclose(); }

// The host scene owns the score popup, so this one just passes the call on, and does nothing
// without a host.
void PopupLevelPlay::showSubPopup() {
    if (hostScene) hostScene->showSubScorePopup();
}

void PopupLevelPlay::closeSubPopup() {
    if (hostScene) hostScene->closeSubScorePopup();
}

// The lists are copied, so the caller's vectors may change afterwards. The fields must all be set
// before refreshPopup, which reads them to build the children.
void PopupLevelPlay::setPopup(const std::vector<int>& kinds, const std::vector<int>& goals,
                              const std::vector<int>& powerUps, int type, int points, int counter, int level,
                              int counterKind) {
    targetKinds = kinds;
    targetGoals = goals;
    powerUpSlots = powerUps;
    levelType = type;
    targetPoints = points;
    counterValue = counter;
    levelNumber = level;
    counterType = counterKind;
    refreshPopup();
}

void PopupLevelPlay::refreshPopup() {
    if (auto* title = getChildByTag<Label>(kTagTitle))
        title->setString(Global::getLocationStr(kLevel) + " " + std::to_string(levelNumber));
    // These tag ranges are cleared before rebuilding, or a second call would stack new children on
    // old ones under the same tags. The goal row has to stay within 100 to 149 and the slots
    // within 400 to 404 to be caught here.
    for (auto [from, to] : {std::pair{100, 149}, {200, 211}, {300, 311}, {400, 404}})
        for (int tag = from; tag <= to; ++tag) removeChildByTag(tag);
    buildSlots();
    buildGoalRow();
    for (int tag : {int(kTagHelpLock), int(kTagHelp), int(kTagUnlock), int(kTagExplanation)})
        if (Node* n = getChildByTag(tag)) n->setVisible(false);
    // pressPlay turns the button off when it starts a level, so it is turned on again here. Its
    // value is what pressPlay will load.
    if (auto* play = getChildByTag<TOVButton>(kTagPlay)) {
        play->setVisible(true);
        play->isEnabled = true;
        play->value = levelNumber;
    }
    setVisibleArea(true, kTagArea);
    setVisibleArea(false, kTagAreaHidden);
    showStars();
}

// Builds all five slots whatever the length of powerUpSlots: with three entries, slots 3 and 4 get
// kind -1, the lock picture and a disabled button.
void PopupLevelPlay::buildSlots() {
    const PLEVELPLAY_DEF& def = PopupLevelPlayLayout::get();
    const GameApp* app = GameApp::getInstance();
    for (int i = 0; i < kSlots; ++i) {
        const int kind = size_t(i) < powerUpSlots.size() ? powerUpSlots[size_t(i)] : -1;
        int counted = -1;
        const char* picture = slotPicture(kind, counted);
        // The count is read for stocked kinds alone; for the others, or without the application
        // object, it is 0.
        const int count = counted >= 0 && app ? app->user.powerUps[size_t(counted)] : 0;
        DEF_BUTTON place;
        place.size = def.slotSize;
        place.scale = 1;
        place.position = def.firstSlot + Vec2(def.slotStep * float(i), 0);
        RefPtr<TOVButton> slot = TOVButton::create();
        // The caption is the stock, or a space when there is none. For kind 4 with three in stock
        // the slot reads "3" with "powcount.png"; with none it is blank with "powplus.png".
        slot->initWithFileName(picture, nullptr, place.size, buttonHandler(&PopupLevelPlay::pressPowerup), this, true,
                               def.slotCaption, count > 0 ? std::to_string(count).c_str() : " ", true);
        slot->setPosition(place.position);
        // pressPowerup reads the kind from here to say which power-up to offer.
        slot->value = kind;
        slot->isEnabled = kind != -1;
        if (kind != -1) {
            const char* badge = count > 0 && kind != 0 ? "powcount.png" : "powplus.png";
            slot->getButtonSprite()->addChild(pictureAt(badge, def.slotBadgePosition), TOVButton::kCaptionZ - 1);
        }
        addChild(slot, kContentZ, kTagSlot + i);
    }
}

void PopupLevelPlay::buildGoalRow() {
    const PLEVELPLAY_DEF& def = PopupLevelPlayLayout::get();
    const GameApp* app = GameApp::getInstance();
    // The player's bonus is added to the budget in the counter's own unit: with 60 seconds and 15
    // extra, a type 1 counter shows "01:15". Other counters add the extra moves.
    const int extra = app ? (counterType == 1 ? app->user.extraTime : app->user.extraStep) : 0;
    const std::string counter = counterText(counterType, counterValue + extra);
    int tag = kTagGoalRow;
    // Takes three tags in a row, 100 to 102 on the first call, and moves tag on so that what
    // follows starts at 103.
    auto addCounter = [&](Vec2 at) {
        addChild(pictureAt("top_count_bg1s.png", at), kContentZ, tag++);
        addChild(pictureAt("top_count_bgs.png", at), kContentZ + 1, tag++);
        DEF_BMP_LABEL style = def.counterLabel;
        style.position = at;
        addChild(makeBmpLabel(style, counter), kContentZ + 2, tag++);
    };
    // From level type 3 on, the target points replace the goal pictures, and the counter gets a
    // place of its own.
    if (levelType >= 3) {
        addCounter(def.pointCounterPosition);
        addChild(pictureAt("header_target_point_bgl.png", def.targetPointPosition), kContentZ, tag++);
        addChild(makeBmpLabel(def.targetPointLabel, std::to_string(targetPoints)), kContentZ + 1, tag++);
        return;
    }
    const int n = int(targetKinds.size());
    // The counter and the n goals, centred on the row.
    const float x0 = def.rowCentre.x - float(n + 1) * def.rowStep / 2 + def.rowStep / 2;
    // With three goals and a step of 80, four items share the row: the counter stands 120 left of
    // the centre and the goals at -40, 40 and 120.
    addCounter(Vec2(x0, def.rowCentre.y));
    // The limit keeps the pictures inside the tags refreshPopup clears; after the counter's three,
    // 47 goals fit.
    for (int i = 0; i < n && tag <= 149; ++i)
        addChild(pictureAt(goalPicture(targetKinds[size_t(i)]), Vec2(x0 + float(i + 1) * def.rowStep, def.rowCentre.y),
                           def.goalScale),
                 kContentZ, tag++);
}

// The best result comes from the guest or the social table, depending on the user type. Another
// type, or a level number outside the table, shows no stars.
void PopupLevelPlay::showStars() {
    const GameApp* app = GameApp::getInstance();
    int stars = 0;
    if (app && levelNumber >= 0 && levelNumber < ScoreTables::kLevels) {
        if (app->user.userType == 0) stars = app->guestScores.stars(levelNumber);
        else if (app->user.userType == 1) stars = app->socialScores.stars(levelNumber);
    }
    for (int i = 0; i < 3; ++i) {
        if (Node* back = getChildByTag(kTagStarBack + i)) back->setVisible(true);
        // With two stars, i = 0 and 1 show and i = 2 is hidden, leaving its background.
        if (Node* star = getChildByTag(kTagStar + i)) star->setVisible(i < stars);
    }
}

void PopupLevelPlay::pressPlay(Node* sender) {
    GameApp* app = GameApp::getInstance();
    auto* button = dynamic_cast<TOVButton*>(sender);
    if (!app || !button) return;
    // Checked before anything is taken, so a player without lives loses nothing and Play stays
    // enabled.
    if (app->user.life < 1) {
        closePopup(false, false);
        if (hostScene) hostScene->showGiveLife(this);
        return;
    }
    app->setMinusLife();
    // Turned off so that a second press during the scene change can't take another life.
    button->isEnabled = false;
    // The level and its file name, such as "level12.fml", are stored in the application before the
    // scene is replaced, since this popup goes away with the old scene.
    app->selectedLevel = button->value;
    char name[32];
    std::snprintf(name, sizeof name, "level%d.fml", button->value);
    app->levelFileName = name;
    app->getOpenGraph(2);
    app->ReplaceSceneWithAnim(kGameScene, false);
}

// Hands over the slot's kind together with the level number, and passes this popup along so that
// the host knows where the offer came from. A slot of kind -1 is disabled.
void PopupLevelPlay::pressPowerup(Node* sender) {
    auto* slot = dynamic_cast<TOVButton*>(sender);
    if (!slot) return;
    closePopup(false, false);
    if (hostScene) hostScene->showGivePowerUp(this, slot->value, levelNumber, 1);
}

void PopupLevelPlay::pressCross(Node*) {
    closePopup(false, false);
    if (hostScene) hostScene->showGiveLock(this, levelNumber);
}

void PopupLevelPlay::pressHelp(Node*) {
    closePopup(false, false);
    if (hostScene) hostScene->showRequestHelp(this);
}
