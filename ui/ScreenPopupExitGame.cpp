#include "ui/ScreenPopupExitGame.h"

#include "ui/PopupLayouts.h"

using platform::Size;
using platform::Vec2;

// Laid out on the large background (620 × 640 before s) under its header: the title, the broken
// heart with its "-1", the question in the inset panel, Yes and No along the bottom and the close
// button in the top right corner.
PEXITGAME_DEF ScreenPopupExitGame::GET_DEFINATION() {
    LayoutScreen screen = currentLayoutScreen();
    PEXITGAME_DEF def;
    if (!screen.hasValues()) return def;
    const float s = screen.scale;
    setMotion(def, largePopupMotion(screen));
    def.areaPosition = Vec2(40 * s, 170 * s);
    def.closeButton = popupButton(Vec2(578, 598), Size(72, 72), s);
    def.titleLabel = popupLabel("fnt_sbrown_40", 1.1f, Vec2(310, 505), Size(500, 70), s);
    def.messageLabel = popupLabel("fnt_brown_40", 0.85f, Vec2(310, 250), Size(490, 180), s);
    const Size button(240, 84);
    def.yesButton = popupButton(Vec2(170, 80), button, s);
    def.yesCaption = buttonCaption("fnt_sred_40", button, s);
    def.noButton = popupButton(Vec2(450, 80), button, s);
    def.noCaption = buttonCaption("fnt_sbrown_40", button, s);
    def.heartPosition = Vec2(290 * s, 415 * s);
    def.lifeLabel = popupLabel("fnt_sred_40", 1.2f, Vec2(392, 410), Size(110, 60), s);
    return def;
}
