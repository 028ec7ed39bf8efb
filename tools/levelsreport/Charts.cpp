/*
 * Draws three charts over the levels as PNG files with cairo. Each drawing function creates a
 * surface, has the shared frame painted with grid, axes and gates, lays the data over it and
 * passes surface and context to save(), which writes the file and frees both. A Frame turns levels
 * and values into pixels, so lines, bars and ticks agree. The figures must be in ascending level
 * order, because the last one sets the length of the level axis.
 */
#include "tools/levelsreport/Charts.h"

#include <cairo.h>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

constexpr int kWidth = 1600, kHeight = 580;
constexpr double kLeft = 80, kRight = 80, kTop = 76, kBottom = 64;

struct Rgb {
    double r, g, b;
};
constexpr Rgb kMeasured{0.12, 0.40, 0.75}, kIntended{0.85, 0.33, 0.10}, kGate{0.45, 0.45, 0.45},
    kGrid{0.88, 0.88, 0.88}, kText{0.15, 0.15, 0.15}, kBar{0.35, 0.65, 0.40}, kRange{0.55, 0.70, 0.90};

void colour(cairo_t* cr, Rgb c, double alpha = 1) { cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha); }

// Text anchored at (x, y): ax, ay 0 left/top, 0.5 centre, 1 right/bottom.
void text(cairo_t* cr, const std::string& s, double x, double y, double ax, double ay, double size, bool bold = false) {
    // Cairo measures the extents from the text's origin, so the bearings are taken off to place
    // the visible ink itself. With `ax` 1 and a width of 40, the ink starts 40 pixels left of x
    // and ends at x.
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL,
                           bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, size);
    cairo_text_extents_t e;
    cairo_text_extents(cr, s.c_str(), &e);
    cairo_move_to(cr, x - e.x_bearing - ax * e.width, y - e.y_bearing - ay * e.height);
    cairo_show_text(cr, s.c_str());
}

// The plotting area: levels 1..n across, a value range up the left axis.
struct Frame {
    int levels;
    double low, high;
    // A level sits in the middle of its own column. With 60 levels a column is 24 pixels wide:
    // level 1 lies at 92 and level 60 at 1508, both half a column inside the plotting area.
    double x(double level) const { return kLeft + (level - 0.5) / levels * (kWidth - kLeft - kRight); }
    // Pixels count downwards, hence `high - v`: on a range of 0 to 100, the value 100 lies at 76,
    // 75 at 186 and 0 at 516. `high` must differ from `low`.
    double y(double v) const { return kTop + (high - v) / (high - low) * (kHeight - kTop - kBottom); }
    double step() const { return (kWidth - kLeft - kRight) / levels; }
};

// Background, title, grid, the left axis with its ticks, the level axis and the gates.
void drawFrame(cairo_t* cr, const Frame& f, const std::string& title, const std::string& axis, double tick,
               const std::function<std::string(double)>& label, const std::vector<int>& gates) {
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    colour(cr, kText);
    text(cr, title, kWidth / 2.0, 16, 0.5, 0, 20, true);
    cairo_set_line_width(cr, 1);
    // The small allowance keeps the topmost line when repeated adding of `tick` ends a hair above
    // `high`.
    for (double v = f.low; v <= f.high + 1e-9; v += tick) {
        colour(cr, kGrid);
        cairo_move_to(cr, kLeft, f.y(v));
        cairo_line_to(cr, kWidth - kRight, f.y(v));
        cairo_stroke(cr);
        colour(cr, kText);
        text(cr, label(v), kLeft - 8, f.y(v), 1, 0.5, 13);
    }
    // The quarter turn anticlockwise makes the axis name read upwards. Save and restore confine
    // it, else all later drawing would be turned as well.
    cairo_save(cr);
    cairo_translate(cr, 22, (kTop + kHeight - kBottom) / 2);
    cairo_rotate(cr, -1.5707963);
    text(cr, axis, 0, 0, 0.5, 0.5, 14);
    cairo_restore(cr);
    for (int level = 10; level <= f.levels; level += 10) {
        colour(cr, kText);
        text(cr, std::to_string(level), f.x(level), kHeight - kBottom + 8, 0.5, 0, 13);
    }
    text(cr, "level", kWidth / 2.0, kHeight - 22, 0.5, 0, 14);
    const double dashes[] = {5, 4};
    for (int g : gates) {
        colour(cr, kGate);
        cairo_set_dash(cr, dashes, 2, 0);
        cairo_move_to(cr, f.x(g), kTop);
        cairo_line_to(cr, f.x(g), kHeight - kBottom);
        cairo_stroke(cr);
        // Back to solid, or the border below and the data lines drawn later would be dashed too.
        cairo_set_dash(cr, nullptr, 0, 0);
        text(cr, "gate " + std::to_string(g), f.x(g) + 3, kTop + 2, 0, 0, 11);
    }
    colour(cr, kText);
    cairo_rectangle(cr, kLeft, kTop, kWidth - kLeft - kRight, kHeight - kTop - kBottom);
    cairo_stroke(cr);
}

