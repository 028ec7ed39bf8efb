// GameScene: the gold and life bar that slides in while the header and footer are away, its
// counters and its two plus buttons.
#include "app/GameApp.h"
#include "app/GameClock.h"
#include "board/GameScene.h"
#include "platform/action/ActionInterval.h"
#include "platform/scene/Label.h"
#include "platform/scene/Sprite.h"
#include "platform/system/Director.h"
#include "profile/LifeRegeneration.h"
#include "ui/BmpLabel.h"
#include "ui/PopupLevelBuyEntity.h"
#include "ui/TOVButton.h"

using namespace platform;

namespace {
// Builds the gold and life bar, slides it in and out, and writes the user's lives and gold into
// its labels. lifeGoldShown records where the bar belongs, so a rebuild puts it there at once.
// CloseHeaderFooter opens the bar and OpenHeaderFooter closes it. The refresh methods also correct
// the stored values, whether or not the labels exist.
constexpr double kBarMove = 0.3;
constexpr double kGoldShineHalf = 0.75;  // the shine grows and goes in 1.5 s
// The plus buttons share the labels' layer above the plates; the shine goes over both.
constexpr int kPlateZ = 1, kLabelZ = 2, kShineZ = 3;
}  // namespace

void GameScene::buildLifeGold() {
    if (lifeGold) lifeGold->removeFromParent();
    const GAME_LIFEGOLD_DEF& g = GameLayout::get().lifeGold;
    // A colour layer left fully transparent: only its children show.
    RefPtr<LayerColor> bar = LayerColor::create(Color4B{0, 0, 0, 0}, g.size.width, g.size.height);
    lifeGold = bar.get();
    addChild(bar, kLifeGoldZ, kTagLifeGold);
    bar->setPosition(lifeGoldShown ? g.openPosition : g.closedPosition);
    if (nodesAreDrawn()) buildLifeGoldContent();
    // The labels are made empty, so the refreshes must follow the content. Gold is refreshed
    // without the shine, as a rebuild is no gain.
    RefreshLife();
    RefreshGold(false);
}

// Unseen, the bar is its place alone: its plates, buttons and counters are only seen and touched.
void GameScene::buildLifeGoldContent() {
    const GAME_LIFEGOLD_DEF& g = GameLayout::get().lifeGold;
    Node* bar = lifeGold;
    for (auto [frame, at] : {std::pair{"life_count.png", g.lifePlatePosition}, {"gold_count.png", g.goldPlatePosition}}) {
        RefPtr<Sprite> plate = Sprite::createWithSpriteFrameName(frame);
        plate->setPosition(at);
        plate->setScale(g.plateScale);
        bar->addChild(plate, kPlateZ);
    }
    // The pairs hold pointers into the layout, so each button reads its size, place and scale from
    // there.
    for (auto [place, handler] : {std::pair{&g.lifePlus, buttonHandler(&GameScene::pressLifePlus)},
                                  {&g.goldPlus, buttonHandler(&GameScene::pressGoldPlus)}}) {
        RefPtr<TOVButton> plus = TOVButton::create();
        plus->initWithFileName("give_life_gold.png", "give_life_goldh.png", place->size, handler, this, false, {},
                               nullptr, true);
        plus->setPosition(place->position);
        plus->setScale(place->scale);
        bar->addChild(plus, kLabelZ);
    }
    bar->addChild(makeBmpLabel(g.timeLabel, ""), kLabelZ, kTagLifeTime);
    bar->addChild(makeBmpLabel(g.goldLabel, ""), kLabelZ, kTagGoldLabel);
    bar->addChild(makeBmpLabel(g.lifeLabel, ""), kLabelZ, kTagLifeLabel);
}

void GameScene::OpenLifeGold() {
    // Recorded even when there is no bar yet; buildLifeGold then places it open.
    lifeGoldShown = true;
    if (!lifeGold) return;
    lifeGold->stopAllActions();
    lifeGold->runAction(MoveTo::create(t(kBarMove), GameLayout::get().lifeGold.openPosition));
}

void GameScene::CloseLifeGold() {
    lifeGoldShown = false;
    if (!lifeGold) return;
    // An opening slide may still be running, and two moves at once would pull the bar both ways.
    lifeGold->stopAllActions();
    lifeGold->runAction(MoveTo::create(t(kBarMove), GameLayout::get().lifeGold.closedPosition));
}

void GameScene::RefreshLife() {
    GameApp* app = GameApp::getInstance();
    if (!app || !lifeGold) return;
    // The cap is written back to the user, not just shown: 7 lives become 5 before the timer and
    // count texts are made.
    if (app->user.life > 5) app->user.life = 5;
    if (auto* time = lifeGold->getChildByTag<Label>(kTagLifeTime)) time->setString(lifeTimerText(app->user, gameNow()));
    if (auto* lives = lifeGold->getChildByTag<Label>(kTagLifeLabel)) lives->setString(lifeCountText(app->user));
}

void GameScene::RefreshGold(bool shine) {
    GameApp* app = GameApp::getInstance();
    if (!app || !lifeGold) return;
    // Gold below zero is likewise stored as 0, even when no label exists to show it.
    if (app->user.gold < 0) app->user.gold = 0;
    auto* gold = lifeGold->getChildByTag<Label>(kTagGoldLabel);
    if (!gold) return;
    gold->setString(std::to_string(app->user.gold));
    if (shine) addShine(lifeGold, gold->getPosition(), 0, kGoldShineHalf, kShineZ);
}

// Does nothing at 5 lives, the cap that RefreshLife applies.
void GameScene::pressLifePlus(Node*) {
    const GameApp* app = GameApp::getInstance();
    if (app && app->user.life < 5) showGiveLife(nullptr);
}

void GameScene::pressGoldPlus(Node*) {
    const GameApp* app = GameApp::getInstance();
    if (!app) return;
    // Buying gold needs a connection; without one the player gets the connection popup instead.
    if (app->isConnected)
        showBuyGold(nullptr);
    else
        showConnectionNotPowerUp(nullptr);
}

void GameScene::closeLockLayer() {
    // The bar slides away before the base class handles its own part of the closing.
    CloseLifeGold();
    BaseLayer::closeLockLayer();
}

void GameScene::GiveLifeVideo() {
    RefreshLife();
    // The lives are refreshed first; the popup is then closed only if it exists and is open.
    if (buyPopup && buyPopup->isOpen) buyPopup->pressClosePopup(nullptr);
}

void GameScene::GetUsersComplate(bool ok) {
    // The gold is shown anew whether or not the request succeeded; `ok` matters only to the base
    // class.
    RefreshGold(false);
    BaseLayer::GetUsersComplate(ok);
}
