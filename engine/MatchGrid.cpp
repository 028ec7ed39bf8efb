#include "engine/MatchGrid.h"

#include <algorithm>
#include <utility>

#include "board/GameScene.h"
#include "engine/LinesThroughCell.h"

using namespace platform;

MatchGrid::MatchGrid(const GameScene& scene)
    : x0_(int(scene.gcminx)), x1_(std::max(x0_, int(scene.gcmaxx))), y0_(int(scene.gcminy)),
      y1_(std::max(y0_, int(scene.gcmaxy))) {
    cells_.reserve(size_t((x1_ - x0_) * (y1_ - y0_)));
    for (int x = x0_; x < x1_; ++x)
        for (int y = y0_; y < y1_; ++y) {
            const GObject* o = scene.getObject(x, y);
            if (!o) {
                cells_.push_back(Cell{kEmpty, false});
                continue;
            }
            const int value = o->getEnumType();
            const bool origin = value != -1 && !o->isArroundObject() && !o->isLowBalloon() && !o->isWeightObject();
            cells_.push_back(Cell{value, origin});
        }
}

void MatchGrid::swapCells(int xa, int ya, int xb, int yb) { std::swap(at(xa, ya), at(xb, yb)); }

std::vector<Vec2> MatchGrid::linesThrough(int x, int y) const {
    if (x < x0_ || x >= x1_ || y < y0_ || y >= y1_ || !at(x, y).origin) return {};
    const int v = at(x, y).value;
    auto matches = [this, v](int cx, int cy) { return at(cx, cy).value == v; };
    // Most cells have no neighbour of their value: they are in no line.
    if (!(x > x0_ && matches(x - 1, y)) && !(x + 1 < x1_ && matches(x + 1, y)) && !(y > y0_ && matches(x, y - 1)) &&
        !(y + 1 < y1_ && matches(x, y + 1)))
        return {};
    return linesThroughCell(x, y, x0_, x1_, y0_, y1_, matches);
}
