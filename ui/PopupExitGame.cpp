/*
 * Builds the question with its three buttons and carries out the answer. "No" and the close button
 * both end in pressClosePopup, while "Yes" logs the exit and switches scenes. "Yes" and "No" first
 * check that the popup is visible and open, so a press during the closing slide does nothing.
 */
#include "ui/PopupExitGame.h"

#include <string>

#include "app/GameApp.h"
#include "app/Global.h"
#include "app/SceneRegistry.h"
#include "platform/scene/Sprite.h"
#include "ui/BmpLabel.h"
#include "ui/SceneSwitch.h"

using namespace platform;

namespace {
enum Text { kTitle = 99, kQuestion = 100, kYes = 101, kNo = 102 };
}  // namespace

RefPtr<PopupExitGame> PopupExitGame::create() { return makeRef<PopupExitGame>(); }

void PopupExitGame::buildFrame() {
    initwithSizeTypeA();
    setHeader(kHeader, false);
    const PEXITGAME_DEF& def = PopupExitGameLayout::get();
    setArea(def.areaPosition.x, def.areaPosition.y, kAreaKind, kTagArea);
}

void PopupExitGame::buildContent() {
    const PEXITGAME_DEF& def = PopupExitGameLayout::get();
    // One layer above the header and the inset panel, which lie at kFrameZ and would otherwise
    // compete with the texts and buttons.
    const int z = kFrameZ + 1;
    RefPtr<TOVButton> close = TOVButton::create();
    close->initWithFileName("popup_button_closex.png", "popup_button_closexh.png", def.closeButton.size,
                            buttonHandler(&PopupExitGame::pressClosePopup), this, false, {}, nullptr, true);
    close->setPosition(def.closeButton.position);
    close->setScale(def.closeButton.scale);
    addChild(close, z, kTagClose);
    addChild(makeBmpLabel(def.titleLabel, Global::getLocationStr(kTitle)), z, kTagTitle);
    addChild(makeBmpLabel(def.messageLabel, Global::getLocationStr(kQuestion)), z, kTagMessage);
    addChild(createButton("popup_button_red.png", "popup_button_redh.png", def.yesButton,
                          buttonHandler(&PopupExitGame::pressYes), this, def.yesCaption, Global::getLocationStr(kYes)),
             z, kTagYes);
    addChild(createButton("popup_button_green.png", "popup_button_greenh.png", def.noButton,
                          buttonHandler(&PopupExitGame::pressNo), this, def.noCaption, Global::getLocationStr(kNo)),
             z, kTagNo);
    RefPtr<Sprite> heart = Sprite::createWithSpriteFrameName("popup_broke_heart.png");
    heart->setPosition(def.heartPosition);
    addChild(heart, z);
    // A fixed text that goes with the heart; no life is counted or changed here.
    addChild(makeBmpLabel(def.lifeLabel, "-1"), z);
}

void PopupExitGame::pressYes(Node* sender) {
    if (!isShowing()) return;
    // Disabled before the scene switch, so a second tap on the same button cannot start another
    // one. A sender of another type is accepted and simply not disabled.
    if (auto* button = dynamic_cast<TOVButton*>(sender)) button->isEnabled = false;
    GameApp* app = GameApp::getInstance();
    if (!app) return;
    // The life the attempt took when it started is not given back.
    app->fluryLogEvent("EXIT_LEVEL L" + std::to_string(app->selectedLevel));
    // The switch comes last, after the level has been logged; leaving level 12 logs "EXIT_LEVEL
    // L12".
    switchToScene(kLevelScene);
}

void PopupExitGame::pressNo(Node* sender) {
    // The close button is wired straight to pressClosePopup, so this check applies to "No" alone.
    if (isShowing()) pressClosePopup(sender);
}
