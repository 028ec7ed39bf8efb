// Kelvara on the desktop: reads the command line, sets up the engine, the store, the sound and the
// desktop host, and shows the game in a window, or runs it off-screen and writes a screenshot.
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/DesktopHostBinding.h"
#include "app/DesktopOptions.h"
#include "app/GameApp.h"
#include "app/HostBridge.h"
#include "app/SceneRegistry.h"
#include "app/LoadingScene.h"
#include "app/MainScene.h"
#include "app/SplashScene.h"
#include "app/Settings.h"
#include "board/GameScene.h"
#include "platform/base/Log.h"
#include "platform/sdl/OffscreenRenderer.h"
#include "platform/sdl/SdlAudioEngine.h"
#include "platform/sdl/SdlWindow.h"
#include "platform/system/Director.h"
#include "platform/system/FileUtils.h"
#include "platform/system/HttpClient.h"
#include "platform/system/SqliteKeyValueStore.h"
#include "ui/LevelScene.h"

using namespace platform;

namespace {

volatile std::sig_atomic_t g_stop = 0;

// Pictures, fonts and sounds come from the build's assets folder, level files from content/.
void setUpSearchPaths() {
    FileUtils::getInstance().setSearchPaths({KELVARA_ASSET_DIR, KELVARA_CONTENT_DIR});
    std::error_code ec;
    if (!std::filesystem::is_directory(KELVARA_ASSET_DIR, ec))
        KWARN("the assets folder %s does not exist: pictures, fonts and sounds will be missing", KELVARA_ASSET_DIR);
}

// Makes the game scene note in `reason` why it refused its level, so that an off-screen run of
// a level that cannot be played ends in failure rather than in a picture of an empty board.
void noteRefusedLevels(std::string& reason) {
    SceneRegistry::registerScene(kGameScene, [&reason] {
        RefPtr<Scene> scene = GameScene::createScene();
        const auto* game = scene ? dynamic_cast<GameScene*>(scene->getChildByTag(0)) : nullptr;
        if (game && !game->refusedReason.empty()) reason = game->refusedReason;
        return scene;
    });
}

// Runs `seconds` of simulated time frame by frame and writes the last frame to `file`.
bool runOffscreen(Director& director, double seconds, const std::string& file) {
    const Size frame = director.getOpenGLView().getFrameSize();
    OffscreenRenderer picture(int(frame.width), int(frame.height));
    if (!picture.isReady()) return false;
    const double step = director.getAnimationInterval() > 0 ? director.getAnimationInterval() : 1.0 / 60;
    double left = seconds;
    while (left > 0) {
        director.advance(std::min(step, left));
        left -= step;
    }
    picture.drawFrame(director);
    if (!picture.savePng(file)) return false;
    KLOG("screenshot %s: %d x %d after %.2f simulated seconds", file.c_str(), picture.width(), picture.height(), seconds);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    DesktopOptions options;
    std::string error;
    switch (parseDesktopOptions(std::vector<std::string>(argv + 1, argv + argc), options, error)) {
    case DesktopParse::Help:
        std::fputs(desktopUsage(), stdout);
        return 0;
    case DesktopParse::Refused:
        std::fprintf(stderr, "kelvara: %s\n%s", error.c_str(), desktopUsage());
        return 2;
    case DesktopParse::Run:
        break;
    }

    setUpSearchPaths();
    KeyValueStore::setInstance(SqliteKeyValueStore::openDefault());

    // Off-screen runs keep time on a virtual clock, so a screenshot shows S simulated seconds
    // however long drawing takes.
    std::unique_ptr<Clock> clock;
    if (options.offscreen) clock = std::make_unique<VirtualClock>(RealClock().now());
    else clock = std::make_unique<RealClock>();
    Director director(std::move(clock), std::make_unique<View>("My Game", options.screen));

    Settings::overrideServiceRoot(options.serviceRoot);
    DesktopHost desktop(FileUtils::getInstance().getWritablePath());
    if (!options.socialId.empty()) desktop.setIdentitySource(host::socialLoginThroughService(options.socialId));
    host::bindDesktopHost(desktop);

    std::unique_ptr<SdlWindow> window;
    if (!options.offscreen) {
        WindowCallbacks callbacks;
        callbacks.backPressed = [&desktop] { return desktop.pressBack() == "1"; };
        callbacks.resized = [&desktop](int width, int height) { desktop.windowResized(width, height); };
        window = SdlWindow::open(director, std::move(callbacks));
        if (!window) {
            host::clearMethods();
            return 1;
        }
        AudioEngine::setInstance(SdlAudioEngine::create());
    }

    std::string refusedLevel;
    if (options.offscreen) noteRefusedLevels(refusedLevel);
    else GameScene::registerScene();
    SplashScene::registerScene();
    LoadingScene::registerScene();
    MainScene::registerScene();
    LevelScene::registerScene();
    GameApp app(std::move(options.launch));
    if (!app.applicationDidFinishLaunching()) {
        host::clearMethods();
        return 1;
    }

    bool ok = true;
    if (options.offscreen) {
        ok = runOffscreen(director, options.seconds, options.screenshot);
        if (!refusedLevel.empty()) {
            KERROR("the level cannot be played: %s", refusedLevel.c_str());
            ok = false;
        }
    } else {
        const Size drawable = window->getDrawableSize();
        desktop.windowResized(int(drawable.width), int(drawable.height));
        std::signal(SIGINT, [](int) { g_stop = 1; });
        std::signal(SIGTERM, [](int) { g_stop = 1; });
        window->run(&g_stop);
    }
    app.applicationDidEnterBackground();
    // No request outlives the game: the worker thread ends and late answers are dropped.
    HttpClient::getInstance().shutdown();
    host::clearMethods();
    AudioEngine::setInstance(nullptr);
    return ok ? 0 : 1;
}
