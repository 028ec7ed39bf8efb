#include "ui/ScreenPopupBuyEntity.h"

#include "ui/HorizontalPopup.h"
#include "ui/PopupLayouts.h"

using platform::Size;
using platform::Vec2;

// Laid out on the large background (620 × 640 before s) under its header: the title, the item
// in its light rays, the explanation on the inset panel below it and the buttons along the
// bottom, with the close button in the top right corner.
PBUYENTITY_DEF ScreenPopupBuyEntity::GET_DEFINATION() {
    LayoutScreen screen = currentLayoutScreen();
    PBUYENTITY_DEF def;
    if (!screen.hasValues()) return def;
    const float s = screen.scale;
    setMotion(def, largePopupMotion(screen));
    // The base record lowers every inset panel by 20 × s.
    def.areaPosition = Vec2(40 * s, 140 * s);
    def.closeButton = popupButton(Vec2(578, 598), Size(72, 72), s);
    const Size button(240, 84);
    def.buyButton = popupButton(Vec2(310, 66), button, s);
    def.buyBesideVideo = popupButton(Vec2(450, 66), button, s).position;
    // The caption takes the left of the button; the gold and the price stand at its right end.
    def.buyCaption = popupLabel("fnt_sbrown_40", 0.55f, Vec2(92, 50), Size(150, 84), s);
    def.lifePicturePosition = Vec2(24 * s, 50 * s);
    def.goldPicturePosition = Vec2(176 * s, 50 * s);
    def.facePictureScale = 0.7f;
    def.priceLabel = popupLabel("fnt_sbrown_40", 0.7f, Vec2(208, 50), Size(56, 60), s);
    def.titleLabel = popupLabel("fnt_sbrown_40", 1.1f, Vec2(310, 512), Size(480, 64), s);
    def.explanationLabel = popupLabel("fnt_brown_40", 0.7f, Vec2(310, 220), Size(480, 150), s);
    def.videoButton = popupButton(Vec2(170, 66), button, s);
    def.videoCaption = popupLabel("fnt_sblue_40", 0.72f, Vec2(140, 50), Size(170, 84), s);
    def.videoPicturePosition = Vec2(34 * s, 46 * s);
    def.itemPosition = Vec2(310 * s, 385 * s);
    def.itemScale = 1.1f;
    def.raysScale = 0.62f;
    def.badgePosition = Vec2(372 * s, 340 * s);
    def.badgeScale = 1.4f;
    def.badgeLabel = popupLabel("fnt_sbrown_40", 0.5f, Vec2(20, 20), Size(40, 40), s);
    def.spinnerPosition = Vec2(310 * s, 66 * s);
    return def;
}
