// GameScene: the result popups, the information, exit, buy and life request popups, and the scene's
// requests that open them.
#include "board/GameScene.h"

#include "app/GameApp.h"
#include "ui/PopupExitGame.h"
#include "ui/PopupGameEnd.h"
#include "ui/PopupGameFinish.h"
#include "ui/PopupInfo.h"
#include "ui/PopupLifeRequest.h"
#include "ui/PopupLevelBuyEntity.h"
#include "ui/PopupLevelBuyGold.h"
#include "ui/PopupSubScore.h"

using namespace platform;

// Adds the scene's popups as children of the scene and keeps a pointer to each, so that a later
// request has only to fill and open them. The life request popup is the exception: it is built on
// its first request. The openers cast the calling node to PopupBase, so a node of another type
// reaches showPopup as null, just like a request from the scene itself. Score answers and loaded
// pictures flow the other way, from the callbacks into the popups.
void GameScene::createPopups() {
    // The end banner opens in every attempt; the others wait for their first opening to build
    // their content.
    RefPtr<PopupGameEnd> end = PopupGameEnd::create();
    addChild(end, VerticalPopup::kPopupZ, kTagEndPopup);
    end->createPopup(this);
    gameEndPopup = end.get();
    // Both fields point at the same popup, as finishPopup and scorePanel do with theirs below; a
    // change to one has to be made to the other.
    endBanner = gameEndPopup;
    RefPtr<PopupGameFinish> finish = PopupGameFinish::create();
    addChild(finish, HorizontalPopup::kPopupZ, kTagFinishPopup);
    finish->createPopupDeferred(this);
    gameFinishPopup = finish.get();
    finishPopup = gameFinishPopup;
    RefPtr<PopupInfo> info = PopupInfo::create();
    addChild(info, HorizontalPopup::kPopupZ);
    info->createPopupDeferred(this);
    infoPopup = info.get();
    RefPtr<PopupExitGame> exit = PopupExitGame::create();
    addChild(exit, kExitPopupZ, kTagExitPopup);
    exit->createPopupDeferred(this);
    exitPopup = exit.get();
    RefPtr<PopupLevelBuyEntity> buy = PopupLevelBuyEntity::create();
    addChild(buy, kBuyPopupZ, kTagBuyPopup);
    buy->createPopupDeferred(this);
    buyPopup = buy.get();
    RefPtr<PopupLevelBuyGold> gold = PopupLevelBuyGold::create();
    addChild(gold, kBuyPopupZ, kTagBuyGoldPopup);
    gold->createPopupDeferred(this);
    buyGoldPopup = gold.get();
    RefPtr<PopupSubScore> panel = PopupSubScore::create();
    addChild(panel, kScorePanelZ, kTagScorePanel);
    // Built at once like the end banner: the score callbacks may call refreshScores before the
    // panel has been opened.
    panel->createPopup(this);
    subScorePopup = panel.get();
    scorePanel = subScorePopup;
}

void GameScene::showSubScorePopup() {
    // The panel opens without waiting for this request; onhttpGetScoresCompleted refreshes it when
    // the scores arrive.
    if (GameApp* app = GameApp::getInstance()) httpGetScores(app->selectedLevel);
    if (subScorePopup) subScorePopup->showPopup();
}

void GameScene::closeSubScorePopup() {
    if (subScorePopup) subScorePopup->closePopup(nullptr);
}

void GameScene::onhttpSendScoresCompleted(HttpRequest* client, const HttpResponse& response) {
    // The base class handles the answer first, and arrayScores is read after that. On a failed
    // answer the panel keeps what it shows.
    BaseLayer::onhttpSendScoresCompleted(client, response);
    if (subScorePopup && response.succeeded) subScorePopup->refreshScores(arrayScores);
}

void GameScene::onhttpGetScoresCompleted(HttpRequest* client, const HttpResponse& response) {
    BaseLayer::onhttpGetScoresCompleted(client, response);
    if (subScorePopup && response.succeeded) subScorePopup->refreshScores(arrayScores);
}

void GameScene::FBImageLoaded(const char* id) {
    // The scene does not track which popup wanted the picture, so both are told.
    if (subScorePopup) subScorePopup->FBImageLoaded(id);
    if (lifeRequestPopup) lifeRequestPopup->FBImageLoaded(id);
}

void GameScene::showRequestLife(Node* from) {
    if (!lifeRequestPopup) {
        RefPtr<PopupLifeRequest> popup = PopupLifeRequest::create();
        addChild(popup, kBuyPopupZ, kTagLifeRequestPopup);
        popup->createPopup(this);
        lifeRequestPopup = popup.get();
    }
    // Runs at every opening, also when the popup was built by an earlier request.
    lifeRequestPopup->setPopup();
    lifeRequestPopup->showPopup(dynamic_cast<PopupBase*>(from), true);
}

void GameScene::pressBackSimulate() {
    // Ignored while touch is locked, for instance while a power-up waits for the service.
    if (canTouch && exitPopup) exitPopup->showPopup(nullptr, true);
}

namespace {
// Opens the information popup from `from` (a popup, or null from the scene) and gives it its message.
void showInfo(PopupInfo* info, Node* from, void (PopupInfo::*message)()) {
    if (!info) return;
    // Opening comes first: the content is built at the first opening, and the message needs it.
    info->showPopup(dynamic_cast<PopupBase*>(from), true);
    (info->*message)();
}

}  // namespace

void GameScene::showNotMoreStep(Node* from) { showInfo(infoPopup, from, &PopupInfo::setNotMoreStep); }
void GameScene::showNotMoreTime(Node* from) { showInfo(infoPopup, from, &PopupInfo::setNotMoreTime); }
void GameScene::showNotMorePowerUp(Node* from) { showInfo(infoPopup, from, &PopupInfo::setNotMorePowerup); }
void GameScene::showConnectionNotPowerUp(Node* from) { showInfo(infoPopup, from, &PopupInfo::setNotConnection); }

void GameScene::showGiveLife(Node* from) { showBuy(from, PopupLevelBuyEntity::kModeLife, 0, 0); }

void GameScene::showGiveLock(Node* from, int level) { showBuy(from, PopupLevelBuyEntity::kModeUnlock, level, 0); }

void GameScene::showGivePowerUp(Node* from, int code, int level, int count) {
    // Power-up modes lie 10 above the slot codes: code 2 becomes mode 12 and code 8 mode 18, the
    // same numbers the service is sent.
    showBuy(from, code + 10, level, count);
    OpenLifeGold();
}

void GameScene::showBuy(Node* from, int mode, int level, int count) {
    if (!buyPopup) return;
    // The reverse of showInfo: the mode goes in before opening, so setBuyMode also runs while the
    // deferred content is not yet built.
    buyPopup->setBuyMode(mode, level, true, count);
    buyPopup->showPopup(dynamic_cast<PopupBase*>(from), true);
}

void GameScene::showBuyGold(Node* from) {
    if (buyGoldPopup) buyGoldPopup->showPopup(dynamic_cast<PopupBase*>(from), true);
}
