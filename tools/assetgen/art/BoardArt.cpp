// The board background and outline pieces, the end-line markers and the scene backgrounds.
//
// Outline pieces are drawn for their angle 0 and the game turns them clockwise by 90° steps (and
// mirrors "celld.png"). Each piece is a frame strip of kRim pixels along the sides that face board
// cells, with its outer line kRim − 1.5 from that side: "celle" one side (left), "cellc" two facing
// sides (left, right), "celld" an L (left, bottom), "cellb" a U (left, bottom, right) and "cellf" the
// quarter disc of radius kRim in the upper-right corner that rounds an outer corner. Strips of
// neighbouring cells therefore meet edge to edge at any angle, and the outer line runs on unbroken.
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
constexpr double kRim = 12;
const Rgb kFrame{1, 0.98, 0.93};
const Rgb kFrameLine{0.32, 0.47, 0.78};

std::string fmt(const char* pattern, int a, int b) {
    char buf[64];
    std::snprintf(buf, sizeof buf, pattern, a, b);
    return buf;
}

void add(Catalogue& out, std::string name, double w, double h, std::function<void(cairo_t*)> draw, Bin bin) {
    out.push_back({std::move(name), w, h, bin, std::move(draw)});
}

// Fills the current path with the frame colour and strokes `line` (a path builder) as the outer line.
void frameShape(cairo_t* cr, const std::function<void()>& area, const std::function<void()>& line) {
    area();
    setColor(cr, kFrame);
    cairo_fill(cr);
    line();
    setColor(cr, kFrameLine);
    cairo_set_line_width(cr, 3);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

const double C = kCell, T = kRim, L = kRim - 1.5;

void celle(cairo_t* cr) {
    frameShape(cr, [&] { cairo_rectangle(cr, 0, 0, T, C); },
               [&] {
                   cairo_move_to(cr, L, 0);
                   cairo_line_to(cr, L, C);
               });
}

void cellc(cairo_t* cr) {
    frameShape(cr,
               [&] {
                   cairo_rectangle(cr, 0, 0, T, C);
                   cairo_rectangle(cr, C - T, 0, T, C);
               },
               [&] {
                   cairo_move_to(cr, L, 0);
                   cairo_line_to(cr, L, C);
                   cairo_move_to(cr, C - L, 0);
                   cairo_line_to(cr, C - L, C);
               });
}

void celld(cairo_t* cr) {
    frameShape(cr,
               [&] {
                   cairo_rectangle(cr, 0, 0, T, C);
                   cairo_rectangle(cr, 0, C - T, C, T);
               },
               [&] {
                   cairo_move_to(cr, L, 0);
                   cairo_line_to(cr, L, C - L);
                   cairo_line_to(cr, C, C - L);
               });
}

void cellb(cairo_t* cr) {
    frameShape(cr,
               [&] {
                   cairo_rectangle(cr, 0, 0, T, C);
                   cairo_rectangle(cr, 0, C - T, C, T);
                   cairo_rectangle(cr, C - T, 0, T, C);
               },
               [&] {
                   cairo_move_to(cr, L, 0);
                   cairo_line_to(cr, L, C - L);
                   cairo_line_to(cr, C - L, C - L);
                   cairo_line_to(cr, C - L, 0);
               });
}

void cellf(cairo_t* cr) {
    frameShape(cr,
               [&] {
                   cairo_move_to(cr, C, 0);
                   cairo_arc(cr, C, 0, T, kPi / 2, kPi);
                   cairo_close_path(cr);
               },
               [&] { cairo_arc(cr, C, 0, L, kPi / 2, kPi); });
}

// The board's own fill under every cell, and the two checkerboard tiles over it.
void cella(cairo_t* cr) {
    cairo_rectangle(cr, 0, 0, C, C);
    cairo_set_source_rgba(cr, 0.16, 0.27, 0.55, 0.72);
    cairo_fill(cr);
}

void checker(cairo_t* cr, double alpha) {
    pathRoundRect(cr, 2, 2, C - 4, C - 4, 8);
    cairo_set_source_rgba(cr, 0.85, 0.93, 1, alpha);
    cairo_fill(cr);
}

// End-line marker: a ribbon of `cells` cells with pennants, anchored on its left middle; style 1 red
// and white, 2 gold, 3 green.
void endLine(cairo_t* cr, int style, int cells) {
    static const Rgb colours[3] = {{0.92, 0.2, 0.25}, {1, 0.75, 0.15}, {0.3, 0.75, 0.3}};
    Rgb c = colours[style - 1];
    double w = cells * C, h = 24, mid = h / 2;
    pathRoundRect(cr, 1, mid - 3, w - 2, 6, 3);
    setColor(cr, {1, 1, 1}, 0.9);
    cairo_fill(cr);
    for (double x = 1; x < w - 1; x += 16) {
        cairo_rectangle(cr, x, mid - 3, std::min(8.0, w - 1 - x), 6);
    }
    setColor(cr, c);
    cairo_fill(cr);
    for (int i = 0; i < cells; ++i) {
        double x = i * C + C / 2;
        cairo_move_to(cr, x - 8, mid + 2);
        cairo_line_to(cr, x + 8, mid + 2);
        cairo_line_to(cr, x, h - 1);
        cairo_close_path(cr);
        setColor(cr, i % 2 ? shade(c, 0.5) : c);
        cairo_fill(cr);
    }
}

void background(cairo_t* cr, double w, double h) {
    cairo_pattern_t* sky = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgb(sky, 0, 0.35, 0.68, 0.98);
    cairo_pattern_add_color_stop_rgb(sky, 0.65, 0.7, 0.88, 1);
    cairo_pattern_add_color_stop_rgb(sky, 1, 0.88, 0.96, 1);
    cairo_set_source(cr, sky);
    cairo_paint(cr);
    cairo_pattern_destroy(sky);
    glow(cr, w * 0.82, h * 0.12, std::min(w, h) * 0.35, {1, 0.97, 0.8}, 0.8);
    Noise rng(h > w ? 3 : 5);
    // Soft clouds.
    for (int i = 0; i < 9; ++i) {
        double x = w * (0.5 + 0.5 * rng.uniform()), y = h * (0.08 + 0.3 * (rng.uniform() + 1) / 2);
        double s = std::min(w, h) * (0.08 + 0.03 * rng.uniform());
        for (int k = 0; k < 5; ++k) {
            cairo_new_sub_path(cr);
            cairo_arc(cr, x + (k - 2) * s * 0.7, y - (k % 2) * s * 0.35, s * (0.7 + 0.15 * (k % 3)), 0, 2 * kPi);
        }
        cairo_set_source_rgba(cr, 1, 1, 1, 0.55);
        cairo_fill(cr);
    }
    // Distant balloons drifting up.
    for (int i = 0; i < 7; ++i) {
        double x = w * (0.5 + 0.48 * rng.uniform()), y = h * (0.2 + 0.45 * (rng.uniform() + 1) / 2);
        double r = std::min(w, h) * 0.018;
        cairo_move_to(cr, x, y + r * 1.1);
        cairo_line_to(cr, x + r * 0.2, y + r * 3);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.5);
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
        pathBalloon(cr, x, y, r, r * 1.1);
        setColor(cr, balloonColour(1 + i % 8), 0.55);
        cairo_fill(cr);
    }
    // Rolling hills.
    for (int layer = 0; layer < 2; ++layer) {
        Rgb g = layer == 0 ? Rgb{0.55, 0.82, 0.45} : Rgb{0.4, 0.72, 0.32};
        double base = h * (layer == 0 ? 0.8 : 0.88);
        cairo_move_to(cr, 0, h);
        for (int i = 0; i <= 40; ++i) {
            double x = w * i / 40.0;
            cairo_line_to(cr, x, base - h * 0.04 * std::sin(x / w * (layer ? 7 : 4) * kPi + layer));
        }
        cairo_line_to(cr, w, h);
        cairo_close_path(cr);
        setColor(cr, g);
        cairo_fill(cr);
    }
}

}  // namespace

