/*
 * Draws shapes, buttons, panels, text and icons on a cairo context. Path builders add to the
 * current path, fillers and strokers consume it, and the buttons and icons combine the two from
 * back to front. The current path is the shared state between them: cairo_save does not keep it,
 * so a function that paints its own shape expects an empty path on entry and leaves it empty when
 * it returns. Colours are derived from one base colour through shade, which keeps light and dark
 * parts in the same hue family.
 */
#include "tools/assetgen/Canvas.h"

#include "tools/assetgen/FontFace.h"

#include <algorithm>
#include <cmath>

namespace assetgen {

namespace {
constexpr double kPi = 3.14159265358979323846;
}

// Each channel moves by the fraction |t| of its distance to 1 or to 0, so it stays in range while
// t is between -1 and 1. A channel of 0.4 becomes 0.7 at t = 0.5 and 0.2 at t = -0.5.
Rgb shade(Rgb c, double t) {
    if (t >= 0) return {c.r + (1 - c.r) * t, c.g + (1 - c.g) * t, c.b + (1 - c.b) * t};
    return {c.r * (1 + t), c.g * (1 + t), c.b * (1 + t)};
}

// Gives a at t = 0 and b at t = 1. The factor is not clamped, so values outside that range
// overshoot.
Rgb mix(Rgb a, Rgb b, double t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }

void setColor(cairo_t* cr, Rgb c, double alpha) { cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha); }

void pathRoundRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    // The radius is capped at half the shorter side, or the corner arcs would overlap. A 100 by 20
    // box with radius 30 gets radius 10 and becomes a pill.
    r = std::min({r, w / 2, h / 2});
    // Starting a sub-path keeps cairo from drawing a line from the previous point to the first
    // arc. The straight sides need no calls, as each arc is joined to the end of the one before.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -kPi / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, kPi / 2);
    cairo_arc(cr, x + r, y + h - r, r, kPi / 2, kPi);
    cairo_arc(cr, x + r, y + r, r, kPi, 3 * kPi / 2);
    cairo_close_path(cr);
}

void pathStar(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double rotation) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < points * 2; ++i) {
        // The quarter turn back puts the first tip at the top. Tips and notches alternate, so a
        // star with 5 points has ten corners 36 degrees apart.
        double a = rotation - kPi / 2 + i * kPi / points;
        double r = (i % 2 == 0) ? outer : inner;
        cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    }
    cairo_close_path(cr);
}

void pathHeart(cairo_t* cr, double cx, double cy, double s) {
    cairo_new_sub_path(cr);
    // Runs from the bottom tip up the left side to the notch and back down the right side. The
    // right curves mirror the left ones in reverse order, so a change to one side needs the same
    // change on the other. At s = 100 the tip is 42 below the centre and the notch 22 above it.
    cairo_move_to(cr, cx, cy + 0.42 * s);
    cairo_curve_to(cr, cx - 0.55 * s, cy + 0.05 * s, cx - 0.55 * s, cy - 0.45 * s, cx - 0.25 * s, cy - 0.45 * s);
    cairo_curve_to(cr, cx - 0.08 * s, cy - 0.45 * s, cx, cy - 0.3 * s, cx, cy - 0.22 * s);
    cairo_curve_to(cr, cx, cy - 0.3 * s, cx + 0.08 * s, cy - 0.45 * s, cx + 0.25 * s, cy - 0.45 * s);
    cairo_curve_to(cr, cx + 0.55 * s, cy - 0.45 * s, cx + 0.55 * s, cy + 0.05 * s, cx, cy + 0.42 * s);
    cairo_close_path(cr);
}

void pathBalloon(cairo_t* cr, double cx, double cy, double rx, double ry) {
    // Slightly egg-shaped: fuller at the top, narrowing towards the knot.
    cairo_new_sub_path(cr);
    // Four curves, clockwise from the top. The widest points lie 0.05 ry above the centre, and the
    // left pair mirrors the right pair.
    cairo_move_to(cr, cx, cy - ry);
    cairo_curve_to(cr, cx + rx * 0.56, cy - ry, cx + rx, cy - ry * 0.58, cx + rx, cy - ry * 0.05);
    cairo_curve_to(cr, cx + rx, cy + ry * 0.5, cx + rx * 0.5, cy + ry * 0.92, cx, cy + ry);
    cairo_curve_to(cr, cx - rx * 0.5, cy + ry * 0.92, cx - rx, cy + ry * 0.5, cx - rx, cy - ry * 0.05);
    cairo_curve_to(cr, cx - rx, cy - ry * 0.58, cx - rx * 0.56, cy - ry, cx, cy - ry);
    cairo_close_path(cr);
}

