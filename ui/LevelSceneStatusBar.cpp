// LevelScene: the status bar (lives with the refill timer, gold, their plus buttons) and the
// messages button with its badge.
#include <algorithm>

#include "app/GameApp.h"
#include "app/GameClock.h"
#include "platform/action/ActionComposite.h"
#include "platform/action/ActionInterval.h"
#include "platform/scene/Label.h"
#include "platform/scene/Sprite.h"
#include "profile/LifeRegeneration.h"
#include "ui/BmpLabel.h"
#include "ui/LevelScene.h"
#include "ui/PopupInfo.h"
#include "ui/PopupMessages.h"
#include "ui/TOVButton.h"

using namespace platform;

namespace {

// kStatusZ and kMessagesZ order children of the scene, while kPlusZ and kLabelZ order children of
// the status bar, so the two pairs do not compete.
constexpr int kStatusZ = 110;
constexpr int kPlusZ = 150;
constexpr int kMessagesZ = 150;
constexpr int kLabelZ = 160;

RefPtr<TOVButton> plusButton(const DEF_BUTTON& place, TOVButton::Handler handler, Node* target) {
    RefPtr<TOVButton> button = TOVButton::create();
    button->initWithFileName("give_life_gold.png", "give_life_goldh.png", place.size, handler, target, false,
                             DEF_BMP_LABEL(), nullptr, true);
    button->setPosition(place.position);
    button->setScale(place.scale);
    return button;
}

}  // namespace

// Builds the bar as a container with its plates, plus buttons and labels. The labels start empty;
// RefreshLife and RefreshGold find them by tag and fill them in.
void LevelScene::buildStatusBar() {
    const LEVEL_DEF& def = LevelLayout::get();
    // With an alpha of 0 the layer itself is invisible and merely carries its children.
    RefPtr<LayerColor> bar = LayerColor::create(Color4B{10, 10, 10, 0}, def.statusSize.width, def.statusSize.height);
    bar->setAnchorPoint(Vec2(0, 0));
    addChild(bar, kStatusZ, kTagStatusBar);
    for (auto [frame, at] : {std::pair{"life_count.png", def.lifePicture}, {"gold_count.png", def.goldPicture}}) {
        RefPtr<Sprite> plate = Sprite::createWithSpriteFrameName(frame);
        plate->setPosition(at);
        bar->addChild(plate, 1);
    }
    bar->addChild(plusButton(def.lifePlus, buttonHandler(&LevelScene::PressGiveLife), this), kPlusZ);
    bar->addChild(plusButton(def.goldPlus, buttonHandler(&LevelScene::PressGiveGold), this), kPlusZ);
    bar->addChild(makeBmpLabel(def.timerLabel, ""), kLabelZ, kTagTimer);
    bar->addChild(makeBmpLabel(def.goldLabel, ""), kLabelZ, kTagGold);
    bar->addChild(makeBmpLabel(def.lifeLabel, ""), kLabelZ, kTagLives);
    // Gives the bar its position and scale. The messages button and the menu may not exist yet,
    // which placeFixedControls and placeMenu allow for.
    placeFixedControls();
}

void LevelScene::buildMessagesButton() {
    const LEVEL_DEF& def = LevelLayout::get();
    RefPtr<TOVButton> button = TOVButton::create();
    button->initWithFileName("message.png", nullptr, def.messagesButton.size, buttonHandler(&LevelScene::PressMessages),
                             this, true, def.messagesCaption, "99", true);
    button->setPosition(def.messagesButton.position);
    button->setScale(def.messagesButton.scale);
    // The badge lies under the caption on each picture.
    for (Sprite* picture : {button->getButtonSprite(), button->getButtonSpriteH()}) {
        if (!picture) continue;
        RefPtr<Sprite> badge = Sprite::createWithSpriteFrameName("message_bg.png");
        badge->setPosition(def.messagesBadge);
        picture->addChild(badge, TOVButton::kCaptionZ - 1, kTagMessageBadge);
    }
    addChild(button, kMessagesZ, kTagMessages);
}

void LevelScene::RefreshLife() {
    auto* bar = getChildByTag(kTagStatusBar);
    GameApp* app = GameApp::getInstance();
    if (!bar || !app) return;
    // The cap is written back to the user record and not just to the label, so 7 lives become 5
    // here.
    if (app->user.life > 5) app->user.life = 5;
    if (auto* timer = bar->getChildByTag<Label>(kTagTimer)) timer->setString(lifeTimerText(app->user, gameNow()));
    if (auto* lives = bar->getChildByTag<Label>(kTagLives)) lives->setString(lifeCountText(app->user));
}

