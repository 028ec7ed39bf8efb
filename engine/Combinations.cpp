// GameScene: the combinations of a swap: a joker with any object, and two specials (rockets and
// bombs). Each starts its bursts as the first wave of the move; the swap outcome then schedules
// the gravity pass.
#include <algorithm>

#include "board/GameScene.h"
#include "ui/SoundManager.h"

using namespace platform;

namespace {
bool isRocket(const GObject* o) { return o->isLineHorizontal() || o->isLineVertical(); }
// Delay of the vertical sweep in a rocket and bomb swap, so it follows the horizontal one instead
// of running with it.
constexpr double kSecondLine = 0.8;
constexpr float kBombBombWait = 0.8f;
}  // namespace

// Returns true when a combination has started its bursts, and false when a cell is empty, an
// object has a padlock or the pair is no combination; then comboLevel is as it was before. The
// joker tests come first, so a joker with a rocket or bomb is handled by comboJoker.
bool GameScene::startCombination() {
    // The references keep both objects alive while the combination empties their board cells.
    RefPtr<GObject> p(getObject(int(selectedCell.x), int(selectedCell.y)));
    RefPtr<GObject> q(getObject(int(targetCell.x), int(targetCell.y)));
    if (!p || !q || p->isLockKey() || q->isLockKey()) return false;
    auto partnerFits = [](const GObject* o) { return !o->isTarget() && !o->isLowBalloon() && !o->isLockKey(); };
    // The combination is the move's first wave: its awards count once, and the cascade's waves
    // count on from it.
    const int savedCombo = comboLevel;
    // Must be set before the bursts start, because startPointAnim multiplies each award by
    // comboLevel as it is called.
    comboLevel = 1;
    if (p->isJoker() && !p->boomStarted && partnerFits(q.get())) comboJoker(p.get(), q.get());
    else if (q->isJoker() && partnerFits(p.get())) comboJoker(q.get(), p.get());
    else if (isRocket(p.get()) && isRocket(q.get())) comboRocketRocket(p.get(), q.get());
    else if ((isRocket(p.get()) && q->isBomb()) || (p->isBomb() && isRocket(q.get()))) comboRocketBomb(q.get());
    else if (p->isBomb() && q->isBomb()) comboBombBomb(p.get(), q.get());
    else {
        comboLevel = savedCombo;
        return false;
    }
    moveWaveCount = 1;
    return true;
}

// Bursts the joker first, then sweeps the partner's colour. For a special partner the objects of
// that colour are converted before the sweep, and the time this takes becomes the sweep's delay.
void GameScene::comboJoker(GObject* joker, GObject* partner) {
    const Vec2 jokerCell = joker->getPos();
    const int colour = partner->getEnumType();
    // The partner's kind is read before anything bursts or converts, since the conversions may
    // change the partner itself.
    const bool jokers = partner->isJoker(), rocket = isRocket(partner), bomb = partner->isBomb();
    const bool key = partner->isKeyObject(), helium = partner->isHelium();
    if (jokers) SoundManager::playjokerjoker();
    else SoundManager::playballooncrush1();

    RefPtr<GObject> hold(joker);
    // With pop set, startBoom does not count the joker towards a goal. The cell is emptied only if
    // the joker really leaves; one in a case loses a layer and stays.
    if (joker->startBoom(true, false, Vec2(0, 0), 0, true)) board[size_t(jokerCell.x)][size_t(jokerCell.y)] = nullptr;
    startPointAnim(getBalloonPosCenter(jokerCell.x, jokerCell.y), GObject::getPoint3(0), 0, 0, true);
    if (jokers) {
        setSpecialPointAnim(jokerCell, GObject::getPoint3(4), 0, false, 0, true);
        BoomJokerAll();
        return;
    }
    // Each conversion takes 0.3 s and the total is returned: three matching objects change at 0,
    // 0.3 and 0.6 s, and the sweep starts at 0.9 s.
    if (rocket || bomb) BoomJokerNormal(joker, colour, BoomJokerLineVertHorzBomb(colour, bomb), true);
    else if (key) BoomJokerNormal(joker, colour, BoomJokerSetKey(colour), false);
    else if (helium) BoomJokerNormal(joker, colour, BoomJokerSetHelium(colour), false);
    else BoomJokerNormal(joker, colour, 0, false);
}

// The directions of the two rockets do not matter: the swap gives one row and one column, both
// through q's cell.
void GameScene::comboRocketRocket(GObject* p, GObject* q) {
    SoundManager::playrocketrocket();
    const Vec2 qCell = q->getPos();
    const int colour = q->getEnumType();
    // startBoom bursts only the rocket itself and launches no line, so the sweeps are started
    // separately below.
    for (RefPtr<GObject> o : {RefPtr<GObject>(p), RefPtr<GObject>(q)})
        if (o->startBoom(true, false, Vec2(0, 0), 0, true)) board[size_t(o->posX)][size_t(o->posY)] = nullptr;
    BoomLineHorizontal(qCell, colour, 0, true);
    BoomLineVertical(qCell, colour, 0, true);
    startPointAnim(getBalloonPosCenter(qCell.x, qCell.y), GObject::getPoint3(5), colour, 0, true);
    // Awards go to the left and right neighbours, then to those above and below. In the window's
    // first column the first call takes right and above; the second then finds above already
    // labelled and adds only below.
    setSpecialPointAnim(qCell, GObject::getPoint3(1), colour, false, 0, true);
    setSpecialPointAnim(qCell, GObject::getPoint3(1), colour, true, 0, true);
}