void polyline(cairo_t* cr, const Frame& f, const std::vector<LevelFigures>& levels,
              const std::function<double(const LevelFigures&)>& value, Rgb c, double width, bool dots) {
    colour(cr, c);
    cairo_set_line_width(cr, width);
    for (size_t i = 0; i < levels.size(); ++i) {
        const double x = f.x(levels[i].intent.level), y = f.y(value(levels[i]));
        if (i == 0) cairo_move_to(cr, x, y);
        else cairo_line_to(cr, x, y);
    }
    cairo_stroke(cr);
    if (!dots) return;
    for (const LevelFigures& l : levels) {
        cairo_arc(cr, f.x(l.intent.level), f.y(value(l)), 2.8, 0, 6.2831853);
        cairo_fill(cr);
    }
}

// Legend entries in a row between the title and the plotting area, so that they hide no data.
void legend(cairo_t* cr, const std::vector<std::pair<std::string, Rgb>>& entries) {
    double x = kLeft;
    const double y = kTop - 18;
    for (const auto& [name, c] : entries) {
        colour(cr, c);
        cairo_rectangle(cr, x, y - 5, 22, 10);
        cairo_fill(cr);
        colour(cr, kText);
        text(cr, name, x + 30, y, 0, 0.5, 13);
        x += 320;
    }
}

std::string percent(double v) {
    char s[16];
    std::snprintf(s, sizeof s, "%.0f %%", v);
    return s;
}

// Takes over both cairo objects, which the caller must not use afterwards. Callers do not check
// their creation: cairo answers a failed one with an object in an error state, and writing that
// surface returns the error here.
bool save(cairo_surface_t* surface, cairo_t* cr, const std::string& path, std::string& error) {
    cairo_destroy(cr);
    const cairo_status_t status = cairo_surface_write_to_png(surface, path.c_str());
    cairo_surface_destroy(surface);
    if (status == CAIRO_STATUS_SUCCESS) return true;
    error = "cannot write " + path + ": " + cairo_status_to_string(status);
    return false;
}

// Goes by the last entry's level and not by the list's size, so levels missing from the list keep
// their place on the axis. The 1 for an empty list keeps Frame from dividing by zero.
int levelCount(const std::vector<LevelFigures>& levels) { return levels.empty() ? 1 : levels.back().intent.level; }

}  // namespace

bool drawWinRateChart(const std::vector<LevelFigures>& levels, const std::vector<int>& gates, const std::string& path,
                      std::string& error) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth, kHeight);
    cairo_t* cr = cairo_create(surface);
    const Frame f{levelCount(levels), 0, 100};
    drawFrame(cr, f, "Win rate of the automatic player per level", "won runs", 10, percent, gates);
    // Rates are fractions, so 0.45 becomes 45 on the axis. The intended line is drawn first and
    // the measured one lies over it.
    polyline(cr, f, levels, [](const LevelFigures& l) { return 100 * l.intent.winRate; }, kIntended, 2.5, false);
    polyline(cr, f, levels, [](const LevelFigures& l) { return 100 * l.winRate; }, kMeasured, 1.5, true);
    legend(cr, {{"measured (all epochs)", kMeasured}, {"intended", kIntended}});
    return save(surface, cr, path, error);
}

