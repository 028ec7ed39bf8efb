/*
 * Checks the random draws of board objects from a level's weighted tables. The main test seeds the
 * platform generator and a model of lrand48 alike, works out each expected code from flat copies
 * of the pools, and compares the next value of both at the end. One draw too many or too few
 * shifts what follows, so the number and order of draws count as much as the codes. Other tests
 * cover empty pools, huge weights, seeding from the clock and the list of drawable codes.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <vector>

#include "platform/base/Random.h"
#include "tests/board/LevelTestSupport.h"
#include "tests/support/Harness.h"

using namespace kelvara::test;

namespace {
// General: 1 ×2, horizontal rocket ×1, 3 ×3; bottom: 2, bomb ×2; top: 5, 7 ×2; left empty.
const char* kDrawLevel = R"({"totx":1,
  "genp":[{"i":"1","p":"2"},{"i":"20","p":"1"},{"i":"3","p":"3"}],
  "botp":[{"i":"2","p":"1"},{"i":"60","p":"2"}],
  "topp":[{"i":"5","p":"1"},{"i":"7","p":"2"}],
  "leftp":[],
  "rightp":[{"i":"41","p":"1"}]})";

// Each code stands as often as its weight, in table order, so an index here is a position in the
// level's pool. With six values a draw of 8 gives 8 % 6 = 2, the rocket 20.
const std::vector<int> kGeneral{1, 1, 20, 3, 3, 3};
// The general pool without the band base 20, which has no colour of its own; a band's colour comes
// from these five.
const std::vector<int> kGeneralColours{1, 1, 3, 3, 3};
const std::vector<int> kBottom{2, 60, 60};
const std::vector<int> kBottomColours{2};
const std::vector<int> kTop{5, 7, 7};
const std::vector<int> kRight{41};

// Uses up one model value even for a pool of a single entry such as kRight. The pool must not be
// empty, or the modulo divides by zero.
int pick(const std::vector<int>& pool, Lrand48Model& r) { return pool[size_t(r.next() % long(pool.size()))]; }
bool isBandBase(int code) { return code == 20 || code == 40 || code == 60 || code == 80 || code == 100 || code == 180; }
}  // namespace

TEST(GameLevelDraws, TheModelIsLrand48) {
    srand48(12345);
    Lrand48Model model(12345);
    for (int k = 0; k < 100; ++k) ASSERT_EQ(lrand48(), model.next()) << k;
}

TEST(GameLevelDraws, FixedSeedDrawsTakeEntryRModNOfEachPool) {
    auto level = loadLevel(kDrawLevel);
    const long seed = 424242;
    platform::seedRandom(seed);
    Lrand48Model r(seed);
    for (int k = 0; k < 200; ++k) {
        switch (k % 5) {
            case 0: {
                int id = pick(kGeneral, r);
                // The second value is taken only for a band base, so a balloon costs one draw and
                // a band two: 20 with colour 3 gives 23.
                int expected = isBandBase(id) ? id + pick(kGeneralColours, r) : id;
                ASSERT_EQ(level->getRandomObject(0), expected) << k;
                break;
            }
            case 1: {
                int id = pick(kBottom, r);
                int expected = isBandBase(id) ? id + pick(kBottomColours, r) : id;
                ASSERT_EQ(level->getRandomObjectBottom(), expected) << k;
                break;
            }
            case 2: ASSERT_EQ(level->getRandomObject(40), 40 + pick(kGeneralColours, r)) << k; break;
            case 3: ASSERT_EQ(level->getRandomObjectUp(), pick(kTop, r)) << k; break;
            case 4: ASSERT_EQ(level->getRandomObjectRight(), pick(kRight, r)) << k; break;
        }
    }
    EXPECT_EQ(platform::nextRandom(), r.next()) << "every draw took exactly the values worked out";
}

TEST(GameLevelDraws, CodesWithoutADrawReturnWithoutTouchingTheGenerator) {
    auto level = loadLevel(kDrawLevel);
    platform::seedRandom(7);
    Lrand48Model r(7);
    EXPECT_EQ(level->getRandomObjectLeft(), 998) << "an empty side pool: nothing enters";
    for (int code : {120, 140, 160, 200, 999, 21, -20}) EXPECT_EQ(level->getRandomObject(code), 0) << code;
    EXPECT_EQ(platform::nextRandom(), r.next());

    auto empty = loadLevel(R"({"totx":1})");
    EXPECT_EQ(empty->getRandomObjectUp(), 998);
    EXPECT_EQ(empty->getRandomObjectRight(), 998);
    EXPECT_EQ(empty->getRandomObject(0), 0);
    EXPECT_EQ(empty->getRandomObject(20), 20) << "no colour pool (an invalid level): colour 0";
    EXPECT_EQ(empty->getRandomObjectBottom(), 0);
    EXPECT_EQ(platform::nextRandom(), r.next());
}

TEST(GameLevelDraws, ARocketEntryTakesItsColourFromTheColourPool) {
    auto level = loadLevel(R"({"genp":[{"i":"20","p":"1"},{"i":"2","p":"3"}]})");
    platform::seedRandom(99);
    std::set<int> seen;
    // On average one draw in four lands on the rocket. The colour pool holds just 2, so the rocket
    // shows up as 20 + 2 = 22, never as a bare 20.
    for (int k = 0; k < 400; ++k) seen.insert(level->getRandomObject(0));
    EXPECT_EQ(seen, (std::set<int>{2, 22}));
}

TEST(GameLevelDraws, HugeWeightsCostNoMemory) {
    auto level = loadLevel(R"({"genp":[{"i":"1","p":"2000000000"},{"i":"2","p":"2000000000"}]})");
    // The total is beyond a signed 32-bit integer, so sizes and positions need a wider type.
    EXPECT_EQ(level->randomObjects.size(), 4'000'000'000LL);
    EXPECT_EQ(level->randomObjects.at(1'999'999'999), 1);
    EXPECT_EQ(level->randomObjects.at(2'000'000'000), 2);
    // lrand48 gives 31 bits, so r mod 4e9 is r itself.
    platform::seedRandom(5);
    Lrand48Model r(5);
    for (int k = 0; k < 50; ++k) EXPECT_EQ(level->getRandomObject(0), r.next() < 2'000'000'000 ? 1 : 2);
}

TEST(GameLevelDraws, InitSeedsFromTheDirectorClockInWholeSeconds) {
    Harness h(HarnessOptions{.epoch = 1'700'000'123.75});
    GameLevel level;
    level.init();
    // The fraction .75 is dropped, not rounded up, so the seed ends in 123 and not 124.
    Lrand48Model r(1'700'000'123);
    for (int k = 0; k < 5; ++k) EXPECT_EQ(platform::nextRandom(), r.next());
    h.advance(10);
    level.init();
    Lrand48Model later(1'700'000'133);
    EXPECT_EQ(platform::nextRandom(), later.next());
}

// The choices are the codes a draw can give, each once in list order, coloured bands in every
// colour; an entry starting at 2^31 or later is never drawn, so it is no choice.
TEST(GameLevelDraws, ChoicesAreTheDrawableCodesOnceInListOrder) {
    // By position, 3 covers 0 to 1, 20 covers 2, 1 covers 3 to 2147483646, and the second 3 starts
    // at 2147483647, the largest possible draw. The 60 starts at 2147483651 and is out of reach.
    auto level = loadLevel(
        R"({"genp":[{"i":"3","p":"2"},{"i":"20","p":"1"},{"i":"1","p":"2147483644"},{"i":"3","p":"4"},{"i":"60","p":"1"}]})");
    EXPECT_EQ(level->randomObjects.codes(), (std::vector<int>{3, 20, 1}));
    EXPECT_EQ(level->randomColorObjects.codes(), (std::vector<int>{3, 1}));
    // The base 20 expands in place to one code per colour, 20 + 3 and 20 + 1, before the list goes
    // on with 1.
    EXPECT_EQ(level->getRandomObjectChoices(0), (std::vector<int>{3, 23, 21, 1}));
    EXPECT_EQ(level->getRandomObjectChoices(40), (std::vector<int>{43, 41}));
    EXPECT_EQ(level->getRandomObjectChoices(7), (std::vector<int>{GameLevel::kNoObject}));
    level->randomObjects.clear();
    EXPECT_TRUE(level->randomObjects.codes().empty());
    EXPECT_EQ(level->getRandomObjectChoices(0), (std::vector<int>{GameLevel::kNoObject}));
}
