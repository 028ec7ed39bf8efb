// The pictures that end an attempt: the end banner's success and failure pictures and its failure
// panel, and the result popup's score plate and failure plate.
#include "tools/assetgen/art/Art.h"
#include "tools/assetgen/art/Palette.h"

#include <cmath>
#include <functional>
#include <string>
#include <tuple>

namespace assetgen {

namespace {

constexpr double kPi = 3.14159265358979323846;
const Rgb kGold{1, 0.8, 0.15}, kGreen{0.35, 0.8, 0.3}, kRibbonFail{0.55, 0.6, 0.75};

void add(Catalogue& out, std::string name, double w, double h, std::function<void(cairo_t*)> draw) {
    out.push_back({std::move(name), w, h, Bin::Sheet4, std::move(draw)});
}

// A ribbon across the picture with folded tails; the title stands on its face.
void ribbon(cairo_t* cr, double w, double cy, double h, Rgb c) {
    for (int side : {-1, 1}) {
        const double x = side < 0 ? 8 : w - 8;
        cairo_move_to(cr, x, cy - h * 0.3);
        cairo_line_to(cr, x - side * 70, cy - h * 0.3);
        cairo_line_to(cr, x - side * 70, cy + h * 0.5);
        cairo_line_to(cr, x, cy + h * 0.5);
        cairo_line_to(cr, x - side * 26, cy + h * 0.1);
        cairo_close_path(cr);
        setColor(cr, shade(c, -0.35));
        cairo_fill(cr);
    }
    pathRoundRect(cr, 50, cy - h / 2, w - 100, h, h * 0.3);
    fillGlossy(cr, c, w / 2, cy - h * 0.4, w * 0.45, 4);
}

void balloon(cairo_t* cr, int colour, double cx, double cy, double r, double tilt) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, tilt);
    // The string first, so the balloon hides its top.
    cairo_move_to(cr, 0, r * 1.1);
    cairo_curve_to(cr, r * 0.3, r * 1.5, -r * 0.3, r * 1.8, 0, r * 2.3);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.8);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    pathBalloon(cr, 0, 0, r * 0.85, r);
    fillGlossy(cr, balloonColour(colour), -r * 0.3, -r * 0.4, r * 1.3, 2.5);
    highlight(cr, -r * 0.35, -r * 0.45, r * 0.18, r * 0.1, -0.6, 0.7);
    cairo_restore(cr);
}

void sparkle(cairo_t* cr, double cx, double cy, double r, double alpha) {
    pathStar(cr, cx, cy, r, r * 0.28, 4);
    cairo_set_source_rgba(cr, 1, 1, 0.85, alpha);
    cairo_fill(cr);
}

// Three balloons rising behind a golden ribbon, with a star and sparkles above them.
void successPicture(cairo_t* cr) {
    const double w = 500;
    glow(cr, w / 2, 95, 120, {1, 0.95, 0.6}, 0.7);
    balloon(cr, 1, 150, 95, 48, -0.25);
    balloon(cr, 4, 350, 95, 48, 0.25);
    balloon(cr, 2, 250, 70, 56, 0);
    pathStar(cr, 250, 62, 30, 13, 5);
    fillGlossy(cr, kGold, 240, 50, 34, 2);
    for (auto [x, y, r] : {std::tuple{80.0, 40.0, 14.0}, {420.0, 36.0, 16.0}, {190.0, 20.0, 10.0},
                           {318.0, 18.0, 11.0}, {450.0, 120.0, 9.0}, {52.0, 118.0, 10.0}})
        sparkle(cr, x, y, r, 0.95);
    ribbon(cr, w, 192, 86, kGreen);
}

