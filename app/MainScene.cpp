/*
 * Builds the title screen and runs its entrance. init loads the layout, then creates popups,
 * pictures and buttons; onEnter starts the animation after a delay. AnimStart flies four children
 * to their places and sets timers for the pulses, whose flags tell screenSizeChanged which motion
 * to rebuild for a new layout. The pictures and buttons are found by tag, so a replaced one must
 * keep its tag. Login, logout and a failed login all meet in showLoginButtons.
 */
#include "app/MainScene.h"

#include "app/GameApp.h"
#include "app/Global.h"
#include "app/SceneRegistry.h"
#include "platform/action/ActionComposite.h"
#include "platform/action/ActionInstant.h"
#include "platform/action/ActionInterval.h"
#include "platform/base/Log.h"
#include "platform/scene/Sprite.h"
#include "platform/system/Director.h"
#include "ui/PopupInfo.h"
#include "ui/PopupSupport.h"
#include "ui/ScreenMain.h"

using namespace platform;

namespace {

enum Text { kPlayText = 1, kConnectText = 2 };

// What this build lacks is said once per title scene, not on every press.
void noteOnce(bool& said, const char* what) {
    if (said) return;
    said = true;
    KWARN("%s", what);
}

const char* backgroundFile(bool landscape) { return landscape ? "bgl.png" : "bgp.png"; }
const char* clusterFrame(bool landscape) { return landscape ? "main_cl.png" : "main_cp.png"; }

}  // namespace

RefPtr<Scene> MainScene::createScene() {
    RefPtr<MainScene> layer = makeRef<MainScene>();
    if (!layer->init()) return nullptr;
    RefPtr<Scene> scene = Scene::create();
    scene->addChild(layer, 0, 0);
    return scene;
}

void MainScene::registerScene() { SceneRegistry::registerScene(kMainScene, [] { return createScene(); }); }

bool MainScene::init() {
    // Has to come before the build steps: the positions, sizes and scales they use are read from
    // the layout this loads.
    MainLayout::reload();
    if (!BaseLayer::init()) return false;
    speed = 1;
    if (const GameApp* app = GameApp::getInstance()) setContentSize(app->designSize);
    RefPtr<PopupInfo> info = PopupInfo::create();
    addChild(info, kPopupZ);
    // The popup is a child of the layer before it is built; the pointer kept next serves the
    // button handlers later.
    info->createPopup(this);
    infoPopup = info.get();
    RefPtr<PopupSupport> support = PopupSupport::create();
    addChild(support, kPopupZ);
    support->createPopup(this);
    supportPopup = support.get();
    buildPictures();
    buildButtons();
    return true;
}

// Runs before buildButtons: placeChildren then meets no buttons, and the start positions the
// buttons get afterwards are not overwritten.
void MainScene::buildPictures() {
    const GameApp* app = GameApp::getInstance();
    const bool landscape = app && app->isLandscape;
    const MAIN_DEF& def = MainLayout::get();
    // A picture of its own, not an atlas frame.
    RefPtr<Sprite> background = Sprite::create(backgroundFile(landscape));
    background->setAnchorPoint(Vec2(0, 0));
    addChild(background, 0, kTagBackground);
    // The logo at 2 is drawn over the cloud and the bunches at 1, and the buttons, added later at
    // 3, over them all.
    struct Picture {
        const char* frame;
        int tag, z;
    };
    const Picture pictures[] = {{"main_cloud.png", kTagCloud, 1},         {"main_logo.png", kTagLogo, 2},
                                {clusterFrame(landscape), kTagCluster, 1}, {"main_c1.png", kTagC1, 1},
                                {"main_c2.png", kTagC2, 1},                {"main_c3.png", kTagC3, 1}};
    for (const Picture& p : pictures) addChild(Sprite::createWithSpriteFrameName(p.frame), p.z, p.tag);
    // Also gives C1 and C3 their final positions, so their start positions must be set after it.
    placeChildren();
    // The two bunches that fly in start outside the screen.
    getChildByTag(kTagC1)->setPosition(def.c1Start);
    getChildByTag(kTagC3)->setPosition(def.c3Start);
}

