// LevelScene: creation, the scene's life cycle, the relayout after a turn and what the popups
// ask of the map.
#include "ui/LevelScene.h"

#include <string>

#include "app/GameApp.h"
#include "app/SceneRegistry.h"
#include "platform/base/Log.h"
#include "platform/scene/TextureCache.h"
#include "platform/system/Director.h"
#include "ui/PopupHelpRequest.h"
#include "ui/PopupInfo.h"
#include "ui/PopupLevelBuyEntity.h"
#include "ui/PopupLevelBuyGold.h"
#include "ui/PopupLevelPlay.h"
#include "ui/PopupLifeRequest.h"
#include "ui/PopupMessages.h"
#include "ui/PopupSubScore.h"

using namespace platform;

// The application is checked before the layer is built because init reads its design size without
// a check of its own. A layer whose init fails is dropped with its reference, and the caller gets
// nullptr.
RefPtr<Scene> LevelScene::createScene() {
    if (!GameApp::getInstance()) {
        KERROR("the level map cannot be built without a running application");
        return nullptr;
    }
    RefPtr<LevelScene> layer = makeRef<LevelScene>();
    if (!layer->init()) return nullptr;
    RefPtr<Scene> scene = Scene::create();
    scene->addChild(layer, 0, 0);
    return scene;
}

void LevelScene::registerScene() {
    SceneRegistry::registerScene(kLevelScene, [] { return createScene(); });
}

// The layout record is reloaded before anything is built, since the parts of the map are placed
// from it. The counters are refreshed last, when the status bar and the messages button that show
// them exist.
bool LevelScene::init() {
    LevelLayout::reload();
    if (!BaseLayer::init()) return false;
    GameApp* app = GameApp::getInstance();
    setContentSize(app->designSize);
    RefPtr<PopupInfo> info = PopupInfo::create();
    // At 20100 the information popup stands above the map's other popups at 20002, so a message
    // opened from one of them covers it.
    addChild(info, HorizontalPopup::kPopupZ);
    info->createPopup(this);
    infoPopup = info.get();

    pageCount = kPageCount;
    // The scene takes its own copies of the friends and help records before the table is built.
    // refreshScene later compares the copied gates with the new records to find those that have
    // opened.
    buildMapFriends();
    copyHelpRecords();
    buildTable();
    speed = 1;
    buildPopups();
    buildStatusBar();
    buildMessagesButton();
    buildMenu();
    RefreshLife();
    RefreshGold(false);
    refreshMessageCounter();
    return true;
}

// Each popup is added to the scene before createPopup builds it. The child list then holds the
// reference that keeps it alive, so the members are plain pointers, valid as long as the popup
// stays a child. The score panel lies one step lower, at 20001 against 20002, and so beneath the
// popups.
void LevelScene::buildPopups() {
    RefPtr<PopupLevelPlay> popup = PopupLevelPlay::create();
    addChild(popup, kPopupZ, kTagLevelPopup);
    popup->createPopup(this);
    levelPopup = popup.get();
    RefPtr<PopupLevelBuyEntity> buy = PopupLevelBuyEntity::create();
    addChild(buy, kPopupZ, kTagBuyPopup);
    buy->createPopup(this);
    buyPopup = buy.get();
    RefPtr<PopupSubScore> panel = PopupSubScore::create();
    addChild(panel, kScorePanelZ, kTagScorePanel);
    panel->createPopup(this);
    scorePanel = panel.get();
    RefPtr<PopupLevelBuyGold> gold = PopupLevelBuyGold::create();
    addChild(gold, kPopupZ, kTagBuyGoldPopup);
    gold->createPopup(this);
    buyGoldPopup = gold.get();
    RefPtr<PopupLifeRequest> life = PopupLifeRequest::create();
    addChild(life, kPopupZ, kTagLifeRequestPopup);
    life->createPopup(this);
    lifeRequestPopup = life.get();
    RefPtr<PopupMessages> messages = PopupMessages::create();
    addChild(messages, kPopupZ, kTagMessagesPopup);
    messages->createPopup(this);
    messagesPopup = messages.get();
    RefPtr<PopupHelpRequest> help = PopupHelpRequest::create();
    addChild(help, kPopupZ, kTagHelpRequestPopup);
    help->createPopup(this);
    helpRequestPopup = help.get();
}

