// GameScene: the re-layout after the window turned to the other orientation. The board keeps its
// objects, cells and score; everything around it moves to the new screen class's places.
#include "app/GameApp.h"
#include "app/Global.h"
#include "board/GameScene.h"
#include "platform/scene/Label.h"
#include "platform/system/Director.h"
#include "ui/PopupExitGame.h"
#include "ui/PopupGameEnd.h"
#include "ui/PopupGameFinish.h"
#include "ui/PopupLevelBuyEntity.h"
#include "ui/PopupLifeRequest.h"
#include "ui/PopupSubScore.h"
#include "ui/PopupLevelBuyGold.h"

using namespace platform;

namespace {
constexpr int kScoreText = 104;
}

void GameScene::screenSizeChanged() {
    GameApp* app = GameApp::getInstance();
    if (!app) return;
    // A scene change holds the orientation until the new scene is up.
    if (app->isBusy) {
        scheduleOnce([this] { screenSizeChanged(); }, kRelayoutRetry);
        return;
    }
    if (Director* director = Director::getInstance()) director->getOpenGLView().setFrameSize(app->frameSize);
    app->setDefaultResolutionSize();
    setContentSize(app->designSize);
    if (lockLayer) lockLayer->setContentSize(app->designSize);
    GameLayout::reload();
    const GAME_DEF& layout = GameLayout::get();

    removeChildByTag(kTagBackground);
    RefPtr<Sprite> background = Sprite::create(app->isLandscape ? "bgl.png" : "bgp.png");
    background->setPosition(layout.backgroundPosition);
    addChild(background, 0, kTagBackground);

    placeFooter();
    if (boardClip) {
        boardClip->setPosition(layout.boardOrigin);
        boardClip->setScale(layout.boardScale);
        boardClip->setClippingRegion(layout.clipRegion);
    }
    cellSize = layout.cellSize;
    boardHeight = float(rows) * cellSize.height;
    if (boardNode) boardNode->setPosition(boardNodeOrigin());
    if (gameBack) gameBack->setPosition(boardNodeOrigin() - Vec2(cellSize.width, cellSize.height));

    buildHeader();
    // The rebuilt header names its caption with the interface text.
    if (auto* caption = header ? header->getChildByTag<Label>(kTagScoreCaption) : nullptr)
        caption->setString(Global::getLocationStr(kScoreText));
    if (Node* marker = getChildByTag(kTagSelectMarker)) {
        marker->setScale(layout.boardScale);
        marker->setVisible(false);
    }
    selectedCell = targetCell = Vec2(-1, -1);

    BaseLayer::screenSizeChanged();
    auto* start = dynamic_cast<PopupBase*>(getChildByTag(kTagStartPopup));
    for (PopupBase* popup : std::initializer_list<PopupBase*>{start, gameEndPopup, gameFinishPopup, exitPopup, buyPopup,
                                                                     buyGoldPopup, subScorePopup, lifeRequestPopup})
        if (popup) popup->applicationScreenSizeChanged();

    buildLifeGold();
}
