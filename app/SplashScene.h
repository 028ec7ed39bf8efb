#pragma once
// The first scene: the logo on white while the single pictures, the sprite sheets of the screen
// class and the two background tracks are loaded; then straight to the main scene (or, in test
// play and the balancing run, to the game scene), without a loading scene. It never clears the
// busy lock: the next scene does.
#include <string>

#include "app/SceneLayer.h"

class SplashScene : public SceneLayer {
public:
    static constexpr double kStartDelay = 0.15;

    static platform::RefPtr<platform::Scene> createScene();
    // Makes createScene the factory of scene kind 1.
    static void registerScene();
    // Registers the single pictures as frames and loads the five sheets of `sheetPrefix`
    // ("480X320" or "1280X720") into the sprite-frame cache. What is missing is logged in one line.
    static void loadPictures(const std::string& sheetPrefix);

    SplashScene();
    void screenSizeChanged() override;
    virtual void startLevelScene();

    float labelOffset = 0;
};
