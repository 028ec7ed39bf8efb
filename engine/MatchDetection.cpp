// GameScene: finding lines. The lines through one cell, the check after a swap, and the cascade
// check after every gravity pass, whose seed order decides where a special object is made.
#include <algorithm>
#include <utility>

#include "board/GameScene.h"
#include "engine/LinesThroughCell.h"
#include "engine/MatchGrid.h"
#include "ui/SoundManager.h"

using namespace platform;

std::vector<Vec2> GameScene::boomControlPos(Vec2 cell) const {
    const int x = int(cell.x), y = int(cell.y);
    const GObject* o = getObject(x, y);
    if (!o || o->isArroundObject() || o->isLowBalloon() || o->isWeightObject()) return {};
    const int v = o->getEnumType();
    if (v == -1) return {};
    auto matches = [this, v](int cx, int cy) {
        const GObject* c = getObject(cx, cy);
        return c && c->getEnumType() == v;
    };
    return linesThroughCell(x, y, int(gcminx), int(gcmaxx), int(gcminy), int(gcmaxy), matches);
}

bool GameScene::boomControl(const std::vector<Vec2>& cells) {
    std::vector<Vec2> found;
    for (Vec2 c : cells) {
        if (!getObject(int(c.x), int(c.y))) continue;
        for (Vec2 p : boomControlPos(c))
            if (isLocationAdd(found, p)) found.push_back(p);
    }
    comboLevel = found.empty() ? 0 : std::min(comboLevel + 1, 6);
    countBalanceWave(!found.empty());
    BoomObjects(found);
    return !found.empty();
}

void GameScene::boomControlReq() {
    std::vector<Vec2> found;
    const MatchGrid grid(*this, matchGridCells);
    const int x0 = int(gcminx), x1 = std::max(x0, int(gcmaxx)), y0 = int(gcminy), y1 = std::max(y0, int(gcmaxy));
    // The lines through each cell in turn, each cell listed the first time a line reaches it.
    std::vector<bool> listed;
    grid.forEachCellInLine([&](int x, int y, const LineRuns& runs) {
        if (listed.empty()) listed.assign(size_t((x1 - x0) * (y1 - y0)), false);
        visitLineCells(x, y, runs, [&](int cx, int cy) {
            const size_t at = size_t((cx - x0) * (y1 - y0) + (cy - y0));
            if (listed[at]) return;
            listed[at] = true;
            found.push_back(Vec2(float(cx), float(cy)));
        });
    });
    // Bottom rows first, by this exact exchange order: it decides which cell of a line is the seed.
    for (size_t i = 0; i < found.size(); ++i)
        for (size_t k = i; k < found.size(); ++k)
            if (found[k].y > found[i].y) std::swap(found[i], found[k]);

    const bool wave = !found.empty() || grid.hasFreeTargetUpTo(epointy);
    const bool idleRefill = std::exchange(refillPassRunning, false) && !objectsMoved;
    if (!wave && idleRefill) {
        endIdleRefillPass();
    } else if (!wave && objectsMoved && windowHasGap()) {
        startRefillPass();
        return;
    }
    countBalanceWave(wave);
    if (wave) {
        comboLevel = std::min(comboLevel + 1, 6);
    } else {
        if (endBannerPending) {
            switch (comboLevel) {
                case 3: SoundManager::play_se_funny(); break;
                case 4: SoundManager::play_se_fancy(); break;
                case 5: SoundManager::play_se_lovely(); break;
                case 6: SoundManager::play_se_ohlala(); break;
                default: break;
            }
        }
        comboLevel = 0;
    }
    BoomObjects(found);
    if (found.empty()) endOfCascade();
}
