// Obstacles: cloud layers and their puff flip-books, wooden and iron cases, the padlock with its
// opening flip-book, the weights of the three ways, and the targets with overlays and goal icons.
#include "tools/assetgen/art/Art.h"
#include "tools/assetgen/art/Palette.h"

#include <cmath>
#include <cstdio>

namespace assetgen {

namespace {

// Registers the obstacle and target images and paints them with cairo. addObstacleArt turns each
// layer, frame, variant or kind number into a name and a closure that passes the same number on to
// a drawing routine. Still images and animation frames share their routines, so a flip-book starts
// from the very picture it replaces. The numbers index colour tables without a check, which makes
// the loop ranges in addObstacleArt the guard for valid input.
constexpr double kPi = 3.14159265358979323846;
constexpr double kCloud = 84;  // clouds spill a little over the cell so a field of them looks continuous

// The result is cut at 63 characters. A pattern with one %d simply leaves b unused.
std::string fmt(const char* pattern, int a, int b = 0) {
    char buf[64];
    std::snprintf(buf, sizeof buf, pattern, a, b);
    return buf;
}

// Draw functions run after registration has finished, so closures must own copies of what they
// use. Entries land in Sheet1 unless a bin is given, as the flip-books do with Sheet2.
void add(Catalogue& out, std::string name, double w, double h, std::function<void(cairo_t*)> draw,
         Bin bin = Bin::Sheet1) {
    out.push_back({std::move(name), w, h, bin, std::move(draw)});
}

// One circle of a cloud, with its centre given relative to the cloud's centre and r as its radius.
struct Puff {
    double x, y, r;
};
const Puff kPuffs[] = {{-20, 6, 15}, {-7, -8, 18}, {10, -6, 19}, {22, 6, 14}, {-10, 13, 15}, {9, 13, 16}, {0, 3, 19}};

// A cloud layer (1 light, 2 grey-blue, 3 storm grey) with `layer` dots that count the hits left;
// t in 0..1 blows it apart (0: whole).
void cloud(cairo_t* cr, int layer, double t) {
    static const Rgb tops[3] = {{1, 1, 1}, {0.86, 0.9, 0.97}, {0.7, 0.74, 0.82}};
    static const Rgb bottoms[3] = {{0.86, 0.91, 0.98}, {0.66, 0.73, 0.86}, {0.48, 0.52, 0.62}};
    // The layer must be 1 to 3, as it indexes both tables directly.
    Rgb top = tops[layer - 1], bottom = bottoms[layer - 1];
    double cx = kCloud / 2, cy = kCloud / 2 + 2;
    // Opacity falls from 1 at t = 0 to 0 at t = 1, a little faster than linearly at first. Halfway
    // through it is about 0.41.
    double alpha = std::pow(1 - t, 1.3);
    // The cloud is built opaque in a group and faded once at the end. Fading each fill separately
    // would let the dark outline show through the body.
    cairo_push_group(cr);
    // The first pass fills every puff 2 larger in a dark tone and the second covers the inside.
    // Doing this per puff would leave outlines running through the middle of the cloud.
    for (int pass = 0; pass < 2; ++pass) {
        for (const Puff& p : kPuffs) {
            // The small addition prevents a division by zero should a puff ever be placed exactly
            // at the centre.
            double len = std::hypot(p.x, p.y) + 1e-6;
            // Each puff flies 24 * t along its own direction from the centre while the whole cloud
            // rises by 6 * t. At t = 0.5 that is 12 outwards and 3 up, with the radius at 77.5
            // percent.
            double x = cx + p.x + p.x / len * 24 * t, y = cy + p.y + p.y / len * 24 * t - 6 * t;
            double r = p.r * (1 - 0.45 * t);
            cairo_new_sub_path(cr);
            cairo_arc(cr, x, y, pass == 0 ? r + 2 : r, 0, 2 * kPi);
        }
        if (pass == 0) {
            setColor(cr, shade(bottom, -0.25));
            cairo_fill(cr);
        } else {
            cairo_pattern_t* g = cairo_pattern_create_linear(0, cy - 26, 0, cy + 28);
            cairo_pattern_add_color_stop_rgb(g, 0, top.r, top.g, top.b);
            cairo_pattern_add_color_stop_rgb(g, 1, bottom.r, bottom.g, bottom.b);
            cairo_set_source(cr, g);
            cairo_fill(cr);
            cairo_pattern_destroy(g);
        }
    }
    // The exact comparison works because the first frame computes 0 / 12.0, which is exactly 0.
    // That frame therefore matches the still image, and dots and highlight vanish from the second
    // frame on.
    if (t == 0) {
        highlight(cr, cx - 8, cy - 14, 10, 5, -0.3, 0.7);
        // The dots count the hits the cloud still takes.
        for (int i = 0; i < layer; ++i) {
            // The row is centred for any count: one dot sits at 0, two at -5.5 and 5.5, three at
            // -11, 0 and 11.
            double x = cx + (i - (layer - 1) / 2.0) * 11;
            cairo_arc(cr, x, cy + 16, 3.6, 0, 2 * kPi);
            setColor(cr, shade(bottom, -0.5), 0.85);
            cairo_fill(cr);
        }
    }
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, alpha);
}

void woodCase(cairo_t* cr) {
    Rgb wood{0.74, 0.5, 0.25};
    double a = 3, b = kCell - 3, th = 10;
    // A diagonal plank behind the frame, half see-through so the balloon stays readable.
    cairo_save(cr);
    cairo_translate(cr, kCell / 2, kCell / 2);
    cairo_rotate(cr, -kPi / 4);
    // The plank runs from lower left to upper right. Its half-length of 0.62 cells at 45 degrees
    // reaches about 0.44 cells along each axis, close to the corners where the frame is painted
    // over it.
    cairo_rectangle(cr, -kCell * 0.62, -5, kCell * 1.24, 10);
    cairo_restore(cr);
    setColor(cr, wood, 0.75);
    cairo_fill_preserve(cr);
    setColor(cr, shade(wood, -0.5), 0.8);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    // With the even-odd rule, the area inside both rectangles counts as outside, so only the ring
    // between them is filled. The default rule would fill the middle too and hide the balloon.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    pathRoundRect(cr, a, a, b - a, b - a, 6);
    pathRoundRect(cr, a + th, a + th, b - a - 2 * th, b - a - 2 * th, 3);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, kCell, kCell);
    Rgb l = shade(wood, 0.2), d = shade(wood, -0.15);
    cairo_pattern_add_color_stop_rgb(g, 0, l.r, l.g, l.b);
    cairo_pattern_add_color_stop_rgb(g, 1, d.r, d.g, d.b);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    setColor(cr, shade(wood, -0.55));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // The fill rule stays on the context until changed, so it is put back before anything else is
    // filled.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    // Grain and nails.
    setColor(cr, shade(wood, -0.35), 0.6);
    cairo_set_line_width(cr, 1);
    for (double y : {a + 4.0, b - 4.0}) {
        cairo_move_to(cr, a + 12, y);
        cairo_line_to(cr, b - 12, y);
    }
    for (double x : {a + 4.0, b - 4.0}) {
        cairo_move_to(cr, x, a + 12);
        cairo_line_to(cr, x, b - 12);
    }
    cairo_stroke(cr);
    for (double x : {a + 5.0, b - 5.0})
        for (double y : {a + 5.0, b - 5.0}) {
            cairo_arc(cr, x, y, 2.2, 0, 2 * kPi);
            cairo_set_source_rgb(cr, 0.35, 0.33, 0.32);
            cairo_fill(cr);
        }
}

