#pragma once
// The lines of three or more through one cell of the window [x0, x1) x [y0, y1), for any way of
// telling whether a cell matches the first one. The runs are measured first: most cells are in no
// line, and they cost no list. Each run starts at the cell and goes on the other way from the next
// cell, so the row comes from the cell leftwards, then rightwards, and the column from the cell
// upwards, then downwards; the order decides where a special object is made.
#include <vector>

#include "platform/base/Geometry.h"

// The runs of a cell's value through the cell: [left, right) along its row, [up, down) along its
// column. A run of three or more is a line.
struct LineRuns {
    int left, right, up, down;
    bool across() const { return right - left >= 3; }
    bool along() const { return down - up >= 3; }
    bool any() const { return across() || along(); }
    // A cell in no run of its value but itself.
    static LineRuns single(int x, int y) { return LineRuns{x, x + 1, y, y + 1}; }
};

template <class Matches>
LineRuns measureLineRuns(int x, int y, int x0, int x1, int y0, int y1, Matches matches) {
    LineRuns r{x + 1, x + 1, y + 1, y + 1};
    while (r.left - 1 >= x0 && matches(r.left - 1, y)) --r.left;
    while (r.right < x1 && matches(r.right, y)) ++r.right;
    while (r.up - 1 >= y0 && matches(x, r.up - 1)) --r.up;
    while (r.down < y1 && matches(x, r.down)) ++r.down;
    return r;
}

// Calls visit(cx, cy) for the cells of the lines of `r` through (x, y) in their order; the cell
// itself comes once for each line it is in.
template <class Visit>
void visitLineCells(int x, int y, const LineRuns& r, Visit visit) {
    if (r.across()) {
        for (int cx = x; cx >= r.left; --cx) visit(cx, y);
        for (int cx = x + 1; cx < r.right; ++cx) visit(cx, y);
    }
    if (r.along()) {
        for (int cy = y; cy >= r.up; --cy) visit(x, cy);
        for (int cy = y + 1; cy < r.down; ++cy) visit(x, cy);
    }
}

inline std::vector<platform::Vec2> lineCells(int x, int y, const LineRuns& r) {
    if (!r.any()) return {};
    std::vector<platform::Vec2> lines;
    lines.reserve(size_t((r.across() ? r.right - r.left : 0) + (r.along() ? r.down - r.up : 0)));
    visitLineCells(x, y, r, [&lines](int cx, int cy) { lines.push_back(platform::Vec2(float(cx), float(cy))); });
    return lines;
}

template <class Matches>
std::vector<platform::Vec2> linesThroughCell(int x, int y, int x0, int x1, int y0, int y1, Matches matches) {
    return lineCells(x, y, measureLineRuns(x, y, x0, x1, y0, y1, matches));
}
