#include "ui/ScreenPopupGameStart.h"

#include "ui/PopupLayouts.h"

using platform::Size;
using platform::Vec2;

// Laid out on the small background (600 × 440 before s): the title at the top, the goal in words
// under it, and the goal row on the inset panel below.
PGAMESTART_DEF ScreenPopupGameStart::GET_DEFINATION() {
    const LayoutScreen screen = currentLayoutScreen();
    PGAMESTART_DEF def;
    if (!screen.hasValues()) return def;
    const float s = screen.scale;
    setMotion(def, bannerMotion(screen));
    def.areaPosition = Vec2(30 * s, 50 * s);
    def.backPosition = Vec2(300 * s, 140 * s);
    def.titleLabel = popupLabel("fnt_brown_40", 1.1f, Vec2(300, 388), Size(520, 60), s);
    def.sentenceLabel = popupLabel("fnt_sblue_40", 0.62f, Vec2(300, 300), Size(560, 100), s);
    def.garlandPosition = Vec2(300 * s, 415 * s);
    def.rowCentre = Vec2(300 * s, 140 * s);
    def.rowStep = 132 * s;
    def.goalScale = 0.9f;
    def.goalLabel = popupLabel("fnt_sbrown_40", 0.8f, Vec2(80, -18), Size(60, 50), s);
    def.goalLabel.anchor = Vec2(0, 0.5f);
    def.goalLabel.alignment = 0;
    def.pointPosition = Vec2(300 * s, 140 * s);
    def.pointLabel = popupLabel("fnt_sbrown_40", 1.0f, Vec2(300, 140), Size(260, 70), s);
    return def;
}
