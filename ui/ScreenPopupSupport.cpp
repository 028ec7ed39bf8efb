#include "ui/ScreenPopupSupport.h"

#include "ui/PopupLayouts.h"

using platform::Size;
using platform::Vec2;

// Laid out on the large background (620 × 640 before s) under its header: the title, the
// information line, the e-mail field, the taller message field and the send button at the bottom,
// the close button in the top right corner.
PSUPPORT_DEF ScreenPopupSupport::GET_DEFINATION() {
    LayoutScreen screen = currentLayoutScreen();
    PSUPPORT_DEF def;
    if (!screen.hasValues()) return def;
    const float s = screen.scale;
    setMotion(def, largePopupMotion(screen));
    def.closeButton = popupButton(Vec2(578, 598), Size(72, 72), s);
    const Size button(240, 84);
    def.sendButton = popupButton(Vec2(310, 80), button, s);
    def.sendCaption = buttonCaption("fnt_sblue_40", button, s);
    def.titleLabel = popupLabel("fnt_sbrown_40", 1.1f, Vec2(310, 505), Size(500, 70), s);
    def.infoLabel = popupLabel("fnt_brown_40", 0.6f, Vec2(310, 440), Size(540, 70), s);
    def.emailCaption = popupLabel("fnt_sbrown_40", 0.7f, Vec2(310, 392), Size(520, 40), s);
    def.emailField = {Vec2(310 * s, 340 * s), Size(520 * s, 56 * s), 26 * s};
    def.messageCaption = popupLabel("fnt_sbrown_40", 0.7f, Vec2(310, 290), Size(520, 40), s);
    def.messageField = {Vec2(310 * s, 195 * s), Size(520 * s, 140 * s), 24 * s};
    return def;
}
