/*
 * Holds the children of three result looks in one dialog and switches between them by tag.
 * buildContent adds them hidden; setLevelComplate, setLevelFail and setLevelResume each show their
 * own, hide the rest and store resultMode. In the completed look showEnd starts a timed chain:
 * startCounter counts the score up, then startStar brings in the stars and startParticial their
 * sparks, while startParticialEffect keeps renewing the confetti. Handlers that close the popup
 * set returnToMap first, because closePopupEnd reads it to decide whether to switch to the level
 * scene.
 */
#include "ui/PopupGameFinish.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <tuple>

#include "app/BaseLayer.h"
#include "app/GameApp.h"
#include "app/Global.h"
#include "app/SceneRegistry.h"
#include "platform/action/ActionComposite.h"
#include "platform/action/ActionInstant.h"
#include "platform/action/ActionInterval.h"
#include "platform/base/Random.h"
#include "platform/scene/Label.h"
#include "platform/scene/ParticleSystem.h"
#include "platform/scene/Sprite.h"
#include "ui/BmpLabel.h"
#include "ui/SceneSwitch.h"
#include "ui/SoundManager.h"
#include "ui/TOVButton.h"

using namespace platform;

namespace {
enum Text {
    kNext = 89,
    kRetry = 90,
    kContinue = 91,
    kPlusMoves = 92,
    kPlusTime = 93,
    kSuccess = 94,
    kFailed = 95,
    kContinued = 96,
};
constexpr int kAreaKind = 0;
constexpr double kConfettiLife = 3, kConfettiEvery = 1;
constexpr double kSuccessRaysTurn = 12, kFailureRaysTurn = 6;
}  // namespace

RefPtr<PopupGameFinish> PopupGameFinish::create() { return makeRef<PopupGameFinish>(); }

void PopupGameFinish::buildFrame() {
    initwithSizeTypeA();
    setHeader(kHeaderCreated, false);
    const PGAMEFINISH_DEF& def = PopupGameFinishLayout::get();
    setArea(def.areaPosition.x, def.areaPosition.y, kAreaKind, kTagArea);
}

