#include "ui/ScreenPopupGameFinish.h"

#include "ui/HorizontalPopup.h"
#include "ui/PopupLayouts.h"
#include "ui/ScreenPopupLevelPlay.h"

using platform::Size;
using platform::Vec2;

// Laid out on the large background (620 × 640 before s) under its header: the title, the stars on
// the inset panel (or the broken heart in its place), the score plate (or the failure plate)
// below, and the choices along the bottom, with the close button in the top right corner.
PGAMEFINISH_DEF ScreenPopupGameFinish::GET_DEFINATION() {
    LayoutScreen screen = currentLayoutScreen();
    PGAMEFINISH_DEF def;
    if (!screen.hasValues()) return def;
    const float s = screen.scale;
    // It stands where the level popup stands, with the friends' scores beside it.
    setMotion(def, motionOf(ScreenPopupLevelPlay::GET_DEFINATION()));
    // The base record lowers every inset panel by 20 × s.
    def.areaPosition = Vec2(40 * s, 290 * s);
    def.closeButton = popupButton(Vec2(578, 598), Size(72, 72), s);
    const Size button(240, 84);
    def.nextButton = popupButton(Vec2(310, 75), button, s);
    def.nextCaption = buttonCaption("fnt_sbrown_40", button, s);
    def.retryButton = popupButton(Vec2(170, 75), button, s);
    def.retryCaption = buttonCaption("fnt_sblue_40", button, s);
    def.continueButton = popupButton(Vec2(310, 75), button, s);
    def.continueCaption = buttonCaption("fnt_sblue_40", button, s);
    def.plusButton = popupButton(Vec2(450, 75), button, s);
    // The caption leaves the left end of the button to its picture.
    def.plusCaption = popupLabel("fnt_sbrown_40", 0.72f, Vec2(150, 50), Size(176, 84), s);
    def.plusPicturePosition = Vec2(42 * s, 46 * s);
    def.plusPictureScale = 0.9f;
    def.starPositions = {Vec2(168 * s, 372 * s), Vec2(310 * s, 392 * s), Vec2(452 * s, 372 * s)};
    def.titleLabel = popupLabel("fnt_sbrown_40", 1.1f, Vec2(310, 512), Size(480, 64), s);
    def.failTitleLabel = popupLabel("fnt_sred_40", 1.1f, Vec2(310, 512), Size(480, 64), s);
    def.scoreLabel = popupLabel("fnt_sblue_40", 1.3f, Vec2(310, 192), Size(360, 80), s);
    def.heartPosition = Vec2(262 * s, 326 * s);
    def.lifeLabel = popupLabel("fnt_sred_40", 1.5f, Vec2(386, 322), Size(130, 80), s);
    def.completeBgPosition = Vec2(310 * s, 192 * s);
    def.failBgPosition = Vec2(310 * s, 320 * s);
    def.lightPosition = Vec2(310 * s, 385 * s);
    def.failLightPosition = Vec2(310 * s, 326 * s);
    // Confetti rains from the popup's upper part over the whole of it.
    def.confettiCentre = Vec2(310 * s, 560 * s);
    def.confettiSpread = Size(440 * s, 60 * s);
    return def;
}
