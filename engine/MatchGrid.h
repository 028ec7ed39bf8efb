#pragma once
// The window's cells as the line searches see them, read from the board once for a search that
// asks for the lines through many cells of one board (the cascade check, the move search): each
// cell's match value and what a swap may do with its object. The lines it gives are
// GameScene::boomControlPos's, cell for cell and in the same order.
//
// The window is stored with a border of empty cells, so that a run or a neighbour stops at the
// window's edge without a bounds check: the searches look at every cell, mostly to find no line.
#include <cstddef>
#include <limits>
#include <vector>

#include "engine/LinesThroughCell.h"
#include "platform/base/Geometry.h"

class GameScene;

class MatchGrid {
public:
    struct Cell {
        int value;        // what neighbours match by; kEmpty for an empty cell
        bool origin;      // a line can be measured from it
        bool startsSwap;  // its object can be moved by a swap
        bool swappable;   // its object can be swapped with
        bool combines;    // its object is a special that makes a combination when swapped
    };
    // The cells of the last grid, kept by the scene from search to search: a grid of the same
    // shape finds its border written and rewrites only the window's cells.
    struct Storage {
        std::vector<Cell> cells;
        int stride = 0;
    };

    // Reads the window of `scene` into `storage`, which the grid uses while it lives.
    MatchGrid(const GameScene& scene, Storage& storage);

    // Calls found(x, y, runs) for each window cell a line can be measured from that is in one,
    // column by column.
    template <class Found>
    void forEachCellInLine(Found found) const {
        for (int x = x0_; x < x1_; ++x) {
            size_t i = index(x, y0_);
            for (int y = y0_; y < y1_; ++y, ++i)
                if (inLine(i)) found(x, y, measureRuns(i, x, y));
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
        const ptrdiff_t sides[4] = {-h, h, 1, -1};
        for (int x = x0_; x < x1_; ++x)
            for (int y = y0_; y < y1_; ++y) {
                const size_t i = index(x, y);
                if (!cells_[i].startsSwap) continue;
                for (const ptrdiff_t step : sides) {
                    const size_t j = size_t(ptrdiff_t(i) + step);
                    if (!cells_[j].swappable) continue;
                    const bool line = inLineMovedTo(i, j);
                    if (!line && !cells_[i].combines && !cells_[j].combines) continue;
                    const int nx = x + (step == h) - (step == -h), ny = y + (step == 1) - (step == -1);
                    if (!line) {
                        found(x, y, nx, ny, LineRuns::single(nx, ny));
                        continue;
                    }
                    swapAt(i, j);
                    const LineRuns runs = measureRuns(j, nx, ny);
                    swapAt(i, j);
                    found(x, y, nx, ny, runs);
                }
            }
    }

private:
    static constexpr int kEmpty = std::numeric_limits<int>::min();  // matches no object
    // Column by column, each with its border cell above and below.
    size_t index(int x, int y) const { return size_t((x - x0_ + 1) * stride_ + (y - y0_ + 1)); }
    void swapAt(size_t a, size_t b) {
        const Cell kept = cells_[a];
        cells_[a] = cells_[b];
        cells_[b] = kept;
    }
    // Whether the cell is an origin with two more of its value next to it in its row or column.
    bool inLine(size_t i) const { return cells_[i].origin && hasLineOf(i, cells_[i].value); }
    // Whether two more cells of value v continue the cell's row or column to a line.
    bool hasLineOf(size_t i, int v) const {
        const Cell* c = &cells_[i];
        const ptrdiff_t h = stride_;
        // A neighbour of another value ends the run on its side: the cells past the border are
        // read only past a cell of the value.
        const bool left = c[-h].value == v, right = c[h].value == v, up = c[-1].value == v, down = c[1].value == v;
        return (left && (right || c[-2 * h].value == v)) || (right && c[2 * h].value == v) ||
               (up && (down || c[-2].value == v)) || (down && c[2].value == v);
    }
    // Whether the object of cell `from` would be in a line in the neighbouring cell `to` it is
    // swapped into. The cells along the swap past `to` and across it are as they are; `from`
    // itself holds the other object then, which breaks the run on that side unless it matches too.
    bool inLineMovedTo(size_t from, size_t to) const {
        const Cell& moved = cells_[from];
        if (!moved.origin) return false;
        const int v = moved.value;
        const Cell* c = &cells_[to];
        if (c->value == v) return hasLineOf(to, v);  // the values stay as they are
        const ptrdiff_t along = ptrdiff_t(to) - ptrdiff_t(from), across = along == 1 || along == -1 ? stride_ : 1;
        const bool ahead = c[along].value == v, before = c[-across].value == v, after = c[across].value == v;
        return (ahead && c[2 * along].value == v) || (before && (after || c[-2 * across].value == v)) ||
               (after && c[2 * across].value == v);
    }
    LineRuns measureRuns(size_t i, int x, int y) const;

    int x0_, x1_, y0_, y1_;
    int stride_;  // the cells of one column, its two border cells included
    std::vector<Cell>& cells_;
};
