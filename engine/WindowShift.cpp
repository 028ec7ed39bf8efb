// GameScene: the end of a cascade. The window follows the targets on its edges (or looks for one
// outside while goals remain); a settled window hands over to the end-of-move evaluation.
#include <algorithm>
#include <cstdlib>

#include "board/GameScene.h"

using namespace platform;

namespace {
constexpr double kShiftSecondsPerCell = 0.25;
constexpr int kShownCells = 8;  // the window the levels show is 8 × 8
}  // namespace

bool GameScene::goalsRemain() const {
    if (leveltype > 2) return points < targetpoint;
    for (size_t i = 0; i < goalKinds.size(); ++i)
        if (goalProgress[i] < goalCounts[i]) return true;
    return false;
}

void GameScene::endOfCascade() {
    fillWays = 0xFu;  // until the next gravity pass, whatever moves in the window may have any way
    windowMayHoldHoles = true;
    const int x0 = int(gcminx), x1 = int(gcmaxx), y0 = int(gcminy), y1 = int(gcmaxy);
    int dx = 0, dy = 0;
    int minX = x1, maxX = x0 - 1, minY = y1, maxY = y0 - 1;
    bool targetInWindow = false;
    const CellRange window = windowOnBoard();
    for (int x = window.x0; x < window.x1; ++x) {
        const RefPtr<GObject>* column = board[size_t(x)].data();
        for (int y = window.y0; y < window.y1; ++y) {
            const GObject* o = column[y].get();
            if (!o || !o->isTarget()) continue;
            targetInWindow = true;
            minX = std::min(minX, x);
            maxX = std::max(maxX, x);
            minY = std::min(minY, y);
            maxY = std::max(maxY, y);
            int px = 0, py = 0;
            if (y == y0) py = std::min(sfty, y);
            if (y == y1 - 1) py = -std::min(sfty, rows - y1);
            if (x == x0) px = -std::min(sftx, x);
            if (x == x1 - 1) px = std::min(sftx, columns - x1);
            if (std::abs(px) > std::abs(dx)) dx = px;
            if (std::abs(py) > std::abs(dy)) dy = py;
        }
    }
    // Keep every target of the window in the shown 8 cells (less 2 for the edges).
    auto limit = [](int d, int spread) {
        if (d == 0) return 0;
        if (spread > 6) return 0;
        const int most = 6 - spread;
        return d > 0 ? std::min(d, most) : std::max(d, -most);
    };
    if (targetInWindow) {
        dx = limit(dx, maxX - minX);
        dy = limit(dy, maxY - minY);
    }

    if (goalsRemain() && !targetInWindow) {
        auto lookInRow = [&](int y) {
            for (int x = 0; x < columns; ++x)
                if (const GObject* o = getObject(x, y); o && o->isTarget()) {
                    const Vec2 corner = getTargetShiftLocation(x, y);
                    dx = int(corner.x) - x0;
                    dy = y0 - int(corner.y);
                    return true;
                }
            return false;
        };
        bool found = false;
        for (int y = rows - 1; y >= y1 && !found; --y) found = lookInRow(y);
        for (int y = 0; y < y1 && !found; ++y) found = lookInRow(y);
    }
    if (dx != 0 || dy != 0) {
        shifGameObject(dx, dy);
        return;
    }
    endOfMoveControl();
}

Vec2 GameScene::getTargetShiftLocation(int x, int y) const {
    const int column = (x >= columns - (kShownCells - 1) && x < columns) ? columns - kShownCells : std::max(x - 1, 0);
    const int row = (y >= rows - (kShownCells - 1) && y < rows) ? rows - kShownCells : std::max(y - 1, 0);
    return Vec2(float(column), float(row));
}

void GameScene::shifGameObject(int dx, int dy) {
    const double seconds = t(double(std::max(std::abs(dx), std::abs(dy))) * kShiftSecondsPerCell);
    moveWindow(dx, dy, seconds);
    scheduleOnce(
        [this] {
            hideLevelObject();
            gravityStart();
        },
        seconds);
}
