#include "engine/MatchGrid.h"

#include <algorithm>

#include "board/GameScene.h"

namespace {
constexpr MatchGrid::Cell kEmptyCell{std::numeric_limits<int>::min(), false, false, false, false};

// The cell of an object: a plain balloon, the most common, is told by its code alone.
MatchGrid::Cell cellOf(const GObject& o) {
    if (o.type >= 0 && o.type < 20) {
        const bool free = !o.lockKey;
        return {free ? o.type : -1, free && !o.arroundObject, free && o.changeable && !o.lock, o.changeable, false};
    }
    const int value = o.getEnumType();
    const bool plain = !o.isLowBalloon() && !o.isWeightObject();
    const bool swappable = o.isChangeableObject();
    return {value, value != -1 && !o.isArroundObject() && plain, swappable && !o.isLock() && !o.isLockKey() && plain,
            swappable, o.isJoker() || o.isBomb() || o.isLineHorizontal() || o.isLineVertical()};
}
}  // namespace

MatchGrid::MatchGrid(const GameScene& scene, Storage& storage)
    : x0_(int(scene.gcminx)), x1_(std::max(x0_, int(scene.gcmaxx))), y0_(int(scene.gcminy)),
      y1_(std::max(y0_, int(scene.gcmaxy))), stride_(y1_ - y0_ + 2), cells_(storage.cells) {
    static_assert(kEmptyCell.value == kEmpty);
    // The border keeps its empty cells from grid to grid: the searches never write it.
    const size_t size = size_t((x1_ - x0_ + 2) * stride_);
    if (storage.stride != stride_ || cells_.size() != size) {
        cells_.assign(size, kEmptyCell);
        storage.stride = stride_;
    }
    // The window's part of each board column; cells off the board are empty.
    const int columns = int(scene.board.size());
    for (int x = x0_; x < x1_; ++x) {
        Cell* cell = &cells_[index(x, y0_)];
        if (x < 0 || x >= columns) {
            std::fill(cell, cell + (y1_ - y0_), kEmptyCell);
            continue;
        }
        const auto& column = scene.board[size_t(x)];
        const int yFrom = std::clamp(0, y0_, y1_), yTo = std::clamp(int(column.size()), yFrom, y1_);
        cell = std::fill_n(cell, yFrom - y0_, kEmptyCell);
        for (int y = yFrom; y < yTo; ++y, ++cell) {
            const GObject* o = column[size_t(y)].get();
            *cell = o ? cellOf(*o) : kEmptyCell;
        }
        std::fill_n(cell, y1_ - yTo, kEmptyCell);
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
