#pragma once
// A stand-in for the splash scene while the game has none of its own: the desktop executable
// registers it only when no splash scene class is registered. It does the splash scene's work in
// short (register the single pictures, start the music, load the sprite sheets) and opens the next
// scene, the game scene in test play and balancing, the main scene otherwise. When that scene is
// not built either, it stays and shows what there is: a notice saying so and, with a level, the
// level's board and budget. It says in the log that it is a stand-in.
#include <string>

#include "app/SceneLayer.h"

class StandInSplash : public SceneLayer {
public:
    // Registers the stand-in as scene kind 1 unless a splash scene class is registered.
    static void registerIfMissing();
    static platform::RefPtr<platform::Scene> createScene();

    void onEnter() override;

private:
    void start();
    // Loads the pictures of `sheetPrefix` ("480X320" or "1280X720") as the splash scene does.
    void loadPictures(const std::string& sheetPrefix);
    // Shows that scene `kind` is missing, with the test level's board when there is one.
    void showMissing(int kind);
    // Adds a centred line of text whose top is at `top`; the top of the next line.
    float addText(const std::string& text, float size, float top);
    void addBoardPreview(const std::string& levelText, float top);
    bool started_ = false;
};