// Works on the path the caller has built and clears it at the end. The light centre and the radius
// are in the caller's coordinates, and outside the radius the darkest colour simply continues.
// Callers that want a bright spot add it with highlight afterwards.
void fillGlossy(cairo_t* cr, Rgb base, double lx, double ly, double r, double rimWidth) {
    cairo_pattern_t* g = cairo_pattern_create_radial(lx, ly, r * 0.05, lx, ly, r);
    Rgb light = shade(base, 0.45), dark = shade(base, -0.45);
    cairo_pattern_add_color_stop_rgb(g, 0.0, light.r, light.g, light.b);
    cairo_pattern_add_color_stop_rgb(g, 0.45, base.r, base.g, base.b);
    cairo_pattern_add_color_stop_rgb(g, 1.0, dark.r, dark.g, dark.b);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    // The context holds its own reference to the pattern, so this only drops the local one.
    cairo_pattern_destroy(g);
    if (rimWidth > 0) {
        setColor(cr, shade(base, -0.6), 0.9);
        // The rim is centred on the edge, so half of its width lies outside the shape.
        cairo_set_line_width(cr, rimWidth);
        cairo_stroke_preserve(cr);
    }
    cairo_new_path(cr);
}

// Draws a unit circle in a moved, turned and stretched space, so the gradient takes the shape of
// the ellipse without extra work. The scale is applied innermost, which keeps the ellipse from
// being skewed by the rotation. Both radii must be non-zero, since cairo puts the context in an
// error state for a scale of 0.
void highlight(cairo_t* cr, double cx, double cy, double rx, double ry, double angle, double alpha) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, angle);
    cairo_scale(cr, rx, ry);
    // The inner circle sits above the middle, which moves the brightest spot towards the upper
    // edge.
    cairo_pattern_t* g = cairo_pattern_create_radial(0, -0.3, 0.05, 0, 0, 1);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, alpha);
    cairo_pattern_add_color_stop_rgba(g, 0.7, 1, 1, 1, alpha * 0.5);
    cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, 0);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    cairo_restore(cr);
}

void glow(cairo_t* cr, double cx, double cy, double r, Rgb c, double alpha) {
    // The colour stays the same and only the opacity falls, reaching 0 at the radius so that the
    // disc shows no edge. An alpha of 0.8 is down to 0.44 at 40 percent of the way.
    cairo_pattern_t* g = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
    cairo_pattern_add_color_stop_rgba(g, 0, c.r, c.g, c.b, alpha);
    cairo_pattern_add_color_stop_rgba(g, 0.4, c.r, c.g, c.b, alpha * 0.55);
    cairo_pattern_add_color_stop_rgba(g, 1, c.r, c.g, c.b, 0);
    cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

void panel(cairo_t* cr, double x, double y, double w, double h, double radius, Rgb top, Rgb bottom, Rgb border,
           double bw) {
    // Moving the path in by half the border keeps the whole stroke inside the given box. With a
    // border of 6 the path runs at 3 and the stroke covers 0 to 6, while the bevel path runs at 9.
    double inset = bw / 2;
    pathRoundRect(cr, x + inset, y + inset, w - bw, h - bw, radius);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, y, 0, y + h);
    cairo_pattern_add_color_stop_rgb(g, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(g, 1, bottom.r, bottom.g, bottom.b);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    setColor(cr, border);
    cairo_set_line_width(cr, bw);
    cairo_stroke(cr);
    // Inner bevel: a thin light line just inside the border.
    pathRoundRect(cr, x + bw * 1.5, y + bw * 1.5, w - bw * 3, h - bw * 3, std::max(0.0, radius - bw));
    setColor(cr, shade(top, 0.6), 0.7);
    // The bevel is at least 1 unit wide, so it does not fade away on thin borders: a border of 2
    // would otherwise give 0.8.
    cairo_set_line_width(cr, std::max(1.0, bw * 0.4));
    cairo_stroke(cr);
}

// Draws from the context's origin, so the caller moves the context to place the button. At h = 100
// the shadow spans 10 to 98, the dark base 2 to 90 and the face 2 to 78. Pressed, the face moves
// to 8 to 84, so the visible lip below it shrinks from 12 to 6 and the button seems to sink.
void pillButton(cairo_t* cr, double w, double h, Rgb c, bool pressed) {
    Rgb face = pressed ? shade(c, -0.18) : c;
    double r = h * 0.42;
    // Drop shadow, then the darker base that gives the button its depth.
    pathRoundRect(cr, 2, h * 0.1, w - 4, h * 0.88, r);
    setColor(cr, {0, 0, 0}, 0.22);
    cairo_fill(cr);
    pathRoundRect(cr, 2, 2, w - 4, h * 0.9 - 2, r);
    setColor(cr, shade(face, -0.45));
    cairo_fill(cr);
    double top = pressed ? h * 0.08 : 2;
    pathRoundRect(cr, 4, top, w - 8, h * 0.8 - 4, r * 0.9);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, top, 0, top + h * 0.8);
    Rgb l = shade(face, 0.35), d = shade(face, -0.12);
    cairo_pattern_add_color_stop_rgb(g, 0, l.r, l.g, l.b);
    cairo_pattern_add_color_stop_rgb(g, 1, d.r, d.g, d.b);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    if (!pressed) {
        pathRoundRect(cr, w * 0.1, top + h * 0.06, w * 0.8, h * 0.24, h * 0.12);
        setColor(cr, {1, 1, 1}, 0.35);
        cairo_fill(cr);
    }
}

