#pragma once
// The match values of the window's cells, read from the board once for a search that asks for
// the lines through many cells of one board (the cascade check, the move search). The lines it
// gives are GameScene::boomControlPos's, cell for cell and in the same order.
#include <limits>
#include <vector>

#include "platform/base/Geometry.h"

class GameScene;

class MatchGrid {
public:
    explicit MatchGrid(const GameScene& scene);
    // The lines of three or more through window cell (x, y), as boomControlPos gives them.
    std::vector<platform::Vec2> linesThrough(int x, int y) const;
    // Exchanges two window cells, as a swap without animation does on the board.
    void swapCells(int xa, int ya, int xb, int yb);

private:
    struct Cell {
        int value;    // what neighbours match by; kEmpty for an empty cell
        bool origin;  // a line can be measured from it
    };
    static constexpr int kEmpty = std::numeric_limits<int>::min();  // matches no object
    const Cell& at(int x, int y) const { return cells_[size_t((x - x0_) * (y1_ - y0_) + (y - y0_))]; }
    Cell& at(int x, int y) { return cells_[size_t((x - x0_) * (y1_ - y0_) + (y - y0_))]; }

    int x0_, x1_, y0_, y1_;
    std::vector<Cell> cells_;
};
