// GameApp: construction, the start sequence, background and foreground.
#include "app/GameApp.h"

#include "app/ScreenClass.h"
#include "app/SceneRegistry.h"
#include "app/Settings.h"
#include "platform/base/Log.h"
#include "platform/system/AudioEngine.h"
#include "platform/system/Director.h"
#include "platform/system/FileUtils.h"
#include "platform/system/KeyValueStore.h"

using namespace platform;

namespace {
GameApp* g_lastMade = nullptr;  // the last game application made, while it lives
}

// An empty settings path means the default one. The file is not read until
// applicationDidFinishLaunching, which can report a failure.
GameApp::GameApp(LaunchOptions options)
    : playMode(options.playMode),
      testLevelText(std::move(options.testLevelText)),
      resultFolder(std::move(options.resultFolder)),
      resultPrefix(std::move(options.resultPrefix)),
      settingsPath_(options.settingsPath.empty() ? Settings::defaultPath() : std::move(options.settingsPath)) {
    g_lastMade = this;
}

GameApp::~GameApp() {
    // A newer application may have taken the pointer over; only its own entry may be cleared.
    if (g_lastMade == this) g_lastMade = nullptr;
}

// Asked for hundreds of times a run: the application known to be the game's is returned without a cast.
GameApp* GameApp::getInstance() {
    Application* running = Application::getInstance();
    if (running && running == g_lastMade) return g_lastMade;
    return dynamic_cast<GameApp*>(running);
}

SurfaceAttributes GameApp::getSurfaceAttributes() const { return {8, 8, 8, 8, 24, 8}; }

void GameApp::applicationScreenSizeChanged(int, int) {}

// Runs the start in a fixed order: settings, screen, stored records, switches, session state,
// first scene. It can run again in one process, so it resets state explicitly instead of relying
// on the field initialisers. Without settings or a director it returns false and shows no scene.
bool GameApp::applicationDidFinishLaunching() {
    if (!settings_) {
        Settings settings;
        std::string error;
        if (!Settings::load(settingsPath_, settings, error)) {
            KERROR("%s", error.c_str());
            return false;
        }
        // Reached only after a successful load, so a failed one leaves `settings_` empty and
        // another start reads the file again.
        settings_ = std::move(settings);
    }
    Settings::setCurrent(*settings_);

    // The executable creates the director together with its view ("My Game" on the desktop).
    Director* director = Director::getInstance();
    if (!director) {
        KERROR("the application cannot start without a director");
        return false;
    }
    director->setAnimationInterval(1.0 / 60);

    View& view = director->getOpenGLView();
    ScreenClass screen = chooseScreenClass(view.getFrameSize());
    designSize = screen.designSize;
    scaleFactor = screen.scaleFactor;
    isLandscape = screen.isLandscape;
    screenType = screen.type;
    // Must be set before the first scene is made, since that scene's files are looked up in these
    // folders.
    FileUtils::getInstance().setSearchResolutionsOrder(resourceFoldersOfType(screenType));
    view.setDesignResolutionSize(designSize.width, designSize.height, ResolutionPolicy::ExactFit);
    frameSize = view.getFrameSize();

    // Starts from a blank record so that nothing from an earlier run in this process remains
    // beneath the loaded data.
    user = UserDM();
    messageCount = 0;

    loadUserData(true);
    loadFriendsData();
    loadDailyRequestLifeData();
    loadDailyRequestHelpData();
    loadRequestLifeData();
    loadReceiveLifeData();
    loadRequestHelpData();
    loadReceiveHelpData();
    loadHelpData();

    KeyValueStore& store = KeyValueStore::getInstance();
    // An empty string tells a switch that was never stored, which counts as on, from a stored
    // "false". The setter writes the result back, so the key exists from then on.
    setIsSound(store.getStringForKey(kSoundKey).empty() ? true : store.getBoolForKey(kSoundKey));
    setIsEffect(store.getStringForKey(kEffectKey).empty() ? true : store.getBoolForKey(kEffectKey));

    arrayFBPictures.clear();
    isBusy = false;
    // Must precede ReplaceSceneWithAnim, which runs the first scene directly and replaces later
    // ones with a fade.
    isFirstScene = true;
    isConnected = false;
    nextLevelPending = false;
    socialLoginPending = false;
    socialSessionValid = false;
    isLiked = isRated = showLikeRate = false;
    rateReward = 0;
    musicTrack = 1;
    // A loader left from an earlier run would make httpNewUserAndLogin return without syncing.
    userLoader = nullptr;
    messageLoader = nullptr;
    serviceBaseUrl.clear();
    selectedLevel = -1;

    ReplaceSceneWithAnim(kSplashScene, true);
    return true;
}

// Saves first, because a process in the background may be ended without another call.
void GameApp::applicationDidEnterBackground() {
    saveUserData();
    if (Director* d = Director::getInstance()) d->stopAnimation();
    AudioEngine::getInstance().pauseBackgroundMusic();
}

void GameApp::applicationWillEnterForeground() {
    if (Director* d = Director::getInstance()) d->startAnimation();
    // Music is paused regardless of the switch, but resumes only if the player has it on.
    if (isSound) AudioEngine::getInstance().resumeBackgroundMusic();
}
