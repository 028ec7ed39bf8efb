/*
 * Shows the logo layer, decides from the next scene's kind and the current track whether the music
 * has to change, then asks GameApp to open that scene. A change runs as a chain of timed calls,
 * each lowering the volume and scheduling the next, until the last one starts the new track and
 * schedules startScene.
 */
#include "app/LoadingScene.h"

#include <algorithm>

#include "app/GameApp.h"
#include "app/LogoScreen.h"
#include "app/SceneRegistry.h"
#include "platform/action/ActionComposite.h"
#include "platform/action/ActionInstant.h"
#include "platform/action/ActionInterval.h"
#include "platform/system/AudioEngine.h"
#include "ui/SoundManager.h"

using namespace platform;

namespace {

// Volumes are stepped in tenths from a float: what is left below this is the bottom.
constexpr float kSilent = 1e-4f;

}  // namespace

RefPtr<Scene> LoadingScene::createScene() {
    RefPtr<Scene> scene = Scene::create();
    scene->addChild(makeRef<LoadingScene>(), 0, 0);
    return scene;
}

void LoadingScene::registerScene() { SceneRegistry::registerLoadingScene([] { return createScene(); }); }

LoadingScene::LoadingScene() {
    if (const GameApp* app = GameApp::getInstance()) setContentSize(app->designSize);
    LogoScreen::build(*this);
}

void LoadingScene::onEnterTransitionDidFinish() {
    SceneLayer::onEnterTransitionDidFinish();
    // A second arrival must not flip the track again or schedule another scene change.
    if (entered_) return;
    entered_ = true;
    GameApp* app = GameApp::getInstance();
    if (!app) return;
    if (app->isSound) {
        if (app->sceneKind == kLevelScene) {
            if (app->musicTrack == 1) {
                // The right track is already set, so only the volume is adjusted and the plain
                // wait below follows.
                AudioEngine::getInstance().setBackgroundMusicVolume(kMapVolume);
            } else {
                app->musicTrack = 1;
                Sound_PlayBackGroundMusic(1);
                return;
            }
        } else if (app->sceneKind == kGameScene) {
            // Alternates the two tracks: 1 gives 2, and 2 gives 1.
            app->musicTrack = app->musicTrack % 2 + 1;
            Sound_PlayBackGroundMusic(app->musicTrack);
            return;
        }
    }
    scheduleOnce([this] { startScene(); }, kPlainWait);
}

void LoadingScene::startScene() {
    if (GameApp* app = GameApp::getInstance()) app->ReplaceSceneWithAnim(app->sceneKind, true);
}

void LoadingScene::Sound_PlayBackGroundMusic(int track) {
    const float volume = AudioEngine::getInstance().getBackgroundMusicVolume();
    // Ends a fade still under way, so that two chains do not lower the volume together.
    stopActionByTag(kFadeTag);
    scheduleOnce([this, volume, track] { Sound_PlayBackGroundMusicSel(volume, track); }, 0, kFadeTag);
}

void LoadingScene::Sound_PlayBackGroundMusicSel(float volume, int track) {
    AudioEngine& audio = AudioEngine::getInstance();
    audio.setBackgroundMusicVolume(std::max(0.0f, volume - kFadeAmount));
    // From 0.8 the steps set 0.7, 0.6 and so on down to 0; the call after that gets a volume of
    // about 0 and starts the track, some 0.8 seconds after the first.
    if (volume > kSilent) {
        const float next = volume - kFadeAmount;
        scheduleOnce([this, next, track] { Sound_PlayBackGroundMusicSel(next, track); }, kFadeStep, kFadeTag);
        return;
    }
    if (track == 2) SoundManager::playBg2();
    else SoundManager::playBg1();
    const GameApp* app = GameApp::getInstance();
    // The fade left the volume at 0, so it has to be raised for the new track.
    audio.setBackgroundMusicVolume(app && app->sceneKind == kGameScene ? kGameVolume : kMapVolume);
    scheduleOnce([this] { startScene(); }, kAfterTrackStart);
}
