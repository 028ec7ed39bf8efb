// Balloons and the special objects made from them: normal balloons with their idle flip-books,
// rockets, bombs, key and helium balloons, low balloons, the joker and the flying rocket sprites.
#include "tools/assetgen/art/Art.h"
#include "tools/assetgen/art/Palette.h"

#include <cmath>
#include <cstdio>

namespace assetgen {

namespace {

constexpr double kPi = 3.14159265358979323846;
// The body is placed above the middle of the cell so that the knot fits underneath: kCy + kRy,
// where the knot hangs, lies at 0.87 of the cell height.
constexpr double kCx = kCell / 2, kCy = kCell * 0.46, kRx = kCell * 0.385, kRy = kCell * 0.41;

// Patterns with a single %d also work, because printf ignores surplus arguments. Results longer
// than 63 characters would be cut off.
std::string fmt(const char* pattern, int a, int b = 0) {
    char buf[64];
    std::snprintf(buf, sizeof buf, pattern, a, b);
    return buf;
}

// The balloon body with its knot and gloss; (sx, sy) squash it about the knot; sweep in 0..1 moves a
// glint across it (negative: none).
void balloonBody(cairo_t* cr, Rgb base, double sx, double sy, double sweep) {
    cairo_save(cr);
    // Cairo applies these to points in reverse order: the knot moves to the origin, the scale
    // acts, and the knot moves back. A point 10 above it with sy = 1.07 ends up 10.7 above, while
    // the knot stays put.
    cairo_translate(cr, kCx, kCy + kRy);
    cairo_scale(cr, sx, sy);
    cairo_translate(cr, -kCx, -(kCy + kRy));
    // Knot.
    cairo_move_to(cr, kCx, kCy + kRy - 2);
    // The knot is painted before the body, which then covers its tip.
    cairo_line_to(cr, kCx - 4.5, kCy + kRy + 5);
    cairo_line_to(cr, kCx + 4.5, kCy + kRy + 5);
    cairo_close_path(cr);
    setColor(cr, shade(base, -0.3));
    cairo_fill(cr);
    pathBalloon(cr, kCx, kCy, kRx, kRy);
    fillGlossy(cr, base, kCx - kRx * 0.35, kCy - kRy * 0.4, kRx * 1.5, 1.6);
    if (sweep >= 0) {
        // A glint band crossing the balloon, clipped to it.
        pathBalloon(cr, kCx, kCy, kRx, kRy);
        cairo_clip(cr);
        // The band's centre runs from 1.6 radii left of the middle at sweep 0, through the middle
        // at 0.5, to 1.6 radii right at 1, so it enters and leaves beyond the balloon's sides.
        double x = kCx - kRx * 1.6 + sweep * kRx * 3.2;
        cairo_pattern_t* g = cairo_pattern_create_linear(x - 9, 0, x + 9, 0);
        cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 0);
        cairo_pattern_add_color_stop_rgba(g, 0.5, 1, 1, 1, 0.45);
        cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, 0);
        cairo_save(cr);
        cairo_translate(cr, x, kCy);
        cairo_rotate(cr, 0.35);
        cairo_translate(cr, -x, -kCy);
        cairo_rectangle(cr, x - 9, 0, 18, kCell);
        // Cairo fixes a pattern to the transform in force when it becomes the source, so setting
        // it after the rotation tilts the gradient together with the rectangle.
        cairo_set_source(cr, g);
        cairo_fill(cr);
        cairo_restore(cr);
        cairo_pattern_destroy(g);
        // The highlights below must not be cut by the glint's clip. The closing cairo_restore
        // brings back whatever clip the caller had.
        cairo_reset_clip(cr);
    }
    highlight(cr, kCx - kRx * 0.42, kCy - kRy * 0.48, kRx * 0.3, kRy * 0.17, -0.7, 0.9);
    cairo_arc(cr, kCx - kRx * 0.62, kCy - kRy * 0.12, kRx * 0.06, 0, 2 * kPi);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.7);
    cairo_fill(cr);
    cairo_restore(cr);
}

void normalBalloon(cairo_t* cr, int colour, double sx, double sy, double sweep) {
    balloonBody(cr, balloonColour(colour), sx, sy, sweep);
    // balloonBody has already undone its transform, so the same squash is set up again to make the
    // mark move with the body.
    cairo_save(cr);
    cairo_translate(cr, kCx, kCy + kRy);
    cairo_scale(cr, sx, sy);
    cairo_translate(cr, -kCx, -(kCy + kRy));
    drawMark(cr, colour, kCx + 1.5, kCy + 3, kCell * 0.32, 0.92);
    cairo_restore(cr);
}

