// GameScene: one wave of bursts. The found cells are grouped around seeds; four passes over the
// groups make jokers, bombs and rockets at their seeds and burst the lines; specials caught in a
// line fire; the wave's sound plays and the next gravity pass is scheduled.
#include <climits>

#include "board/GameScene.h"
#include "ui/SoundManager.h"

using namespace platform;

namespace {
// What one pass makes and how it awards.
struct Pass {
    int threshold;   // run length a direction needs to burst and to be tracked
    int awardIndex;  // into GObject::getPoint3
    int labelShift;  // along the run from the middle
};
constexpr Pass kJokerPass{5, 0, 0}, kBombPass{3, 2, 0}, kRocketPass{4, 1, 1}, kLinePass{3, 3, 0};

// The smallest and largest column (or row) of the visited cells of one direction.
struct Span {
    int min = INT_MAX, max = INT_MIN;
    void add(int v) {
        min = std::min(min, v);
        max = std::max(max, v);
    }
    bool set() const { return min <= max; }
    int middle() const { return (min + max) / 2; }
};

// Empties the groups that hold `cell`. A group is the cross of the runs through its seed: only a
// group whose seed shares the cell's row or column can hold it.
void emptyGroupsHolding(std::vector<BoomObject>& groups, size_t count, Vec2 cell) {
    for (size_t i = 0; i < count; ++i) {
        BoomObject& g = groups[i];
        if (g.cells.empty() || (g.seed.x != cell.x && g.seed.y != cell.y)) continue;
        if (!GameScene::isLocationAdd(g.cells, cell)) g.cells.clear();
    }
}
}  // namespace

void GameScene::createSpecialAt(Vec2 seed, int code, bool hiddenFirst) {
    RefPtr<GObject> o = GObject::create();
    o->initParams(code, cellSize, this, GameLayout::get());
    o->setPos(int(seed.x), int(seed.y));
    addFillWay(o->way);
    o->setPosition(getBalloonPos(seed.x, seed.y));
    if (hiddenFirst) o->setVisible(false);
    boardNode->addChild(o, kObjectZ);
    board[size_t(seed.x)][size_t(seed.y)] = o;
    o->startSpawn(0);
    o->setVisible(true);
    if (o->isLineHorizontal() || o->isLineVertical()) o->setOpacity(200);
}

