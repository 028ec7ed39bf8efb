/*
 * Copies the board's window into one flat array of match values and flag bits, so that line
 * searches read neighbours by pointer steps instead of asking the board. The constructor turns
 * each object into a cell and leaves an empty border around them, which is what ends the run
 * loops. A grid is a snapshot: board changes made after construction are not seen until another
 * grid is built.
 */
#include "engine/MatchGrid.h"

#include <algorithm>
#include <array>

#include "board/GameScene.h"

namespace {
constexpr MatchGrid::Cell kEmptyCell{std::numeric_limits<int>::min(), 0};

// The flags of a plain balloon by its padlock, cloud, changeable and case bits (1, 2, 4, 8).
constexpr std::array<uint8_t, 16> kPlainBalloonFlags = [] {
    std::array<uint8_t, 16> flags{};
    // Changeable alone (bits 4) gives 1 + 2 + 4 = 7; with a case as well (bits 12) it gives 5,
    // still an origin and a swap partner but unable to start a swap.
    for (unsigned bits = 0; bits < 16; ++bits) {
        const bool free = !(bits & 1), cloud = bits & 2, changeable = bits & 4, cased = bits & 8;
        flags[bits] = uint8_t((free && !cloud ? MatchGrid::kOrigin : 0) |
                              (free && changeable && !cased ? MatchGrid::kStartsSwap : 0) |
                              (changeable ? MatchGrid::kSwappable : 0) | (cloud ? MatchGrid::kCloud : 0));
    }
    return flags;
}();

// The cell of an object: a plain balloon, the most common, is told by its code and four fields.
MatchGrid::Cell cellOf(const GObject& o) {
    // The unsigned cast sends negative types to the general path too.
    if (unsigned(o.type) < 20) {
        const unsigned bits = unsigned(o.lockKey) | unsigned(o.arroundObject) << 1 | unsigned(o.changeable) << 2 |
                              unsigned(o.lock != 0) << 3;
        // Cells of value -1 equal one another, so the missing kOrigin is what keeps a row of them
        // from counting as a line.
        return {o.lockKey ? -1 : o.type, kPlainBalloonFlags[bits]};
    }
    const int value = o.getEnumType();
    const bool plain = !o.isLowBalloon() && !o.isWeightObject();
    const bool swappable = o.isChangeableObject();
    const bool combines = o.isJoker() || o.isBomb() || o.isLineHorizontal() || o.isLineVertical();
    unsigned flags = 0;
    if (value != -1 && !o.isArroundObject() && plain) flags |= MatchGrid::kOrigin;
    if (swappable && !o.isLock() && !o.isLockKey() && plain) flags |= MatchGrid::kStartsSwap;
    if (swappable) flags |= MatchGrid::kSwappable;
    if (combines) flags |= MatchGrid::kCombines;
    if (o.isArroundObject()) flags |= MatchGrid::kCloud;
    if (o.isTarget() && !o.isLockKey()) flags |= MatchGrid::kFreeTarget;
    return {value, uint8_t(flags)};
}
}  // namespace

MatchGrid::MatchGrid(const GameScene& scene, Storage& storage)
    : x0_(int(scene.gcminx)), x1_(std::max(x0_, int(scene.gcmaxx))), y0_(int(scene.gcminy)),
      y1_(std::max(y0_, int(scene.gcmaxy))), stride_(y1_ - y0_ + 2), cells_(storage.cells) {
    static_assert(kEmptyCell.value == kEmpty);
    // The border keeps its empty cells from grid to grid: the searches never write it.
    const size_t size = size_t((x1_ - x0_ + 2) * stride_);
    // Size alone is not enough: windows of 2 by 4 and 4 by 2 both need 24 cells, but their borders
    // lie elsewhere.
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
        // With rows -2 to 5 and a column of 5 objects, this gives 0 and 5: two empty cells, five
        // read, one empty.
        const int yFrom = std::clamp(0, y0_, y1_), yTo = std::clamp(int(column.size()), yFrom, y1_);
        cell = std::fill_n(cell, yFrom - y0_, kEmptyCell);
        for (int y = yFrom; y < yTo; ++y, ++cell) {
            const GObject* o = column[size_t(y)].get();
            *cell = o ? cellOf(*o) : kEmptyCell;
        }
        std::fill_n(cell, y1_ - yTo, kEmptyCell);
    }
}

bool MatchGrid::hasFreeTargetUpTo(int lastRow) const {
    for (int x = x0_; x < x1_; ++x) {
        size_t i = index(x, y0_);
        for (int y = y0_; y < y1_ && y <= lastRow; ++y, ++i)
            if (cells_[i].is(kFreeTarget)) return true;
    }
    return false;
}

// The cell must not be empty, or the loops would run on through the border. Right and down end one
// past the last match.
LineRuns MatchGrid::measureRuns(const Cell* c, ptrdiff_t h, int x, int y) {
    const int v = c->value;
    LineRuns r = LineRuns::single(x, y);
    for (const Cell* p = c - h; p->value == v; p -= h) --r.left;
    for (const Cell* p = c + h; p->value == v; p += h) ++r.right;
    for (const Cell* p = c - 1; p->value == v; --p) --r.up;
    for (const Cell* p = c + 1; p->value == v; ++p) ++r.down;
    return r;
}
