#include "ui/ScreenPopupLevelPlay.h"

#include "ui/PopupLayouts.h"

using platform::Size;
using platform::Vec2;

namespace {

// The popup's scale and resting offset by screen type: landscape classes move it right, portrait
// classes up, leaving room for the friends' scores beside or below it.
void motion(PLEVELPLAY_DEF& d, int t, float s) {
    static const float scales[] = {0.62f, 0.62f, 0.9f, 0.9f, 1.0f, 1.0f, 0.65f, 0.65f, 1.0f, 1.0f, 0.9f, 0.9f, 0.9f, 0.9f};
    static const Vec2 offsets[] = {{95, -30}, {0, 80}, {157, -30}, {0, 115}, {167, -40}, {0, 140}, {132, -20},
                                   {0, 80},   {155, -40}, {0, 140}, {157, -30}, {0, 115}, {157, -30}, {0, 115}};
    d.scale = scales[t];
    // Types 4, 5, 8 and 9 give the offsets in their own units; the others in units of s.
    const bool large = t == 4 || t == 5 || t == 8 || t == 9;
    d.centreOffset = large ? offsets[t] : Vec2(offsets[t].x * s, offsets[t].y * s);
    d.bounce1 = Vec2(30 * s, 0);
    d.bounce2 = Vec2(15 * s, 0);
    d.bounce3 = Vec2(5 * s, 0);
}

}  // namespace

// Laid out on the large background (620 × 640 before s): the title on the header ribbon, the
// stars under it, the goals and the power-ups in the inset panel, the play button at the bottom.
PLEVELPLAY_DEF ScreenPopupLevelPlay::GET_DEFINATION() {
    LayoutScreen screen = currentLayoutScreen();
    PLEVELPLAY_DEF d;
    if (!screen.hasValues()) return d;
    const float s = screen.scale;
    motion(d, screen.type, s);
    d.areaPosition = Vec2(40 * s, 172 * s);
    d.closeButton = popupButton(Vec2(578, 598), Size(72, 72), s);
    const Size button(240, 84);
    d.playButton = popupButton(Vec2(310, 95), button, s);
    d.playCaption = buttonCaption("fnt_sblue_40", button, s);
    d.starPositions = {Vec2(205 * s, 418 * s), Vec2(310 * s, 430 * s), Vec2(415 * s, 418 * s)};
    d.starScale = 0.72f;
    d.helpLockPosition = Vec2(310 * s, 290 * s);
    d.titleLabel = popupLabel("fnt_sbrown_40", 1.1f, Vec2(310, 505), Size(500, 70), s);
    d.helpButton = popupButton(Vec2(170, 95), button, s);
    d.helpCaption = buttonCaption("fnt_sblue_40", button, s);
    d.helpIconPosition = Vec2(40 * s, 50 * s);
    d.unlockButton = popupButton(Vec2(450, 95), button, s);
    d.unlockCaption = buttonCaption("fnt_sbrown_40", button, s);
    d.unlockGoldPosition = Vec2(36 * s, 50 * s);
    d.unlockPriceLabel = popupLabel("fnt_sbrown_40", 0.6f, Vec2(36, 22), Size(50, 30), s);
    d.explanationLabel = popupLabel("fnt_brown_40", 0.7f, Vec2(310, 220), Size(500, 90), s);
    d.slotSize = Size(84 * s, 84 * s);
    d.slotStep = 104 * s;
    d.firstSlot = Vec2(310 * s - 2 * d.slotStep - d.slotSize.width / 2, 204 * s - d.slotSize.height / 2);
    d.slotBadgePosition = Vec2(70 * s, 70 * s);
    d.slotCaption = popupLabel("fnt_sblue_40", 0.5f, Vec2(70, 71), Size(36, 30), s);
    d.rowCentre = Vec2(310 * s, 308 * s);
    d.rowStep = 104 * s;
    d.goalScale = 0.9f;
    d.counterLabel = popupLabel("fnt_sblue_40", 0.62f, Vec2(0, 0), Size(112, 44), s);
    d.pointCounterPosition = Vec2(180 * s, 308 * s);
    d.targetPointPosition = Vec2(370 * s, 308 * s);
    d.targetPointLabel = popupLabel("fnt_sbrown_40", 0.85f, Vec2(370, 308), Size(200, 50), s);
    return d;
}
