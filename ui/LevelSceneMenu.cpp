// LevelScene: the fold-out menu in the corner — the effects and music switches and the way back
// to the title. The bar grows out of the menu button (upwards in portrait, to the right in
// landscape) and the three buttons slide out along it.
#include "app/GameApp.h"
#include "platform/action/ActionComposite.h"
#include "platform/action/ActionInterval.h"
#include "platform/scene/ProgressTimer.h"
#include "platform/system/AudioEngine.h"
#include "ui/LevelScene.h"
#include "ui/SoundManager.h"
#include "ui/TOVButton.h"

using namespace platform;

namespace {

// The bar lies below the buttons. The three items and the menu button share one z, so their order
// there comes from the order in which they are added.
constexpr int kMenuBarZ = 30;
constexpr int kMenuZ = 31;
constexpr double kBarSeconds = 0.4;
constexpr double kItemSeconds = 0.3;
// The folded bar keeps one percent of its length instead of vanishing.
constexpr float kFoldedPercent = 1;
constexpr float kOpenPercent = 100;
// The order is shared with the items in buildMenu, the places in def.menuItems and the waits in
// closeMenu; a change to one needs the same change in the others.
const int kItemTags[3] = {LevelScene::kTagMenuEffect, LevelScene::kTagMenuMusic, LevelScene::kTagMenuExit};

const char* effectFrame(bool on) { return on ? "btn_menu_effect.png" : "btn_menu_effectp.png"; }
const char* musicFrame(bool on) { return on ? "btn_menu_sound.png" : "btn_menu_soundp.png"; }

bool landscape() {
    const GameApp* app = GameApp::getInstance();
    return app && app->isLandscape;
}

// The tag lets a later press stop the slide alone, leaving other actions on the button running.
RefPtr<Action> tagged(RefPtr<Action> action, int tag) {
    action->setTag(tag);
    return action;
}

}  // namespace

void LevelScene::buildMenu() {
    const LEVEL_DEF& def = LevelLayout::get();
    const GameApp* app = GameApp::getInstance();
    // placeMenu, called at the end, reads this flag to choose the folded places.
    menuOpen = false;

    RefPtr<ProgressTimer> bar = ProgressTimer::create(Sprite::createWithSpriteFrameName("btn_menu_bg1.png"));
    bar->setType(ProgressTimerType::BAR);
    // A midpoint at the bottom and a change rate of zero across make the bar grow along its height
    // only. The anchor at the same end keeps that end in place when placeMenu turns the bar by 90
    // degrees.
    bar->setMidpoint(Vec2(0.5f, 0));
    bar->setBarChangeRate(Vec2(0, 1));
    bar->setAnchorPoint(Vec2(0.5f, 0));
    bar->setScale(def.menuBarScale);
    addChild(bar, kMenuBarZ, kTagMenuBar);

    struct Item {
        const char* frame;
        TOVButton::Handler handler;
    } items[3] = {{effectFrame(app && app->isEffect), buttonHandler(&LevelScene::PressMenuEffect)},
                  {musicFrame(app && app->isSound), buttonHandler(&LevelScene::PressMenuMusic)},
                  {"btn_menu_exit.png", buttonHandler(&LevelScene::PressMenuExitBtn)}};
    // Added before the menu button, so that folded they hide behind it.
    for (int i = 0; i < 3; ++i) {
        RefPtr<TOVButton> button = TOVButton::create();
        button->initWithFileName(items[i].frame, nullptr, def.menuItemSize, items[i].handler, this, false,
                                 DEF_BMP_LABEL(), nullptr, true);
        button->setScale(def.menuItemScale);
        addChild(button, kMenuZ, kItemTags[i]);
    }
    RefPtr<TOVButton> menu = TOVButton::create();
    menu->initWithFileName("btn_menu.png", nullptr, def.menuButton.size, buttonHandler(&LevelScene::PressMenu), this,
                           false, DEF_BMP_LABEL(), nullptr, true);
    menu->setScale(def.menuButton.scale);
    addChild(menu, kMenuZ, kTagMenu);
    placeMenu();
}

