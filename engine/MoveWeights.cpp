// The weight of a listed move for the automatic player of the balancing run.
#include <algorithm>
#include <cmath>

#include "board/GameScene.h"
#include "engine/MatchGrid.h"
#include "engine/MoveWeigher.h"

using namespace platform;

namespace {
int moveTypeWeight(const LevelSimSettings& w, int moveType) {
    switch (moveType) {
        case 0: return w.movePoint3;
        case 1: return w.movePoint4;
        case 2: return w.movePoint5bomb;
        case 3: return w.movePoint5joker;
        case 4: return w.moveLineLine;
        case 5: return w.moveBombBomb;
        case 6: return w.movePointJoker;
        case 7: return w.movePointJokerBomb;
        case 8: return w.movePointBombLine;
        case 9: return w.movePointJokerLine;
        case 10: return w.movePointJokerJoker;
        default: return 0;
    }
}

int kindWeight(const LevelSimSettings& w, const GObject& o) {
    int weight = w.movePointObjectNormal;
    if (o.isKeyObject()) weight = w.movePointObjectKey;
    else if (o.isHelium()) weight = w.movePointObjectHelium;
    else if (o.isLineHorizontal() || o.isLineVertical()) weight = w.movePointObjectLine;
    else if (o.isBomb()) weight = w.movePointObjectBomb;
    return weight + (o.isLock() ? w.movePointObjectLock : 0);
}

// The board as it stands.
struct StandingBoard {
    const GameScene& scene;
    int x0, x1, y0, y1;  // the window
    explicit StandingBoard(const GameScene& s)
        : scene(s), x0(int(s.gcminx)), x1(int(s.gcmaxx)), y0(int(s.gcminy)), y1(int(s.gcmaxy)) {}
    const GObject* at(int x, int y) const { return scene.getObject(x, y); }
    bool cloudAt(int x, int y) const {
        const GObject* n = x >= x0 && x < x1 && y >= y0 && y < y1 ? at(x, y) : nullptr;
        return n && n->isArroundObject();
    }
    int cloudsAround(int x, int y) const {
        return cloudAt(x + 1, y) + cloudAt(x - 1, y) + cloudAt(x, y + 1) + cloudAt(x, y - 1);
    }
};

// The board as a swap of the objects of cells a and b would leave it; its clouds are read from
// the grid of the board as it stands.
struct SwappedBoard {
    const GameScene& scene;
    const MatchGrid& grid;
    int ax, ay, bx, by;
    bool cloudMoves;  // a cloud stands in a or b
    SwappedBoard(const GameScene& s, const MatchGrid& g, Vec2 a, Vec2 b)
        : scene(s), grid(g), ax(int(a.x)), ay(int(a.y)), bx(int(b.x)), by(int(b.y)),
          cloudMoves(g.cloudAt(ax, ay) || g.cloudAt(bx, by)) {}
    // The cell whose object stands in (x, y) after the swap.
    void source(int& x, int& y) const {
        if (x == ax && y == ay) x = bx, y = by;
        else if (x == bx && y == by) x = ax, y = ay;
    }
    const GObject* at(int x, int y) const {
        source(x, y);
        return scene.getObject(x, y);
    }
    bool cloudAt(int x, int y) const {
        source(x, y);
        return grid.cloudAt(x, y);
    }
    int cloudsAround(int x, int y) const {
        if (!cloudMoves) return grid.cloudsAround(x, y);
        return cloudAt(x + 1, y) + cloudAt(x - 1, y) + cloudAt(x, y + 1) + cloudAt(x, y - 1);
    }
};
}  // namespace

MoveWeigher::MoveWeigher(const GameScene& scene) : scene_(scene) {
    const size_t goals = std::min({scene.goalKinds.size(), scene.goalProgress.size(), scene.goalCounts.size()});
    for (size_t i = 0; i < goals; ++i) {
        const int kind = scene.goalKinds[i];
        if (scene.goalProgress[i] >= scene.goalCounts[i]) continue;
        if (kind >= 0 && kind < 64) openColours_ |= 1ull << kind;
        if (kind >= 100 && kind < 120) targetGoalOpen_ = true;
    }
    targets_ = openTargets(StandingBoard(scene));
}

