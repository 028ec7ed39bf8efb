// The splash logo and the title scene: logo, clouds, balloon clusters and its buttons.
#include "tools/assetgen/Synth.h"
#include "tools/assetgen/art/Art.h"
#include "tools/assetgen/art/Palette.h"

#include <algorithm>
#include <cmath>
#include <tuple>

namespace assetgen {

namespace {

constexpr double kPi = 3.14159265358979323846;

// Appends a picture with its draw function, which is only stored here. Pictures go to Sheet4
// unless the caller names another bin.
void add(Catalogue& out, std::string name, double w, double h, std::function<void(cairo_t*)> draw,
         Bin bin = Bin::Sheet4) {
    out.push_back({std::move(name), w, h, bin, std::move(draw)});
}

// Draws the string first and the balloon over its upper end. Seen from the centre (x, y), the
// string ends 3.2 r below, which callers must allow for when placing a balloon.
void balloon(cairo_t* cr, double x, double y, double r, int colour) {
    cairo_move_to(cr, x, y + r * 1.1);
    cairo_curve_to(cr, x - r * 0.3, y + r * 2, x + r * 0.3, y + r * 2.4, x, y + r * 3.2);
    cairo_set_source_rgba(cr, 0.4, 0.4, 0.45, 0.8);
    cairo_set_line_width(cr, std::max(1.0, r * 0.06));
    cairo_stroke(cr);
    pathBalloon(cr, x, y, r, r * 1.08);
    fillGlossy(cr, balloonColour(colour), x - r * 0.35, y - r * 0.4, r * 1.5, std::max(1.0, r * 0.05));
    highlight(cr, x - r * 0.4, y - r * 0.45, r * 0.3, r * 0.17, -0.7, 0.9);
}

// Scatters count balloons from a seeded generator. The calls for radius, x and y must keep their
// order, since another order would hand the numbers out differently and change the pictures.
void cluster(cairo_t* cr, double w, double h, uint64_t seed, int count) {
    Noise rng(seed);
    for (int i = 0; i < count; ++i) {
        double r = std::min(w, h) * (0.16 + 0.04 * rng.uniform());
        double x = w / 2 + (w / 2 - r * 1.1) * rng.uniform();
        // The formula takes uniform() as lying between -1 and 1 and maps it to 0 to 1. The centre
        // then falls between 1.2 r and h - 3.3 r, so a string of 3.2 r still ends inside the
        // picture.
        double y = r * 1.2 + (h - r * 4.5) * (rng.uniform() + 1) / 2;
        // Steps of 3 modulo 8 visit all eight colours before one repeats. Seed 1 with six balloons
        // gives 2, 5, 8, 3, 6, 1.
        balloon(cr, x, y, r, 1 + (i * 3 + int(seed)) % 8);
    }
}

// Positions are fractions of w and h, so passing a smaller h than the picture's height squeezes
// the logo into the upper part. The balloons come first and the lettering covers them.
void logo(cairo_t* cr, double w, double h) {
    balloon(cr, w * 0.12, h * 0.3, h * 0.16, 1);
    balloon(cr, w * 0.88, h * 0.28, h * 0.16, 6);
    balloon(cr, w * 0.8, h * 0.2, h * 0.11, 3);
    outlinedText(cr, "Kelvara", w / 2, h * 0.5, h * 0.36, {1, 0.85, 0.2}, {0.7, 0.15, 0.35}, h * 0.05);
    outlinedText(cr, "balloon pop", w / 2, h * 0.82, h * 0.12, {1, 1, 1}, {0.2, 0.4, 0.8}, h * 0.025);
}

void bigCloud(cairo_t* cr, double w, double h) {
    // The six circles form one path with a single fill. Filling them one by one would make the
    // half-transparent overlaps denser and show the separate circles.
    for (int i = 0; i < 6; ++i) {
        cairo_new_sub_path(cr);
        cairo_arc(cr, w * (0.15 + 0.14 * i), h * (0.62 - 0.18 * (i % 2)), h * (0.3 + 0.06 * (i % 3)), 0, 2 * kPi);
    }
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 0.95);
    cairo_pattern_add_color_stop_rgba(g, 1, 0.85, 0.92, 1, 0.9);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

void roundIcon(cairo_t* cr, double s, Rgb c, const char* glyph) {
    roundButton(cr, s / 2, s / 2, s * 0.45, c, false);
    outlinedText(cr, glyph, s / 2, s / 2, s * 0.5, {1, 1, 1}, shade(c, -0.5), s * 0.05);
}

}  // namespace

void addTitleArt(Catalogue& out) {
    // The splash logo keeps its lower part clear: the "Loading..." line stands there.
    add(out, "logo.png", 600, 300, [](cairo_t* cr) { logo(cr, 600, 180); }, Bin::LoosePictures);
    add(out, "main_logo.png", 640, 300, [](cairo_t* cr) { logo(cr, 640, 300); });
    add(out, "main_cloud.png", 560, 200, [](cairo_t* cr) { bigCloud(cr, 560, 200); });
    add(out, "main_cl.png", 320, 460, [](cairo_t* cr) { cluster(cr, 320, 460, 1, 6); });
    add(out, "main_cp.png", 460, 320, [](cairo_t* cr) { cluster(cr, 460, 320, 2, 6); });
    add(out, "main_c1.png", 170, 240, [](cairo_t* cr) { cluster(cr, 170, 240, 3, 3); });
    add(out, "main_c2.png", 170, 240, [](cairo_t* cr) { cluster(cr, 170, 240, 4, 3); });
    add(out, "main_c3.png", 170, 240, [](cairo_t* cr) { cluster(cr, 170, 240, 5, 3); });
    add(out, "main_btn_play.png", 320, 120, [](cairo_t* cr) { pillButton(cr, 320, 120, {0.35, 0.8, 0.3}, false); });
    add(out, "main_btn_fb.png", 320, 100, [](cairo_t* cr) { pillButton(cr, 320, 100, {0.25, 0.42, 0.8}, false); });
    add(out, "main_fblogout.png", 84, 84, [](cairo_t* cr) { roundIcon(cr, 84, {0.25, 0.42, 0.8}, "x"); });
    add(out, "main_support.png", 84, 84, [](cairo_t* cr) { roundIcon(cr, 84, {1, 0.6, 0.15}, "?"); });
    add(out, "main_share.png", 84, 84, [](cairo_t* cr) {
        roundButton(cr, 42, 42, 38, {0.6, 0.35, 0.9}, false);
        double pts[3][2] = {{28, 42}, {56, 28}, {56, 56}};
        // The line runs from the upper right point over the left one to the lower right one, an
        // open angle. The dots are filled afterwards with the same white source and cover its
        // corner and ends.
        cairo_move_to(cr, pts[1][0], pts[1][1]);
        cairo_line_to(cr, pts[0][0], pts[0][1]);
        cairo_line_to(cr, pts[2][0], pts[2][1]);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
        for (auto& p : pts) {
            cairo_arc(cr, p[0], p[1], 8, 0, 2 * kPi);
            cairo_fill(cr);
        }
    });
}

}  // namespace assetgen
