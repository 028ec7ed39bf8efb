#pragma once
// The white screen with the logo and the "Loading..." line that the splash and loading scenes
// show while pictures load or the music changes.
#include "platform/scene/Scene.h"

class LogoScreen {
public:
    enum Tag { kTagLogo = 10, kTagWhite = 11, kTagLabel = 12 };
    static constexpr int kLabelZ = 21;

    // Adds the white background, the logo and the label to `layer`, placed for the application's
    // screen class.
    static void build(platform::Layer& layer);
    // Places them again (after the window turned).
    static void place(platform::Layer& layer);
    // How far below the centre the label stands, and its scale: the label keeps its font size in
    // the middle classes, where the logo leaves it room.
    static float labelOffset(int screenType);
    static float labelScale(int screenType);
};
