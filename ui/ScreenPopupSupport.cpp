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
    def.titleLabel = popupLabel("fnt_sbrown_40", 1.1f, Vec2(310, 505), Size(500, 60), s);
    def.infoLabel = popupLabel("fnt_brown_40", 0.55f, Vec2(310, 437), Size(540, 60), s);
    def.emailCaption = popupLabel("fnt_sbrown_40", 0.7f, Vec2(310, 389), Size(520, 30), s);
    def.emailField = {Vec2(310 * s, 345 * s), Size(520 * s, 56 * s), 26 * s};
    def.messageCaption = popupLabel("fnt_sbrown_40", 0.7f, Vec2(310, 292), Size(520, 30), s);
    def.messageField = {Vec2(310 * s, 200 * s), Size(520 * s, 136 * s), 24 * s};
    return def;
}