void PopupGameFinish::buildContent() {
    const PGAMEFINISH_DEF& def = PopupGameFinishLayout::get();
    const int z = kFrameZ + 1;
    auto picture = [this](const char* frame, Vec2 at, int zOrder, int tag) {
        RefPtr<Sprite> s = Sprite::createWithSpriteFrameName(frame);
        s->setPosition(at);
        s->setVisible(false);
        addChild(s, zOrder, tag);
        return s;
    };
    // Backgrounds and rays lie under everything the looks show.
    picture("popup_complate_bg.png", def.completeBgPosition, z, kTagCompleteBg);
    picture("popup_fail_bg.png", def.failBgPosition, z, kTagFailBg);
    picture("popup_bg_light1.png", def.lightPosition, z, kTagLight);
    picture("popup_bg_light2.png", def.failLightPosition, z, kTagFailLight);

    RefPtr<TOVButton> close = TOVButton::create();
    close->initWithFileName("popup_button_closex.png", "popup_button_closexh.png", def.closeButton.size,
                            buttonHandler(&PopupGameFinish::pressClosePopup), this, false, {}, nullptr, true);
    close->setPosition(def.closeButton.position);
    close->setScale(def.closeButton.scale);
    close->setVisible(false);
    addChild(close, z + 3, kTagClose);

    struct Choice {
        const char *normal, *highlight;
        const DEF_BUTTON& place;
        TOVButton::Handler handler;
        const DEF_BMP_LABEL& caption;
        int text, tag;
        const char* plus;  // the picture on the purchase buttons
    };
    // The two purchase buttons share one place and one handler, so only one of them may be visible
    // at a time; setLevelFail picks it by the kind of level.
    const Choice choices[] = {
        {"popup_button_green.png", "popup_button_greenh.png", def.nextButton, buttonHandler(&PopupGameFinish::pressNext),
         def.nextCaption, kNext, kTagNext, nullptr},
        {"popup_button_blue.png", "popup_button_blueh.png", def.retryButton, buttonHandler(&PopupGameFinish::pressRetry),
         def.retryCaption, kRetry, kTagRetry, nullptr},
        {"popup_button_blue.png", "popup_button_blueh.png", def.continueButton,
         buttonHandler(&PopupGameFinish::pressResume), def.continueCaption, kContinue, kTagContinue, nullptr},
        {"popup_button_orage.png", "popup_button_orageh.png", def.plusButton,
         buttonHandler(&PopupGameFinish::pressPlusLife), def.plusCaption, kPlusMoves, kTagPlusMoves, "pow5pluss.png"},
        {"popup_button_orage.png", "popup_button_orageh.png", def.plusButton,
         buttonHandler(&PopupGameFinish::pressPlusLife), def.plusCaption, kPlusTime, kTagPlusTime, "pow25pluss.png"},
    };
    for (const Choice& c : choices) {
        RefPtr<TOVButton> button =
            createButton(c.normal, c.highlight, c.place, c.handler, this, c.caption, Global::getLocationStr(c.text));
        // The plus goes on the normal and the highlighted face alike, with a sprite of its own for
        // each, and lies one step under the caption.
        if (c.plus)
            for (Sprite* face : {button->getButtonSprite(), button->getButtonSpriteH()}) {
                if (!face) continue;
                RefPtr<Sprite> plus = Sprite::createWithSpriteFrameName(c.plus);
                plus->setPosition(def.plusPicturePosition);
                plus->setScale(def.plusPictureScale);
                face->addChild(plus, TOVButton::kCaptionZ - 1);
            }
        button->setVisible(false);
        addChild(button, z + 3, c.tag);
    }

    char frame[32];
    // Picture names count from 1 and tags from 0: i = 0 gives pstarb1.png at tag 60 and pstar1.png
    // at tag 50. Both take the same position, with the star one z step above its background.
    for (int i = 0; i < 3; ++i) {
        std::snprintf(frame, sizeof frame, "pstarb%d.png", i + 1);
        picture(frame, def.starPositions[size_t(i)], z + 2, kTagStarBack + i);
        std::snprintf(frame, sizeof frame, "pstar%d.png", i + 1);
        picture(frame, def.starPositions[size_t(i)], z + 3, kTagStar + i);
    }
    for (auto [style, text, tag] : {std::tuple{&def.titleLabel, kSuccess, int(kTagTitle)},
                                    std::tuple{&def.failTitleLabel, kFailed, int(kTagFailTitle)}}) {
        RefPtr<Label> title = makeBmpLabel(*style, Global::getLocationStr(text));
        title->setVisible(false);
        addChild(title, z + 3, tag);
    }
    RefPtr<Label> scoreLabel = makeBmpLabel(def.scoreLabel, "0");
    scoreLabel->setVisible(false);
    addChild(scoreLabel, z + 3, kTagScore);
    picture("popup_broke_heart.png", def.heartPosition, z + 2, kTagHeart);
    RefPtr<Label> lost = makeBmpLabel(def.lifeLabel, "-1");
    lost->setVisible(false);
    addChild(lost, z + 3, kTagLifeLost);
}

void PopupGameFinish::show(int tag, bool visible) {
    if (Node* child = getChildByTag(tag)) child->setVisible(visible);
}

// Undoes the disabling in pressNext and pressRetry, so the button works again when the same popup
// is used for another result.
void PopupGameFinish::enable(int tag) {
    if (auto* button = getChildByTag<TOVButton>(tag)) {
        button->setVisible(true);
        button->isEnabled = true;
    }
}

