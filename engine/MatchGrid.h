#pragma once
// The window's cells as the line searches see them, read from the board once for a search that
// asks for the lines through many cells of one board (the cascade check, the move search): each
// cell's match value and what a swap may do with its object. The lines it gives are
// GameScene::boomControlPos's, cell for cell and in the same order.
//
// The window is stored with a border of empty cells, so that a run or a neighbour stops at the
// window's edge without a bounds check: the searches look at every cell, mostly to find no line.
#include <cstddef>
#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

#include "engine/LinesThroughCell.h"
#include "platform/base/Geometry.h"

class GameScene;

class MatchGrid {
public:
    // What a cell's object is to the searches, one bit each.
    enum Flag : uint8_t {
        kOrigin = 1,       // a line can be measured from it
        kStartsSwap = 2,   // it can be moved by a swap
        kSwappable = 4,    // it can be swapped with
        kCombines = 8,     // a special that makes a combination when swapped
        kCloud = 16,       // a cloud
        kFreeTarget = 32,  // a target without padlock
    };
    struct Cell {
        int value;      // what neighbours match by; kEmpty for an empty cell
        uint8_t flags;  // Flag bits
        bool is(Flag f) const { return (flags & f) != 0; }
    };
    // The cells of the last grid, kept by the scene from search to search: a grid of the same
    // shape finds its border written and rewrites only the window's cells.
    struct Storage {
        std::vector<Cell> cells;
        int stride = 0;
    };

    // Reads the window of `scene` into `storage`, which the grid uses while it lives.
    MatchGrid(const GameScene& scene, Storage& storage);

    // Whether a cloud stands in (x, y), and how many stand next to it: (x, y) is a window cell or
    // one next to the window (never a cloud, those).
    bool cloudAt(int x, int y) const { return cells_[index(x, y)].is(kCloud); }
    int cloudsAround(int x, int y) const {
        const Cell* c = &cells_[index(x, y)];
        return c[stride_].is(kCloud) + c[-stride_].is(kCloud) + c[1].is(kCloud) + c[-1].is(kCloud);
    }
    // Whether a target without padlock stands in the window's rows up to `lastRow`.
    bool hasFreeTargetUpTo(int lastRow) const;

    // Calls found(x, y, runs) for each window cell a line can be measured from that is in one,
    // column by column.
    template <class Found>
    void forEachCellInLine(Found found) const {
        const ptrdiff_t h = stride_;
        for (int x = x0_; x < x1_; ++x) {
            const Cell* c = &cells_[index(x, y0_)];
            for (int y = y0_; y < y1_; ++y, ++c)
                if (c->is(kOrigin) && hasLineOf(c, h, c->value)) found(x, y, measureRuns(c, h, x, y));
        }
    }
    // Tries every swap the player could make, column by column, each cell's object with its left,
    // right, lower and upper neighbour: the object of a plain cell (no case, padlock, low balloon
    // or weight) with any object that can be swapped. Calls found(x, y, nx, ny, runs) for
    // each swap that is a move or may be one: the runs through (nx, ny) with the object of (x, y)
    // moved there make a line, or one of the two objects is a special that combines.
    template <class Found>
    void forEachPossibleSwap(Found found) {
        const ptrdiff_t h = stride_;
        // Each side: the step to the neighbour, the step across the swap, the neighbour's offset.
        struct Side {
            ptrdiff_t along, across;
            int dx, dy;
        };
        const Side sides[4] = {{-h, 1, -1, 0}, {h, 1, 1, 0}, {1, h, 0, 1}, {-1, h, 0, -1}};
        for (int x = x0_; x < x1_; ++x) {
            Cell* from = &cells_[index(x, y0_)];
            for (int y = y0_; y < y1_; ++y, ++from) {
                if (!from->is(kStartsSwap)) continue;
                for (const Side& side : sides) {
                    Cell* to = from + side.along;
                    if (!to->is(kSwappable)) continue;
                    const bool line = inLineMovedTo(*from, to, side.along, side.across, h);
                    if (!line && !((from->flags | to->flags) & kCombines)) continue;
                    const int nx = x + side.dx, ny = y + side.dy;
                    if (!line) {
                        found(x, y, nx, ny, LineRuns::single(nx, ny));
                        continue;
                    }
                    std::swap(*from, *to);
                    const LineRuns runs = measureRuns(to, h, nx, ny);
                    std::swap(*from, *to);
                    found(x, y, nx, ny, runs);
                }
            }
        }
    }

private:
    static constexpr int kEmpty = std::numeric_limits<int>::min();  // matches no object
    // Column by column, each with its border cell above and below.
    size_t index(int x, int y) const { return size_t((x - x0_ + 1) * stride_ + (y - y0_ + 1)); }

    // Whether two more cells of value v continue the row or column of cell c to a line.
    static bool hasLineOf(const Cell* c, ptrdiff_t h, int v) {
        // A neighbour of another value ends the run on its side: the cells past the border are
        // read only past a cell of the value.
        const bool left = c[-h].value == v, right = c[h].value == v, up = c[-1].value == v, down = c[1].value == v;
        return (left && (right || c[-2 * h].value == v)) || (right && c[2 * h].value == v) ||
               (up && (down || c[-2].value == v)) || (down && c[2].value == v);
    }
    // Whether the object of `moved` would be in a line in its neighbouring cell `to` = moved +
    // along it is swapped into; `across` is the step across the swap. The cells along the swap
    // past `to` and across it are as they are; the moved object's cell itself holds the other
    // object then, which breaks the run on that side unless it matches too.
    static bool inLineMovedTo(const Cell& moved, const Cell* to, ptrdiff_t along, ptrdiff_t across, ptrdiff_t h) {
        if (!moved.is(kOrigin)) return false;
        const int v = moved.value;
        const Cell* c = to;
        if (c->value == v) return hasLineOf(c, h, v);  // the values stay as they are
        const bool ahead = c[along].value == v, before = c[-across].value == v, after = c[across].value == v;
        return (ahead && c[2 * along].value == v) || (before && (after || c[-2 * across].value == v)) ||
               (after && c[2 * across].value == v);
    }
    // The runs of the value of cell c, at (x, y), through it.
    static LineRuns measureRuns(const Cell* c, ptrdiff_t h, int x, int y);

    int x0_, x1_, y0_, y1_;
    int stride_;  // the cells of one column, its two border cells included
    std::vector<Cell>& cells_;
};
