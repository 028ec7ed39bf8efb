#include "ui/ScreenPopupConnection.h"

#include "ui/PopupLayouts.h"

using platform::Size;
using platform::Vec2;

// Laid out on the large background (620 × 640 before s) like the information popup: the title,
// the picture of the state (or the reward with its light), the message in the inset panel and OK
// at the bottom.
PCONNECTION_DEF ScreenPopupConnection::GET_DEFINATION() {
    LayoutScreen screen = currentLayoutScreen();
    PCONNECTION_DEF def;
    if (!screen.hasValues()) return def;
    const float s = screen.scale;
    setMotion(def, largePopupMotion(screen));
    def.areaPosition = Vec2(40 * s, 170 * s);
    const Size button(240, 84);
    def.okButton = popupButton(Vec2(310, 80), button, s);
    def.okCaption = buttonCaption("fnt_sblue_40", button, s);
    def.titleLabel = popupLabel("fnt_sbrown_40", 1.1f, Vec2(310, 505), Size(500, 70), s);
    def.messageLabel = popupLabel("fnt_brown_40", 0.8f, Vec2(310, 250), Size(490, 180), s);
    def.picturePosition = Vec2(310 * s, 415 * s);
    def.pictureScale = 1;
    def.rewardPosition = Vec2(310 * s, 412 * s);
    def.rewardScale = 1.8f;
    def.lightScale = 0.45f;
    return def;
}
