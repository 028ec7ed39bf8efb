// GameScene: creation, the node tree and the scene's life cycle.
#include "app/GameApp.h"
#include "app/SceneRegistry.h"
#include "board/GameScene.h"
#include "engine/GameMoveEngine.h"
#include "platform/base/Log.h"
#include "platform/system/Director.h"
#include "ui/PopupGameStart.h"

using namespace platform;

// Creates the game scene and sees it through entering and leaving. createScene wraps the layer in
// a Scene and returns null without an application or when init fails. init builds the nodes and
// popups first and then calls initObjects, which needs boardClip and schedules the start banner. A
// refused level does not stop the creation: the scene is entered and then left after a delay.
RefPtr<Scene> GameScene::createScene() {
    if (!GameApp::getInstance()) {
        KERROR("the game scene cannot be built without a running application");
        return nullptr;
    }
    RefPtr<GameScene> layer = makeRef<GameScene>();
    if (!layer->init()) return nullptr;
    RefPtr<Scene> scene = Scene::create();
    scene->addChild(layer, 0, 0);
    return scene;
}

void GameScene::registerScene() {
    SceneRegistry::registerScene(kGameScene, [] { return createScene(); });
}

bool GameScene::init() {
    // Comes first because the builders below read their positions and sizes from GameLayout.
    GameLayout::reload();
    if (!BaseLayer::init()) return false;
    // Both pointers lead to the same shared engine. The other methods test the one they use, so
    // each can be null by itself.
    moveEngine = &GameMoveEngine::shared();
    burstEngine = &GameMoveEngine::shared();
    // Round balloons in any window: the design area is scaled evenly (see screenSizeChanged).
    if (GameApp* app = GameApp::getInstance()) app->setDefaultResolutionSize();
    buildNodeTree();
    buildFooter();
    buildLifeGold();
    createPopups();
    RefPtr<PopupGameStart> banner = PopupGameStart::create();
    addChild(banner, VerticalPopup::kPopupZ, kTagStartPopup);
    banner->createPopup(this);
    startPopup = banner.get();
    initObjects();
    RefreshLife();
    RefreshGold(false);
    // True even when initObjects refused the level; onEnter then schedules the way out.
    return true;
}

void GameScene::buildNodeTree() {
    const GameApp* app = GameApp::getInstance();
    const GAME_DEF& layout = GameLayout::get();

    // A picture of its own, not an atlas frame (as on the main scene); only seen.
    if (nodesAreDrawn()) {
        RefPtr<Sprite> background = Sprite::create(app && app->isLandscape ? "bgl.png" : "bgp.png");
        background->setPosition(layout.backgroundPosition);
        addChild(background, 0, kTagBackground);
    }

    RefPtr<ClippingRectangleNode> clip = ClippingRectangleNode::create(layout.clipRegion);
    boardClip = clip.get();
    addChild(clip, 11, kTagBoardClip);

    RefPtr<Sprite> marker = Sprite::createWithSpriteFrameName("bbgc.png");
    // The marker is a child of the layer and not of boardClip, so it does not inherit the board's
    // scale and needs it set here.
    marker->setScale(layout.boardScale);
    marker->setVisible(false);
    addChild(marker, 12, kTagSelectMarker);
}

// While init runs the layer is not yet running, so refuseLevel schedules nothing; a refusal from
// that time is picked up here.
void GameScene::onEnter() {
    BaseLayer::onEnter();
    if (tampered || !refusedReason.empty()) scheduleOnce([this] { exitLevelSel(); }, kLeaveRefusedLevelAfter);
}

void GameScene::onEnterTransitionDidFinish() {
    if (GameApp* app = GameApp::getInstance()) app->setLayerBusy(false);
    BaseLayer::onEnterTransitionDidFinish();
}

void GameScene::onExitTransitionDidStart() {
    BaseLayer::onExitTransitionDidStart();
    // From here gameLevel is null. buildObjects dereferences it, so a board can be built again
    // only after another load.
    gameLevel.reset();
}

void GameScene::exitLevelSel() {
    if (GameApp* app = GameApp::getInstance()) app->ReplaceSceneWithAnim(kLevelScene, false);
}