// Bursts the block of up to 3 by 3 cells around q, then sends a row and later a column through
// each cell that held an object.
void GameScene::comboRocketBomb(GObject* q) {
    SoundManager::playrocketbomb();
    const Vec2 qCell = q->getPos();
    const int colour = q->getEnumType();
    std::vector<Vec2> listed;
    // The upper bounds are exclusive: a column of 5 gives 4, 5 and 6, and the window's edge cuts
    // the block short.
    const int x0 = std::max(int(gcminx), int(qCell.x) - 1), x1 = std::min(int(gcmaxx), int(qCell.x) + 2);
    const int y0 = std::max(int(gcminy), int(qCell.y) - 1), y1 = std::min(int(gcmaxy), int(qCell.y) + 2);
    for (int x = x0; x < x1; ++x)
        for (int y = y0; y < y1; ++y) {
            RefPtr<GObject> o(getObject(x, y));
            if (!o || o->boomStarted) continue;
            // Listed before the burst, because the board cell may be empty afterwards. Objects
            // that stay, such as cased ones, are listed too and also send their lines.
            listed.push_back(Vec2(float(x), float(y)));
            if (o->startBoom(true, false, Vec2(0, 0), 0, true)) board[size_t(x)][size_t(y)] = nullptr;
        }
    if (!listed.empty()) {
        LineEffect(qCell, colour, false, 0, true);
        for (Vec2 c : listed) BoomLineHorizontal(c, colour, 0, false);
        LineEffect(qCell, colour, true, kSecondLine, true);
        for (Vec2 c : listed) BoomLineVertical(c, colour, kSecondLine, false);
    }
    const Vec2 centre = getBalloonPosCenter(qCell.x, qCell.y);
    // The first round is not unique, so its positions stay unrecorded and the second round, 0.8 s
    // later, can award the same ones again; only that round records them.
    startPointAnim(centre, GObject::getPoint3(6), colour, 0, false);
    setSpecialPointAnim(qCell, GObject::getPoint3(2), colour, false, 0, false);
    setSpecialPointAnim(qCell, GObject::getPoint3(2), colour, true, 0, false);
    startPointAnim(centre, GObject::getPoint3(6), colour, kSecondLine, true);
    setSpecialPointAnim(qCell, GObject::getPoint3(2), colour, false, kSecondLine, true);
    setSpecialPointAnim(qCell, GObject::getPoint3(2), colour, true, kSecondLine, true);
}

// Bursts the rectangle that reaches two cells beyond both bombs, the bombs included, as far as the
// window allows.
void GameScene::comboBombBomb(GObject* p, GObject* q) {
    SoundManager::playbombbomb();
    boomWaitTime = std::max(boomWaitTime, kBombBombWait);
    // Cells and colours are copied before the loop, which bursts the two bombs along with the
    // rest.
    const Vec2 pCell = p->getPos(), qCell = q->getPos();
    const int pColour = p->getEnumType(), qColour = q->getEnumType();
    const int x0 = std::max(int(gcminx), int(std::min(pCell.x, qCell.x)) - 2);
    // These bounds are inclusive, hence the - 1: bombs at (4,4) and (5,4) give columns 2 to 7 and
    // rows 2 to 6, 30 cells in all.
    const int x1 = std::min(int(gcmaxx) - 1, int(std::max(pCell.x, qCell.x)) + 2);
    const int y0 = std::max(int(gcminy), int(std::min(pCell.y, qCell.y)) - 2);
    const int y1 = std::min(int(gcmaxy) - 1, int(std::max(pCell.y, qCell.y)) + 2);
    for (int x = x0; x <= x1; ++x)
        for (int y = y0; y <= y1; ++y) {
            // The reference keeps the object alive when its cell is emptied; objects already
            // bursting are skipped so that none bursts twice.
            RefPtr<GObject> o(getObject(x, y));
            if (!o || o->boomStarted) continue;
            if (o->startBoom(true, false, Vec2(0, 0), 0, true)) board[size_t(x)][size_t(y)] = nullptr;
        }
    // p's awards come first, and a position they have labelled is not awarded again for q.
    for (auto [cell, colour] : {std::pair{pCell, pColour}, std::pair{qCell, qColour}}) {
        startPointAnim(getBalloonPosCenter(cell.x, cell.y), GObject::getPoint3(7), colour, 0, true);
        setSpecialPointAnim(cell, GObject::getPoint3(2), colour, false, 0, true);
        setSpecialPointAnim(cell, GObject::getPoint3(2), colour, true, 0, true);
    }
}