void roundButton(cairo_t* cr, double cx, double cy, double r, Rgb c, bool pressed) {
    Rgb face = pressed ? shade(c, -0.18) : c;
    // The dark disc and the smaller face share their top edge at 0.94 r above the centre, so the
    // dark one shows mainly below. At r = 50 the face ends 45 below the centre and the disc 53.
    cairo_arc(cr, cx, cy + r * 0.06, r, 0, 2 * kPi);
    setColor(cr, shade(face, -0.5));
    cairo_fill(cr);
    cairo_arc(cr, cx, cy - r * 0.02, r * 0.92, 0, 2 * kPi);
    fillGlossy(cr, face, cx - r * 0.3, cy - r * 0.4, r * 1.3, 0);
    if (!pressed) highlight(cr, cx - r * 0.15, cy - r * 0.5, r * 0.55, r * 0.25, 0, 0.45);
}

void outlinedText(cairo_t* cr, const std::string& text, double cx, double cy, double size, Rgb fill, Rgb stroke,
                  double strokeWidth) {
    cairo_save(cr);
    cairo_set_font_face(cr, dejaVuBold());
    cairo_set_font_size(cr, size);
    cairo_text_extents_t e;
    cairo_text_extents(cr, text.c_str(), &e);
    // Centres the ink rather than the advance box, so the bearings are taken off as well. With a
    // width of 40, a bearing of 2 and cx = 100 the pen starts at 78 and the ink covers 80 to 120.
    cairo_move_to(cr, cx - e.width / 2 - e.x_bearing, cy - e.height / 2 - e.y_bearing);
    cairo_text_path(cr, text.c_str());
    if (strokeWidth > 0) {
        setColor(cr, stroke);
        // The fill painted next hides the inner half of the stroke, so the visible outline is half
        // of strokeWidth.
        cairo_set_line_width(cr, strokeWidth);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke_preserve(cr);
    }
    setColor(cr, fill);
    cairo_fill(cr);
    cairo_restore(cr);
}

void iconCoin(cairo_t* cr, double cx, double cy, double r) {
    Rgb gold{1.0, 0.78, 0.15};
    cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
    fillGlossy(cr, gold, cx - r * 0.3, cy - r * 0.3, r * 1.4, r * 0.1);
    // The ring covers 0.65 r to 0.75 r, which leaves the star, with its tips at 0.45 r, clear of
    // it.
    cairo_arc(cr, cx, cy, r * 0.7, 0, 2 * kPi);
    setColor(cr, shade(gold, -0.35));
    cairo_set_line_width(cr, r * 0.1);
    cairo_stroke(cr);
    pathStar(cr, cx, cy, r * 0.45, r * 0.2, 5);
    setColor(cr, shade(gold, 0.5));
    cairo_fill(cr);
}

// The bright spot is placed and tilted to sit on the left lobe. Its offsets follow the curves in
// pathHeart and need adjusting if those change.
void iconHeart(cairo_t* cr, double cx, double cy, double size, Rgb c) {
    pathHeart(cr, cx, cy, size);
    fillGlossy(cr, c, cx - size * 0.2, cy - size * 0.25, size * 0.7, size * 0.05);
    highlight(cr, cx - size * 0.2, cy - size * 0.22, size * 0.12, size * 0.07, -0.6, 0.7);
}

