#include "ui/PopupGameEnd.h"

#include <cstdlib>
#include <string>

#include "app/BaseLayer.h"
#include "app/GameApp.h"
#include "app/Global.h"
#include "board/GameScene.h"
#include "platform/action/ActionComposite.h"
#include "platform/action/ActionInstant.h"
#include "platform/action/ActionInterval.h"
#include "platform/scene/Sprite.h"
#include "ui/BmpLabel.h"
#include "ui/SoundManager.h"

using namespace platform;

namespace {
enum Text { kCompleted = 97, kFailed = 98 };
constexpr int kAreaCompletedKind = 1, kAreaFailedKind = 2;
}  // namespace

RefPtr<PopupGameEnd> PopupGameEnd::create() { return makeRef<PopupGameEnd>(); }

Vec2 PopupGameEnd::centred() const {
    const Size host = hostScene ? hostScene->getContentSize() : Size();
    const Size& own = getContentSize();
    return {(host.width - own.width) / 2, (host.height - own.height) / 2};
}

Vec2 PopupGameEnd::belowBottom() const { return {centred().x + motion().centreOffset.x, -getContentSize().height}; }

Vec2 PopupGameEnd::aboveTop() const {
    const float top = hostScene ? hostScene->getContentSize().height : 0;
    return {centred().x + motion().centreOffset.x, top + getContentSize().height};
}

void PopupGameEnd::createPopup(BaseLayer* host) {
    HorizontalPopup::createPopup(host);
    setPosition(aboveTop());
}

void PopupGameEnd::buildFrame() {
    initwithSizeTypeB();
    const PGAMEEND_DEF& def = PopupGameEndLayout::get();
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

void PopupGameEnd::showLook(bool completed) {
    setVisibleArea(completed, kTagAreaCompleted);
    setVisibleArea(!completed, kTagAreaFailed);
    for (auto [tag, shown] : {std::pair{int(kTagPictureCompleted), completed}, {int(kTagPictureFailed), !completed},
                              {int(kTagCompleted), completed}, {int(kTagFailed), !completed}})
        if (Node* child = getChildByTag(tag)) child->setVisible(shown);
}

void PopupGameEnd::setLevelComp() {
    SoundManager::play_se_pee_yew();
    SoundManager::playlevelsuccessful();
    if (GameApp* app = GameApp::getInstance()) app->fluryLogEvent("COMP_LEVEL" + std::to_string(app->selectedLevel));
    showLook(true);
}

void PopupGameEnd::setLevelFail() {
    // Either voice, half of the time each.
    if (lrand48() % 2 == 1)
        SoundManager::play_se_grrr();
    else
        SoundManager::play_se_no();
    SoundManager::playlevelfail();
    if (GameApp* app = GameApp::getInstance()) app->fluryLogEvent("FAIL_LEVEL" + std::to_string(app->selectedLevel));
    showLook(false);
}

void PopupGameEnd::showPopup(Node* from, bool lock) { showPopup(dynamic_cast<PopupBase*>(from), lock); }

void PopupGameEnd::showPopup(PopupBase* parent, bool remember) {
    if (isOpen) return;
    isAnimating = true;
    if (remember) parentPopup = parent;
    stopAllActions();
    speed = hostScene ? hostScene->speed : 1.0f;
    isOpen = true;
    const Vec2 p = centred();
    const PopupMotion m = motion();
    setPosition(belowBottom());
    setVisible(true);
    runAction(Sequence::create({MoveTo::create(scaled(0.35), Vec2(p.x + m.bounce1.x, p.y + m.bounce1.y)),
                                MoveTo::create(scaled(0.15), Vec2(p.x + m.bounce2.x, p.y - m.bounce2.y)),
                                MoveTo::create(scaled(0.15), Vec2(p.x + m.bounce3.x, p.y + m.bounce3.y)),
                                MoveTo::create(scaled(0.15), p + m.centreOffset),
                                CallFunc::create([this] { showEnd(); })}));
    if (!parent && hostScene) hostScene->showLockLayer();
}

void PopupGameEnd::showEnd() {
    if (relayoutPending) {
        relayoutPending = false;
        setPosition(centred() + motion().centreOffset);
    }
    isAnimating = false;
    runAction(Sequence::create(
        {DelayTime::create(scaled(kRestSeconds)), CallFunc::create([this] { closePopup(false, true); })}));
}

void PopupGameEnd::closePopup(bool closeLock, bool reopenParent) {
    if (!isOpen) return;
    isAnimating = true;
    stopAllActions();
    isOpen = false;
    speed = hostScene ? hostScene->speed : 1.0f;
    const Vec2 p = centred();
    const PopupMotion m = motion();
    runAction(Sequence::create({MoveTo::create(scaled(0.15), Vec2(p.x + m.bounce1.x, p.y - m.bounce1.y)),
                                MoveTo::create(scaled(0.15), Vec2(p.x + m.bounce2.x, p.y + m.bounce2.y)),
                                MoveTo::create(scaled(0.15), Vec2(p.x + m.bounce3.x, p.y - m.bounce3.y)),
                                MoveTo::create(scaled(0.35), aboveTop()),
                                CallFunc::create([this, closeLock] { closePopupEnd(closeLock); })}));
    if (parentPopup && reopenParent) parentPopup->showPopup(this, false);
}

void PopupGameEnd::closePopupEnd(bool closeLock) {
    setVisible(false);
    if (closeLock && hostScene) hostScene->closeLockLayer();
    if (relayoutPending) {
        relayoutPending = false;
        setPosition(aboveTop());
    }
    isAnimating = false;
    if (auto* game = dynamic_cast<GameScene*>(hostScene)) game->closeGameEndPopup();
}

void PopupGameEnd::applicationScreenSizeChanged() {
    PopupBase::applicationScreenSizeChanged();
    reloadLayout();
    setScale(motion().scale);
    if (isAnimating) {
        relayoutPending = true;
        return;
    }
    setPosition(isOpen ? centred() + motion().centreOffset : aboveTop());
}
