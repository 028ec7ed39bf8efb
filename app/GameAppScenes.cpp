// GameApp: the scene switch, the busy lock, the back key, orientation changes and the delivery
// of events to the current scene.
#include <cerrno>
#include <cstdlib>

#include "app/GameApp.h"
#include "app/HostBridge.h"
#include "app/ScreenClass.h"
#include "app/SceneRegistry.h"
#include "platform/action/ActionInstant.h"
#include "platform/base/Log.h"
#include "platform/system/Director.h"

using namespace platform;

namespace {

// A scene that cannot be made leaves the game with nothing to show: there is no fallback.
[[noreturn]] void sceneFailure(const char* what, int kind) {
    KERROR("cannot show scene kind %d: %s", kind, what);
    std::exit(EXIT_FAILURE);
}

}  // namespace

void GameApp::ReplaceSceneWithAnim(int kind, bool direct) {
    setLayerBusy(true);
    sceneKind = kind;
    Director* director = Director::getInstance();
    if (!director) sceneFailure("no director", kind);
    RefPtr<Scene> scene = direct ? SceneRegistry::create(kind) : SceneRegistry::createLoading();
    if (!scene) sceneFailure(direct ? "no scene class is registered for it" : "no loading scene is registered", kind);
    auto* layer = dynamic_cast<SceneLayer*>(scene->getChildByTag(0));
    if (!layer) sceneFailure("the scene has no scene layer with tag 0", kind);
    currentLayer = layer;
    currentIsLoading_ = !direct;
    if (isFirstScene) {
        director->runWithScene(scene);
        isFirstScene = false;
    } else {
        director->replaceScene(scene, kSceneFadeSeconds);
    }
}

void GameApp::setLayerBusy(bool busy) {
    isBusy = busy;
    host::callVoid(host::kAppActivity, "setLockOrientation", host::kTakesString, busy ? "0" : "1");
}

bool GameApp::pressBackSimulate() {
    if (!currentLayer || sceneKind == kSplashScene || isBusy) return false;
    forwardToLayer([](SceneLayer& layer) { layer.pressBackSimulate(); });
    return sceneKind == kMainScene;
}

void GameApp::applicationScreenOrientationChange(const char* flag, Size frame) {
    // Only "1" and "0" are orientations; anything else would flip the class on a whim.
    char* end = nullptr;
    errno = 0;
    long value = flag ? std::strtol(flag, &end, 10) : -1;
    if (!flag || end == flag || *end != '\0' || errno || (value != 0 && value != 1)) {
        KWARN("orientation change with the flag \"%s\" ignored: it must be 1 or 0", flag ? flag : "(null)");
        return;
    }
    bool landscape = value == 1;
    if (landscape == isLandscape) return;

    screenType = screenTypeForOrientation(screenType, landscape);
    designSize = screenClassOfType(screenType).designSize;
    // The window's size as reported, not the view's frame turned: a turn held back by the busy
    // lock arrives after the view has taken the new size, and a window may resize as it turns.
    frameSize = frame;
    isLandscape = landscape;
    if (currentIsLoading_) return;
    forwardToLayer([](SceneLayer& layer) { layer.screenSizeChanged(); }, true);
}

// A scene laid out again for a turned window keeps its pictures' shape: a window whose sides do not
// match the design size shows the whole design area, evenly scaled, with borders.
void GameApp::setResolutionSize(Size size) {
    if (Director* d = Director::getInstance())
        d->getOpenGLView().setDesignResolutionSize(size.width, size.height, ResolutionPolicy::ShowAll);
}

void GameApp::setDefaultResolutionSize() { setResolutionSize(designSize); }

void GameApp::forwardToLayer(std::function<void(SceneLayer&)> event, bool evenWhileBusy) {
    if (!currentLayer || (isBusy && !evenWhileBusy)) return;
    SceneLayer* layer = currentLayer;
    // The action belongs to the layer, so it dies with the scene if the scene goes first.
    layer->runAction(CallFunc::create([layer, event = std::move(event)] { event(*layer); }));
}
