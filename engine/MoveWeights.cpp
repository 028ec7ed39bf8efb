// GameScene: the weight of a listed move for the automatic player of the balancing run.
#include <algorithm>
#include <cmath>

#include "board/GameScene.h"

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
}  // namespace

std::vector<Vec2> GameScene::simPointTargets() const {
    std::vector<Vec2> targets;
    // The window is searched only while a target goal is open.
    bool targetGoalOpen = false;
    for (size_t i = 0; i < goalKinds.size() && i < goalProgress.size() && i < goalCounts.size(); ++i)
        if (goalKinds[i] >= 100 && goalKinds[i] < 120 && goalProgress[i] < goalCounts[i]) targetGoalOpen = true;
    if (!targetGoalOpen) return targets;
    const CellRange window = windowOnBoard();
    targets.reserve(size_t(std::max(0, (window.x1 - window.x0) * (window.y1 - window.y0))));
    for (int x = window.x0; x < window.x1; ++x) {
        const RefPtr<GObject>* column = board[size_t(x)].data();
        for (int y = window.y0; y < window.y1; ++y)
            if (const GObject* o = column[y].get(); o && o->isTarget() && goalOpen(o->getTargetType() + 100))
                targets.push_back(Vec2(float(x), float(y)));
    }
    return targets;
}

bool GameScene::goalOpen(int kind) const {
    // Asked for every cell of every move weighed.
    const size_t goals = std::min({goalKinds.size(), goalProgress.size(), goalCounts.size()});
    for (size_t i = 0; i < goals; ++i)
        if (goalKinds[i] == kind && goalProgress[i] < goalCounts[i]) return true;
    return false;
}

int GameScene::getSimPoint(int moveType, const std::vector<Vec2>& cells) const {
    return getSimPoint(moveType, cells, simPointTargets());
}

int GameScene::getSimPoint(int moveType, const std::vector<Vec2>& cells, const std::vector<Vec2>& targets) const {
    const int x0 = int(gcminx), x1 = int(gcmaxx), y0 = int(gcminy), y1 = int(gcmaxy);
    auto cloudAt = [&](int x, int y) {
        const GObject* n = x >= x0 && x < x1 && y >= y0 && y < y1 ? getObject(x, y) : nullptr;
        return n && n->isArroundObject();
    };
    // The open goals of the colours (kinds below 64), found once for the cells of the move.
    unsigned long long openColours = 0;
    for (size_t i = 0, goals = std::min({goalKinds.size(), goalProgress.size(), goalCounts.size()}); i < goals; ++i)
        if (goalKinds[i] >= 0 && goalKinds[i] < 64 && goalProgress[i] < goalCounts[i]) openColours |= 1ull << goalKinds[i];
    auto colourGoalOpen = [&](int colour) { return colour < 64 ? (openColours >> colour & 1u) != 0 : goalOpen(colour); };

    const LevelSimSettings& w = weights;
    int total = moveTypeWeight(w, moveType);
    for (Vec2 c : cells) {
        const int cx = int(c.x), cy = int(c.y);
        const GObject* o = getObject(cx, cy);
        if (!o) continue;
        total += kindWeight(w, *o);
        for (const bool cloud : {cloudAt(cx + 1, cy), cloudAt(cx - 1, cy), cloudAt(cx, cy + 1), cloudAt(cx, cy - 1)})
            if (cloud) total += w.movePointObjectAroundCloud;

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
                    if (const GObject* between = getObject(cx, y); between && between->isNullObject()) v = 0;
                if (v > nearY) nearY = v;
            }
            nearX = std::max(nearX, int(float(w.movePointMaxNearEffectX) - dx * float(w.movePointDeltaNearEffectX)));
        }
        total += nearX + nearY;
    }
    return total;
}