void iconKey(cairo_t* cr, double cx, double cy, double s, double angle) {
    Rgb gold{1.0, 0.8, 0.2};
    cairo_save(cr);
    // The key is built around the origin and turned as a whole. Before turning it reaches from
    // 0.48 s above the centre to 0.45 s below.
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, angle);
    // Bow (ring) at the top, shaft down, two teeth.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_arc(cr, 0, -s * 0.28, s * 0.2, 0, 2 * kPi);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, -s * 0.28, s * 0.09, 0, 2 * kPi);
    cairo_rectangle(cr, -s * 0.055, -s * 0.1, s * 0.11, s * 0.55);
    cairo_rectangle(cr, s * 0.05, s * 0.25, s * 0.14, s * 0.07);
    cairo_rectangle(cr, s * 0.05, s * 0.36, s * 0.1, s * 0.07);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    setColor(cr, shade(gold, -0.55));
    cairo_set_line_width(cr, s * 0.05);
    // The outline is stroked before the fill, which then covers the inner half of the stroke and
    // the lines where the teeth overlap the shaft.
    cairo_stroke_preserve(cr);
    fillGlossy(cr, gold, -s * 0.1, -s * 0.35, s * 0.7, 0);
    cairo_restore(cr);
}

namespace {
// Strokes the current path in `c` over a darker outline: `width` wide, the outline `outlineWidth`.
void strokeOutlined(cairo_t* cr, Rgb c, double width, double outlineWidth) {
    // The wide dark stroke goes first and the narrower one on top, leaving (outlineWidth - width)
    // / 2 visible on each side: 5 for widths of 16 and 26. Line caps and joins are those the
    // caller has set.
    setColor(cr, shade(c, -0.5));
    cairo_set_line_width(cr, outlineWidth);
    cairo_stroke_preserve(cr);
    setColor(cr, c);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}
}  // namespace

// `lift` is a distance in drawing units and does not scale with s, while `turn` is in radians.
// With both at 0 the lock is closed.
void iconPadlock(cairo_t* cr, double cx, double cy, double s, double lift, double turn) {
    Rgb gold{0.98, 0.74, 0.16};
    Rgb steel{0.75, 0.78, 0.82};
    // Shackle: a thick arc whose right foot pivots out of the body when it opens.
    cairo_save(cr);
    // The origin moves to the left foot, turns there, and then moves on to the middle of the arc,
    // so the left foot is the hinge. The negated angle makes a positive turn swing the right foot
    // upwards.
    cairo_translate(cr, cx - s * 0.22, cy - s * 0.05 - lift);
    cairo_rotate(cr, -turn);
    cairo_translate(cr, s * 0.22, 0);
    cairo_set_line_width(cr, s * 0.12);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, -s * 0.22, s * 0.02);
    cairo_line_to(cr, -s * 0.22, -s * 0.12);
    cairo_arc(cr, 0, -s * 0.12, s * 0.22, kPi, 2 * kPi);
    cairo_line_to(cr, s * 0.22, s * 0.02);
    strokeOutlined(cr, steel, s * 0.1, s * 0.16);
    cairo_restore(cr);
    // Body.
    pathRoundRect(cr, cx - s * 0.34, cy - s * 0.05, s * 0.68, s * 0.5, s * 0.1);
    // The body is painted after the shackle and hides its feet, which at zero lift end 0.02 s
    // below the body's top edge.
    fillGlossy(cr, gold, cx - s * 0.15, cy, s * 0.6, s * 0.04);
    // Keyhole.
    cairo_arc(cr, cx, cy + s * 0.14, s * 0.07, 0, 2 * kPi);
    // The slot is wound in the same direction as the circle, so their overlap stays filled under
    // the winding rule.
    cairo_move_to(cr, cx - s * 0.035, cy + s * 0.15);
    cairo_line_to(cr, cx + s * 0.035, cy + s * 0.15);
    cairo_line_to(cr, cx + s * 0.05, cy + s * 0.32);
    cairo_line_to(cr, cx - s * 0.05, cy + s * 0.32);
    cairo_close_path(cr);
    setColor(cr, shade(gold, -0.7));
    cairo_fill(cr);
}

