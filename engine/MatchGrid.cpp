#include "engine/MatchGrid.h"

#include <algorithm>

#include "board/GameScene.h"

MatchGrid::MatchGrid(const GameScene& scene)
    : x0_(int(scene.gcminx)), x1_(std::max(x0_, int(scene.gcmaxx))), y0_(int(scene.gcminy)),
      y1_(std::max(y0_, int(scene.gcmaxy))), stride_(y1_ - y0_ + 2),
      cells_(size_t((x1_ - x0_ + 2) * stride_), Cell{kEmpty, false, false, false, false}) {
    // The window's part of each board column; cells off the board stay empty.
    const int xFrom = std::max(x0_, 0), xTo = std::min(x1_, int(scene.board.size()));
    for (int x = xFrom; x < xTo; ++x) {
        const auto& column = scene.board[size_t(x)];
        const int yFrom = std::max(y0_, 0), yTo = std::min(y1_, int(column.size()));
        Cell* cell = &cells_[index(x, yFrom)];
        for (int y = yFrom; y < yTo; ++y, ++cell) {
            const GObject* o = column[size_t(y)].get();
            if (!o) continue;
            const int value = o->getEnumType();
            const bool plain = !o->isLowBalloon() && !o->isWeightObject();
            cell->value = value;
            cell->origin = value != -1 && !o->isArroundObject() && plain;
            cell->swappable = o->isChangeableObject();
            cell->startsSwap = cell->swappable && !o->isLock() && !o->isLockKey() && plain;
            cell->combines = o->isJoker() || o->isBomb() || o->isLineHorizontal() || o->isLineVertical();
        }
    }
}

LineRuns MatchGrid::measureRuns(size_t i, int x, int y) const {
    const Cell* c = &cells_[i];
    const int v = c->value;
    const ptrdiff_t h = stride_;
    LineRuns r = LineRuns::single(x, y);
    for (const Cell* p = c - h; p->value == v; p -= h) --r.left;
    for (const Cell* p = c + h; p->value == v; p += h) ++r.right;
    for (const Cell* p = c - 1; p->value == v; --p) --r.up;
    for (const Cell* p = c + 1; p->value == v; ++p) ++r.down;
    return r;
}
