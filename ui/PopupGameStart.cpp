/*
 * Fills the goal banner in two stages: buildContent adds the parts that stay, with an empty
 * sentence, and setFirstValue writes the sentence and rebuilds the goal row for the level at hand.
 * The children of the row keep to the tags from kTagRow to kTagRowEnd, which is how a later call
 * finds and removes them. closePopupEnd passes the end of the banner on to the game scene.
 */
#include "ui/PopupGameStart.h"

#include <string>

#include "app/Global.h"
#include "board/GameScene.h"
#include "platform/scene/Label.h"
#include "platform/scene/Sprite.h"
#include "platform/system/Director.h"
#include "ui/BmpLabel.h"
#include "ui/SoundManager.h"

using namespace platform;

namespace {

enum Text { kTitle = 84, kMoveTargets = 85, kCollectAndMove = 86, kCollectBalloons = 87, kCollectPoints = 88 };

constexpr int kBackZ = 29, kTextZ = 30, kGarlandZ = 31;

// Goal kinds of 101 and up are targets; the others are balloon codes.
std::string goalPicture(int kind) {
    // Kind 103 gives tr3_2.png, and kind 4 gives o4_1.png.
    return kind >= 101 ? "tr" + std::to_string(kind - 100) + "_2.png" : "o" + std::to_string(kind) + "_1.png";
}

}  // namespace

RefPtr<PopupGameStart> PopupGameStart::create() { return makeRef<PopupGameStart>(); }

void PopupGameStart::buildFrame() {
    initwithSizeTypeB();
    const PGAMESTART_DEF& def = PopupGameStartLayout::get();
    setArea(def.areaPosition.x, def.areaPosition.y, kAreaKind, kTagArea);
}

void PopupGameStart::buildContent() {
    const PGAMESTART_DEF& def = PopupGameStartLayout::get();
    RefPtr<Sprite> back = Sprite::createWithSpriteFrameName("popup_target_back.png");
    back->setPosition(def.backPosition);
    addChild(back, kBackZ);
    addChild(makeBmpLabel(def.titleLabel, Global::getLocationStr(kTitle)), kTextZ, kTagTitle);
    addChild(makeBmpLabel(def.sentenceLabel, ""), kTextZ, kTagSentence);
    RefPtr<Sprite> garland = Sprite::createWithSpriteFrameName("popup_target_t1.png");
    garland->setPosition(def.garlandPosition);
    addChild(garland, kGarlandZ);
}

void PopupGameStart::showPopup(Node* from, bool remember) {
    VerticalPopup::showPopup(dynamic_cast<PopupBase*>(from), remember);
}

void PopupGameStart::closePopupEnd(bool closeLock) {
    VerticalPopup::closePopupEnd(closeLock);
    if (auto* game = dynamic_cast<GameScene*>(hostScene)) game->closeGameStartPopup();
}

void PopupGameStart::playOpenSound() { SoundManager::playstartpopupopen(); }
void PopupGameStart::playCloseSound() { SoundManager::playstartpopupclose(); }

void PopupGameStart::setFirstValue(const std::vector<int>& kinds, const std::vector<int>& goals, int levelType,
                                   int targetPoints, int) {
    buildContentOnce();
    // Clears the whole tag range, so a shorter row or a score plate leaves no goals of an earlier
    // level behind.
    for (int tag = kTagRow; tag <= kTagRowEnd; ++tag) removeChildByTag(tag);
    if (!nodesAreDrawn()) return;  // the sentence and the row are only seen
    static const int sentences[] = {kMoveTargets, kCollectAndMove, kCollectBalloons, kCollectPoints};
    // The range check keeps a negative or large levelType from reading outside the table; such a
    // type gets the points sentence and, below, the score plate instead of a row.
    const int text = levelType >= 0 && levelType <= 2 ? sentences[levelType] : kCollectPoints;
    if (auto* sentence = getChildByTag<Label>(kTagSentence)) sentence->setString(Global::getLocationStr(text));

    const PGAMESTART_DEF& def = PopupGameStartLayout::get();
    if (levelType < 0 || levelType > 2) {
        RefPtr<Sprite> plate = Sprite::createWithSpriteFrameName("header_target_point_bgl.png");
        plate->setPosition(def.pointPosition);
        addChild(plate, kTextZ, kTagRow);
        addChild(makeBmpLabel(def.pointLabel, std::to_string(targetPoints)), kTextZ, kTagRow + 1);
        return;
    }
    // The row holds as many goals as its tags allow.
    const size_t n = std::min(kinds.size(), size_t(kTagRowEnd - kTagRow + 1) / 2);
    // Starts half the row's width left of the centre: with a centre of 400, a step of 100 and
    // three goals, x runs through 250, 350 and 450. The anchor at the left middle makes each x the
    // left edge of its picture.
    float x = def.rowCentre.x - float(n) * def.rowStep / 2;
    for (size_t i = 0; i < n; ++i) {
        // The 24 tags hold 12 goals, so the last, i = 11, takes 122 and its count 123, still
        // inside the range cleared above.
        const int tag = kTagRow + 2 * int(i);
        RefPtr<Sprite> picture = Sprite::createWithSpriteFrameName(goalPicture(kinds[i]));
        picture->setAnchorPoint(Vec2(0, 0.5f));
        picture->setScale(def.goalScale);
        picture->setPosition(x, def.rowCentre.y);
        addChild(picture, kTextZ, tag);
        // A copy, because the layout gives the count's position as an offset from the picture and
        // each goal needs its own sum.
        DEF_BMP_LABEL style = def.goalLabel;
        style.position = Vec2(x + style.position.x, def.rowCentre.y + style.position.y);
        // A kind without a matching entry in goals shows 0 instead of reading past the end.
        addChild(makeBmpLabel(style, std::to_string(i < goals.size() ? goals[i] : 0)), kTextZ + 1, tag + 1);
        x += def.rowStep;
    }
}