// Snaps the menu to its current state without animation. It is also reached through
// placeFixedControls, so it works for an open menu as well as a folded one, and skips parts that
// have not been added yet.
void LevelScene::placeMenu() {
    const LEVEL_DEF& def = LevelLayout::get();
    if (auto* menu = getChildByTag<TOVButton>(kTagMenu)) menu->setPosition(def.menuButton.position);
    if (auto* bar = getChildByTag<ProgressTimer>(kTagMenuBar)) {
        bar->setRotation(landscape() ? 90 : 0);
        // A move still under way would carry the bar on to its old target and undo the placing
        // below.
        bar->stopAllActions();
        bar->setPercentage(menuOpen ? kOpenPercent : kFoldedPercent);
        bar->setPosition(menuOpen ? def.menuBarOpen : def.menuBarFolded);
    }
    for (int i = 0; i < 3; ++i) {
        Node* item = getChildByTag(kItemTags[i]);
        if (!item) continue;
        item->stopAllActions();
        item->setPosition(menuOpen ? def.menuItems[size_t(i)].open : def.menuItems[size_t(i)].folded);
    }
}

void LevelScene::PressMenu(Node*) {
    const LEVEL_DEF& def = LevelLayout::get();
    auto* menu = getChildByTag<TOVButton>(kTagMenu);
    auto* bar = getChildByTag<ProgressTimer>(kTagMenuBar);
    if (!menu || !bar) return;
    // Flipped before anything else is chosen: the picture, the bar's target and the call at the
    // end depend on the new value.
    menuOpen = !menuOpen;
    menu->normalFrame = menuOpen ? "btn_menu_a.png" : "btn_menu.png";
    menu->setNormal();
    bar->stopAllActions();
    // The growth starts from the percentage the bar has now, so a press halfway through reverses
    // it without a jump.
    bar->runAction(Spawn::create({MoveTo::create(kBarSeconds, menuOpen ? def.menuBarOpen : def.menuBarFolded),
                                  ProgressFromTo::create(kBarSeconds, bar->getPercentage(),
                                                         menuOpen ? kOpenPercent : kFoldedPercent)}));
    // The flag already holds the new state here: closeMenu slides the buttons out to their open
    // places and openMenu brings them back to the folded ones.
    if (menuOpen) closeMenu();
    else openMenu();
}

// Slides the three buttons out with staggered starts while the bar grows. The last one leaves
// first, after 0.2 seconds, and arrives at 0.5; the first one leaves at 0.4 and arrives at 0.7.
void LevelScene::closeMenu() {
    const LEVEL_DEF& def = LevelLayout::get();
    const double waits[3] = {0.4, 0.3, 0.2};
    for (int i = 0; i < 3; ++i) {
        Node* item = getChildByTag(kItemTags[i]);
        if (!item) continue;
        item->stopActionByTag(kTagMenuMove);
        item->runAction(tagged(Sequence::create({DelayTime::create(waits[i]),
                                                 MoveTo::create(kItemSeconds, def.menuItems[size_t(i)].open)}),
                               kTagMenuMove));
    }
}

// Slides the buttons back together and without a wait, so they arrive after 0.3 seconds, before
// the bar has finished its 0.4.
void LevelScene::openMenu() {
    const LEVEL_DEF& def = LevelLayout::get();
    for (int i = 0; i < 3; ++i) {
        Node* item = getChildByTag(kItemTags[i]);
        if (!item) continue;
        // This also cancels a slide still in its delay; otherwise that button would move out after
        // the menu has folded.
        item->stopActionByTag(kTagMenuMove);
        item->runAction(tagged(MoveTo::create(kItemSeconds, def.menuItems[size_t(i)].folded), kTagMenuMove));
    }
}

void LevelScene::PressMenuEffect(Node* sender) {
    GameApp* app = GameApp::getInstance();
    auto* button = dynamic_cast<TOVButton*>(sender);
    if (!app || !button) return;
    app->setIsEffect(!app->isEffect);
    // The picture is chosen from the app's value after the setter has run, and setNormal then
    // applies the new frame name.
    button->normalFrame = effectFrame(app->isEffect);
    button->setNormal();
}

void LevelScene::PressMenuMusic(Node* sender) {
    GameApp* app = GameApp::getInstance();
    auto* button = dynamic_cast<TOVButton*>(sender);
    if (!app || !button) return;
    app->setIsSound(!app->isSound);
    button->normalFrame = musicFrame(app->isSound);
    button->setNormal();
    // The switch takes effect at once: turning it on starts the background music, turning it off
    // stops it.
    if (app->isSound) SoundManager::playBg1();
    else AudioEngine::getInstance().stopBackgroundMusic();
}

void LevelScene::PressMenuExitBtn(Node*) { exitsel(); }
