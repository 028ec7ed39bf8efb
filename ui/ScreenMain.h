#pragma once
// The layout record of the main scene: the background, the logo, the cloud and the balloon
// decorations, the five buttons, where the animated ones come in from, and the pulse.
// Sprite positions are centres; button positions are lower-left corners (buttons are layers).
#include "ui/LayoutRecords.h"

struct MAIN_DEF {
    platform::Vec2 backgroundPosition;  // lower-left corner of "bgl.png" / "bgp.png"
    platform::Vec2 cloudPosition;
    float cloudScale = 0;
    platform::Vec2 logoPosition;
    float logoScale = 0;
    platform::Vec2 clusterPosition;  // "main_cl.png" in landscape, "main_cp.png" in portrait
    float decorationScale = 0;       // the cluster and the three small bunches
    platform::Vec2 c1Position, c1Start;
    platform::Vec2 c2Position;
    platform::Vec2 c3Position, c3Start;
    DEF_BUTTON playButton;
    platform::Vec2 playStart;
    DEF_BMP_LABEL playCaption;
    DEF_BUTTON connectButton;
    platform::Vec2 connectStart;
    DEF_BMP_LABEL connectCaption;
    DEF_BUTTON logoutButton;
    DEF_BUTTON supportButton;
    DEF_BUTTON shareButton;
    float pulse = 0;  // how far a pulsing node's scale swings either way
};

struct ScreenMain {
    static MAIN_DEF GET_DEFINATION();
};

using MainLayout = LayoutCopy<MAIN_DEF, &ScreenMain::GET_DEFINATION>;
