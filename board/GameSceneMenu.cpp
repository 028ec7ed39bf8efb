// GameScene: the footer with the menu button, and the menu behind it (effects, music, exit).
#include "app/GameApp.h"
#include "board/GameScene.h"
#include "platform/action/ActionComposite.h"
#include "platform/action/ActionInterval.h"
#include "platform/scene/Sprite.h"
#include "platform/system/AudioEngine.h"
#include "platform/system/Director.h"
#include "ui/PopupExitGame.h"
#include "ui/SoundManager.h"
#include "ui/TOVButton.h"

using namespace platform;

namespace {

// Builds the footer, places its buttons and runs the menu behind the menu button. powerBarShown
// picks between two sets of places: the three items wait at their rest positions while the
// power-ups are out, and stand at their own places while the menu is open. PressMenu flips that
// flag and starts the slides, whereas placeFooter puts everything in place at once after a build
// or a screen turn. hideMenu and showMenu move the buttons off the screen and back without
// changing the flag.
constexpr int kFooterPictureZ = 20, kMenuButtonZ = 30, kMenuItemZ = 29;
// The menu's own moves keep their pace whatever the scene's speed.
constexpr double kMenuMove = 0.3;
// Effects, music and exit, and when each starts as the menu opens.
constexpr int kMenuItems[3] = {GameScene::kTagEffectButton, GameScene::kTagMusicButton, GameScene::kTagExitButton};
// Same order as kMenuItems, so exit starts first and effects last. With moves of 0.3 s the last
// button arrives 0.7 s after the press.
constexpr double kMenuItemDelays[3] = {0.4, 0.3, 0.2};

const char* effectFrame(bool on) { return on ? "btn_menu_effect.png" : "btn_menu_effectp.png"; }
const char* musicFrame(bool on) { return on ? "btn_menu_sound.png" : "btn_menu_soundp.png"; }

RefPtr<TOVButton> menuButton(const char* frame, const DEF_BUTTON& place, TOVButton::Handler handler, Node* target) {
    RefPtr<TOVButton> b = TOVButton::create();
    b->initWithFileName(frame, nullptr, place.size, handler, target, false, {}, nullptr, true);
    b->setPosition(place.position);
    b->setScale(place.scale);
    return b;
}

// Moves a footer button in 0.3 s after `delay`, as one of the menu's slides.
void slide(Node* button, Vec2 to, double delay = 0) {
    if (!button) return;
    // Stops only an earlier slide, by its tag, so the new one starts from where the button stands
    // and its other actions go on.
    button->stopAllActionsByTag(GameScene::kHudSlideTag);
    // Both arms are wrapped as RefPtr<Action> because the conditional needs one common type.
    RefPtr<Action> move = delay > 0 ? RefPtr<Action>(Sequence::create({DelayTime::create(delay), MoveTo::create(kMenuMove, to)}))
                                    : RefPtr<Action>(MoveTo::create(kMenuMove, to));
    // The tag sits on the whole action, so stopping it during the delay also cancels the move that
    // would follow.
    move->setTag(GameScene::kHudSlideTag);
    button->runAction(move);
}

// Null is accepted because callers pass on the result of a tag lookup or a cast.
void setPicture(TOVButton* button, const char* frame) {
    if (!button) return;
    button->normalFrame = frame;
    button->setNormal();
}

}  // namespace

void GameScene::buildFooter() {
    if (footer) footer->removeFromParent();
    const GameApp* app = GameApp::getInstance();
    const GAME_FOOTER_DEF& f = GameLayout::get().footer;
    RefPtr<Layer> layer = Layer::create();
    footer = layer.get();
    addChild(layer, 30, kTagFooter);
    if (!nodesAreDrawn()) {
        // Unseen, the footer is its place alone: its picture and buttons are only seen and touched.
        placeFooter();
        return;
    }
    layer->addChild(Sprite::createWithSpriteFrameName("game_bottom.png"), kFooterPictureZ);
    // The picture follows powerBarShown as in PressMenu, so a footer rebuilt with the menu open
    // shows the right one.
    layer->addChild(menuButton(powerBarShown ? "btn_menu.png" : "btn_menu_a.png", f.menuButton,
                               buttonHandler(&GameScene::PressMenu), this),
                    kMenuButtonZ, kTagMenuButton);
    // Without the application both settings count as off.
    const bool effect = app && app->isEffect, music = app && app->isSound;
    layer->addChild(menuButton(effectFrame(effect), f.menuButtons[0], buttonHandler(&GameScene::PressMenuEffect), this),
                    kMenuItemZ, kTagEffectButton);
    layer->addChild(menuButton(musicFrame(music), f.menuButtons[1], buttonHandler(&GameScene::PressMenuMusic), this),
                    kMenuItemZ, kTagMusicButton);
    layer->addChild(menuButton("btn_menu_exit.png", f.menuButtons[2], buttonHandler(&GameScene::PressMenuExitBtn), this),
                    kMenuItemZ, kTagExitButton);
    // Has to come after the children are added, since it finds them in the footer. It also moves
    // the three items to their rest positions when the power-ups are shown.
    placeFooter();
}

