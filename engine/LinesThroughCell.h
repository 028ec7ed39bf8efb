#pragma once
// The lines of three or more through one cell of the window [x0, x1) x [y0, y1), for any way of
// telling whether a cell matches the first one. The runs are measured first: most cells are in no
// line, and they cost no list. Each run starts at the cell and goes on the other way from the next
// cell, so the row comes from the cell leftwards, then rightwards, and the column from the cell
// upwards, then downwards; the order decides where a special object is made.
#include <vector>

#include "platform/base/Geometry.h"

template <class Matches>
std::vector<platform::Vec2> linesThroughCell(int x, int y, int x0, int x1, int y0, int y1, Matches matches) {
    using platform::Vec2;
    int left = x + 1, right = x + 1, up = y + 1, down = y + 1;
    while (left - 1 >= x0 && matches(left - 1, y)) --left;
    while (right < x1 && matches(right, y)) ++right;
    while (up - 1 >= y0 && matches(x, up - 1)) --up;
    while (down < y1 && matches(x, down)) ++down;
    const bool across = right - left >= 3, along = down - up >= 3;
    if (!across && !along) return {};
    std::vector<Vec2> lines;
    lines.reserve(size_t((across ? right - left : 0) + (along ? down - up : 0)));
    if (across) {
        for (int cx = x; cx >= left; --cx) lines.push_back(Vec2(float(cx), float(y)));
        for (int cx = x + 1; cx < right; ++cx) lines.push_back(Vec2(float(cx), float(y)));
    }
    if (along) {
        for (int cy = y; cy >= up; --cy) lines.push_back(Vec2(float(x), float(cy)));
        for (int cy = y + 1; cy < down; ++cy) lines.push_back(Vec2(float(x), float(cy)));
    }
    return lines;
}
