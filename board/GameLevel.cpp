/*
 * Turns a level's weighted tables into pools and draws new objects from them. A pool stores
 * cumulative run ends, so a draw is one random number reduced to an index and a binary search. The
 * pool rebuilds must follow each load of the tables, since the draws read only the pools. General
 * and bottom draws may take a second number for a colour, while top and side draws return the kind
 * as it stands.
 */
#include "board/GameLevel.h"

#include <algorithm>
#include <ctime>

#include "platform/base/Random.h"
#include "platform/system/Director.h"

// --- LevelPool ---

void LevelPool::clear() {
    runs_.clear();
    codes_.clear();
    size_ = 0;
}

// After add(5, 3) and add(7, 2) the runs are (3, 5) and (5, 7). Counts of 0 or less are ignored,
// which keeps the run ends strictly ascending for the search in at().
void LevelPool::add(int code, int count) {
    if (count <= 0) return;
    constexpr int64_t kDrawRange = int64_t(1) << 31;
    if (size_ < kDrawRange && std::find(codes_.begin(), codes_.end(), code) == codes_.end()) codes_.push_back(code);
    size_ += count;
    runs_.emplace_back(size_, code);
}

// Finds the first run whose end lies above the index: with ends 3 and 5, index 2 falls in the
// first run and index 3 in the second. An index of size() or more would dereference the end
// iterator.
int LevelPool::at(int64_t index) const {
    auto run = std::upper_bound(runs_.begin(), runs_.end(), index,
                                [](int64_t k, const std::pair<int64_t, int>& r) { return k < r.first; });
    return run->second;
}

int LevelPool::draw() const { return at(platform::nextRandom() % size_); }

// --- GameLevel: seeding and pools ---

namespace {
// Kind bands drawn in a colour: rockets, bomb, key, helium and low balloon.
bool isColouredBandBase(int code) {
    return code == 20 || code == 40 || code == 60 || code == 80 || code == 100 || code == 180;
}

bool isColour(int code) { return code >= 0 && code < 20; }

void fillPool(LevelPool& pool, const std::vector<LevelEntry>& table, bool coloursOnly) {
    pool.clear();
    for (const LevelEntry& e : table)
        if (!coloursOnly || isColour(e.i)) pool.add(e.i, e.p);
}

// A band base takes its colour from the colour pool. An invalid level (refused before play) may
// have none; the colour is then 0 rather than a division by zero.
int colourIn(int code, const LevelPool& colours) {
    if (!isColouredBandBase(code) || colours.empty()) return code;
    // Base 40 with a drawn colour 3 gives 43.
    return code + colours.draw();
}
}  // namespace

void GameLevel::init() {
    const platform::Director* director = platform::Director::getInstance();
    const double seconds = director ? director->now() : double(std::time(nullptr));
    platform::seedRandom(long(seconds));
    simset = LevelSimSettings();
}

void GameLevel::initRandomObjects() {
    fillPool(randomObjects, genp, false);
    fillPool(randomColorObjects, genp, true);
}

void GameLevel::initRandomBottomObjects() {
    fillPool(randomBottomObjects, botp, false);
    fillPool(randomBottomColorObjects, botp, true);
}

void GameLevel::initRandomObjectsUp() { fillPool(randomUpObjects, topp, false); }
void GameLevel::initRandomObjectsLeft() { fillPool(randomLeftObjects, leftp, false); }
void GameLevel::initRandomObjectsRight() { fillPool(randomRightObjects, rightp, false); }

int GameLevel::getRandomObject(int code) {
    if (code == 0) return randomObjects.empty() ? kNoObject : colourIn(randomObjects.draw(), randomColorObjects);
    if (isColouredBandBase(code)) return colourIn(code, randomColorObjects);
    return kNoObject;
}

// Must follow the same branches as getRandomObject, but walks the pools' codes instead of drawing,
// so the generator does not advance.
std::vector<int> GameLevel::getRandomObjectChoices(int code) const {
    if (code == 0 && randomObjects.empty()) return {kNoObject};
    if (code != 0 && !isColouredBandBase(code)) return {kNoObject};
    const std::vector<int>& colours = randomColorObjects.codes();
    std::vector<int> out;
    auto add = [&out](int v) {
        // Different kinds can meet in one value: a table with 20 and 23 and colour 3 gives 23
        // twice.
        if (std::find(out.begin(), out.end(), v) == out.end()) out.push_back(v);
    };
    auto addKind = [&](int kind) {
        if (!isColouredBandBase(kind) || colours.empty()) add(kind);
        else
            for (int colour : colours) add(kind + colour);
    };
    if (code == 0)
        for (int kind : randomObjects.codes()) addKind(kind);
    else
        addKind(code);
    return out;
}

int GameLevel::getRandomObjectBottom() {
    if (randomBottomObjects.empty()) return kNoObject;
    return colourIn(randomBottomObjects.draw(), randomBottomColorObjects);
}

int GameLevel::getRandomObjectUp() { return randomUpObjects.empty() ? kNothingEnters : randomUpObjects.draw(); }
int GameLevel::getRandomObjectLeft() { return randomLeftObjects.empty() ? kNothingEnters : randomLeftObjects.draw(); }
int GameLevel::getRandomObjectRight() { return randomRightObjects.empty() ? kNothingEnters : randomRightObjects.draw(); }