// The player is the first entry and the friends follow in the application's order. Without an
// application the list stays empty.
void LevelScene::buildMapFriends() {
    mapFriends.clear();
    const GameApp* app = GameApp::getInstance();
    if (!app) return;
    GameFriendsDM self;
    self.fuid = app->user.fuid;
    self.fname = app->user.name;
    self.level = app->user.level;
    mapFriends.push_back(self);
    for (const GameFriendsDM& f : app->arrayGameFriends) mapFriends.push_back(f);
}

void LevelScene::copyHelpRecords() {
    if (const GameApp* app = GameApp::getInstance()) helpRecords = app->arrayHelp;
}

// The scrolling and the automatic opening happen only on the first entry; entered_ keeps a later
// one from moving the map. With a pending next level of 57, the map centres on 57 and its popup
// opens after 0.35 seconds. A pending level 140 has no button, so the map centres on the player's
// own level and no popup opens.
void LevelScene::onEnter() {
    BaseLayer::onEnter();
    if (entered_) return;
    entered_ = true;
    GameApp* app = GameApp::getInstance();
    if (!app) return;
    int centre = app->user.level;
    if (app->nextLevelPending) {
        // The request is used up here, even for the last level, so that a map built later does not
        // open the same popup again.
        app->nextLevelPending = false;
        const int level = app->selectedLevel;
        if (level != kLastLevel) {
            centre = level;
            scheduleOnce([this, level] { showLevel(level); }, kOpenLevelDelay);
        }
    }
    if (centre > 2) floatLevel(centre);
}

void LevelScene::onEnterTransitionDidFinish() {
    if (GameApp* app = GameApp::getInstance()) app->setLayerBusy(false);
    BaseLayer::onEnterTransitionDidFinish();
}

// The loop runs to kPageCount inclusive because index 24 stands for the picture of the map's end.
void LevelScene::onExit() {
    mapFriends.clear();
    for (int page = 0; page <= kPageCount; ++page) releasePageTexture(page);
    BaseLayer::onExit();
}

// While the application is busy the whole relayout is put off and tried again every 0.1 seconds.
// Otherwise the view gets its new sizes first, then the layer and its dimmer, then the reloaded
// record places the table, and the popups and fixed controls follow.
void LevelScene::screenSizeChanged() {
    GameApp* app = GameApp::getInstance();
    if (!app) return;
    if (app->isBusy) {
        scheduleOnce([this] { screenSizeChanged(); }, 0.1);
        return;
    }
    if (Director* director = Director::getInstance()) {
        View& view = director->getOpenGLView();
        view.setFrameSize(app->frameSize);
        view.setDesignResolutionSize(app->designSize.width, app->designSize.height, ResolutionPolicy::ExactFit);
    }
    setContentSize(app->designSize);
    if (lockLayer) lockLayer->setContentSize(app->designSize);
    BaseLayer::screenSizeChanged();
    // The static record still holds the values of the former screen until this reload, so it has
    // to come before the table is placed.
    LevelLayout::reload();
    const LEVEL_DEF& def = LevelLayout::get();
    if (table_) {
        table_->setViewSize(def.tableSize);
        table_->setPosition(def.tablePosition);
        table_->setScale(def.tableScale);
        reloadKeepingOffset();
    }
    if (levelPopup) levelPopup->applicationScreenSizeChanged();
    if (buyPopup) buyPopup->applicationScreenSizeChanged();
    if (scorePanel) scorePanel->applicationScreenSizeChanged();
    if (buyGoldPopup) buyGoldPopup->applicationScreenSizeChanged();
    if (lifeRequestPopup) lifeRequestPopup->applicationScreenSizeChanged();
    if (messagesPopup) messagesPopup->applicationScreenSizeChanged();
    if (helpRequestPopup) helpRequestPopup->applicationScreenSizeChanged();
    placeFixedControls();
}

