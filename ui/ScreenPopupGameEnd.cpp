#include "ui/ScreenPopupGameEnd.h"

#include "ui/PopupLayouts.h"

using platform::Size;
using platform::Vec2;

// Laid out on the small background (600 × 440 before s): the inset panel fills most of it, the
// garland hangs over its top edge as on the start banner, the title stands in the middle.
PGAMEEND_DEF ScreenPopupGameEnd::GET_DEFINATION() {
    LayoutScreen screen = currentLayoutScreen();
    PGAMEEND_DEF def;
    if (!screen.hasValues()) return def;
    const float s = screen.scale;
    const int t = screen.type;
    if (t <= 1 || t == 6 || t == 7) def.scale = 0.65f;
    else if (t <= 3 || t >= 10) def.scale = 0.85f;
    else def.scale = 1.0f;
    // In landscape the board stands right of the middle; the banner leans towards it.
    const float x = t % 2 == 0 ? 11 * s : 0;
    def.centreOffset = Vec2(x, 0);
    def.bounce1 = Vec2(x, 30 * s);
    def.bounce2 = Vec2(x, 15 * s);
    def.bounce3 = Vec2(x, 5 * s);
    // The base record lowers every inset panel by 20 × s.
    def.areaPosition = Vec2(30 * s, 70 * s);
    def.picturePosition = Vec2(300 * s, 415 * s);
    def.completedLabel = popupLabel("fnt_sbrown_40", 1.3f, Vec2(300, 215), Size(520, 140), s);
    def.failedLabel = popupLabel("fnt_sred_40", 1.3f, Vec2(300, 215), Size(520, 140), s);
    return def;
}