void ironCase(cairo_t* cr) {
    Rgb steel{0.66, 0.7, 0.76};
    double a = 2.5, b = kCell - 2.5, th = 8;
    // Bars first, the frame over them.
    for (double p : {kCell / 3, kCell * 2 / 3}) {
        // All four bars go into one path and are filled together, so the 0.9 opacity does not
        // double where they cross.
        cairo_rectangle(cr, p - 3, a, 6, b - a);
        cairo_rectangle(cr, a, p - 3, b - a, 6);
    }
    cairo_pattern_t* bars = cairo_pattern_create_linear(0, 0, kCell, 0);
    // Seven stops alternate between darker and lighter steel, starting and ending dark, which
    // gives three bright streaks across the cell.
    for (int i = 0; i <= 6; ++i) {
        Rgb c = shade(steel, i % 2 ? 0.3 : -0.2);
        cairo_pattern_add_color_stop_rgba(bars, i / 6.0, c.r, c.g, c.b, 0.9);
    }
    cairo_set_source(cr, bars);
    cairo_fill(cr);
    cairo_pattern_destroy(bars);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    pathRoundRect(cr, a, a, b - a, b - a, 5);
    pathRoundRect(cr, a + th, a + th, b - a - 2 * th, b - a - 2 * th, 2);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, kCell);
    Rgb l = shade(steel, 0.45), d = shade(steel, -0.3);
    cairo_pattern_add_color_stop_rgb(g, 0, l.r, l.g, l.b);
    cairo_pattern_add_color_stop_rgb(g, 1, d.r, d.g, d.b);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    setColor(cr, shade(steel, -0.6));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    for (double x : {a + 4.5, kCell / 2, b - 4.5})
        for (double y : {a + 4.5, b - 4.5}) {
            // Swapping the coordinates mirrors the top and bottom rows onto the left and right
            // sides. The twelve rivets drawn fall on eight places, as each corner is painted twice
            // at the same spot.
            for (auto [px, py] : {std::pair{x, y}, std::pair{y, x}}) {
                cairo_arc(cr, px, py, 2.3, 0, 2 * kPi);
                fillGlossy(cr, steel, px - 0.8, py - 0.8, 3, 0.6);
            }
        }
}

