/*
 * Shows the logo, then after a short delay does all the start-up loading in one call and changes
 * the scene. The constructor builds the logo and sets the timer; startLevelScene starts the music,
 * fills the shared sprite-frame cache through loadPictures and picks the next scene by the play
 * mode. Which sheets are loaded depends on the play mode and the screen type held by GameApp.
 */
#include "app/SplashScene.h"

#include <iterator>
#include <vector>

#include "app/GameApp.h"
#include "app/LogoScreen.h"
#include "app/SceneRegistry.h"
#include "platform/base/Log.h"
#include "platform/scene/SpriteFrameCache.h"
#include "platform/scene/TextureCache.h"
#include "platform/system/AudioEngine.h"
#include "platform/system/Director.h"
#include "platform/system/FileUtils.h"
#include "ui/SoundManager.h"

using namespace platform;

namespace {

// The pictures opened by file name that the scenes also ask for as frames.
std::vector<std::string> singlePictures() {
    // Gives 27 names: two runs of seven and thirteen single ones.
    std::vector<std::string> names;
    for (int i = 1; i <= 7; ++i) names.push_back("p" + std::to_string(i) + ".png");
    for (int i = 1; i <= 7; ++i) names.push_back("pop_h" + std::to_string(i) + ".png");
    for (const char* n : {"pop_hl.png", "pop_hll.png", "pop_c8.png", "cella.png", "cellb.png", "cellc.png", "celld.png",
                          "celle.png", "cellf.png", "corner1.png", "corner2.png", "bbg1.png", "bbg2.png"})
        names.push_back(n);
    return names;
}

}  // namespace

RefPtr<Scene> SplashScene::createScene() {
    RefPtr<Scene> scene = Scene::create();
    scene->addChild(makeRef<SplashScene>(), 0, 0);
    return scene;
}

void SplashScene::registerScene() { SceneRegistry::registerScene(kSplashScene, [] { return createScene(); }); }

SplashScene::SplashScene() {
    // Without an application the layer keeps its default size and the label offset of screen type
    // 0.
    const GameApp* app = GameApp::getInstance();
    if (app) setContentSize(app->designSize);
    labelOffset = LogoScreen::labelOffset(app ? app->screenType : 0);
    LogoScreen::build(*this);
    // Deferred because the layer is not yet in a scene while its constructor runs; createScene
    // adds it afterwards.
    scheduleOnce([this] { startLevelScene(); }, kStartDelay);
}

// Only reads the application's design size and screen type, so both must already describe the new
// orientation. The logo's parts are moved, not built again.
void SplashScene::screenSizeChanged() {
    GameApp* app = GameApp::getInstance();
    Director* director = Director::getInstance();
    if (!app || !director) return;
    View& view = director->getOpenGLView();
    view.setFrameSize(app->designSize);
    view.setDesignResolutionSize(app->designSize.width, app->designSize.height, ResolutionPolicy::ShowAll);
    setContentSize(app->designSize);
    labelOffset = LogoScreen::labelOffset(app->screenType);
    LogoScreen::place(*this);
}

void SplashScene::startLevelScene() {
    GameApp* app = GameApp::getInstance();
    // The timer fires once, so without an application the splash simply stays.
    if (!app) return;
    AudioEngine& audio = AudioEngine::getInstance();
    audio.preloadBackgroundMusic("happy1_loop_mp3.ogg");
    audio.preloadBackgroundMusic("happy2_loop_mp3.ogg");
    // Both tracks are preloaded even with the sound off; only the volume and the playing depend on
    // the setting.
    if (app->isSound) {
        audio.setBackgroundMusicVolume(0.8f);
        SoundManager::playBg1();
    }
    // Test play and the balancing run take the large sheets whatever the window.
    const bool large = app->playMode != 0 || app->screenType >= 4;
    // Must come before the scene change, so that the next scene finds its frames in the cache.
    loadPictures(large ? "1280X720" : "480X320");
    app->ReplaceSceneWithAnim(app->playMode == 0 ? kMainScene : kGameScene, true);
}

void SplashScene::loadPictures(const std::string& prefix) {
    FileUtils& files = FileUtils::getInstance();
    SpriteFrameCache& frames = SpriteFrameCache::getInstance();
    std::vector<std::string> missing;
    const std::vector<std::string> pictures = singlePictures();
    for (const std::string& name : pictures) {
        // An absent file and one that gives no texture both end as a null texture and are counted
        // as missing.
        RefPtr<Texture> texture = files.isFileExist(name) ? TextureCache::getInstance().addImage(name) : nullptr;
        if (texture) frames.addSpriteFrame(SpriteFrame::createWithTexture(texture), name);
        else missing.push_back(name);
    }
    // With the 27 single pictures these five make the total of 32 in the warning.
    const char* sheets[] = {"_1", "_2", "_3", "_4", "_Map"};
    for (const char* sheet : sheets) {
        // For "1280X720" and "_Map" this tries 1280X720_Map.plist first, then
        // 1280X720_M/1280X720_Map.plist; the numbered sheets fall back to the _KT folder.
        std::string base = prefix + sheet;
        // The large sheets of test play lie outside the folders of a small window's class.
        if (!files.isFileExist(base + ".plist")) base = prefix + (std::string(sheet) == "_Map" ? "_M/" : "_KT/") + base;
        if (!files.isFileExist(base + ".plist")) {
            missing.push_back(prefix + sheet + ".plist");
            // A missing sheet is skipped and the others still load, so the game can start with
            // part of its art.
            continue;
        }
        frames.addSpriteFramesWithFile(base + ".plist", base + ".png");
    }
    // One line for all of them: without the generated art nothing is there.
    if (!missing.empty())
        KWARN("%zu of %zu pictures and sheets are missing (first %s); the art is drawn into the build's assets folder "
              "by tools/assetgen",
              missing.size(), pictures.size() + std::size(sheets), missing.front().c_str());
}
