#include "ui/ScreenGame.h"

#include <algorithm>
#include <string>

#include "ui/PopupLayouts.h"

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
        // 480 × 320: window 256 high, 154 left (the header panel at its full height), 70 right
        case 2: return {{308, 48}, 0.8f, {480, 320}};
        case 3: return {{48, 192}, 0.85f, {320, 480}};    // 320 × 480: 112 above, 96 below
        default: break;
    }
    // The large classes, and the types above them, which take the large layout of their orientation.
    if (type % 2 == 0) return {{352, 56}, 0.95f, {1280, 720}};  // window 608 high, 352 left, 320 right
    return {{56, 300}, 0.95f, {720, 1280}};                       // 372 above, 300 below
}

// `box` is in the label's own units (the font's pixels), before its scale.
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

// Where the header's parts stand on its panel picture, in the panel's units from its centre (the
// panel is drawn 300 × 720 for landscape, 720 × 180 for portrait, in the large classes' pixels).
// Landscape stacks them from the top: counter, run counter, stars, score, goals in a column;
// portrait sets the counter over the run counter, the stars over the score, and the goals in a row.
struct HeaderPlaces {
    Size panel;
    Vec2 counter, iteration, score, goals, targetPoint;
    float starsY;      // the stars' row, centred on the score's x
    float captionY;    // the "Score:" caption, above the score's plate
    Vec2 goalStep;
    float goalScale;   // a goal's plate of 96 is 96 × goalScale
    float targetPointLabelScale;
};

HeaderPlaces headerPlaces(bool landscape) {
    if (landscape)
        return {Size(300, 720), Vec2(0, 268), Vec2(0, 180), Vec2(0, 26), Vec2(0, -218.5f), Vec2(0, -177.5f),
                135, 84, Vec2(0, -82), 0.8f, 0.7f};
    return {Size(720, 180), Vec2(-285, 12), Vec2(-285, -66), Vec2(-96, -52), Vec2(220, 0), Vec2(192, 0),
            56, 5, Vec2(76, 0), 0.75f, 0.85f};
}

// The header fills the side of the screen the board leaves free: the left band in landscape, the
// top band in portrait. Its pictures are those of the large classes; u scales the panel to fit the
// band, and every place and scale of the header follows it.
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
    const HeaderPlaces p = headerPlaces(landscape);
    const float u = std::min(h.size.width / p.panel.width, h.size.height / p.panel.height);
    const Vec2 centre(h.size.width / 2, h.size.height / 2);
    auto at = [&](Vec2 v) { return centre + v * u; };

    h.pictureScale = u;
    h.picturePosition = centre;

    h.counterPosition = h.ringPosition = at(p.counter);
    h.counterScale = 0.85f * u;
    // The counter's text stays inside the ball (98 across at the counter's scale): "888" moves,
    // "88:88" time.
    h.movesLabel = labelStyle("fnt_sblue_40", u, h.counterPosition, Size(120, 50));
    h.timeLabel = labelStyle("fnt_sblue_40", 0.7f * u, h.counterPosition, Size(150, 50));
    h.iterationLabel = labelStyle("fnt_sblue_40", (landscape ? 0.55f : 0.5f) * u, at(p.iteration), Size(200, 50));

    const Vec2 score = at(p.score);
    for (int i = 0; i < 3; ++i)
        h.starPositions[size_t(i)] = at(Vec2(p.score.x + float(i - 1) * 56, p.starsY));
    h.scoreCaption = labelStyle("fnt_sbrown_40", u, at(Vec2(p.score.x, p.captionY)), Size(220, 46));
    h.pointBgPosition = score;
    h.scoreLabel = labelStyle("fnt_sblue_40", u, score, Size(220, 50));

    // A goal's parts on its plate, in plate units: the icon above, the counter at the foot, the
    // tick at the upper right.
    const float g = p.goalScale * u;
    h.goalScale = g;
    h.goalStep = p.goalStep * u;
    h.goalBgCentre = at(p.goals);
    h.goalIconCentre = h.goalBgCentre + Vec2(0, 14 * g);
    h.goalLabelCentre = h.goalBgCentre + Vec2(0, -31 * g);
    h.goalTickCentre = h.goalBgCentre + Vec2(28 * g, 28 * g);
    h.goalIconScale = 0.8f * g;
    h.goalLabel = labelStyle("fnt_sblue_40", 0.65f * g, Vec2(), Size(140, 50));
    h.goalMetLabel = labelStyle("fnt_sgrey_40", 0.65f * g, Vec2(), Size(140, 50));

    // The score level's plate has its star at the left; the target score takes the rest.
    h.targetPointPosition = at(p.targetPoint);
    h.targetPointLabel =
        labelStyle("fnt_sblue_40", p.targetPointLabelScale * u, h.targetPointPosition + Vec2(30 * u, 0), Size(180, 50));
    return h;
}

