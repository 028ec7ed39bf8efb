#include "ui/ScreenPopupSubScore.h"

#include "ui/PopupLayouts.h"

using platform::Size;
using platform::Vec2;

// Laid out on the tall background (330 × 560 before s) or the wide one (660 × 330): the title
// along the top edge, the table under it. A landscape row (290 × 110) reads rank, avatar, then
// name over score; a portrait row (155 × 250) the same from top to bottom.
PSUBSCORE_DEF ScreenPopupSubScore::GET_DEFINATION() {
    LayoutScreen screen = currentLayoutScreen();
    PSUBSCORE_DEF d;
    if (!screen.hasValues()) return d;
    const float s = screen.scale;
    d.landscape = screen.type % 2 == 0;
    d.variant = d.landscape ? 0 : 1;
    d.scale = screen.type <= 1 ? 0.75f : 1.0f;
    d.gap = 8 * s;
    // The counters of lives and gold stand in the top left corner of the map and of the game.
    d.topReserve = d.landscape ? 165 * s : 0;
    const Vec2 along = d.landscape ? Vec2(1, 0) : Vec2(0, 1);
    d.bounce1 = along * (30 * s);
    d.bounce2 = along * (15 * s);
    d.bounce3 = along * (5 * s);
    if (d.landscape) {
        d.tablePosition = Vec2(20 * s, 24 * s);
        d.tableSize = Size(290 * s, 450 * s);
        d.cellSize = Size(290 * s, 110 * s);
        d.titleLabel = popupLabel("fnt_sbrown_40", 0.8f, Vec2(165, 518), Size(290, 60), s);
        d.spinnerPosition = Vec2(165 * s, 250 * s);
        d.rankLabel = popupLabel("fnt_sblue_40", 0.6f, Vec2(24, 55), Size(44, 40), s);
        d.ownRankLabel = popupLabel("fnt_sred_40", 0.6f, Vec2(24, 55), Size(44, 40), s);
        d.avatarPosition = Vec2(88 * s, 55 * s);
        d.namePosition = Vec2(206 * s, 82 * s);
        d.nameBox = Size(156 * s, 30 * s);
        d.scorePlatePosition = Vec2(206 * s, 34 * s);
        d.scoreLabel = popupLabel("fnt_sblue_40", 0.55f, Vec2(206, 36), Size(140, 40), s);
        d.ownScoreLabel = popupLabel("fnt_sred_40", 0.55f, Vec2(206, 36), Size(140, 40), s);
    } else {
        d.tablePosition = Vec2(20 * s, 16 * s);
        d.tableSize = Size(620 * s, 250 * s);
        d.cellSize = Size(155 * s, 250 * s);
        d.titleLabel = popupLabel("fnt_sbrown_40", 0.8f, Vec2(330, 296), Size(600, 56), s);
        d.spinnerPosition = Vec2(330 * s, 140 * s);
        d.rankLabel = popupLabel("fnt_sblue_40", 0.6f, Vec2(77, 225), Size(60, 40), s);
        d.ownRankLabel = popupLabel("fnt_sred_40", 0.6f, Vec2(77, 225), Size(60, 40), s);
        d.avatarPosition = Vec2(77 * s, 156 * s);
        d.namePosition = Vec2(77 * s, 92 * s);
        d.nameBox = Size(148 * s, 30 * s);
        d.scorePlatePosition = Vec2(77 * s, 42 * s);
        d.scoreLabel = popupLabel("fnt_sblue_40", 0.55f, Vec2(77, 44), Size(130, 40), s);
        d.ownScoreLabel = popupLabel("fnt_sred_40", 0.55f, Vec2(77, 44), Size(130, 40), s);
    }
    d.nameFontSize = 22 * s;
    d.scorePlateScale = 0.88f;
    return d;
}