// Shows the gold and, when asked, a sparkle over the number. A negative amount is set to 0 in the
// user record itself before it is shown.
void LevelScene::RefreshGold(bool animate) {
    auto* bar = getChildByTag(kTagStatusBar);
    GameApp* app = GameApp::getInstance();
    if (!bar || !app) return;
    if (app->user.gold < 0) app->user.gold = 0;
    auto* gold = bar->getChildByTag<Label>(kTagGold);
    if (!gold) return;
    gold->setString(std::to_string(app->user.gold));
    // One layer above the label and in the bar's coordinates, which is why the bar is the parent.
    // The sparkle lasts twice 1.5 seconds, divided by speed.
    if (animate) addShine(bar, gold->getPosition(), 0, 1.5f, gold->getLocalZOrder() + 1);
}

// Brings caption, badge and pulse in line with the message count: 120 messages show as 99, and 0
// leaves a blank caption, hidden badges and a still button.
void LevelScene::refreshMessageCounter() {
    auto* button = getChildByTag<TOVButton>(kTagMessages);
    const GameApp* app = GameApp::getInstance();
    if (!button || !app) return;
    const int m = app->messageCount;
    const bool any = m >= 1;
    // Stopped before a new one may start; otherwise repeated refreshes would leave several pulses
    // working on the same scale.
    button->stopActionByTag(kTagMessagePulse);
    button->setLabelString(any ? std::to_string(std::min(m, 99)) : " ");
    for (Sprite* picture : {button->getButtonSprite(), button->getButtonSpriteH()})
        if (Node* badge = picture ? picture->getChildByTag(kTagMessageBadge) : nullptr) badge->setVisible(any);
    if (any) startMessageAnim(button);
    else button->setScale(LevelLayout::get().messagesButton.scale);
}

void LevelScene::startMessageAnim(TOVButton* button) {
    if (!button) return;
    const float k = LevelLayout::get().messagesButton.scale;
    // The scales are absolute and end on the resting value: with k = 1 the button goes to 1.1, 0.9
    // and 1 in 0.3 seconds and then rests for 3.
    RefPtr<Action> pulse = RepeatForever::create(Sequence::create({ScaleTo::create(0.1, k + 0.1f), ScaleTo::create(0.1, k - 0.1f),
                                                                   ScaleTo::create(0.1, k), DelayTime::create(3)}));
    pulse->setTag(kTagMessagePulse);
    button->runAction(pulse);
}

void LevelScene::PressGiveLife(Node*) {
    const GameApp* app = GameApp::getInstance();
    // With 5 lives or more there is nothing to add, so the press has no effect.
    if (!app || app->user.life >= 5) return;
    showGiveLife(nullptr);
}

void LevelScene::PressGiveGold(Node*) {
    const GameApp* app = GameApp::getInstance();
    // A missing app is treated like a missing connection.
    if (app && app->isConnected) showBuyGold(nullptr);
    else showNoConnection(nullptr);
}

void LevelScene::PressMessages(Node*) {
    const GameApp* app = GameApp::getInstance();
    if (!app || !app->isConnected) {
        showNoConnection(nullptr);
        return;
    }
    if (!messagesPopup) return;
    // The popup is set up before it is shown, on every press.
    messagesPopup->setPopup();
    messagesPopup->showPopup(nullptr, true);
}

// Puts the bar, the messages button and the menu at the places of the current layout. It skips
// what is not there, so it can be called while the scene is still being built.
void LevelScene::placeFixedControls() {
    const LEVEL_DEF& def = LevelLayout::get();
    if (Node* bar = getChildByTag(kTagStatusBar)) {
        bar->setPosition(def.statusPosition);
        bar->setScale(def.statusScale);
    }
    if (auto* messages = getChildByTag<TOVButton>(kTagMessages)) {
        messages->setPosition(def.messagesButton.position);
        // While the pulse runs it controls the scale, and setting it here would make the button
        // jump in the middle of a beat.
        if (!messages->getActionByTag(kTagMessagePulse)) messages->setScale(def.messagesButton.scale);
    }
    placeMenu();
}