void LevelScene::exitsel() {
    GameApp* app = GameApp::getInstance();
    if (!app) return;
    // The title comes in its own build step; until then the map stays rather than ending the game.
    if (!SceneRegistry::isRegistered(kMainScene)) {
        noteMissing("the title scene", "the map stays");
        return;
    }
    app->ReplaceSceneWithAnim(kMainScene, true);
}

void LevelScene::pressBackSimulate() { exitsel(); }

// The pages are redrawn for the account now active, then the map scrolls to its level under the
// same condition as in onEnter: levels 1 and 2 cause no scrolling.
void LevelScene::FBLoginSuccess() {
    BaseLayer::FBLoginSuccess();
    reloadKeepingOffset();
    if (const GameApp* app = GameApp::getInstance(); app && app->user.level > 2) floatLevel(app->user.level);
}

// An avatar made before its picture arrived is a placeholder sprite that nothing swaps later. The
// pages are therefore rebuilt, and levelAvatarPicture then finds the picture in the cache.
void LevelScene::FBImageLoaded(const char* id) {
    reloadKeepingOffset();
    if (scorePanel) scorePanel->FBImageLoaded(id);
    if (lifeRequestPopup) lifeRequestPopup->FBImageLoaded(id);
    if (helpRequestPopup) helpRequestPopup->FBImageLoaded(id);
    if (messagesPopup) messagesPopup->FBImageLoaded(id);
}

void LevelScene::GetUsersComplate(bool ok) {
    // A failed sync changed nothing; redrawing the pages would only restart their animations.
    if (ok) {
        buildMapFriends();
        reloadKeepingOffset();
        RefreshGold(false);
    }
    BaseLayer::GetUsersComplate(ok);
}

// The closed gates are noted before copyHelpRecords overwrites the old records, and the pages are
// redrawn before the bursts are added, so that the bursts land on the new content. A gate of level
// 30 that was closed in the old copy and is passed in the new one gets a burst.
void LevelScene::refreshScene() {
    refreshMessageCounter();
    // New messages join an open list that is not in the middle of a press.
    if (messagesPopup && messagesPopup->isOpen && messagesPopup->ready) messagesPopup->setPopup();
    std::vector<int> closed;
    for (const HelpMoldelDM& gate : helpRecords)
        if (!gate.isp) closed.push_back(gate.level);
    copyHelpRecords();
    reloadKeepingOffset();
    // A gate that opened since the map was drawn opens with a burst where it stood.
    for (int level : closed) {
        Vec2 place;
        const int page = pageOfLevel(level);
        // Pages count from 1 and cells from 0, so page 3 is cell 2. A page without a cell at the
        // moment gets no burst.
        TableViewCell* cell = table_ && page > 0 ? table_->cellAtIndex(page - 1) : nullptr;
        if (!cell || hasClosedGate(level) || !levelPlace(level, place)) continue;
        // levelPlace gives a place on the whole map; taking off the page's offset turns it into
        // one inside the cell. A gate at x 2500 on a page that begins at 2000 bursts at 500.
        startOpenGateParticialEffect(cell, Vec2(place.x - pageOffset(page), place.y));
    }
    RefreshGold(false);
    RefreshLife();
}

// Closing through the close button's path brings back the popup from which the buy popup was
// opened, or removes the dimmer if there was none.
void LevelScene::GiveLifeVideo() {
    RefreshLife();
    if (buyPopup && buyPopup->isOpen) buyPopup->pressClosePopup(nullptr);
}

// The insertion fails for a text already in the set, so each missing part is logged once per scene
// however often it is asked for.
void LevelScene::noteMissing(const char* what, const char* instead) {
    if (!notedMissing_.insert(what).second) return;
    KLOG("level map: %s is not part of this build yet; %s", what, instead);
}

