#include "ui/ScreenMain.h"

#include <algorithm>

#include "ui/PopupLayouts.h"

using platform::Size;
using platform::Vec2;

namespace {

// The title is laid out once per orientation in the large classes' pixels (1280 × 720 and
// 720 × 1280) and fitted into each screen: its units shrink by k = s × u, where u fits the large
// layout's pictures (drawn at s) into the screen's design size, and it stays centred.
struct Fit {
    Size design;    // the screen's design size
    Size large;     // the large layout's size
    float s = 0;    // the scale factor of the pictures
    float u = 0;    // the pictures' node scale
    float k() const { return s * u; }
    // A place of the large layout on this screen.
    Vec2 at(float x, float y) const {
        return Vec2(design.width / 2 + (x - large.width / 2) * k(), design.height / 2 + (y - large.height / 2) * k());
    }
    // A button of `size` (large pixels) centred at (x, y) of the large layout.
    DEF_BUTTON button(float x, float y, Size size) const {
        DEF_BUTTON b;
        b.size = Size(size.width * s, size.height * s);
        const Vec2 centre = at(x, y);
        b.position = Vec2(centre.x - b.size.width / 2, centre.y - b.size.height / 2);
        b.scale = u;
        return b;
    }
    // The lower-left corner a button of `size` has when centred at (x, y).
    Vec2 corner(float x, float y, Size size) const {
        const Vec2 centre = at(x, y);
        return Vec2(centre.x - size.width * s / 2, centre.y - size.height * s / 2);
    }
};

Fit fitOfType(int type, float s) {
    const bool landscape = type % 2 == 0;
    Fit f;
    f.s = s;
    f.large = landscape ? Size(1280, 720) : Size(720, 1280);
    switch (type) {
        case 0: f.design = Size(320, 240); break;
        case 1: f.design = Size(240, 320); break;
        case 2: f.design = Size(480, 320); break;
        case 3: f.design = Size(320, 480); break;
        default: f.design = f.large; break;  // the large classes and the types above them
    }
    f.u = std::min(f.design.width / (f.large.width * s), f.design.height / (f.large.height * s));
    return f;
}

const Size kPlay(320, 120), kConnect(320, 100), kRound(84, 84);

}  // namespace

MAIN_DEF ScreenMain::GET_DEFINATION() {
    const LayoutScreen screen = currentLayoutScreen();
    MAIN_DEF def;
    if (!screen.hasValues()) return def;
    const float s = screen.scale;
    const Fit f = fitOfType(screen.type, s);
    const bool landscape = screen.type % 2 == 0;
    // The background covers the screen, centred.
    def.backgroundPosition =
        Vec2((f.design.width - f.large.width * s) / 2, (f.design.height - f.large.height * s) / 2);
    def.decorationScale = f.u;
    def.pulse = 0.03f * f.u;
    if (landscape) {
        // Logo over the cloud at the top, the buttons under it in the middle, a cluster on the
        // left, bunches on the right; the small round buttons in the lower corners.
        def.cloudPosition = f.at(640, 560);
        def.cloudScale = 1.1f * f.u;
        def.logoPosition = f.at(640, 545);
        def.logoScale = f.u;
        def.clusterPosition = f.at(180, 340);
        def.c1Position = f.at(1120, 330);
        def.c1Start = f.at(1500, 330);
        def.c2Position = f.at(1160, 600);
        def.c3Position = f.at(960, 170);
        def.c3Start = f.at(960, -220);
        def.playButton = f.button(640, 290, kPlay);
        def.playStart = f.corner(640, -140, kPlay);
        def.connectButton = f.button(640, 150, kConnect);
        def.connectStart = f.corner(640, -140, kConnect);
        def.logoutButton = f.button(70, 65, kRound);
        def.supportButton = f.button(1215, 65, kRound);
        def.shareButton = f.button(1115, 65, kRound);
    } else {
        def.cloudPosition = f.at(360, 1050);
        def.cloudScale = 1.2f * f.u;
        def.logoPosition = f.at(360, 1020);
        def.logoScale = 1.05f * f.u;
        def.clusterPosition = f.at(360, 215);
        def.c1Position = f.at(105, 730);
        def.c1Start = f.at(-220, 730);
        def.c2Position = f.at(620, 830);
        def.c3Position = f.at(610, 450);
        def.c3Start = f.at(940, 450);
        def.playButton = f.button(360, 660, kPlay);
        def.playStart = f.corner(360, -140, kPlay);
        def.connectButton = f.button(360, 500, kConnect);
        def.connectStart = f.corner(360, -140, kConnect);
        def.logoutButton = f.button(70, 70, kRound);
        def.supportButton = f.button(650, 70, kRound);
        def.shareButton = f.button(650, 170, kRound);
    }
    def.playCaption = popupLabel("fnt_sbrown_40", 1.3f, Vec2(kPlay.width / 2, kPlay.height * 0.56f),
                                 Size(kPlay.width - 40, kPlay.height), s);
    def.connectCaption = popupLabel("fnt_sblue_40", 1.0f, Vec2(kConnect.width / 2, kConnect.height * 0.56f),
                                    Size(kConnect.width - 40, kConnect.height), s);
    return def;
}