void GameScene::placeFooter() {
    if (!footer) return;
    const GAME_FOOTER_DEF& f = GameLayout::get().footer;
    // A slide still running would carry the footer on to a target from the old layout and undo the
    // place set below.
    footer->stopAllActions();
    footer->setContentSize(f.size);
    footer->setPosition(headerFooterAway ? f.position + footerAway() : f.position);
    // The picture has no tag and is found by its type, so another Sprite put straight into the
    // footer would get the same place unless it is placed again further down.
    for (const RefPtr<Node>& child : footer->getChildren())
        if (auto* picture = dynamic_cast<Sprite*>(child.get())) {
            picture->setPosition(f.picturePosition);
            picture->setScale(f.pictureScale);
            picture->setRotation(f.pictureRotation);
        }
    if (auto* menu = footer->getChildByTag<TOVButton>(kTagMenuButton)) {
        menu->stopAllActions();
        menu->setPosition(f.menuButton.position);
        menu->setScale(f.menuButton.scale);
    }
    for (size_t i = 0; i < 3; ++i)
        if (Node* item = footer->getChildByTag(kMenuItems[i])) {
            item->stopAllActions();
            // The end of the slide that was just stopped, if there was one: the flag already holds
            // the new state while the buttons still move.
            item->setPosition(powerBarShown ? f.menuRestPositions[i] : f.menuButtons[i].position);
            item->setScale(f.menuButtons[i].scale);
        }
    placePowerUps();
}

void GameScene::PressMenu(Node*) {
    // A press is ignored while touches are locked or a power-up is being chosen.
    if (!canTouch || powerUpSelecting || !footer) return;
    auto* menu = footer->getChildByTag<TOVButton>(kTagMenuButton);
    // True means the power-ups are out, so this press sends them away and brings the menu in;
    // otherwise it does the reverse. The flag changes before the slides start, so placeFooter can
    // finish an interrupted one.
    if (powerBarShown) {
        setPicture(menu, "btn_menu_a.png");
        powerBarShown = false;
        closeFooterPowerUp();
    } else {
        setPicture(menu, "btn_menu.png");
        powerBarShown = true;
        openFooterPowerUp();
    }
}

// The power-up buttons make way (they belong to the power-up bar); the menu's three buttons come
// in after them, one by one.
void GameScene::closeFooterPowerUp() {
    if (!footer) return;
    closePowerUps();
    const GAME_FOOTER_DEF& f = GameLayout::get().footer;
    for (size_t i = 0; i < 3; ++i) slide(footer->getChildByTag(kMenuItems[i]), f.menuButtons[i].position, kMenuItemDelays[i]);
}

void GameScene::openFooterPowerUp() {
    if (!footer) return;
    openPowerUps();
    const GAME_FOOTER_DEF& f = GameLayout::get().footer;
    // No delays on the way out: all three items leave together as the power-ups return.
    for (size_t i = 0; i < 3; ++i) slide(footer->getChildByTag(kMenuItems[i]), f.menuRestPositions[i]);
}

// They leave by the edge the footer leaves by.
void GameScene::hideMenu() {
    if (!footer) return;
    const GAME_FOOTER_DEF& f = GameLayout::get().footer;
    // The targets are worked out from the layout, not from where the buttons stand, so a second
    // call does not push them further out.
    slide(footer->getChildByTag(kTagMenuButton), f.menuButton.position + footerAway());
    for (size_t i = 0; i < 3; ++i)
        slide(footer->getChildByTag(kMenuItems[i]),
              (powerBarShown ? f.menuRestPositions[i] : f.menuButtons[i].position) + footerAway());
}

void GameScene::showMenu() {
    if (!footer) return;
    const GAME_FOOTER_DEF& f = GameLayout::get().footer;
    slide(footer->getChildByTag(kTagMenuButton), f.menuButton.position);
    // powerBarShown has kept its value while the buttons were hidden, so they return to the state
    // they left.
    for (size_t i = 0; i < 3; ++i)
        slide(footer->getChildByTag(kMenuItems[i]), powerBarShown ? f.menuRestPositions[i] : f.menuButtons[i].position);
}

void GameScene::PressMenuEffect(Node* button) {
    GameApp* app = GameApp::getInstance();
    if (!canTouch || !app) return;
    app->setIsEffect(!app->isEffect);
    // The frame is chosen from the setting after the change, so the picture shows the new state.
    setPicture(dynamic_cast<TOVButton*>(button), effectFrame(app->isEffect));
}

void GameScene::PressMenuMusic(Node* button) {
    GameApp* app = GameApp::getInstance();
    if (!canTouch || !app) return;
    AudioEngine& audio = AudioEngine::getInstance();
    // Switching off records the setting, changes the picture and stops the music, then returns;
    // the rest of the method is the way back on.
    if (app->isSound) {
        app->setIsSound(false);
        setPicture(dynamic_cast<TOVButton*>(button), musicFrame(false));
        audio.stopBackgroundMusic();
        return;
    }
    app->setIsSound(true);
    setPicture(dynamic_cast<TOVButton*>(button), musicFrame(true));
    // The volume is set before the track starts, so it does not begin at another level.
    audio.setBackgroundMusicVolume(0.6f);
    // Only track 2 has its own branch; any other value plays the first background music.
    if (app->musicTrack == 2)
        SoundManager::playBg2();
    else
        SoundManager::playBg1();
}

void GameScene::PressMenuExitBtn(Node*) {
    // The popup may not exist, and a press while touches are locked does nothing.
    if (canTouch && exitPopup) exitPopup->showPopup(nullptr, true);
}