void addBoardArt(Catalogue& out) {
    const Bin loose = Bin::LoosePictures;
    add(out, "cella.png", C, C, cella, loose);
    add(out, "cellb.png", C, C, cellb, loose);
    add(out, "cellc.png", C, C, cellc, loose);
    add(out, "celld.png", C, C, celld, loose);
    add(out, "celle.png", C, C, celle, loose);
    add(out, "cellf.png", C, C, cellf, loose);
    add(out, "bbg1.png", C, C, [](cairo_t* cr) { checker(cr, 0.42); }, loose);
    add(out, "bbg2.png", C, C, [](cairo_t* cr) { checker(cr, 0.22); }, loose);
    // Spare corner pieces of the same frame: an outer corner and an inner one, for hand-made layouts.
    add(out, "corner1.png", C, C, cellf, loose);
    add(out, "corner2.png", C, C, celld, loose);
    // "topl<style>_<cells>.png": the level's "flag1" picks the style (1 to 3), "flag2" the length in
    // cells (1 to 12), so a level draws the line across its window.
    for (int style = 1; style <= 3; ++style)
        for (int cells = 1; cells <= 12; ++cells)
            add(out, fmt("topl%d_%d.png", style, cells), cells * C, 24,
                [style, cells](cairo_t* cr) { endLine(cr, style, cells); }, Bin::Sheet2);
    add(out, "bgl.png", 1280, 720, [](cairo_t* cr) { background(cr, 1280, 720); }, loose);
    add(out, "bgp.png", 720, 1280, [](cairo_t* cr) { background(cr, 720, 1280); }, loose);
}

}  // namespace assetgen