// The footer fills the side the header leaves: the right band in landscape (its panel stands
// upright), the bottom band in portrait. v scales the panel and its buttons to fit the band.
GAME_FOOTER_DEF footerOfPlace(const BoardPlace& place, float s, bool landscape) {
    GAME_FOOTER_DEF f;
    const Size design = place.design;
    const float board = 640 * s * place.scale;
    const Size panel(720 * s, 140 * s);
    float v;
    if (landscape) {
        const float band = design.width - (place.origin.x * s + board);
        v = std::min(band / panel.height, design.height / panel.width);
        f.size = Size(band, design.height);
        f.position = Vec2(design.width - band, 0);
        f.pictureRotation = 90;
    } else {
        const float band = place.origin.y * s;
        v = std::min(design.width / panel.width, band / panel.height);
        f.size = Size(design.width, panel.height * v);
        f.position = Vec2(0, 0);
    }
    f.pictureScale = v;
    f.picturePosition = Vec2(f.size.width / 2, f.size.height / 2);
    const float button = 96 * s;
    auto box = [&](Vec2 centre) {
        DEF_BUTTON b;
        b.size = Size(button, button);
        b.position = centre - Vec2(button / 2, button / 2);
        b.scale = v;
        return b;
    };
    // The menu button at the panel's start, the three others in a line after it; out of sight
    // they wait beyond the screen's edge the footer leaves by.
    const float first = 78 * s * v, step = 112 * s * v;
    for (int k = 0; k <= 3; ++k) {
        const Vec2 centre = landscape ? Vec2(f.size.width / 2, first + step * float(k))
                                      : Vec2(first + step * float(k), f.size.height / 2);
        if (k == 0) {
            f.menuButton = box(centre);
            continue;
        }
        f.menuButtons[size_t(k - 1)] = box(centre);
        const Vec2 away = landscape ? Vec2(f.size.width + button * v, 0) : Vec2(0, -(f.size.height + button * v));
        f.menuRestPositions[size_t(k - 1)] = f.menuButtons[size_t(k - 1)].position + away;
    }
    f.awayOffset = landscape ? Vec2(f.size.width + button * v, 0) : Vec2(0, -(f.size.height + button * v));
    auto centreOf = [&](float k) {
        return landscape ? Vec2(f.size.width / 2, first + step * k) : Vec2(first + step * k, f.size.height / 2);
    };
    for (int k = 1; k <= 5; ++k) f.powerUpSlots[size_t(k - 1)] = box(centreOf(float(k)));
    f.powerUpBadgePosition = Vec2(82 * s, 82 * s);
    f.powerUpCaption = labelStyle("fnt_sbrown_40", 0.5f * s, f.powerUpBadgePosition, Size(60, 50));
    f.powerUpPicturePosition = centreOf(1.5f);
    f.powerUpPictureScale = v;
    f.powerUpOk = box(centreOf(3.5f));
    f.powerUpCancel = box(centreOf(4.6f));
    return f;
}

// The gold and life bar: in portrait a row along the top edge, in landscape a column at the top of
// the header's band; it waits beyond the edge the header leaves by.
GAME_LIFEGOLD_DEF lifeGoldOfPlace(const BoardPlace& place, float s, bool landscape, const GAME_HEADER_DEF& header,
                                  float popupScale) {
    GAME_LIFEGOLD_DEF g;
    const Size design = place.design;
    float w;
    Vec2 lifeAt, goldAt;
    if (landscape) {
        // Beside the result popup, which may reach into the header's band on the small screens.
        const float popupLeft = (design.width - 620 * s * popupScale) / 2 - 4 * s;
        const float width = std::min(header.size.width, popupLeft);
        w = std::min(1.0f, width / (300 * s));
        g.size = Size(width, 170 * s * w);
        g.openPosition = Vec2(0, design.height - g.size.height);
        g.closedPosition = Vec2(-g.size.width, g.openPosition.y);
        lifeAt = Vec2(g.size.width / 2, g.size.height - 45 * s * w);
        goldAt = Vec2(g.size.width / 2, g.size.height - 125 * s * w);
    } else {
        w = std::min(1.0f, design.width / (600 * s));
        g.size = Size(design.width, 90 * s * w);
        g.openPosition = Vec2(0, design.height - g.size.height);
        g.closedPosition = Vec2(0, design.height);
        lifeAt = Vec2(design.width / 2 - 150 * s * w, g.size.height / 2);
        goldAt = Vec2(design.width / 2 + 150 * s * w, g.size.height / 2);
    }
    const float u = s * w;
    g.plateScale = w;
    g.lifePlatePosition = lifeAt - Vec2(30 * u, 0);
    g.goldPlatePosition = goldAt - Vec2(30 * u, 0);
    auto plus = [&](Vec2 element) {
        DEF_BUTTON b;
        b.size = Size(56 * s, 56 * s);
        b.position = element + Vec2(110 * u, 0) - Vec2(28 * s, 28 * s);
        b.scale = w;
        return b;
    };
    g.lifePlus = plus(lifeAt);
    g.goldPlus = plus(goldAt);
    // The text takes the plate beside its heart or coin.
    g.timeLabel = labelStyle("fnt_sblue_40", 0.75f * u, lifeAt + Vec2(-5 * u, 0), Size(190, 50));
    g.goldLabel = labelStyle("fnt_sblue_40", 0.75f * u, goldAt + Vec2(-5 * u, 0), Size(190, 50));
    g.lifeLabel = labelStyle("fnt_sblue_40", 0.55f * u, lifeAt + Vec2(-106 * u, 0), Size(80, 50));
    return g;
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
    def.footer = footerOfPlace(place, s, landscape);
    def.lifeGold = lifeGoldOfPlace(place, s, landscape, def.header, largePopupMotion(screen).scale);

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