// Only adds to the current path; the caller paints it. (dx, dy) should have length 1, since s
// alone sets the size: for (1, 0) and s = 9.5 the tip lies 9.5 ahead and the base corners 6.65 to
// either side.
void arrowHead(cairo_t* cr, double x, double y, double dx, double dy, double s) {
    // A triangle pointing along (dx, dy).
    double px = -dy, py = dx;
    cairo_move_to(cr, x + dx * s, y + dy * s);
    cairo_line_to(cr, x + px * s * 0.7, y + py * s * 0.7);
    cairo_line_to(cr, x - px * s * 0.7, y - py * s * 0.7);
    cairo_close_path(cr);
}

void rocketBalloon(cairo_t* cr, int colour, bool vertical) {
    Rgb base = balloonColour(colour);
    balloonBody(cr, base, 1, 1, -1);
    cairo_save(cr);
    if (vertical) {
        // A quarter turn about the body's centre lets the horizontal drawing below serve for both
        // directions.
        cairo_translate(cr, kCx, kCy);
        cairo_rotate(cr, kPi / 2);
        cairo_translate(cr, -kCx, -kCy);
    }
    // A stripe across the balloon with an arrow head at each end.
    pathBalloon(cr, kCx, kCy, kRx, kRy);
    cairo_clip(cr);
    cairo_rectangle(cr, 0, kCy - 7, kCell, 14);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.5);
    cairo_fill(cr);
    // The arrow heads sit near the rim and may reach past it, so the clip goes before they are
    // drawn.
    cairo_reset_clip(cr);
    arrowHead(cr, kCx + kRx * 0.8, kCy, 1, 0, 9.5);
    arrowHead(cr, kCx - kRx * 0.8, kCy, -1, 0, 9.5);
    setColor(cr, shade(base, -0.6));
    cairo_set_line_width(cr, 2.2);
    // Both heads are in one path, kept for the fill. The white fill then covers the inner half of
    // the 2.2 wide line, leaving about 1.1 as an outline.
    cairo_stroke_preserve(cr);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_fill(cr);
    cairo_restore(cr);
    // Drawn after the restore, so the mark stays upright on vertical rockets too.
    drawMark(cr, colour, kCx, kCy + 1, kCell * 0.26, 0.95);
}

void bomb(cairo_t* cr, int colour) {
    Rgb base = balloonColour(colour);
    // The sphere spans 0.26 to 0.9 of the cell height, leaving the top for cap and fuse. Parts are
    // painted back to front, and the body hides the lowest 4 units of the cap.
    double cx = kCx, cy = kCell * 0.58, r = kCell * 0.32;
    // Fuse with a spark.
    cairo_move_to(cr, cx + 3, cy - r - 4);
    cairo_curve_to(cr, cx + 8, cy - r - 11, cx + 14, cy - r - 7, cx + 17, cy - r - 11);
    cairo_set_source_rgb(cr, 0.45, 0.32, 0.2);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    glow(cr, cx + 18, cy - r - 12, 8, {1, 0.85, 0.3}, 0.9);
    pathStar(cr, cx + 18, cy - r - 12, 6, 2.2, 6, 0.2);
    cairo_set_source_rgb(cr, 1, 1, 0.7);
    cairo_fill(cr);
    // Cap.
    pathRoundRect(cr, cx - 8, cy - r - 6, 16, 10, 2.5);
    fillGlossy(cr, {0.55, 0.58, 0.62}, cx - 3, cy - r - 4, 12, 1.2);
    // Body: a darker, shinier sphere of the colour.
    cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
    fillGlossy(cr, shade(base, -0.15), cx - r * 0.4, cy - r * 0.45, r * 1.55, 1.8);
    highlight(cr, cx - r * 0.38, cy - r * 0.45, r * 0.32, r * 0.18, -0.7, 0.95);
    drawMark(cr, colour, cx + 1, cy + 2, kCell * 0.3, 0.92);
}

void keyBalloon(cairo_t* cr, int colour) {
    normalBalloon(cr, colour, 1, 1, -1);
    iconKey(cr, kCx + kRx * 0.62, kCy + kRy * 0.45, kCell * 0.5, 0.55);
}

