// GameScene: every swap the player could make, tried on the board without animation.
#include <algorithm>

#include "board/GameScene.h"
#include "engine/MatchGrid.h"
#include "engine/MoveWeigher.h"

using namespace platform;

void GameScene::globalMoveControl() {
    // The open goals and targets of the board as it stands, for every move weighed.
    const MoveWeigher weigher(*this);
    // The lines of each swap are found on the window's match values, and each move found is
    // weighed on the board as its swap would leave it: the board itself is never swapped.
    MatchGrid grid(*this, matchGridCells);
    grid.forEachPossibleSwap([&](int x, int y, int nx, int ny, const LineRuns& runs) {
        // O has moved to N's cell and P to O's; the lines are those through N.
        const GObject* o = getObject(x, y);
        const GObject* partner = getObject(nx, ny);
        // A line across counts its cells in the row and N in the column, and the other way round.
        const int across = runs.across() ? runs.right - runs.left : 0, along = runs.along() ? runs.down - runs.up : 0;
        const int vertical = along ? along : across ? 1 : 0, horizontal = across ? across : along ? 1 : 0;
        const int type = getMoveType(vertical, horizontal, o, partner);
        if (type == -1) return;
        const Vec2 from{float(x), float(y)}, n{float(nx), float(ny)};
        MoveObject move;
        if (!spareMoveCells.empty()) {
            move.cells = std::move(spareMoveCells.back());
            spareMoveCells.pop_back();
        }
        // The cells of both lines, N once.
        move.cells.reserve(size_t(std::max(2, across + along - (across && along))));
        visitLineCells(nx, ny, runs, [&move, nx, ny](int cx, int cy) {
            if (cx != nx || cy != ny || move.cells.empty()) move.cells.push_back(Vec2(float(cx), float(cy)));
        });
        if (move.cells.empty()) move.cells = {from, n};
        move.fromCell = from;
        move.toCell = n;
        move.moveType = type;
        move.simPoint = weigher.weighSwapped(type, move.cells, from, n, grid);
        moveList.push_back(std::move(move));
    });
}

void GameScene::clearMoveList() {
    for (MoveObject& move : moveList) {
        move.cells.clear();
        spareMoveCells.push_back(std::move(move.cells));
    }
    moveList.clear();
}