void MainScene::buildButtons() {
    const MAIN_DEF& def = MainLayout::get();
    RefPtr<TOVButton> play = createButton("main_btn_play.png", nullptr, def.playButton,
                                          buttonHandler(&MainScene::pressPlay), this, def.playCaption,
                                          Global::getLocationStr(kPlayText));
    play->setPosition(def.playStart);
    addChild(play, 3, kTagPlay);
    RefPtr<TOVButton> connect = createButton("main_btn_fb.png", nullptr, def.connectButton,
                                             buttonHandler(&MainScene::pressConnect), this, def.connectCaption,
                                             Global::getLocationStr(kConnectText));
    connect->setPosition(def.connectStart);
    addChild(connect, 3, kTagConnect);
    // These three buttons do not fly in: they stand at their final position and scale at once.
    struct Round {
        const char* frame;
        const DEF_BUTTON& place;
        TOVButton::Handler handler;
        int tag;
    };
    const Round rounds[] = {
        {"main_fblogout.png", def.logoutButton, buttonHandler(&MainScene::pressDisConnect), kTagLogout},
        {"main_support.png", def.supportButton, buttonHandler(&MainScene::pressSupport), kTagSupport},
        {"main_share.png", def.shareButton, buttonHandler(&MainScene::pressShare), kTagShare},
    };
    for (const Round& r : rounds) {
        RefPtr<TOVButton> button = TOVButton::create();
        button->initWithFileName(r.frame, nullptr, r.place.size, r.handler, this, false, DEF_BMP_LABEL{}, "", true);
        button->setPosition(r.place.position);
        button->setScale(r.place.scale);
        addChild(button, 3, r.tag);
    }
    const GameApp* app = GameApp::getInstance();
    // Without an application the guest view, with the connect button, is shown.
    showLoginButtons(app && app->user.userType == 1);
}

// The pictures are used without a check, so they must exist before this is called; only the
// buttons may be missing, as they are during buildPictures.
void MainScene::placeChildren() {
    const MAIN_DEF& def = MainLayout::get();
    getChildByTag(kTagBackground)->setPosition(def.backgroundPosition);
    struct Place {
        int tag;
        Vec2 position;
        float scale;
    };
    const Place places[] = {{kTagCloud, def.cloudPosition, def.cloudScale},
                            {kTagLogo, def.logoPosition, def.logoScale},
                            {kTagCluster, def.clusterPosition, def.decorationScale},
                            {kTagC1, def.c1Position, def.decorationScale},
                            {kTagC2, def.c2Position, def.decorationScale},
                            {kTagC3, def.c3Position, def.decorationScale}};
    for (const Place& p : places) {
        Node* node = getChildByTag(p.tag);
        node->setPosition(p.position);
        node->setScale(p.scale);
    }
    struct Button {
        int tag;
        const DEF_BUTTON& place;
    };
    const Button buttons[] = {{kTagPlay, def.playButton},     {kTagConnect, def.connectButton},
                              {kTagLogout, def.logoutButton}, {kTagSupport, def.supportButton},
                              {kTagShare, def.shareButton}};
    for (const Button& b : buttons) {
        if (Node* node = getChildByTag(b.tag)) {
            node->setPosition(b.place.position);
            node->setScale(b.place.scale);
        }
    }
}

void MainScene::onEnter() {
    BaseLayer::onEnter();
    // A node can enter more than once, and the flight must not be scheduled again.
    if (animStarted_) return;
    animStarted_ = true;
    scheduleOnce([this] { AnimStart(); }, kAnimStartDelay);
}

void MainScene::onEnterTransitionDidFinish() {
    // LoadingScene leaves the lock set, and while it is set screenSizeChanged only puts itself
    // off.
    if (GameApp* app = GameApp::getInstance()) app->setLayerBusy(false);
    BaseLayer::onEnterTransitionDidFinish();
}

void MainScene::AnimStart() {
    const MAIN_DEF& def = MainLayout::get();
    getChildByTag(kTagC1)->runAction(MoveTo::create(kMoveInSeconds, def.c1Position));
    getChildByTag(kTagC3)->runAction(MoveTo::create(kMoveInSeconds, def.c3Position));
    getChildByTag(kTagPlay)->runAction(MoveTo::create(kMoveInSeconds, def.playButton.position));
    // Both buttons move for the same time, so connect arrives kConnectLater after play.
    getChildByTag(kTagConnect)
        ->runAction(Sequence::create(
            {DelayTime::create(kConnectLater), MoveTo::create(kMoveInSeconds, def.connectButton.position)}));
    scheduleOnce([this] { startAnimPlay(); }, kPlayPulseAfter);
    scheduleOnce([this] { startAnimConnect(); }, kConnectPulseAfter);
    scheduleOnce([this] { startAnimLogo(); }, kLogoPulseAfter);
}

// Swings between wide and narrow: with scale 1 and a pulse of 0.05 the node goes to 1.05 by 0.95,
// then to 0.95 by 1.05. It does not end by itself, so an old pulse must be stopped before another
// is started on the same node.
void MainScene::pulse(Node* node, float scale) {
    const float d = MainLayout::get().pulse;
    node->runAction(RepeatForever::create(Sequence::create(
        {ScaleTo::create(kPulseHalf, scale + d, scale - d), ScaleTo::create(kPulseHalf, scale - d, scale + d)})));
}

void MainScene::startAnimPlay() {
    // Tells screenSizeChanged that this pulse has begun and must be started again after a
    // relayout.
    pulsing_[0] = true;
    pulse(getChildByTag(kTagPlay), MainLayout::get().playButton.scale);
}