// Padlock opening: frames 1-12 lift and swing the shackle, 13-26 shrink and fade the lock in sparkles.
void padlockFrame(cairo_t* cr, int frame) {
    double c = kCell / 2;
    if (frame <= 12) {
        // Frame 1 gives t = 0, a closed lock, and frame 12 gives t = 1. The lift grows evenly
        // while the swing grows with the square, so the shackle rises first and turns mostly near
        // the end.
        double t = (frame - 1) / 11.0;
        iconPadlock(cr, c, c + 2, 46, 9 * t, 0.7 * t * t);
        return;
    }
    // Frame 13 starts at 1/14 and frame 26 reaches 1, where the lock is fully transparent and only
    // faint stars remain.
    double t = (frame - 12) / 14.0;
    cairo_push_group(cr);
    // Moving the centre to the origin, scaling and moving back shrinks the lock in place. The
    // group restores the old matrix when it is popped, so the sparkles below are not shrunk.
    cairo_translate(cr, c, c);
    cairo_scale(cr, 1 - 0.6 * t, 1 - 0.6 * t);
    cairo_translate(cr, -c, -c);
    // Lift 9 and swing 0.7 are the values frame 12 ends on. They must change together, or the lock
    // would jump between the two phases.
    iconPadlock(cr, c, c + 2, 46, 9, 0.7);
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, 1 - t);
    for (int i = 0; i < 5; ++i) {
        double a = i * 2 * kPi / 5 + 0.3;
        double r = 10 + 24 * t;
        double x = c + r * std::cos(a), y = c + r * std::sin(a);
        // Sparkles grow from 1 to 7 at mid-phase and shrink back to 1, while their ring widens
        // from 10 to 34.
        double size = 6 * std::sin(kPi * t) + 1;
        glow(cr, x, y, size * 1.8, {1, 0.9, 0.4}, 0.8 * (1 - t));
        pathStar(cr, x, y, size, size * 0.35, 4);
        cairo_set_source_rgba(cr, 1, 1, 0.8, 1 - t * 0.8);
        cairo_fill(cr);
    }
}