void PopupGameFinish::turnRays(int tag, double seconds) {
    const int other = tag == kTagLight ? kTagFailLight : kTagLight;
    if (Node* rays = getChildByTag(other)) {
        rays->stopAllActions();
        rays->setVisible(false);
    }
    Node* rays = getChildByTag(tag);
    if (!rays) return;
    rays->setVisible(true);
    // Clearing the old actions keeps a second call from running two rotations at once on the same
    // rays.
    rays->stopAllActions();
    rays->setRotation(0);
    // 720 degrees are two turns, so kSuccessRaysTurn = 12 gives one turn in 6 seconds at speed 1
    // and in 3 seconds at speed 2.
    rays->runAction(RepeatForever::create(RotateBy::create(scaled(seconds), 720)));
}

void PopupGameFinish::showStars(bool visible) {
    for (int i = 0; i < 3; ++i) {
        show(kTagStarBack + i, visible);
        // The stars themselves arrive one by one once the score has counted up.
        if (Node* star = getChildByTag(kTagStar + i)) {
            // A star from an earlier result may still be in its entrance; left running, that
            // sequence would end by throwing sparks for a hidden star.
            star->stopAllActions();
            star->setVisible(false);
        }
    }
}

// Prepares the completed look but leaves the counting to showEnd, which picks up the score and
// stars stored here. Until then the label reads 0 and the stars stay hidden.
void PopupGameFinish::setLevelComplate(int newScore, int newStars) {
    buildContentOnce();
    SoundManager::playlevelsuccessful();
    resultMode = kModeCompleted;
    show(kTagClose, true);
    show(kTagContinue, false);
    enable(kTagNext);
    for (int tag : {kTagRetry, kTagPlusMoves, kTagPlusTime, kTagHeart, kTagLifeLost, kTagFailBg, kTagFailTitle})
        show(tag, false);
    show(kTagCompleteBg, true);
    turnRays(kTagLight, kSuccessRaysTurn);
    setHeader(kHeaderSuccess, false);
    if (auto* title = getChildByTag<Label>(kTagTitle)) {
        title->setString(Global::getLocationStr(kSuccess));
        title->setVisible(true);
    }
    score = newScore;
    // The limit matches the three star children: 5 becomes 3, and a negative value becomes 0,
    // which brings in no star.
    stars = std::clamp(newStars, 0, 3);
    if (auto* label = getChildByTag<Label>(kTagScore)) {
        label->setString("0");
        label->setVisible(true);
    }
    showStars(true);
    setVisibleArea(true, kTagArea);
}

// level and moves are kept for pressPlusLife, which hands them to the host scene. A counterType
// other than 0 marks a time level and selects the time button instead of the moves button.
void PopupGameFinish::setLevelFail(int level, int moves, int counterType) {
    buildContentOnce();
    SoundManager::playlevelfail();
    failedLevel = level;
    continueCount = moves;
    isTimeLevel = counterType != 0;
    resultMode = kModeFailed;
    show(kTagClose, true);
    show(kTagContinue, false);
    show(kTagNext, false);
    enable(kTagRetry);
    show(isTimeLevel ? kTagPlusMoves : kTagPlusTime, false);
    enable(isTimeLevel ? kTagPlusTime : kTagPlusMoves);
    setHeader(kHeaderFailure, false);
    show(kTagHeart, true);
    show(kTagLifeLost, true);
    show(kTagCompleteBg, false);
    show(kTagFailBg, true);
    turnRays(kTagFailLight, kFailureRaysTurn);
    show(kTagTitle, false);
    show(kTagFailTitle, true);
    showStars(false);
    show(kTagScore, false);
    setVisibleArea(false, kTagArea);
}

