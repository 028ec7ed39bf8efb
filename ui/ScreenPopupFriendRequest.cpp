#include "ui/ScreenPopupFriendRequest.h"

#include "ui/HorizontalPopup.h"
#include "ui/PopupLayouts.h"

using platform::Size;
using platform::Vec2;

namespace {

// Laid out on the large background (620 × 640 before s) under its header: the information
// picture and the title at the top, the list of friends in the middle, the send button at the
// bottom and the close button in the top right corner. A row (540 × 100) reads avatar, name,
// then the tick box at its right. Both twins share it.
PREQUEST_DEF requestLayout() {
    LayoutScreen screen = currentLayoutScreen();
    PREQUEST_DEF def;
    if (!screen.hasValues()) return def;
    const float s = screen.scale;
    setMotion(def, largePopupMotion(screen));
    def.closeButton = popupButton(Vec2(578, 598), Size(72, 72), s);
    def.infoPosition = Vec2(92 * s, 512 * s);
    def.infoScale = 0.6f;
    def.titleLabel = popupLabel("fnt_sbrown_40", 1.1f, Vec2(320, 512), Size(360, 64), s);
    def.tablePosition = Vec2(40 * s, 140 * s);
    def.tableSize = Size(540 * s, 330 * s);
    def.cellSize = Size(540 * s, 104 * s);
    def.emptyAreaCorner = Vec2(40 * s, 190 * s);
    def.emptyLabel = popupLabel("fnt_brown_40", 0.7f, Vec2(310, 280), Size(480, 120), s);
    def.emptyPicturePosition = Vec2(310 * s, 370 * s);
    def.emptyPictureScale = 2;
    def.sendButton = popupButton(Vec2(310, 82), Size(240, 84), s);
    def.sendCaption = buttonCaption("fnt_sbrown_40", Size(240, 84), s);
    def.rowButton = popupButton(Vec2(270, 52), Size(540, 100), s);
    def.avatarPosition = Vec2(62 * s, 52 * s);
    def.namePosition = Vec2(262 * s, 52 * s);
    def.nameBox = Size(300 * s, 44 * s);
    def.nameFontSize = 26 * s;
    def.tickPosition = Vec2(480 * s, 52 * s);
    return def;
}

}  // namespace

PLIFEREQUEST_DEF ScreenPopupLifeRequest::GET_DEFINATION() { return requestLayout(); }

PHELPREQUEST_DEF ScreenPopupHelpRequest::GET_DEFINATION() { return requestLayout(); }