// A weight of variant d with an arrow for its way: 0 sinks (down), 1 right, 2 left.
void weight(cairo_t* cr, int d, int way) {
    Rgb iron{0.42, 0.45, 0.5};
    Rgb band = balloonColour(d);
    double cx = kCell / 2;
    // Handle.
    cairo_arc(cr, cx, 22, 11, kPi, 2 * kPi);
    cairo_set_line_width(cr, 6);
    setColor(cr, shade(iron, -0.45));
    cairo_stroke(cr);
    // Body: a rounded trapezoid.
    cairo_move_to(cr, cx - 16, 22);
    cairo_line_to(cr, cx + 16, 22);
    // The right side is traced downwards and the left side back up with mirrored control points,
    // so edits must be made in pairs to keep the body symmetric. The body also covers the ends of
    // the handle at y = 22.
    cairo_curve_to(cr, cx + 27, 24, cx + 31, 58, cx + 30, 64);
    cairo_curve_to(cr, cx + 29, 70, cx + 20, 70, cx, 70);
    cairo_curve_to(cr, cx - 20, 70, cx - 29, 70, cx - 30, 64);
    cairo_curve_to(cr, cx - 31, 58, cx - 27, 24, cx - 16, 22);
    cairo_close_path(cr);
    fillGlossy(cr, iron, cx - 10, 32, 44, 1.8);
    // The coloured band with the variant's mark.
    pathRoundRect(cr, cx - 25, 38, 50, 18, 5);
    fillGlossy(cr, band, cx - 8, 40, 30, 1.2);
    drawMark(cr, d, cx, 47, 13, 0.95);
    // Way arrow.
    cairo_save(cr);
    cairo_translate(cr, cx, 62.5);
    // The triangle is built pointing down. Positive angles turn clockwise on screen, so -90
    // degrees points it right and 90 degrees left. Centred at 62.5, it fits between the band's end
    // at 56 and the body's bottom at 70 in all three positions.
    cairo_rotate(cr, way == 0 ? 0 : (way == 1 ? -kPi / 2 : kPi / 2));
    cairo_move_to(cr, -6, -4);
    cairo_line_to(cr, 6, -4);
    cairo_line_to(cr, 0, 4);
    cairo_close_path(cr);
    cairo_restore(cr);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_fill(cr);
    highlight(cr, cx - 13, 30, 6, 3.5, -0.9, 0.6);
}

const Rgb kTargetColours[4] = {{1.0, 0.75, 0.15}, {0.35, 0.7, 1.0}, {0.72, 0.46, 0.24}, {0.7, 0.35, 0.9}};

// The target's box: a gift box in its kind's colour with a ribbon, drawn `size` wide from the origin.
void targetBox(cairo_t* cr, int kind, double size) {
    // The kind must be 1 to 4, as it indexes the colour table without a check.
    Rgb c = kTargetColours[kind - 1];
    Rgb ribbon = kind == 1 ? Rgb{0.9, 0.2, 0.3} : Rgb{1, 0.95, 0.85};
    // The box is designed in cell coordinates around x = 38 and scaled as a whole, so line widths
    // shrink with it in the goal icons.
    double s = size / kCell;
    cairo_save(cr);
    cairo_scale(cr, s, s);
    pathRoundRect(cr, 12, 30, 52, 40, 5);
    fillGlossy(cr, c, 26, 36, 50, 1.8);
    pathRoundRect(cr, 8, 22, 60, 14, 4);
    fillGlossy(cr, shade(c, 0.1), 24, 24, 40, 1.8);
    cairo_rectangle(cr, 33, 22, 10, 48);
    setColor(cr, ribbon);
    cairo_fill(cr);
    // Bow.
    for (int side : {-1, 1}) {
        cairo_save(cr);
        cairo_translate(cr, 38 + side * 8, 18);
        cairo_scale(cr, 1, 0.6);
        cairo_arc(cr, 0, 0, 8, 0, 2 * kPi);
        // The squashed scale is dropped before stroking. Otherwise the outline of the flattened
        // loops would be thinner along the top and bottom than at the sides.
        cairo_restore(cr);
        setColor(cr, ribbon);
        cairo_fill_preserve(cr);
        setColor(cr, shade(ribbon, -0.4));
        cairo_set_line_width(cr, 1.2);
        cairo_stroke(cr);
    }
    // A face makes the target a character the player wants to rescue.
    for (int side : {-1, 1}) {
        cairo_arc(cr, 38 + side * 12, 50, 3.2, 0, 2 * kPi);
        cairo_set_source_rgb(cr, 0.15, 0.1, 0.1);
        cairo_fill(cr);
    }
    cairo_arc(cr, 38, 53, 5, 0.2 * kPi, 0.8 * kPi);
    cairo_set_line_width(cr, 2.2);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_source_rgb(cr, 0.15, 0.1, 0.1);
    cairo_stroke(cr);
    // This also undoes the round line cap, so a caller that goes on to draw an overlay starts with
    // its own settings.
    cairo_restore(cr);
}