void GameScene::BoomObjects(const std::vector<Vec2>& found) {
    // The wave works in the scene's kept lists, so that it allocates nothing once they have grown;
    // taken out while it runs, so a wave started from inside one would only start from empty ones.
    BurstScratch scratch = std::move(burstScratch);
    std::vector<BoomObject>& groups = scratch.groups;
    size_t used = 0;
    const int x0 = int(gcminx), x1 = int(gcmaxx), y0 = int(gcminy), y1 = int(gcmaxy);
    for (Vec2 p : found) {
        if (p == Vec2(-1, -1)) continue;
        const GObject* seedObject = getObject(int(p.x), int(p.y));
        if (!seedObject) continue;
        if (used == groups.size()) groups.emplace_back();
        BoomObject& g = groups[used++];
        g.cells.clear();
        g.cells.push_back(p);
        g.seed = p;
        g.hasLock = seedObject->isLock();
        g.colour = seedObject->getEnumType();
        auto walk = [&](int dx, int dy) {
            int n = 0;
            for (int x = int(p.x) + dx, y = int(p.y) + dy; x >= x0 && x < x1 && y >= y0 && y < y1; x += dx, y += dy) {
                const GObject* o = getObject(x, y);
                if (!o || o->getEnumType() != g.colour) break;
                g.cells.push_back(Vec2(float(x), float(y)));
                g.hasLock = g.hasLock || o->isLock();
                ++n;
            }
            return n;
        };
        const int right = walk(1, 0), left = walk(-1, 0), down = walk(0, 1), up = walk(0, -1);
        g.horizontalCount = 1 + right + left;
        g.verticalCount = 1 + down + up;
    }
    // The groups past this wave's stay, empty, with the room of their cells; the passes stop
    // before them.
    for (size_t i = used; i < groups.size(); ++i) groups[i].cells.clear();

    std::vector<RefPtr<GObject>>& caught = scratch.caught;  // burst objects without case, for the specials among them
    caught.clear();
    auto takePoints = [&caught](GObject* o, int& specialPoints, int& obstaclePoints) {
        specialPoints += o->getPoint1();
        obstaclePoints += o->getPoint2();
        if (!o->isLock()) caught.push_back(RefPtr<GObject>(o));
    };

    auto runPass = [&](const Pass& pass, int passNumber) {
        for (size_t gi = 0; gi < used; ++gi) {
            const BoomObject& current = groups[gi];
            const bool horizontal = current.horizontalCount >= pass.threshold;
            const bool vertical = current.verticalCount >= pass.threshold;
            bool qualifies = false;
            int code = -1;
            switch (passNumber) {
                case 1:
                    qualifies = (horizontal || vertical) && !current.hasLock;
                    code = GObject::kJokerCode;
                    break;
                case 2:
                    qualifies = horizontal && vertical && !current.hasLock;
                    if (qualifies) ++bombCounter;
                    code = current.colour + 60;
                    break;
                case 3:
                    qualifies = (horizontal || vertical) && !current.hasLock;
                    if (qualifies) ++rocketCounter;
                    code = current.colour + (current.horizontalCount >= 3 ? 20 : 40);
                    break;
                default: qualifies = horizontal || vertical; break;
            }
            if (!qualifies || current.cells.empty()) continue;
            BoomObject& g = scratch.visited;
            g = current;  // its cells may be cleared while it is visited

            const Vec2 seed = g.cells[0];
            int specialPoints = 0, obstaclePoints = 0, armX = 0, armY = 0;
            Span spanX, spanY;
            for (Vec2 c : g.cells) {
                const bool inRow = c.y == seed.y && (passNumber == 2 || horizontal);
                const bool inColumn = c.x == seed.x && (passNumber == 2 || vertical);
                const bool isSeed = c == seed;
                if (!isSeed && !inRow && !inColumn) continue;
                if (passNumber == 1) ++jokerCounter;
                if (inRow && horizontal) spanX.add(int(c.x));
                if (inColumn && vertical) spanY.add(int(c.y));
                const int x = int(c.x), y = int(c.y);
                if (passNumber <= 3 && isSeed) {
                    RefPtr<GObject> old(getObject(x, y));
                    createSpecialAt(seed, code, passNumber == 2);
                    if (old && !old->boomStarted) {
                        takePoints(old.get(), specialPoints, obstaclePoints);
                        old->startBoom(true, false, Vec2(0, 0), 0, true);
                    }
                } else if (passNumber <= 3) {
                    if (passNumber == 2) {
                        if (c.x != seed.x) armX = c.x > seed.x ? 1 : -1;
                        if (c.y != seed.y) armY = c.y > seed.y ? 1 : -1;
                    }
                    RefPtr<GObject> o(getObject(x, y));
                    if (o && !o->boomStarted) {
                        takePoints(o.get(), specialPoints, obstaclePoints);
                        board[size_t(x)][size_t(y)] = nullptr;
                        if (o->isNormalBalloon())
                            o->startBoom(false, true, Vec2(seed.x - c.x, c.y - seed.y), 0, true);
                        else
                            o->startBoom(true, false, Vec2(0, 0), 0, true);
                    }
                } else {
                    RefPtr<GObject> o(getObject(x, y));
                    if (o && !o->boomStarted) {
                        takePoints(o.get(), specialPoints, obstaclePoints);
                        if (o->startBoom(true, false, Vec2(0, 0), 0, true)) board[size_t(x)][size_t(y)] = nullptr;
                    }
                }
                emptyGroupsHolding(groups, used, c);
            }

            const int value = GObject::getPoint3(pass.awardIndex) + obstaclePoints;
            auto award = [&](Vec2 cell) {
                startPointAnim(getBalloonPosCenter(cell.x, cell.y), value, g.colour, 0, true);
            };
            auto specials = [&](Vec2 a, Vec2 b) {
                if (specialPoints <= 0) return;
                startPointAnim(getBalloonPosCenter(a.x, a.y), specialPoints, g.colour, 0, true);
                startPointAnim(getBalloonPosCenter(b.x, b.y), specialPoints, g.colour, 0, true);
            };
            if (passNumber == 2) {
                award(seed);
                specials(Vec2(seed.x + float(armX), seed.y), Vec2(seed.x, seed.y + float(armY)));
                continue;
            }
            if (spanX.set()) {
                const Vec2 at(float(spanX.middle() + pass.labelShift), seed.y);
                award(at);
                specials(Vec2(at.x - 1, at.y), Vec2(at.x + 1, at.y));
            }
            if (spanY.set()) {
                const Vec2 at(seed.x, float(spanY.middle() + pass.labelShift));
                award(at);
                specials(Vec2(at.x, at.y - 1), Vec2(at.x, at.y + 1));
            }
        }
    };
    runPass(kJokerPass, 1);
    runPass(kBombPass, 2);
    runPass(kRocketPass, 3);
    runPass(kLinePass, 4);

    for (const RefPtr<GObject>& o : caught)
        if ((o->isBomb() || o->isLineHorizontal() || o->isLineVertical() || o->isJoker()) && !o->isLock()) {
            boomWaitTime = std::max(boomWaitTime, 0.55f);
            o->startSpecialBoom(o->getEnumType(), 0);
        }

    const bool burst = used > 0;
    caught.clear();
    burstScratch = std::move(scratch);
    if (!burst) return;
    switch (comboLevel) {
        case 1: SoundManager::playballooncrush1(); break;
        case 2: SoundManager::playballooncrush2(); break;
        case 3: SoundManager::playballooncrush3(); break;
        case 4: SoundManager::playballooncrush4(); break;
        default:
            if (comboLevel >= 5) SoundManager::playballooncrush5();
            break;
    }
    if (endBannerPending) {
        switch (comboLevel) {
            case 2: SoundManager::play_se_aha(); break;
            case 3: SoundManager::play_se_uh_uh(); break;
            case 4: SoundManager::play_se_whoa(); break;
            case 5: SoundManager::play_se_hurrah(); break;
            default: break;
        }
    }
    scheduleOnce([this] { gravityStart(); }, t(boomWaitTime + gravityWaitTime));
}