template <class Board>
std::vector<Vec2> MoveWeigher::openTargets(const Board& board) const {
    std::vector<Vec2> targets;
    // The window is searched only while a target goal is open.
    if (!targetGoalOpen_) return targets;
    const GameScene::CellRange window = scene_.windowOnBoard();
    targets.reserve(size_t(std::max(0, (window.x1 - window.x0) * (window.y1 - window.y0))));
    for (int x = window.x0; x < window.x1; ++x)
        for (int y = window.y0; y < window.y1; ++y)
            if (const GObject* o = board.at(x, y); o && o->isTarget() && scene_.goalOpen(o->getTargetType() + 100))
                targets.push_back(Vec2(float(x), float(y)));
    return targets;
}

int MoveWeigher::weigh(int moveType, const std::vector<Vec2>& cells) const {
    return weighOn(StandingBoard(scene_), moveType, cells, targets_);
}

int MoveWeigher::weighSwapped(int moveType, const std::vector<Vec2>& cells, Vec2 a, Vec2 b,
                              const MatchGrid& grid) const {
    const SwappedBoard board(scene_, grid, a, b);
    // Only a swap that moves a target moves the targets.
    auto target = [](const GObject* o) { return o && o->isTarget(); };
    if (targetGoalOpen_ && (target(board.at(board.ax, board.ay)) || target(board.at(board.bx, board.by))))
        return weighOn(board, moveType, cells, openTargets(board));
    return weighOn(board, moveType, cells, targets_);
}

template <class Board>
int MoveWeigher::weighOn(const Board& board, int moveType, const std::vector<Vec2>& cells,
                         const std::vector<Vec2>& targets) const {
    const LevelSimSettings& w = scene_.weights;
    auto colourGoalOpen = [&](int colour) {
        return colour < 64 ? (openColours_ >> colour & 1u) != 0 : scene_.goalOpen(colour);
    };
    int total = moveTypeWeight(w, moveType);
    for (Vec2 c : cells) {
        const int cx = int(c.x), cy = int(c.y);
        const GObject* o = board.at(cx, cy);
        if (!o) continue;
        total += kindWeight(w, *o);
        total += board.cloudsAround(cx, cy) * w.movePointObjectAroundCloud;

        // An open goal of the object's colour counts as the nearest target.
        const int colour = o->getEnumType();
        if (colour != -1 && colour < 100 && colourGoalOpen(colour)) {
            total += w.movePointMaxNearEffectX + w.movePointMaxNearEffectY;
            continue;
        }
        int nearX = 0, nearY = 0;
        for (Vec2 t : targets) {
            const float dx = std::fabs(t.x - c.x);
            // A target below in the cell's column, unless a hole lies between: it does not come nearer then.
            if (dx < 1 && t.y - c.y >= 1) {
                int v = std::max(0, int(float(w.movePointMaxNearEffectY) - (t.y - c.y) * float(w.movePointDeltaNearEffectY)));
                for (int y = cy + 1; y < int(t.y) && v > 0; ++y)
                    if (const GObject* between = board.at(cx, y); between && between->isNullObject()) v = 0;
                if (v > nearY) nearY = v;
            }
            nearX = std::max(nearX, int(float(w.movePointMaxNearEffectX) - dx * float(w.movePointDeltaNearEffectX)));
        }
        total += nearX + nearY;
    }
    return total;
}

bool GameScene::goalOpen(int kind) const {
    // Asked for every cell of every move weighed.
    const size_t goals = std::min({goalKinds.size(), goalProgress.size(), goalCounts.size()});
    for (size_t i = 0; i < goals; ++i)
        if (goalKinds[i] == kind && goalProgress[i] < goalCounts[i]) return true;
    return false;
}

int GameScene::getSimPoint(int moveType, const std::vector<Vec2>& cells) const {
    return MoveWeigher(*this).weigh(moveType, cells);
}
