#include "ui/ScreenGame.h"

using platform::Rect;
using platform::Size;
using platform::Vec2;

namespace {

// The board of each size class: its window's lower-left corner on the screen (design constants,
// written before the factor s for the small classes) and its scale. The window is 8 cells of
// 80 × s units; the scale makes it fit the shorter side with a margin, and the origin leaves the
// header the larger share of the longer side (left in landscape, top in portrait).
struct BoardPlace {
    Vec2 origin;  // design constant; times s
    float scale;
    Size design;  // the screen's design size (not scaled), for the background's centre
};

BoardPlace boardPlaceOfType(int type) {
    switch (type) {
        case 0: return {{128, 32}, 0.65f, {320, 240}};    // 320 × 240: window 208 high, 64 left, 48 right
        case 1: return {{32, 96}, 0.65f, {240, 320}};     // 240 × 320: 64 above, 48 below
        case 2: return {{224, 48}, 0.85f, {480, 320}};    // 480 × 320: window 272 high, 112 left, 96 right
        case 3: return {{48, 192}, 0.85f, {320, 480}};    // 320 × 480: 112 above, 96 below
        default: break;
    }
    // The large classes, and the types above them, which take the large layout of their orientation.
    if (type % 2 == 0) return {{352, 56}, 0.95f, {1280, 720}};  // window 608 high, 352 left, 320 right
    return {{56, 300}, 0.95f, {720, 1280}};                       // 372 above, 300 below
}

}  // namespace

GAME_DEF ScreenGame::GET_DEFINATION() {
    LayoutScreen screen = currentLayoutScreen();
    GAME_DEF def;
    if (!screen.hasValues()) return def;
    const float s = screen.scale;
    const BoardPlace place = boardPlaceOfType(screen.type);

    def.cellSize = Size(80 * s, 80 * s);
    def.boardOrigin = Vec2(place.origin.x * s, place.origin.y * s);
    def.boardScale = place.scale;
    // The 8 × 8 window and half a cell around it, so the outline ring and the first cells beyond
    // the window show at its edge.
    def.clipRegion = Rect(-40 * s, -40 * s, 720 * s, 720 * s);
    def.endLineOffset = Vec2(-30 * s, 0);
    def.backgroundPosition = Vec2(place.design.width / 2, place.design.height / 2);

    // Line rockets live in screen units: a cell there is 80 × s × the board scale. They step a
    // sixth of a cell aside (half a cell for the wide lines of the combinations) and fly the
    // window's width, so they leave it from any cell.
    const float screenCell = 80 * s * place.scale;
    def.rocketOffset = screenCell / 6;
    def.rocketOffsetWide = screenCell / 2;
    def.rocketFlight = 8 * screenCell;

    GAME_OBJECT_DEF& o = def.objects;
    o.balloonOffset = Vec2(0, 4 * s);  // the balloon rides above its string
    o.lineHorizontalOffset = Vec2(0, 0);
    o.lineVerticalOffset = Vec2(0, 0);
    o.keyOffset = Vec2(0, 4 * s);
    o.heliumOffset = Vec2(0, 4 * s);
    for (Vec2& v : o.bombOffset) v = Vec2(0, -2 * s);  // the fuse sticks out above the bomb
    for (Vec2& v : o.targetOverlayOffset) v = Vec2(0, -32 * s);
    for (float& lift : o.targetDirtyLift) lift = 12 * s;
    return def;
}
