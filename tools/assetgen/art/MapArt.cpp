// The level map: the page backgrounds ("l0.jpg" … "l23.jpg", "lend.jpg"), level buttons, stars,
// avatars, the messages button and the page scenery.
#include "tools/assetgen/Synth.h"
#include "tools/assetgen/art/Art.h"
#include "tools/assetgen/art/Palette.h"

#include <algorithm>
#include <cmath>
#include <tuple>
#include <cstdio>

namespace assetgen {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kPageW = 1200, kPageH = 720;

std::string fmt(const char* pattern, int a, int b = 0) {
    char buf[64];
    std::snprintf(buf, sizeof buf, pattern, a, b);
    return buf;
}

void add(Catalogue& out, std::string name, double w, double h, std::function<void(cairo_t*)> draw,
         Bin bin = Bin::SheetMap) {
    out.push_back({std::move(name), w, h, bin, std::move(draw)});
}

// A page: sky, hills and a winding path; the hue drifts from page to page so the map has seasons.
// The path enters at mid-height on the left and leaves at mid-height on the right, so pages join.
void page(cairo_t* cr, int index) {
    double t = index / 24.0;
    Rgb skyTop = mix({0.4, 0.7, 1}, {0.55, 0.45, 0.9}, t), skyLow = mix({0.85, 0.95, 1}, {1, 0.85, 0.9}, t);
    cairo_pattern_t* sky = cairo_pattern_create_linear(0, 0, 0, kPageH);
    cairo_pattern_add_color_stop_rgb(sky, 0, skyTop.r, skyTop.g, skyTop.b);
    cairo_pattern_add_color_stop_rgb(sky, 1, skyLow.r, skyLow.g, skyLow.b);
    cairo_set_source(cr, sky);
    cairo_paint(cr);
    cairo_pattern_destroy(sky);
    Noise rng(uint64_t(index) + 100);
    for (int layer = 0; layer < 3; ++layer) {
        Rgb g = mix(mix({0.5, 0.82, 0.42}, {0.35, 0.7, 0.55}, t), {0.3, 0.55, 0.25}, layer * 0.3);
        double base = kPageH * (0.45 + 0.17 * layer);
        cairo_move_to(cr, 0, kPageH);
        for (int i = 0; i <= 48; ++i) {
            double x = kPageW * i / 48.0;
            // Whole waves across the page keep the hill line continuous at the page joins.
            cairo_line_to(cr, x, base - 40 * std::sin(2 * kPi * x / kPageW * (layer + 1)));
        }
        cairo_line_to(cr, kPageW, kPageH);
        cairo_close_path(cr);
        setColor(cr, g);
        cairo_fill(cr);
    }
    cairo_move_to(cr, 0, kPageH * 0.55);
    cairo_curve_to(cr, kPageW * 0.3, kPageH * 0.95, kPageW * 0.6, kPageH * 0.1, kPageW, kPageH * 0.55);
    cairo_set_source_rgba(cr, 1, 0.92, 0.7, 0.95);
    cairo_set_line_width(cr, 38);
    cairo_stroke_preserve(cr);
    double dash[] = {18, 22};
    cairo_set_dash(cr, dash, 2, 0);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.9);
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
    cairo_set_dash(cr, nullptr, 0, 0);
    for (int i = 0; i < 6; ++i) {
        double x = kPageW * (0.5 + 0.5 * rng.uniform()), y = kPageH * (0.6 + 0.3 * (rng.uniform() + 1) / 2);
        cairo_arc(cr, x, y, 26, 0, 2 * kPi);
        setColor(cr, {0.25, 0.55, 0.25});
        cairo_fill(cr);
        cairo_rectangle(cr, x - 4, y + 20, 8, 24);
        setColor(cr, {0.45, 0.3, 0.15});
        cairo_fill(cr);
    }
}

void levelButton(cairo_t* cr, Rgb c, bool locked) {
    roundButton(cr, 45, 45, 40, c, false);
    if (locked) iconPadlock(cr, 45, 44, 40, 0, 0);
}

// A generated avatar: a round face on a coloured disc; the variant picks colours and features.
void avatar(cairo_t* cr, int n) {
    Rgb back = balloonColour(1 + n % 8);
    static const Rgb skins[4] = {{1, 0.85, 0.7}, {0.92, 0.72, 0.55}, {0.75, 0.52, 0.35}, {0.5, 0.34, 0.22}};
    Rgb skin = skins[(n / 8) % 4];
    pathRoundRect(cr, 0, 0, 80, 80, 14);
    setColor(cr, shade(back, 0.3));
    cairo_fill(cr);
    cairo_arc(cr, 40, 44, 26, 0, 2 * kPi);
    fillGlossy(cr, skin, 32, 36, 34, 1.5);
    // Hair, by variant.
    cairo_arc(cr, 40, 40, 27, kPi * (1.05 + 0.05 * (n % 3)), kPi * (1.95 - 0.05 * (n % 3)));
    cairo_close_path(cr);
    setColor(cr, mix({0.2, 0.12, 0.05}, {0.9, 0.7, 0.2}, (n % 5) / 4.0));
    cairo_fill(cr);
    for (int side : {-1, 1}) {
        cairo_arc(cr, 40 + side * 9, 46, 3, 0, 2 * kPi);
        cairo_set_source_rgb(cr, 0.1, 0.1, 0.12);
        cairo_fill(cr);
    }
    cairo_arc(cr, 40, 53, 8, 0.15 * kPi, 0.85 * kPi);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
}