// Leaves Continue as the one button of this dialog on show, with the close button hidden too. The
// completed title is reused with another text, which is why setLevelComplate writes its own text
// again each time.
void PopupGameFinish::setLevelResume() {
    buildContentOnce();
    resultMode = kModeContinue;
    show(kTagClose, false);
    enable(kTagContinue);
    for (int tag : {kTagNext, kTagRetry, kTagPlusMoves, kTagPlusTime, kTagHeart, kTagLifeLost, kTagFailBg,
                    kTagFailTitle, kTagScore})
        show(tag, false);
    show(kTagCompleteBg, true);
    turnRays(kTagLight, kSuccessRaysTurn);
    setHeader(kHeaderSuccess, false);
    if (auto* title = getChildByTag<Label>(kTagTitle)) {
        title->setString(Global::getLocationStr(kContinued));
        title->setVisible(true);
    }
    showStars(false);
    setVisibleArea(false, kTagArea);
}

void PopupGameFinish::showPopup(Node* from, bool lock) { showPopup(dynamic_cast<PopupBase*>(from), lock); }

void PopupGameFinish::showEnd() {
    if (resultMode == kModeCompleted) {
        SoundManager::playpointcounter();
        countedScore = 0;
        // A tenth of the score per tick keeps the count to about eleven ticks for large scores.
        // The minimum of 1 matters for scores under 10, where a step of 0 would never carry the
        // count past its target.
        countStep = std::max(1, score / 10);
        const int target = score;
        runAction(Sequence::create({DelayTime::create(scaled(kCounterTick)),
                                    CallFunc::create([this, target] { startCounter(target); })}));
        SoundManager::playconfetti();
        startParticialEffect();
    }
    HorizontalPopup::showEnd();
}

// Reschedules itself until the count has passed the target, then writes the exact score over the
// overshoot and releases the stars. With a target of 1000 and a step of 100 the eleventh call
// reaches 1100, and the label is set to 1000. A target of 0 with a step of 1 ends on the first
// call.
void PopupGameFinish::startCounter(int target) {
    countedScore += countStep;
    auto* label = getChildByTag<Label>(kTagScore);
    if (label) label->setString(std::to_string(countedScore));
    if (countedScore <= target) {
        runAction(Sequence::create({DelayTime::create(scaled(kCounterTick)),
                                    CallFunc::create([this, target] { startCounter(target); })}));
        return;
    }
    if (label) label->setString(std::to_string(target));
    if (stars == 1) SoundManager::playstar1();
    if (stars == 2) SoundManager::playstar2();
    if (stars == 3) SoundManager::playstar3();
    for (int i = 0; i < stars; ++i) {
        auto* star = getChildByTag<Sprite>(kTagStar + i);
        if (!star) continue;
        // The first star starts at once and star i waits i times 0.4 seconds, so at speed 1 the
        // third comes 0.8 seconds after the first.
        if (i == 0) {
            startStar(star, i);
            continue;
        }
        runAction(Sequence::create(
            {DelayTime::create(scaled(kStarSpacing) * i), CallFunc::create([this, star, i] { startStar(star, i); })}));
    }
}

// The star appears at double size and swings through 0.9, 1.1 and 0.9 to its normal size. The
// steps take 0.25 plus three times 0.05, or 0.4 seconds, as long as the fade, so the sparks follow
// once the star has settled. Unlike the spacing between stars, these times are not divided by
// speed.
void PopupGameFinish::startStar(Sprite* star, int index) {
    star->stopAllActions();
    star->setVisible(true);
    star->setOpacity(150);
    star->setScale(2.0f);
    star->runAction(Sequence::create({ScaleTo::create(0.25, 0.9f), ScaleTo::create(0.05, 1.1f),
                                      ScaleTo::create(0.05, 0.9f), ScaleTo::create(0.05, 1.0f),
                                      CallFunc::create([this, star, index] { startParticial(star, index); })}));
    star->runAction(FadeTo::create(0.4, 255));
}

void PopupGameFinish::startParticial(Sprite* star, int) {
    RefPtr<ParticleSystemQuad> sparks = ParticleSystemQuad::create("stars.plist");
    sparks->setPosition(star->getPosition());
    sparks->setAutoRemoveOnFinish(true);
    addChild(sparks, kConfettiZ - 1);
}

