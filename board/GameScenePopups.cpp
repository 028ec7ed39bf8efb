// GameScene: the information popup and the exit popup, and the scene's requests that open them.
#include "board/GameScene.h"
#include "ui/PopupExitGame.h"
#include "ui/PopupInfo.h"

using namespace platform;

void GameScene::createPopups() {
    RefPtr<PopupInfo> info = PopupInfo::create();
    addChild(info, HorizontalPopup::kPopupZ);
    info->createPopup(this);
    infoPopup = info.get();
    RefPtr<PopupExitGame> exit = PopupExitGame::create();
    addChild(exit, kExitPopupZ, kTagExitPopup);
    exit->createPopup(this);
    exitPopup = exit.get();
}

void GameScene::pressBackSimulate() {
    if (canTouch && exitPopup) exitPopup->showPopup(nullptr, true);
}

namespace {
// Opens the information popup from `from` (a popup, or null from the scene) and gives it its message.
void showInfo(PopupInfo* info, Node* from, void (PopupInfo::*message)()) {
    if (!info) return;
    info->showPopup(dynamic_cast<PopupBase*>(from), true);
    (info->*message)();
}
}  // namespace

void GameScene::showNotMoreStep(Node* from) { showInfo(infoPopup, from, &PopupInfo::setNotMoreStep); }
void GameScene::showNotMoreTime(Node* from) { showInfo(infoPopup, from, &PopupInfo::setNotMoreTime); }
void GameScene::showNotMorePowerUp(Node* from) { showInfo(infoPopup, from, &PopupInfo::setNotMorePowerup); }
void GameScene::showConnectionNotPowerUp(Node* from) { showInfo(infoPopup, from, &PopupInfo::setNotConnection); }