void iconTick(cairo_t* cr, double cx, double cy, double s, Rgb c) {
    cairo_save(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // One connected line, so the corner is a rounded join and not two separate ends.
    cairo_move_to(cr, cx - s * 0.38, cy + s * 0.02);
    cairo_line_to(cr, cx - s * 0.1, cy + s * 0.3);
    cairo_line_to(cr, cx + s * 0.4, cy - s * 0.32);
    strokeOutlined(cr, c, s * 0.16, s * 0.26);
    cairo_restore(cr);
}

void iconCross(cairo_t* cr, double cx, double cy, double s, Rgb c) {
    cairo_save(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // Both bars belong to one path and are stroked together. Stroked one after the other, the dark
    // outline of the second would cut across the first.
    cairo_move_to(cr, cx - s * 0.3, cy - s * 0.3);
    cairo_line_to(cr, cx + s * 0.3, cy + s * 0.3);
    cairo_move_to(cr, cx + s * 0.3, cy - s * 0.3);
    cairo_line_to(cr, cx - s * 0.3, cy + s * 0.3);
    strokeOutlined(cr, c, s * 0.15, s * 0.24);
    cairo_restore(cr);
}

void iconPlus(cairo_t* cr, double cx, double cy, double s, Rgb c) {
    cairo_save(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // As in iconCross, one path for both bars keeps the crossing free of outline.
    cairo_move_to(cr, cx - s * 0.32, cy);
    cairo_line_to(cr, cx + s * 0.32, cy);
    cairo_move_to(cr, cx, cy - s * 0.32);
    cairo_line_to(cr, cx, cy + s * 0.32);
    strokeOutlined(cr, c, s * 0.16, s * 0.26);
    cairo_restore(cr);
}

void iconClock(cairo_t* cr, double cx, double cy, double r) {
    cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
    fillGlossy(cr, {0.3, 0.65, 1.0}, cx - r * 0.3, cy - r * 0.3, r * 1.4, r * 0.1);
    // The white dial leaves a blue ring from 0.75 r outwards.
    cairo_arc(cr, cx, cy, r * 0.75, 0, 2 * kPi);
    setColor(cr, {1, 1, 1});
    cairo_fill(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // Both hands start at the centre and are stroked as one path, the longer pointing straight up
    // and the shorter to the right and slightly down.
    cairo_move_to(cr, cx, cy);
    cairo_line_to(cr, cx, cy - r * 0.55);
    cairo_move_to(cr, cx, cy);
    cairo_line_to(cr, cx + r * 0.4, cy + r * 0.1);
    setColor(cr, {0.15, 0.2, 0.35});
    cairo_set_line_width(cr, r * 0.13);
    cairo_stroke(cr);
}

void iconRocket(cairo_t* cr, double cx, double cy, double len, double wid, Rgb body, double angle) {
    // Drawn pointing up (rotation 0), then turned.
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, angle);
    // Half sizes, so the outline can be given as fractions from the centre. At a length of 100 the
    // nose is at -50, the body ends at 30 and the flame reaches about 50.
    double h = len / 2, w = wid / 2;
    // Flame.
    cairo_move_to(cr, -w * 0.5, h * 0.55);
    cairo_curve_to(cr, -w * 0.4, h * 0.9, 0, h * 1.05, 0, h * 1.0);
    cairo_curve_to(cr, 0, h * 1.05, w * 0.4, h * 0.9, w * 0.5, h * 0.55);
    cairo_close_path(cr);
    setColor(cr, {1.0, 0.6, 0.1}, 0.95);
    cairo_fill(cr);
    // Fins.
    cairo_move_to(cr, -w * 0.6, h * 0.1);
    cairo_line_to(cr, -w * 1.0, h * 0.65);
    cairo_line_to(cr, -w * 0.5, h * 0.55);
    cairo_close_path(cr);
    cairo_move_to(cr, w * 0.6, h * 0.1);
    cairo_line_to(cr, w * 1.0, h * 0.65);
    cairo_line_to(cr, w * 0.5, h * 0.55);
    cairo_close_path(cr);
    setColor(cr, shade(body, -0.35));
    cairo_fill(cr);
    // Body.
    cairo_move_to(cr, 0, -h);
    cairo_curve_to(cr, w * 0.9, -h * 0.6, w * 0.75, h * 0.2, w * 0.55, h * 0.6);
    cairo_line_to(cr, -w * 0.55, h * 0.6);
    cairo_curve_to(cr, -w * 0.75, h * 0.2, -w * 0.9, -h * 0.6, 0, -h);
    cairo_close_path(cr);
    // The rim is kept at 1 unit or more, so a small rocket still has an edge: a width of 12 would
    // give only 0.6.
    fillGlossy(cr, body, -w * 0.3, -h * 0.3, len * 0.7, std::max(1.0, wid * 0.05));
    // Window.
    cairo_arc(cr, 0, -h * 0.2, w * 0.3, 0, 2 * kPi);
    setColor(cr, {1, 1, 1}, 0.95);
    cairo_fill_preserve(cr);
    setColor(cr, shade(body, -0.6));
    cairo_set_line_width(cr, std::max(1.0, wid * 0.06));
    cairo_stroke(cr);
    cairo_restore(cr);
}

}  // namespace assetgen
