/*
 * Carries both outcomes of an attempt in one banner and shows the one that applies. buildFrame
 * sets two inset panels, and buildContent adds two garlands and two labels, hidden at first.
 * setLevelComp and setLevelFail play their sounds, log the result and call showLook, which finds
 * the parts by tag and turns one set on and the other off. After closing, closePopupEnd tells the
 * game scene.
 */
#include "ui/PopupGameEnd.h"

#include <string>
#include <utility>

#include "app/GameApp.h"
#include "app/Global.h"
#include "board/GameScene.h"
#include "platform/base/Random.h"
#include "platform/scene/Sprite.h"
#include "ui/BmpLabel.h"
#include "ui/SoundManager.h"

using namespace platform;

namespace {
enum Text { kCompleted = 97, kFailed = 98 };
constexpr int kAreaCompletedKind = 1, kAreaFailedKind = 2;
}  // namespace

RefPtr<PopupGameEnd> PopupGameEnd::create() { return makeRef<PopupGameEnd>(); }

void PopupGameEnd::buildFrame() {
    initwithSizeTypeB();
    const PGAMEEND_DEF& def = PopupGameEndLayout::get();
    // Both panels sit at one position with different kinds, so one of them has to be hidden;
    // showLook does this.
    setArea(def.areaPosition.x, def.areaPosition.y, kAreaCompletedKind, kTagAreaCompleted);
    setArea(def.areaPosition.x, def.areaPosition.y, kAreaFailedKind, kTagAreaFailed);
}

void PopupGameEnd::buildContent() {
    const PGAMEEND_DEF& def = PopupGameEndLayout::get();
    for (auto [frame, tag] : {std::pair{"popup_target_t1.png", int(kTagPictureCompleted)},
                              std::pair{"popup_target_t2.png", int(kTagPictureFailed)}}) {
        RefPtr<Sprite> picture = Sprite::createWithSpriteFrameName(frame);
        picture->setPosition(def.picturePosition);
        picture->setVisible(false);
        addChild(picture, kContentZ, tag);
    }
    RefPtr<Label> completed = makeBmpLabel(def.completedLabel, Global::getLocationStr(kCompleted));
    completed->setVisible(false);
    addChild(completed, kContentZ + 1, kTagCompleted);
    RefPtr<Label> failed = makeBmpLabel(def.failedLabel, Global::getLocationStr(kFailed));
    failed->setVisible(false);
    addChild(failed, kContentZ + 1, kTagFailed);
}

// The content is built first, since the tag lookups find nothing before the children exist. Each
// pair gets opposite visibility, so a later call with the other result switches the whole look.
void PopupGameEnd::showLook(bool completed) {
    buildContentOnce();
    setVisibleArea(completed, kTagAreaCompleted);
    setVisibleArea(!completed, kTagAreaFailed);
    for (auto [tag, shown] : {std::pair{int(kTagPictureCompleted), completed}, {int(kTagPictureFailed), !completed},
                              {int(kTagCompleted), completed}, {int(kTagFailed), !completed}})
        if (Node* child = getChildByTag(tag)) child->setVisible(shown);
}

// The event name ends in the level number, for example COMP_LEVEL12. Without a GameApp the event
// is skipped, but the look still changes.
void PopupGameEnd::setLevelComp() {
    SoundManager::play_se_pee_yew();
    SoundManager::playlevelsuccessful();
    if (GameApp* app = GameApp::getInstance()) app->fluryLogEvent("COMP_LEVEL" + std::to_string(app->selectedLevel));
    showLook(true);
}

void PopupGameEnd::setLevelFail() {
    // Either voice, half of the time each.
    if (platform::nextRandom() % 2 == 1)
        SoundManager::play_se_grrr();
    else
        SoundManager::play_se_no();
    SoundManager::playlevelfail();
    if (GameApp* app = GameApp::getInstance()) app->fluryLogEvent("FAIL_LEVEL" + std::to_string(app->selectedLevel));
    showLook(false);
}

void PopupGameEnd::showPopup(Node* from, bool lock) { VerticalPopup::showPopup(dynamic_cast<PopupBase*>(from), lock); }

void PopupGameEnd::closePopupEnd(bool closeLock) {
    VerticalPopup::closePopupEnd(closeLock);
    // Told last, after the base class has done its part; a host that is not a GameScene is passed
    // over.
    if (auto* game = dynamic_cast<GameScene*>(hostScene)) game->closeGameEndPopup();
}
