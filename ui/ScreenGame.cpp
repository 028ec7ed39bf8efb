#include "ui/ScreenGame.h"

#include <string>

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

DEF_BMP_LABEL labelStyle(const char* font, float scale, Vec2 position, Size box) {
    DEF_BMP_LABEL l;
    l.fontFile = std::string("fonts/") + font + ".fnt";
    l.scale = scale;
    l.position = position;
    l.alignment = 1;
    l.size = box;
    l.anchor = Vec2(0.5f, 0.5f);
    return l;
}

// The header fills the side of the screen the board leaves free: the left band in landscape, the
// top band in portrait. Its pictures are drawn for the large portrait class (720 wide) and scaled
// to the band by u; every place below is a design constant of that picture times u.
GAME_HEADER_DEF headerOfPlace(const BoardPlace& place, float s, bool landscape) {
    GAME_HEADER_DEF h;
    if (landscape) {
        const float width = place.origin.x * s - 8 * s;
        h.size = Size(width, place.design.height);
        h.position = Vec2(0, 0);
    } else {
        const float board = 640 * s * place.scale;
        const float height = place.design.height - (place.origin.y * s + board) - 4 * s;
        h.size = Size(place.design.width, height);
        h.position = Vec2(0, place.design.height - height);
    }
    const float u = landscape ? h.size.height / 720 : h.size.width / 720;
    h.pictureScale = u;
    h.picturePosition = Vec2(h.size.width / 2, h.size.height / 2);
    const Size labelBox(200 * u, 50 * u);
    if (landscape) {
        const float x = h.size.width / 2;
        h.counterPosition = Vec2(x, 600 * u);
        h.pointBgPosition = Vec2(x, 420 * u);
        h.scoreCaption = labelStyle("fnt_sbrown_40", u, Vec2(x, 445 * u), labelBox);
        h.scoreLabel = labelStyle("fnt_sblue_40", u, Vec2(x, 405 * u), labelBox);
        for (int i = 0; i < 3; ++i) h.starPositions[size_t(i)] = Vec2(x + float(i - 1) * 56 * u, 490 * u);
        h.goalBgCentre = h.goalIconCentre = Vec2(x, 330 * u);
        h.goalStep = Vec2(0, -100 * u);
        h.targetPointPosition = Vec2(x, 230 * u);
    } else {
        const float y = h.size.height / 2;
        h.counterPosition = Vec2(90 * u, y);
        h.pointBgPosition = Vec2(300 * u, y - 40 * u);
        h.scoreCaption = labelStyle("fnt_sbrown_40", u, Vec2(300 * u, y + 5 * u), labelBox);
        h.scoreLabel = labelStyle("fnt_sblue_40", u, Vec2(300 * u, y - 40 * u), labelBox);
        for (int i = 0; i < 3; ++i) h.starPositions[size_t(i)] = Vec2(300 * u + float(i - 1) * 56 * u, y + 50 * u);
        h.goalBgCentre = h.goalIconCentre = Vec2(590 * u, y);
        h.goalStep = Vec2(100 * u, 0);
        h.targetPointPosition = Vec2(560 * u, y);
    }
    h.ringPosition = h.counterPosition;
    h.movesLabel = labelStyle("fnt_sblue_40", 1.4f * u, h.counterPosition, labelBox);
    h.timeLabel = labelStyle("fnt_sblue_40", u, h.counterPosition, labelBox);
    // The labels sit at the foot of the goal's plate, the tick at its lower right.
    h.goalLabelCentre = h.goalBgCentre - Vec2(0, 36 * u);
    h.goalTickCentre = h.goalBgCentre + Vec2(30 * u, -30 * u);
    h.goalLabel = labelStyle("fnt_sblue_40", 0.6f * u, Vec2(), Size(100 * u, 30 * u));
    h.goalMetLabel = labelStyle("fnt_sgrey_40", 0.6f * u, Vec2(), Size(100 * u, 30 * u));
    h.goalIconScale = 0.8f * u;
    h.targetPointLabel = labelStyle("fnt_sblue_40", u, h.targetPointPosition + Vec2(20 * u, 0), labelBox);
    return h;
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

    const bool landscape = screen.type % 2 == 0;
    def.header = headerOfPlace(place, s, landscape);

    // The collected object leaves its cell at the board's size and swells towards the header on a
    // curve that first swings away from it.
    GAME_TARGET_FLIGHT_DEF& f = def.flight;
    f.startScale = place.scale;
    f.baseScale = place.scale;
    f.iconFactor = def.header.goalIconScale / place.scale;
    const Vec2 middle(place.design.width / 2, place.design.height / 2);
    f.controlPoint1 = landscape ? Vec2(middle.x + 100 * s, middle.y - 60 * s) : Vec2(middle.x + 60 * s, middle.y - 100 * s);
    f.controlPoint2 = landscape ? Vec2(middle.x - 160 * s, middle.y + 120 * s) : Vec2(middle.x - 120 * s, middle.y + 160 * s);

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