void heliumBalloon(cairo_t* cr, int colour) {
    Rgb base = balloonColour(colour);
    balloonBody(cr, shade(base, 0.12), 1, 1, -1);
    // A dashed inner ring tells the helium balloon from a normal one at a glance.
    cairo_arc(cr, kCx, kCy, kRx * 0.78, 0, 2 * kPi);
    double dash[] = {4, 3};
    cairo_set_dash(cr, dash, 2, 0);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.8);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // The dash pattern is part of the context's state and no cairo_save guards it here, so without
    // this reset later strokes would be dashed as well.
    cairo_set_dash(cr, nullptr, 0, 0);
    drawMark(cr, colour, kCx, kCy - 7, kCell * 0.24, 0.92);
    outlinedText(cr, "He", kCx, kCy + 13, 17, {1, 1, 1}, shade(base, -0.6), 3);
}

void lowBalloon(cairo_t* cr, int colour) {
    Rgb base = mix(balloonColour(colour), {0.6, 0.6, 0.62}, 0.3);
    // At 0.6 of the normal height and with a lower centre, the body's bottom comes to about 0.89
    // of the cell, so the balloon seems to have sunk.
    double cx = kCx, cy = kCell * 0.64, rx = kRx * 0.95, ry = kRy * 0.6;
    // A flat, sagging balloon with wrinkles.
    cairo_move_to(cr, cx, cy + ry - 2);
    cairo_line_to(cr, cx - 4, cy + ry + 6);
    cairo_line_to(cr, cx + 4, cy + ry + 6);
    cairo_close_path(cr);
    setColor(cr, shade(base, -0.3));
    cairo_fill(cr);
    cairo_new_sub_path(cr);
    // Four curves run from the left side over the top, down the right side and along the bottom
    // back to this point. Their uneven control points make the outline sag; the last end point
    // must equal the first to avoid a straight closing edge.
    cairo_move_to(cr, cx - rx, cy + ry * 0.2);
    cairo_curve_to(cr, cx - rx, cy - ry * 1.1, cx - rx * 0.2, cy - ry * 0.7, cx, cy - ry * 0.9);
    cairo_curve_to(cr, cx + rx * 0.3, cy - ry * 1.2, cx + rx, cy - ry * 0.8, cx + rx, cy + ry * 0.1);
    cairo_curve_to(cr, cx + rx, cy + ry * 0.9, cx + rx * 0.3, cy + ry, cx, cy + ry);
    cairo_curve_to(cr, cx - rx * 0.4, cy + ry, cx - rx, cy + ry * 0.9, cx - rx, cy + ry * 0.2);
    cairo_close_path(cr);
    fillGlossy(cr, base, cx - rx * 0.3, cy - ry * 0.6, rx * 1.5, 1.6);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.25);
    cairo_set_line_width(cr, 1.6);
    cairo_move_to(cr, cx - rx * 0.6, cy - ry * 0.3);
    cairo_curve_to(cr, cx - rx * 0.4, cy, cx - rx * 0.55, cy + ry * 0.3, cx - rx * 0.35, cy + ry * 0.6);
    // A new move starts a separate sub-path, so one stroke paints both wrinkles without joining
    // them.
    cairo_move_to(cr, cx + rx * 0.55, cy - ry * 0.4);
    cairo_curve_to(cr, cx + rx * 0.4, cy - ry * 0.1, cx + rx * 0.6, cy + ry * 0.2, cx + rx * 0.45, cy + ry * 0.55);
    cairo_stroke(cr);
    highlight(cr, cx - rx * 0.35, cy - ry * 0.45, rx * 0.22, ry * 0.12, -0.3, 0.6);
    cairo_save(cr);
    // Moving the origin to the body's centre first makes the scale flatten the mark in place
    // rather than shift it up the cell.
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, 1, 0.75);
    drawMark(cr, colour, 0, 2, kCell * 0.26, 0.85);
    cairo_restore(cr);
}