// A balloon that lost its air under a small rain cloud, behind a grey-blue ribbon.
void failurePicture(cairo_t* cr) {
    const double w = 500;
    // The cloud and its drops.
    for (auto [x, y, r] : {std::tuple{215.0, 48.0, 30.0}, {255.0, 36.0, 38.0}, {298.0, 50.0, 28.0}}) {
        cairo_arc(cr, x, y, r, 0, 2 * kPi);
        setColor(cr, {0.78, 0.82, 0.9});
        cairo_fill(cr);
    }
    pathRoundRect(cr, 190, 48, 135, 30, 15);
    setColor(cr, {0.78, 0.82, 0.9});
    cairo_fill(cr);
    for (auto [x, y] : {std::pair{222.0, 96.0}, {258.0, 108.0}, {292.0, 94.0}}) {
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x - 5, y + 16);
        cairo_set_source_rgba(cr, 0.35, 0.55, 0.95, 0.9);
        cairo_set_line_width(cr, 5);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
    }
    // The limp balloon: a flattened body leaning on its side.
    cairo_save(cr);
    cairo_translate(cr, 130, 128);
    cairo_rotate(cr, -0.9);
    cairo_scale(cr, 1, 0.55);
    pathBalloon(cr, 0, 0, 34, 40);
    fillGlossy(cr, balloonColour(1), -10, -12, 50, 2.5);
    cairo_restore(cr);
    cairo_save(cr);
    cairo_translate(cr, 375, 132);
    cairo_rotate(cr, 0.8);
    cairo_scale(cr, 1, 0.5);
    pathBalloon(cr, 0, 0, 30, 36);
    fillGlossy(cr, balloonColour(3), -8, -10, 44, 2.5);
    cairo_restore(cr);
    ribbon(cr, w, 192, 86, kRibbonFail);
}

// A soft plate with a rim of small stars, behind the counted score.
void scorePlate(cairo_t* cr, double w, double h) {
    pathRoundRect(cr, 3, 3, w - 6, h - 6, h / 2 - 3);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgb(g, 0, 1, 0.97, 0.8);
    cairo_pattern_add_color_stop_rgb(g, 1, 1, 0.86, 0.5);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    setColor(cr, {0.85, 0.55, 0.15});
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    for (double x : {42.0, w - 42}) {
        pathStar(cr, x, h / 2, 22, 9, 5);
        fillGlossy(cr, kGold, x - 5, h / 2 - 6, 24, 1.5);
    }
}

// A cool plate under the broken heart, with faint rain streaks.
void failPlate(cairo_t* cr, double w, double h) {
    pathRoundRect(cr, 3, 3, w - 6, h - 6, 36);
    cairo_pattern_t* g = cairo_pattern_create_radial(w / 2, h / 2, 10, w / 2, h / 2, w / 2);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 0.9, 0.9, 0.9);
    cairo_pattern_add_color_stop_rgba(g, 1, 0.85, 0.78, 0.9, 0.9);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    setColor(cr, {0.7, 0.45, 0.55});
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    for (int i = 0; i < 9; ++i) {
        const double x = 40 + i * (w - 80) / 8, y = 30 + (i % 3) * 50;
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x - 8, y + 26);
        cairo_set_source_rgba(cr, 0.55, 0.6, 0.85, 0.35);
        cairo_set_line_width(cr, 4);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
    }
}

}  // namespace

void addResultArt(Catalogue& out) {
    add(out, "popup_target_t1.png", 500, 250, successPicture);
    add(out, "popup_target_t2.png", 500, 250, failurePicture);
    add(out, "popup_complate_bg.png", 420, 110, [](cairo_t* cr) { scorePlate(cr, 420, 110); });
    add(out, "popup_fail_bg.png", 460, 240, [](cairo_t* cr) { failPlate(cr, 460, 240); });
    // The end banner's failure panel, the same size as its success panel.
    out.push_back({"p7.png", 540, 320, Bin::LoosePictures, [](cairo_t* cr) {
                       pathRoundRect(cr, 2, 2, 536, 316, 18);
                       setColor(cr, {1, 0.78, 0.72}, 0.6);
                       cairo_fill_preserve(cr);
                       setColor(cr, shade({1, 0.78, 0.72}, -0.4), 0.6);
                       cairo_set_line_width(cr, 3);
                       cairo_stroke(cr);
                   }});
}

}  // namespace assetgen
