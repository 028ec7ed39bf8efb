#include "ui/ScreenPopupInfo.h"

#include "ui/PopupLayouts.h"

using platform::Size;
using platform::Vec2;

// Laid out on the large background (620 × 640 before s) under its header: the title, the
// picture, the message in the inset panel and the buttons along the bottom.
PINFO_DEF ScreenPopupInfo::GET_DEFINATION() {
    LayoutScreen screen = currentLayoutScreen();
    PINFO_DEF def;
    if (!screen.hasValues()) return def;
    const float s = screen.scale;
    setMotion(def, largePopupMotion(screen));
    def.areaPosition = Vec2(40 * s, 170 * s);
    const Size button(240, 84);
    def.okButton = popupButton(Vec2(310, 80), button, s);
    def.okCaption = buttonCaption("fnt_sblue_40", button, s);
    def.yesButton = popupButton(Vec2(170, 80), button, s);
    def.yesCaption = buttonCaption("fnt_sred_40", button, s);
    def.noButton = popupButton(Vec2(450, 80), button, s);
    def.noCaption = buttonCaption("fnt_sbrown_40", button, s);
    def.picturePosition = Vec2(310 * s, 420 * s);
    def.messageLabel = popupLabel("fnt_brown_40", 0.8f, Vec2(310, 250), Size(490, 180), s);
    def.titleLabel = popupLabel("fnt_sbrown_40", 1.1f, Vec2(310, 505), Size(500, 70), s);
    return def;
}