void MainScene::startAnimConnect() {
    pulsing_[1] = true;
    pulse(getChildByTag(kTagConnect), MainLayout::get().connectButton.scale);
}

void MainScene::startAnimLogo() {
    pulsing_[2] = true;
    pulse(getChildByTag(kTagLogo), MainLayout::get().logoScale);
}

void MainScene::screenSizeChanged() {
    GameApp* app = GameApp::getInstance();
    Director* director = Director::getInstance();
    if (!app || !director) return;
    // During a scene change the relayout is put off; the retry reads the sizes afresh, so a
    // further turn in the meantime is covered.
    if (app->isBusy) {
        scheduleOnce([this] { screenSizeChanged(); }, kRelayoutRetry);
        return;
    }
    View& view = director->getOpenGLView();
    view.setFrameSize(app->frameSize);
    view.setDesignResolutionSize(app->designSize.width, app->designSize.height, ResolutionPolicy::ExactFit);
    setContentSize(app->designSize);
    if (lockLayer) lockLayer->setContentSize(app->designSize);
    MainLayout::reload();
    // The pictures of the orientation.
    const bool landscape = app->isLandscape;
    // Read before the removal, as the node may be gone afterwards.
    const int zBackground = getChildByTag(kTagBackground)->getLocalZOrder();
    removeChildByTag(kTagBackground);
    RefPtr<Sprite> background = Sprite::create(backgroundFile(landscape));
    background->setAnchorPoint(Vec2(0, 0));
    addChild(background, zBackground, kTagBackground);
    removeChildByTag(kTagCluster);
    addChild(Sprite::createWithSpriteFrameName(clusterFrame(landscape)), 1, kTagCluster);
    // Moves in flight end where the new layout says; the pulses swing around the new scales.
    for (int tag : {int(kTagPlay), int(kTagConnect), int(kTagLogo), int(kTagC1), int(kTagC3)})
        getChildByTag(tag)->stopAllActions();
    // Also sets the scales back from wherever a pulse was stopped.
    placeChildren();
    // Only pulses that had begun are started again. The others still wait on timers of the layer,
    // which stopping the children's actions does not touch, and read the new scales when they
    // start.
    if (pulsing_[0]) startAnimPlay();
    if (pulsing_[1]) startAnimConnect();
    if (pulsing_[2]) startAnimLogo();
    if (supportPopup) supportPopup->applicationScreenSizeChanged();
    BaseLayer::screenSizeChanged();
}

// Exactly one of the two is visible: connect for a guest, logout for a social user.
void MainScene::showLoginButtons(bool social) {
    getChildByTag(kTagConnect)->setVisible(!social);
    getChildByTag(kTagLogout)->setVisible(social);
}

void MainScene::pressPlay(Node*) {
    GameApp* app = GameApp::getInstance();
    if (!app) return;
    // Checked first, so that no change to a scene without a registered creator is begun.
    if (!SceneRegistry::isRegistered(kLevelScene)) {
        noteOnce(noted_.levelMap, "play: the level map is not part of this build; the title stays");
        return;
    }
    app->ReplaceSceneWithAnim(kLevelScene, false);
}

void MainScene::pressConnect(Node*) {
    GameApp* app = GameApp::getInstance();
    if (!app) return;
    app->FBLogin();
    showConnectionPopup(nullptr, true);
}

// Only opens the popup in its logout form; the logout itself happens in facebookLogout.
void MainScene::pressDisConnect(Node*) {
    if (!infoPopup) return;
    infoPopup->showPopup(nullptr, true);
    infoPopup->setFacebookLogout();
}

void MainScene::pressSupport(Node*) {
    if (supportPopup) supportPopup->showPopup(nullptr, true);
}

void MainScene::pressShare(Node*) {
    noteOnce(noted_.share, "share: sharing has no effect on this platform");
    if (GameApp* app = GameApp::getInstance()) app->allShare();
}

// The user becomes a guest and the buttons change before the social logout is called, so neither
// waits for its outcome.
void MainScene::facebookLogout(Node*) {
    GameApp* app = GameApp::getInstance();
    if (!app) return;
    app->logOutToGuest();
    showLoginButtons(false);
    app->FBLogout();
}

void MainScene::FBSessionValid() {}

void MainScene::FBLoginSuccess() {
    BaseLayer::FBLoginSuccess();
    showLoginButtons(true);
}

void MainScene::FBLoginFailed() {
    BaseLayer::FBLoginFailed();
    showLoginButtons(false);
}

// Keeps the order of pressDisConnect: the popup is shown first and then given its content.
void MainScene::setSendedMessage() {
    if (!infoPopup) return;
    infoPopup->showPopup(nullptr, true);
    infoPopup->setSendedMessage();
}