void joker(cairo_t* cr) {
    double cx = kCx, cy = kCell / 2, r = kCell * 0.4;
    cairo_save(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
    cairo_clip(cr);
    for (int i = 0; i < 8; ++i) {
        cairo_move_to(cr, cx, cy);
        // Each sector covers 45 degrees, clockwise from the top. Its radius is 1 larger than the
        // clip circle, so the clip alone forms the rim. Colours 1 to 8 are used, not colour 0.
        cairo_arc(cr, cx, cy, r + 1, i * kPi / 4 - kPi / 2, (i + 1) * kPi / 4 - kPi / 2);
        cairo_close_path(cr);
        setColor(cr, balloonColour(i + 1));
        cairo_fill(cr);
    }
    // Shading over the sectors makes one glossy sphere of them.
    cairo_pattern_t* g = cairo_pattern_create_radial(cx - r * 0.35, cy - r * 0.4, r * 0.05, cx, cy, r * 1.1);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 0.55);
    cairo_pattern_add_color_stop_rgba(g, 0.5, 1, 1, 1, 0.0);
    cairo_pattern_add_color_stop_rgba(g, 1, 0, 0, 0, 0.45);
    cairo_set_source(cr, g);
    // Paint fills the whole clip area, which is still the circle here.
    cairo_paint(cr);
    cairo_pattern_destroy(g);
    cairo_restore(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
    cairo_set_source_rgba(cr, 0.2, 0.1, 0.3, 0.8);
    cairo_set_line_width(cr, 1.8);
    cairo_stroke(cr);
    pathStar(cr, cx, cy + 1, r * 0.55, r * 0.24, 5);
    cairo_set_source_rgba(cr, 0.25, 0.1, 0.3, 0.6);
    cairo_set_line_width(cr, 3);
    cairo_stroke_preserve(cr);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_fill(cr);
    highlight(cr, cx - r * 0.4, cy - r * 0.5, r * 0.28, r * 0.15, -0.7, 0.9);
}

// Nothing is drawn at this point: the callback is stored in the catalogue, so it must own what it
// uses. That is why the lambdas below capture by value; references to loop variables would dangle.
void add(Catalogue& out, std::string name, double w, double h, std::function<void(cairo_t*)> draw) {
    out.push_back({std::move(name), w, h, Bin::Sheet1, std::move(draw)});
}

}  // namespace

void addBalloonArt(Catalogue& out) {
    for (int c = 0; c < kColourCount; ++c) {
        add(out, fmt("o%d.png", c), kCell, kCell, [c](cairo_t* cr) { normalBalloon(cr, c, 1, 1, -1); });
        int n = idleFrameCount(c);
        for (int k = 1; k <= n; ++k) {
            // Frame 1 is the plain balloon (it is also the goal icon); the others wobble and glint.
            double t = double(k - 1) / n;
            // With n = 4, t takes 0, 0.25, 0.5 and 0.75, stopping short of 1 so that the last
            // frame leads back to the first. Frame 2 has wobble 0.9, giving sx = 1.063 and sy =
            // 0.937; frame 4 has -0.7, giving 0.951 and 1.049. Width and height change in opposite
            // directions, and the swing weakens towards the end.
            double wobble = std::sin(2 * kPi * t) * (1 - 0.4 * t);
            double sx = 1 + 0.07 * wobble, sy = 1 - 0.07 * wobble;
            double sweep = k == 1 ? -1 : t;
            add(out, fmt("o%d_%d.png", c, k), kCell, kCell,
                [c, sx, sy, sweep](cairo_t* cr) { normalBalloon(cr, c, sx, sy, sweep); });
        }
        add(out, fmt("h%d.png", c), kCell, kCell, [c](cairo_t* cr) { rocketBalloon(cr, c, false); });
        add(out, fmt("v%d.png", c), kCell, kCell, [c](cairo_t* cr) { rocketBalloon(cr, c, true); });
        add(out, fmt("b%d.png", c), kCell, kCell, [c](cairo_t* cr) { bomb(cr, c); });
        add(out, fmt("k%d.png", c), kCell, kCell, [c](cairo_t* cr) { keyBalloon(cr, c); });
        add(out, fmt("he%d.png", c), kCell, kCell, [c](cairo_t* cr) { heliumBalloon(cr, c); });
        add(out, fmt("ca%d.png", c), kCell, kCell, [c](cairo_t* cr) { lowBalloon(cr, c); });
        // Flying rockets of a line effect, pointing up; the wide ones for three-line sweeps.
        Rgb body = balloonColour(c);
        add(out, fmt("f%d.png", c), 40, 76,
            [body](cairo_t* cr) { iconRocket(cr, 20, 38, 68, 30, body, 0); });
        // Every measure is twice that of the small rocket, so the proportions match while the
        // shape is drawn at full size instead of being enlarged.
        add(out, fmt("f%dx2.png", c), 80, 152,
            [body](cairo_t* cr) { iconRocket(cr, 40, 76, 136, 60, body, 0); });
    }
    // Added once, outside the loop, because the joker belongs to no single colour.
    add(out, "joker.png", kCell, kCell, joker);
}

}  // namespace assetgen
