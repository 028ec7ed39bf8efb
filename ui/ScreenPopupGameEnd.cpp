#include "ui/ScreenPopupGameEnd.h"

#include "ui/PopupLayouts.h"

using platform::Size;
using platform::Vec2;

// Laid out on the small background (600 × 440 before s): the inset panel fills most of it, the
// result picture stands in its middle with the title on the picture's ribbon.
PGAMEEND_DEF ScreenPopupGameEnd::GET_DEFINATION() {
    LayoutScreen screen = currentLayoutScreen();
    PGAMEEND_DEF def;
    if (!screen.hasValues()) return def;
    const float s = screen.scale;
    switch (screen.type) {
        case 0: case 1: case 6: case 7: def.scale = 0.65f; break;
        case 4: case 5: case 8: case 9: def.scale = 1.0f; break;
        default: def.scale = 0.85f; break;
    }
    def.centreOffset = Vec2(11 * s, 0);
    def.bounce1 = Vec2(11 * s, 30 * s);
    def.bounce2 = Vec2(11 * s, 15 * s);
    def.bounce3 = Vec2(11 * s, 5 * s);
    // The base record lowers every inset panel by 20 × s.
    def.areaPosition = Vec2(30 * s, 80 * s);
    def.picturePosition = Vec2(300 * s, 222 * s);
    def.completedLabel = popupLabel("fnt_sbrown_40", 0.95f, Vec2(300, 152), Size(420, 70), s);
    def.failedLabel = popupLabel("fnt_sblue_40", 0.95f, Vec2(300, 152), Size(420, 70), s);
    return def;
}