// A node that is not a popup, or a null one, becomes a null parent through the cast, and the
// information popup then closes back to the map. The other show methods treat their sender in the
// same way.
void LevelScene::showNoConnection(Node* from) {
    if (!infoPopup) return;
    infoPopup->showPopup(dynamic_cast<PopupBase*>(from), true);
    infoPopup->setNotConnection();
}

void LevelScene::showBuy(Node* from, int mode, int level, int count) {
    if (!buyPopup) return;
    buyPopup->setBuyMode(mode, level, false, count);
    buyPopup->showPopup(dynamic_cast<PopupBase*>(from), true);
}

void LevelScene::showGiveLife(Node* from) { showBuy(from, PopupLevelBuyEntity::kModeLife, 0, 0); }

void LevelScene::showGiveLock(Node* from, int level) { showBuy(from, PopupLevelBuyEntity::kModeUnlock, level, 0); }

// Power-up modes are the code shifted by 10: code 3 opens the buy popup in mode 13.
void LevelScene::showGivePowerUp(Node* from, int code, int level, int count) { showBuy(from, code + 10, level, count); }

void LevelScene::showBuyGold(Node* from) {
    if (buyGoldPopup) buyGoldPopup->showPopup(dynamic_cast<PopupBase*>(from), true);
}

void LevelScene::showRequestLife(Node* from) {
    if (!lifeRequestPopup) return;
    lifeRequestPopup->setPopup();
    lifeRequestPopup->showPopup(dynamic_cast<PopupBase*>(from), true);
}

void LevelScene::showRequestHelp(Node* from) {
    if (!helpRequestPopup) return;
    helpRequestPopup->setPopup();
    helpRequestPopup->showPopup(dynamic_cast<PopupBase*>(from), true);
}

void LevelScene::showNotMoreStep(Node* from) {
    if (!infoPopup) return;
    infoPopup->showPopup(dynamic_cast<PopupBase*>(from), true);
    infoPopup->setNotMoreStep();
}

void LevelScene::showNotMoreTime(Node* from) {
    if (!infoPopup) return;
    infoPopup->showPopup(dynamic_cast<PopupBase*>(from), true);
    infoPopup->setNotMoreTime();
}

void LevelScene::showNotMorePowerUp(Node* from) {
    if (!infoPopup) return;
    infoPopup->showPopup(dynamic_cast<PopupBase*>(from), true);
    infoPopup->setNotMorePowerup();
}

void LevelScene::showConnectionNotPowerUp(Node* from) { showNoConnection(from); }

// The scores are requested for chosenLevel, which must already be set. The panel slides in without
// waiting; onhttpGetScoresCompleted fills it when the answer comes.
void LevelScene::showSubScorePopup() {
    httpGetScores(chosenLevel);
    if (scorePanel) scorePanel->showPopup();
}

void LevelScene::closeSubScorePopup() {
    if (scorePanel) scorePanel->closePopup(nullptr);
}

// The base handles the response before arrayScores is passed on. A failed request leaves the panel
// as it was.
void LevelScene::onhttpGetScoresCompleted(HttpRequest* client, const HttpResponse& response) {
    BaseLayer::onhttpGetScoresCompleted(client, response);
    if (scorePanel && response.succeeded) scorePanel->refreshScores(arrayScores);
}

void LevelScene::pressConnectSubScores() {
    if (GameApp* app = GameApp::getInstance()) app->FBLogin();
    // The level popup leaves the dimmer in place and does not reopen its parent, because the
    // connection popup takes its place at once.
    if (levelPopup) levelPopup->closePopup(false, false);
    showConnectionPopup(levelPopup, true);
}

// Indices 0 to 23 name "l0.jpg" to "l23.jpg" and 24 names "lend.jpg"; others are ignored.
void LevelScene::releasePageTexture(int page) {
    if (page < 0 || page > kPageCount) return;
    const std::string name = page == kPageCount ? "lend.jpg" : "l" + std::to_string(page) + ".jpg";
    TextureCache::getInstance().removeTextureForKey(name);
}
