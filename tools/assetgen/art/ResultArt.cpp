// The pictures that end an attempt: the end banner's failure garland and failure panel, and the
// result popup's score plate and failure plate.
#include "tools/assetgen/art/Art.h"
#include "tools/assetgen/art/Palette.h"

#include <functional>
#include <string>
#include <utility>

namespace assetgen {

namespace {

const Rgb kGold{1, 0.8, 0.15};

void add(Catalogue& out, std::string name, double w, double h, std::function<void(cairo_t*)> draw) {
    out.push_back({std::move(name), w, h, Bin::Sheet4, std::move(draw)});
}

// The failure counterpart of the success garland (540 × 110): at each top corner a bunch of
// balloons that lost their air hangs limp, faded, with a few drops falling beside it.
void limpGarland(cairo_t* cr) {
    const double bunch[3][4] = {{30, 52, 22, 0.5}, {64, 46, 24, -0.3}, {96, 60, 20, 0.9}};  // x, y, radius, lean
    for (int side = 0; side < 2; ++side)
        for (int i = 0; i < 3; ++i) {
            const double x = side ? 540 - bunch[i][0] : bunch[i][0], y = bunch[i][1], r = bunch[i][2];
            const double lean = side ? -bunch[i][3] : bunch[i][3];
            cairo_move_to(cr, x, y + r * 0.6);
            cairo_curve_to(cr, x - 8, y + r + 10, x + 8, y + r + 18, x + 2, y + r + 30);
            cairo_set_source_rgba(cr, 0.4, 0.4, 0.45, 0.8);
            cairo_set_line_width(cr, 2);
            cairo_stroke(cr);
            cairo_save(cr);
            cairo_translate(cr, x, y);
            cairo_rotate(cr, lean);
            cairo_scale(cr, 1, 0.62);
            pathBalloon(cr, 0, 0, r, r * 1.1);
            fillGlossy(cr, mix(balloonColour(1 + (i + 3 * side) % 7), {0.6, 0.62, 0.68}, 0.55), -r * 0.3, -r * 0.4,
                       r * 1.5, 2);
            cairo_restore(cr);
        }
    for (auto [x, y] : {std::pair{128.0, 30.0}, {140.0, 64.0}, {412.0, 34.0}, {398.0, 70.0}}) {
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x - 4, y + 14);
        cairo_set_source_rgba(cr, 0.35, 0.55, 0.95, 0.85);
        cairo_set_line_width(cr, 4);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
    }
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
    add(out, "popup_target_t2.png", 540, 110, limpGarland);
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