bool drawMovesLeftChart(const std::vector<LevelFigures>& levels, const std::vector<int>& gates,
                        const std::string& path, std::string& error) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth, kHeight);
    cairo_t* cr = cairo_create(surface);
    const Frame f{levelCount(levels), 0, 100};
    drawFrame(cr, f, "Moves (or seconds) left at a win, in per cent of the budget, and the intended difficulty",
              "left of the budget", 10, percent, gates);
    colour(cr, kBar);
    for (const LevelFigures& l : levels) {
        // A budget of zero gives an empty bar instead of a division by zero. An average of 6 left
        // from 30 is 20 per cent, a bar 88 pixels high.
        const double share = l.budget > 0 ? 100 * l.averageMovesLeft / l.budget : 0;
        cairo_rectangle(cr, f.x(l.intent.level) - 0.35 * f.step(), f.y(share), 0.7 * f.step(), f.y(0) - f.y(share));
        cairo_fill(cr);
    }
    // The intended difficulty, 0 to 10, on its own axis at the right.
    const Frame right{f.levels, 0, 10};
    // This frame has the same level axis as the bars, so a dot lines up with the middle of its
    // bar; difficulty 5 lies at the height of 50 per cent.
    polyline(cr, right, levels, [](const LevelFigures& l) { return l.intent.difficulty; }, kIntended, 2.5, true);
    colour(cr, kIntended);
    for (int d = 0; d <= 10; d += 2) text(cr, std::to_string(d), kWidth - kRight + 8, right.y(d), 0, 0.5, 13);
    cairo_save(cr);
    cairo_translate(cr, kWidth - 24, (kTop + kHeight - kBottom) / 2);
    cairo_rotate(cr, 1.5707963);
    text(cr, "intended difficulty (1 easy, 10 hard)", 0, 0, 0.5, 0.5, 14);
    cairo_restore(cr);
    legend(cr, {{"average left at a win", kBar}, {"intended difficulty (right axis)", kIntended}});
    return save(surface, cr, path, error);
}

bool drawEpochSpreadChart(const std::vector<LevelFigures>& levels, const std::vector<int>& gates,
                          const std::string& path, std::string& error) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth, kHeight);
    cairo_t* cr = cairo_create(surface);
    const Frame f{levelCount(levels), 0, 100};
    drawFrame(cr, f, "Win rate over the fixed epochs: range and median per level", "won runs", 10, percent, gates);
    polyline(cr, f, levels, [](const LevelFigures& l) { return 100 * l.intent.winRate; }, kIntended, 2.5, false);
    for (const LevelFigures& l : levels) {
        if (l.epochWinRates.empty()) continue;
        std::vector<double> rates = l.epochWinRates;
        std::sort(rates.begin(), rates.end());
        const double x = f.x(l.intent.level), w = 0.6 * f.step();
        colour(cr, kRange);
        // Rates from 0.2 to 0.6 span y 252 to 428. The extra pixel keeps a mark visible when all
        // epochs have the same rate.
        cairo_rectangle(cr, x - w / 2, f.y(100 * rates.back()), w, f.y(100 * rates.front()) - f.y(100 * rates.back()) + 1);
        cairo_fill(cr);
        colour(cr, kMeasured);
        // An even count has no middle value, so the two in the middle are averaged: 0.2, 0.4, 0.5
        // and 0.9 give 0.45.
        const double median = rates.size() % 2 ? rates[rates.size() / 2]
                                               : (rates[rates.size() / 2 - 1] + rates[rates.size() / 2]) / 2;
        cairo_set_line_width(cr, 2);
        cairo_move_to(cr, x - w / 2, f.y(100 * median));
        cairo_line_to(cr, x + w / 2, f.y(100 * median));
        cairo_stroke(cr);
    }
    legend(cr, {{"lowest to highest epoch", kRange}, {"median epoch", kMeasured}, {"intended", kIntended}});
    return save(surface, cr, path, error);
}