void scenery(cairo_t* cr, int pageNo, int item) {
    // Page decorations: a tree, a balloon bunch or a hot-air balloon, in the page's own colours.
    Rgb c = balloonColour(1 + (pageNo * 3 + item) % 8);
    if (item == 1) {
        cairo_rectangle(cr, 52, 90, 16, 60);
        setColor(cr, {0.45, 0.3, 0.15});
        cairo_fill(cr);
        for (auto [x, y, r] : {std::tuple{60.0, 60.0, 40.0}, {36.0, 80.0, 26.0}, {84.0, 80.0, 26.0}}) {
            cairo_new_sub_path(cr);
            cairo_arc(cr, x, y, r, 0, 2 * kPi);
        }
        fillGlossy(cr, {0.35, 0.7, 0.3}, 50, 45, 70, 2);
    } else if (item == 2) {
        pathBalloon(cr, 60, 55, 42, 48);
        fillGlossy(cr, c, 45, 35, 70, 2);
        for (int i = -1; i <= 1; ++i) {
            cairo_move_to(cr, 60 + i * 14, 100);
            cairo_line_to(cr, 60 + i * 8, 124);
        }
        cairo_set_source_rgb(cr, 0.4, 0.3, 0.2);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
        pathRoundRect(cr, 46, 122, 28, 22, 4);
        fillGlossy(cr, {0.7, 0.5, 0.25}, 55, 126, 30, 1.5);
    } else {
        for (int i = 0; i < 3; ++i) {
            double x = 36 + i * 24, y = 40 + (i % 2) * 16;
            pathBalloon(cr, x, y, 20, 22);
            fillGlossy(cr, balloonColour(1 + (pageNo + i * 2) % 8), x - 7, y - 8, 30, 1.5);
            cairo_move_to(cr, x, y + 23);
            cairo_line_to(cr, 60, 140);
        }
        cairo_set_source_rgb(cr, 0.4, 0.4, 0.45);
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
    }
}

}  // namespace

void addMapArt(Catalogue& out) {
    for (int i = 0; i <= 23; ++i)
        add(out, fmt("l%d.jpg", i), kPageW, kPageH, [i](cairo_t* cr) { page(cr, i); }, Bin::LooseMap);
    add(out, "lend.jpg", kPageW, kPageH, [](cairo_t* cr) { page(cr, 24); }, Bin::LooseMap);
    add(out, "btn_level.png", 90, 90, [](cairo_t* cr) { levelButton(cr, {0.35, 0.8, 0.3}, false); });
    add(out, "btn_levels.png", 90, 90, [](cairo_t* cr) { levelButton(cr, {1, 0.45, 0.7}, false); });
    add(out, "btn_levelp.png", 90, 90, [](cairo_t* cr) { levelButton(cr, {0.6, 0.62, 0.66}, true); });
    add(out, "btn_level_avatar.png", 84, 84, [](cairo_t* cr) {
        pathRoundRect(cr, 3, 3, 78, 78, 16);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_set_line_width(cr, 6);
        cairo_stroke(cr);
    });
    add(out, "levelbg.png", 120, 120, [](cairo_t* cr) {
        cairo_arc(cr, 60, 60, 54, 0, 2 * kPi);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.8);
        cairo_set_line_width(cr, 6);
        cairo_stroke(cr);
    });
    for (int i = 1; i <= 3; ++i)
        add(out, fmt("lstar%d.png", i), 34, 34, [](cairo_t* cr) {
            pathStar(cr, 17, 18, 16, 7, 5);
            fillGlossy(cr, {1, 0.8, 0.15}, 13, 12, 20, 1.5);
        });
    add(out, "level_avatar.png", 80, 80, [](cairo_t* cr) {
        pathRoundRect(cr, 0, 0, 80, 80, 14);
        setColor(cr, {0.8, 0.84, 0.9});
        cairo_fill(cr);
        cairo_arc(cr, 40, 32, 15, 0, 2 * kPi);
        cairo_arc(cr, 40, 80, 30, kPi, 2 * kPi);
        setColor(cr, {0.55, 0.6, 0.7});
        cairo_fill(cr);
    });
    for (int n = 1; n <= 39; ++n) add(out, fmt("av%d.png", n), 80, 80, [n](cairo_t* cr) { avatar(cr, n); });
    add(out, "message.png", 90, 90, [](cairo_t* cr) {
        roundButton(cr, 45, 45, 41, {1, 0.6, 0.15}, false);
        pathRoundRect(cr, 22, 30, 46, 32, 4);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_fill(cr);
        cairo_move_to(cr, 22, 32);
        cairo_line_to(cr, 45, 50);
        cairo_line_to(cr, 68, 32);
        cairo_set_source_rgb(cr, 0.8, 0.45, 0.1);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
    });
    add(out, "message_bg.png", 44, 44, [](cairo_t* cr) {
        cairo_arc(cr, 22, 22, 20, 0, 2 * kPi);
        fillGlossy(cr, {0.92, 0.2, 0.25}, 16, 15, 28, 2);
    });
    for (int p = 1; p <= 5; ++p)
        for (int i = 1; i <= 3; ++i)
            add(out, fmt("p%d_%d.png", p, i), 120, 150, [p, i](cairo_t* cr) { scenery(cr, p, i); });
}

}  // namespace assetgen