// Overlays, drawn on a 40 x 40 box standing on its bottom centre: 2 a small cloud, 3 a cog, 4 a pin.
void targetOverlay(cairo_t* cr, int kind, double size) {
    // A kind other than 2, 3 or 4 matches no branch below and leaves the picture untouched.
    double s = size / 40;
    cairo_save(cr);
    cairo_scale(cr, s, s);
    if (kind == 2) {
        // Outline as a slightly larger copy underneath, so the puffs read as one shape.
        for (double grow : {1.6, 0.0}) {
            for (Puff p : {Puff{-8, 4, 8}, Puff{0, -2, 10}, Puff{9, 3, 8}, Puff{0, 6, 9}}) {
                cairo_new_sub_path(cr);
                cairo_arc(cr, 20 + p.x, 24 + p.y, p.r + grow, 0, 2 * kPi);
            }
            setColor(cr, grow > 0 ? Rgb{0.5, 0.6, 0.8} : Rgb{0.96, 0.98, 1});
            cairo_fill(cr);
        }
    } else if (kind == 3) {
        pathStar(cr, 20, 22, 15, 11, 8, 0);
        fillGlossy(cr, {0.7, 0.72, 0.76}, 15, 16, 20, 1.5);
        cairo_arc(cr, 20, 22, 5, 0, 2 * kPi);
        setColor(cr, {0.3, 0.3, 0.34});
        cairo_fill(cr);
    } else if (kind == 4) {
        cairo_move_to(cr, 20, 39);
        cairo_line_to(cr, 20, 16);
        cairo_set_line_width(cr, 2.5);
        setColor(cr, {0.55, 0.58, 0.62});
        cairo_stroke(cr);
        // The head is painted after the needle and hides its upper end, since the disc reaches
        // down to y = 20 and the needle starts at 16.
        cairo_arc(cr, 20, 12, 8, 0, 2 * kPi);
        fillGlossy(cr, {0.95, 0.2, 0.35}, 17, 9, 12, 1.2);
    }
    cairo_restore(cr);
}

}  // namespace

void addObstacleArt(Catalogue& out) {
    for (int layer = 1; layer <= 3; ++layer) {
        add(out, fmt("c%d.png", layer), kCloud, kCloud, [layer](cairo_t* cr) { cloud(cr, layer, 0); });
        for (int k = 1; k <= 13; ++k) {
            // Thirteen frames need twelve steps, so t runs from exactly 0 to exactly 1 and the
            // last frame is empty.
            double t = (k - 1) / 12.0;
            add(out, fmt("c%d_%d.png", layer, k), kCloud, kCloud, [layer, t](cairo_t* cr) { cloud(cr, layer, t); },
                Bin::Sheet2);
        }
    }
    add(out, "l1.png", kCell, kCell, woodCase);
    add(out, "l2.png", kCell, kCell, ironCase);
    for (int k = 1; k <= 26; ++k) add(out, fmt("ll%d.png", k), kCell, kCell, [k](cairo_t* cr) { padlockFrame(cr, k); }, Bin::Sheet2);
    // Weight variants 1 to 9 (the code's last digit), each with its arrow.
    for (int d = 1; d <= 9; ++d) {
        add(out, fmt("weu%d.png", d), kCell, kCell, [d](cairo_t* cr) { weight(cr, d, 0); });
        add(out, fmt("wer%d.png", d), kCell, kCell, [d](cairo_t* cr) { weight(cr, d, 1); });
        add(out, fmt("wel%d.png", d), kCell, kCell, [d](cairo_t* cr) { weight(cr, d, 2); });
    }
    for (int kind = 1; kind <= 4; ++kind) {
        add(out, fmt("tr%d.png", kind), kCell, kCell, [kind](cairo_t* cr) { targetBox(cr, kind, kCell); });
        // Kind 1 has no overlay, so registering one would only add a blank image.
        if (kind != 1)
            add(out, fmt("tr%d_1.png", kind), 40, 40, [kind](cairo_t* cr) { targetOverlay(cr, kind, 40); });
        // Goal icon: the box with its overlay on the lid.
        add(out, fmt("tr%d_2.png", kind), 64, 64, [kind](cairo_t* cr) {
            cairo_translate(cr, 0, 6);
            targetBox(cr, kind, 64 * 0.92);
            if (kind != 1) {
                // targetBox has restored its own scale, so this move is in icon pixels and adds to
                // the one above. The overlay's 24-pixel box ends up with its corner at (20, -2).
                cairo_translate(cr, 20, -8);
                targetOverlay(cr, kind, 24);
            }
        });
    }
}

}  // namespace assetgen