// Throws one burst and schedules the next a second later, so the chain renews itself as long as
// the popup's actions run. Each burst is taken away after 3 seconds, which leaves about three
// present at a time.
void PopupGameFinish::startParticialEffect() {
    const PGAMEFINISH_DEF& def = PopupGameFinishLayout::get();
    RefPtr<ParticleSystemQuad> confetti = ParticleSystemQuad::create("level_comp.plist");
    auto offset = [](int spread) {
        // At least 1, because a spread of 0 or 1 would otherwise make the remainder below divide
        // by zero. A spread of 200 gives half = 100 and an offset from -99 to 99.
        const long half = std::max(1, spread / 2);
        const long by = platform::nextRandom() % half;
        return float(platform::nextRandom() % 2 == 0 ? -by : by);
    };
    const float dx = offset(int(def.confettiSpread.width));
    const float dy = offset(int(def.confettiSpread.height));
    confetti->setPosition(def.confettiCentre + Vec2(dx, dy));
    addChild(confetti, kConfettiZ);
    // The removal belongs to the confetti itself, so a closing popup still clears what it threw.
    ParticleSystem* thrown = confetti.get();
    confetti->runAction(Sequence::create(
        {DelayTime::create(kConfettiLife), CallFunc::create([this, thrown] { endParticalEffect(thrown); })}));
    runAction(Sequence::create({DelayTime::create(kConfettiEvery), CallFunc::create([this] { startParticialEffect(); })}));
}

void PopupGameFinish::endParticalEffect(ParticleSystem* system) {
    system->stopSystem();
    system->removeFromParent();
}

void PopupGameFinish::pressNext(Node* sender) {
    // Disabled before the scene switch, so that a second press does not raise selectedLevel twice.
    if (auto* button = dynamic_cast<TOVButton*>(sender)) button->isEnabled = false;
    GameApp* app = GameApp::getInstance();
    if (!app) return;
    app->selectedLevel += 1;
    app->nextLevelPending = true;
    switchToScene(kLevelScene);
}

// With a life left, the button is disabled before the life is taken, so a double press costs one
// life, and the game scene is started. With none, the popup closes without going to the map and
// the host scene is asked for its showGiveLife popup.
void PopupGameFinish::pressRetry(Node* sender) {
    GameApp* app = GameApp::getInstance();
    if (!app) return;
    if (app->user.life >= 1) {
        if (auto* button = dynamic_cast<TOVButton*>(sender)) button->isEnabled = false;
        app->setMinusLife();
        switchToScene(kGameScene);
        return;
    }
    returnToMap = false;
    closePopup(false, false);
    if (hostScene) hostScene->showGiveLife(this);
}

void PopupGameFinish::pressPlusLife(Node*) {
    if (hostScene) hostScene->showGivePowerUp(this, isTimeLevel ? 1 : 0, failedLevel, continueCount);
    returnToMap = false;
    closePopup(false, false);
}

void PopupGameFinish::pressResume(Node*) {
    if (hostScene) hostScene->setLevelResume();
    returnToMap = false;
    closePopup(true, false);
}

void PopupGameFinish::pressClosePopup(Node* sender) {
    returnToMap = true;
    HorizontalPopup::pressClosePopup(sender);
}

void PopupGameFinish::closePopupEnd(bool closeLock) {
    HorizontalPopup::closePopupEnd(closeLock);
    // returnToMap starts as true, so a close that did not come from one of the handlers above also
    // leads to the level scene.
    if (returnToMap) switchToScene(kLevelScene);
}

void PopupGameFinish::showSubPopup() {
    if (hostScene) hostScene->showSubScorePopup();
}

void PopupGameFinish::closeSubPopup() {
    if (hostScene) hostScene->closeSubScorePopup();
}
