// GameScene: every swap the player could make, tried on the board without animation.
#include "board/GameScene.h"
#include "engine/MatchGrid.h"

using namespace platform;

void GameScene::globalMoveControl() {
    const int x0 = int(gcminx), x1 = int(gcmaxx), y0 = int(gcminy), y1 = int(gcmaxy);
    // The counting targets of the board as it stands; a swap that moves a target finds them anew.
    const std::vector<Vec2> targets = simPointTargets();
    std::vector<Vec2> cells;
    // The lines of each swap are found on the window's match values; the board itself is swapped
    // only to weigh a move found.
    MatchGrid grid(*this);
    for (int x = x0; x < x1; ++x)
        for (int y = y0; y < y1; ++y) {
            const GObject* o = getObject(x, y);
            if (!o || !o->isChangeableObject() || o->isLock() || o->isLockKey() || o->isLowBalloon() ||
                o->isWeightObject())
                continue;
            const Vec2 from{float(x), float(y)};
            const Vec2 neighbours[4] = {Vec2(from.x - 1, from.y), Vec2(from.x + 1, from.y), Vec2(from.x, from.y + 1),
                                        Vec2(from.x, from.y - 1)};
            for (Vec2 n : neighbours) {
                if (n.x < gcminx || n.x >= gcmaxx || n.y < gcminy || n.y >= gcmaxy) continue;
                const GObject* partner = getObject(int(n.x), int(n.y));
                if (!partner || !partner->isChangeableObject()) continue;
                grid.swapCells(x, y, int(n.x), int(n.y));
                cells.clear();
                for (Vec2 c : grid.linesThrough(int(n.x), int(n.y)))
                    if (isLocationAdd(cells, c)) cells.push_back(c);
                int vertical = 0, horizontal = 0;
                for (Vec2 c : cells) {
                    vertical += c.x == n.x;
                    horizontal += c.y == n.y;
                }
                // O has moved to N's cell and P to O's.
                const int type = getMoveType(vertical, horizontal, o, partner);
                if (type != -1) {
                    // The weight reads the board as the swap leaves it.
                    setChangeNoAnim(from, n);
                    MoveObject move;
                    move.cells = cells.empty() ? std::vector<Vec2>{from, n} : cells;
                    move.fromCell = from;
                    move.toCell = n;
                    move.moveType = type;
                    move.simPoint = o->isTarget() || partner->isTarget()
                                        ? getSimPoint(type, move.cells)
                                        : getSimPoint(type, move.cells, targets);
                    moveList.push_back(std::move(move));
                    setChangeNoAnim(from, n);
                }
                grid.swapCells(x, y, int(n.x), int(n.y));
            }
        }
}
