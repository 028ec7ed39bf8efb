#include "ui/ScreenPopupBuyGold.h"

#include "ui/HorizontalPopup.h"
#include "ui/PopupLayouts.h"

using platform::Size;
using platform::Vec2;

// Laid out on the large background (620 × 640 before s) under its header: the title at the top,
// the list of rows filling the middle and the close button in the top right corner. A row is as
// wide as the list; the gold picture and the reward stand at its left, the button at its right.
PBUYGOLD_DEF ScreenPopupBuyGold::GET_DEFINATION() {
    LayoutScreen screen = currentLayoutScreen();
    PBUYGOLD_DEF def;
    if (!screen.hasValues()) return def;
    const float s = screen.scale;
    setMotion(def, largePopupMotion(screen));
    def.closeButton = popupButton(Vec2(578, 598), Size(72, 72), s);
    def.titleLabel = popupLabel("fnt_sbrown_40", 1.1f, Vec2(310, 512), Size(480, 64), s);
    def.tablePosition = Vec2(40 * s, 60 * s);
    def.tableSize = Size(540 * s, 400 * s);
    def.cellSize = Size(540 * s, 180 * s);
    def.rowBackgroundPosition = Vec2(270 * s, 90 * s);
    def.rowPicturePosition = Vec2(90 * s, 90 * s);
    def.rowPictureScale = 1.3f;
    def.rewardLabel = popupLabel("fnt_sbrown_40", 1.3f, Vec2(230, 96), Size(130, 70), s);
    def.noteLabel = popupLabel("fnt_brown_40", 0.5f, Vec2(230, 46), Size(140, 30), s);
    def.rowButton = popupButton(Vec2(420, 90), Size(180, 70), s);
    // The caption takes the right of the button's face, the like or rate picture its left.
    def.rowCaption = popupLabel("fnt_sblue_40", 0.7f, Vec2(108, 38), Size(110, 60), s);
    def.buttonPicturePosition = Vec2(38 * s, 38 * s);
    return def;
}
