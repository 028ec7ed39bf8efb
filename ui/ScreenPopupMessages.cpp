#include "ui/ScreenPopupMessages.h"

#include "ui/HorizontalPopup.h"
#include "ui/PopupLayouts.h"

using platform::Size;
using platform::Vec2;

// Laid out on the large background (620 × 640 before s) under its header: the title at the top,
// the list filling the middle and the close button in the top right corner. A row (540 × 104)
// reads avatar, then the name over the message text, then the answer button at its right.
PMESSAGES_DEF ScreenPopupMessages::GET_DEFINATION() {
    LayoutScreen screen = currentLayoutScreen();
    PMESSAGES_DEF def;
    if (!screen.hasValues()) return def;
    const float s = screen.scale;
    setMotion(def, largePopupMotion(screen));
    def.closeButton = popupButton(Vec2(578, 598), Size(72, 72), s);
    def.titleLabel = popupLabel("fnt_sbrown_40", 1.1f, Vec2(310, 512), Size(440, 64), s);
    def.tablePosition = Vec2(40 * s, 40 * s);
    def.tableSize = Size(540 * s, 424 * s);
    def.cellSize = Size(540 * s, 106 * s);
    def.emptyAreaCorner = Vec2(40 * s, 120 * s);
    def.emptyLabel = popupLabel("fnt_brown_40", 0.8f, Vec2(310, 200), Size(480, 80), s);
    def.emptyPicturePosition = Vec2(310 * s, 280 * s);
    def.rowBackgroundPosition = Vec2(270 * s, 53 * s);
    def.avatarPosition = Vec2(58 * s, 53 * s);
    def.namePosition = Vec2(245 * s, 76 * s);
    def.nameBox = Size(250 * s, 40 * s);
    def.nameFontSize = 24 * s;
    def.textLabel = popupLabel("fnt_brown_40", 0.42f, Vec2(258, 34), Size(224, 40), s);
    def.iconPosition = Vec2(126 * s, 34 * s);
    def.rowButton = popupButton(Vec2(455, 53), Size(150, 60), s);
    def.rowCaption = popupLabel("fnt_sbrown_40", 0.5f, Vec2(75, 33), Size(136, 44), s);
    return def;
}
