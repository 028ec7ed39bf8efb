/*
 * Maps a balloon colour number to its fill colour, its idle frame count and its white shape mark.
 * The three functions take the same index, and drawMark calls balloonColour to tint the edge of
 * its mark. Nothing is stored between calls. Numbers outside the known range are accepted: they
 * give silver, 7 frames and the ring.
 */
#include "tools/assetgen/art/Palette.h"

#include <algorithm>
#include <cmath>

namespace assetgen {

namespace {
constexpr double kPi = 3.14159265358979323846;
}

Rgb balloonColour(int colour) {
    static const Rgb colours[kColourCount] = {
        {0.86, 0.88, 0.92},  // 0 silver
        {0.93, 0.16, 0.2},   // 1 red
        {1.0, 0.55, 0.08},   // 2 orange
        {1.0, 0.86, 0.12},   // 3 yellow
        {0.3, 0.78, 0.2},    // 4 green
        {0.15, 0.75, 0.9},   // 5 sky blue
        {0.2, 0.35, 0.92},   // 6 blue
        {0.6, 0.28, 0.86},   // 7 purple
        {1.0, 0.45, 0.72},   // 8 pink
        {0.6, 0.4, 0.24},    // 9 brown
    };
    // An unknown number falls back to silver, the entry for 0. With drawMark's default case this
    // makes -1 or 10 look just like colour 0.
    if (colour < 0 || colour >= kColourCount) return colours[0];
    return colours[colour];
}

int idleFrameCount(int colour) {
    // The table starts at colour 1, hence the index shift: colour 3 reads counts[2], which is 7.
    static const int counts[8] = {8, 10, 7, 10, 10, 7, 10, 11};
    if (colour >= 1 && colour <= 8) return counts[colour - 1];
    return 7;
}

void drawMark(cairo_t* cr, int colour, double cx, double cy, double s, double alpha) {
    cairo_save(cr);
    // Cairo's save and restore do not cover the path, so leftovers from the caller are dropped
    // here.
    cairo_new_path(cr);
    double r = s / 2;
    switch (colour) {
    case 1: pathHeart(cr, cx, cy, s * 1.05); break;
    case 2: pathRoundRect(cr, cx - r * 0.78, cy - r * 0.78, r * 1.56, r * 1.56, r * 0.22); break;
    case 3: pathStar(cr, cx, cy + r * 0.06, r * 1.02, r * 0.45, 5); break;
    case 4:
        cairo_move_to(cr, cx, cy - r * 0.9);
        cairo_line_to(cr, cx + r * 0.95, cy + r * 0.75);
        cairo_line_to(cr, cx - r * 0.95, cy + r * 0.75);
        cairo_close_path(cr);
        break;
    case 5:
        cairo_move_to(cr, cx, cy - r);
        cairo_curve_to(cr, cx + r * 0.35, cy - r * 0.45, cx + r * 0.8, cy, cx + r * 0.8, cy + r * 0.3);
        // With y pointing down, the arc from 0 to pi runs through the bottom, starting exactly
        // where the first curve ended.
        cairo_arc(cr, cx, cy + r * 0.3, r * 0.8, 0, kPi);
        cairo_curve_to(cr, cx - r * 0.8, cy, cx - r * 0.35, cy - r * 0.45, cx, cy - r);
        cairo_close_path(cr);
        break;
    case 6:
        cairo_move_to(cr, cx, cy - r);
        cairo_line_to(cr, cx + r * 0.75, cy);
        cairo_line_to(cr, cx, cy + r);
        cairo_line_to(cr, cx - r * 0.75, cy);
        cairo_close_path(cr);
        break;
    case 7:
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        cairo_arc(cr, cx, cy, r * 0.9, 0, 2 * kPi);
        cairo_new_sub_path(cr);
        cairo_arc(cr, cx + r * 0.42, cy - r * 0.2, r * 0.72, 0, 2 * kPi);
        break;
    case 8:
        for (int i = 0; i < 5; ++i) {
            double a = -kPi / 2 + i * 2 * kPi / 5;
            cairo_new_sub_path(cr);
            cairo_arc(cr, cx + r * 0.5 * std::cos(a), cy + r * 0.5 * std::sin(a), r * 0.42, 0, 2 * kPi);
        }
        break;
    case 9:
        cairo_new_sub_path(cr);
        for (int i = 0; i < 6; ++i) {
            double a = i * kPi / 3;
            cairo_line_to(cr, cx + r * 0.92 * std::cos(a), cy + r * 0.92 * std::sin(a));
        }
        cairo_close_path(cr);
        break;
    default:  // 0: a ring
        // Both circles run the same way, so the default winding rule would fill the hole; even-odd
        // leaves it open.
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        cairo_arc(cr, cx, cy, r * 0.85, 0, 2 * kPi);
        cairo_new_sub_path(cr);
        cairo_arc(cr, cx, cy, r * 0.45, 0, 2 * kPi);
        break;
    }
    // A soft dark edge keeps the white mark readable on the light colours.
    Rgb edge = shade(balloonColour(colour), -0.55);
    setColor(cr, edge, alpha * 0.55);
    cairo_set_line_width(cr, std::max(1.0, s * 0.09));
    // The path is kept for the white fill, which then covers the inner half of this line. At s =
    // 40 the line is 3.6 wide and 1.8 stays outside.
    cairo_stroke_preserve(cr);
    cairo_set_source_rgba(cr, 1, 1, 1, alpha);
    cairo_fill(cr);
    cairo_restore(cr);
}

}  // namespace assetgen
