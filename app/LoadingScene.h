#pragma once
// The scene between two scenes: the logo on white while the background music fades over to the
// track of the next scene, which it then opens. Towards the level map the music ends on track 1;
// towards the game scene the track changes on every level start. With the music off it only
// waits half a second. It never clears the busy lock: the next scene does.
#include "app/SceneLayer.h"

class LoadingScene : public SceneLayer {
public:
    static constexpr double kPlainWait = 0.5;
    static constexpr double kFadeStep = 0.1;
    static constexpr float kFadeAmount = 0.1f;
    static constexpr double kAfterTrackStart = 0.15;
    static constexpr int kFadeTag = 10003;
    static constexpr float kMapVolume = 0.8f;
    static constexpr float kGameVolume = 0.5f;

    static platform::RefPtr<platform::Scene> createScene();
    // Makes createScene the loading scene shown in front of every scene kind.
    static void registerScene();

    LoadingScene();
    void onEnterTransitionDidFinish() override;

    // No relayout: the scene is gone before a turn would matter, and the application does not ask.
    void screenSizeChanged() override {}
    // Opens the scene it leads to.
    virtual void startScene();
    // Not used by this scene.
    virtual void httpGetUser() {}
    // Fades the music from its current volume over to `track`.
    virtual void Sound_PlayBackGroundMusic(int track);
    // One fade step at volume `volume`: lower it, or at the bottom start `track` and go on.
    virtual void Sound_PlayBackGroundMusicSel(float volume, int track);

private:
    bool entered_ = false;
};
