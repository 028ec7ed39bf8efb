/*
 * Loads each starter level from its text and checks it against its own goals, its integrity check
 * and the budget given to the automatic player. One test gathers what all levels contain into a
 * single record and judges it only after the last level, so a feature may come from any of them.
 * The last test holds level 1 to a plain board. The levels are loaded afresh in each test, so the
 * tests don't depend on each other's order.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "tests/board/LevelTestSupport.h"

using namespace kelvara::test;

namespace {
// Filled across all levels and never reset between them: the sets grow and the flags are only
// OR-ed, so one level is enough to turn a flag on. sidePools is in the order top, left, right.
struct Features {
    std::set<int> levelTypes, counterTypes, codes, cases;
    bool padlocks = false, keysInPools = false, heliumInPools = false, sidePools[3] = {};
    bool windowSmallerThanBoard = false, startShift = false;
};

// The range is half open: with 80 and 100, entries 80 to 99 count and 100 does not, as it already
// belongs to the helium range. An empty table gives false.
bool anyIn(const std::vector<LevelEntry>& table, int from, int to) {
    for (const LevelEntry& e : table)
        if (e.i >= from && e.i < to) return true;
    return false;
}

// lower_bound finds the smallest code not below `from`, so one comparison with `to` decides. With
// {0, 141, 205}, the range 180 to 200 lands on 205 and gives false, while 200 to 220 gives true.
bool anyCode(const std::set<int>& codes, int from, int to) {
    auto it = codes.lower_bound(from);
    return it != codes.end() && *it < to;
}
}  // namespace

TEST(StarterLevels, EveryLevelLoadsIsPlayableAndPassesItsCheck) {
    // These settings are shared by the whole program, so the defaults go back in at the end of the
    // test.
    Settings::setCurrent(developmentSettings());
    for (int n = 1; n <= kStarterLevels; ++n) {
        const std::string text = starterLevelText(n);
        ASSERT_FALSE(text.empty()) << "level" << n << ".fml is missing";
        auto level = loadLevel(text);
        EXPECT_EQ(level->getInvalidReason(), "") << "level " << n;
        EXPECT_TRUE(GameLevel::checkIntegrity(text)) << "level " << n << " needs signing again";
        // Targets the goals ask for stand on the board.
        const int asked[4] = {level->tcount, level->tcount1, level->tcount2, level->tcount3};
        // Kinds 0 to 3 stand for codes 161 to 164, so kind 2 counts the cells holding 163 and is
        // compared with tcount2. Only level types 0 and 1 are compared.
        for (int kind = 0; kind < 4; ++kind) {
            int placed = 0;
            for (const auto& column : level->lo)
                for (int code : column) placed += code == 161 + kind;
            if (level->leveltype <= 1) {
                EXPECT_EQ(placed, asked[kind]) << "level " << n << " target kind " << kind + 1;
            }
        }
    }
    Settings::setCurrent(Settings());
}

TEST(StarterLevels, TheAutomaticPlayerGetsEachLevelsOwnBudget) {
    for (int n = 1; n <= kStarterLevels; ++n) {
        auto level = loadLevel(starterLevelText(n));
        ASSERT_TRUE(level->hasSimset) << "level " << n;
        EXPECT_EQ(level->simset.maxstep, level->gcnt) << "level " << n << ": moves or seconds, as a player gets them";
        // A "simset" member left out reads as 0: the weights must be written out.
        EXPECT_GT(level->simset.movePoint3, 0) << "level " << n;
        EXPECT_EQ(level->simset.name, "level" + std::to_string(n));
    }
}

TEST(StarterLevels, TogetherTheyUseEveryFeature) {
    Features f;
    for (int n = 1; n <= kStarterLevels; ++n) {
        auto level = loadLevel(starterLevelText(n));
        f.levelTypes.insert(level->leveltype);
        f.counterTypes.insert(level->countertype);
        for (int x = 0; x < int(level->totx); ++x)
            for (int y = 0; y < int(level->toty); ++y) {
                f.codes.insert(level->lo[x][y]);
                f.cases.insert(level->ex1[x][y]);
                f.padlocks |= level->ex2[x][y];
            }
        f.keysInPools |= anyIn(level->genp, 80, 100) || anyIn(level->botp, 80, 100);
        f.heliumInPools |= anyIn(level->genp, 100, 120) || anyIn(level->botp, 100, 120);
        f.sidePools[0] |= !level->topp.empty();
        f.sidePools[1] |= !level->leftp.empty();
        f.sidePools[2] |= !level->rightp.empty();
        // The window's upper bounds are exclusive: gcminx 0 and gcmaxx 8 make 8 columns, fewer
        // than a totx of 12. One smaller axis is enough.
        f.windowSmallerThanBoard |= level->gcmaxx - level->gcminx < level->totx || level->gcmaxy - level->gcminy < level->toty;
        // A start at (gcminx, gcmaxy) counts as unshifted; further right or a smaller y counts as
        // a shift.
        f.startShift |= level->spointx > level->gcminx || level->spointy < level->gcmaxy;
    }
    // The two type sets must match exactly, so a level with a type outside them fails here too.
    // Codes are only looked up, and others may occur.
    EXPECT_EQ(f.levelTypes, (std::set<int>{0, 1, 2, 3}));
    EXPECT_EQ(f.counterTypes, (std::set<int>{0, 1}));
    EXPECT_TRUE(f.codes.count(999)) << "holes";
    for (int code : {141, 142, 143, 161, 162, 163, 164}) EXPECT_TRUE(f.codes.count(code)) << code;
    EXPECT_TRUE(f.cases.count(1) && f.cases.count(2)) << "wooden and iron cases";
    // The two halves of such a pair may come from different levels.
    EXPECT_TRUE(f.padlocks && f.keysInPools) << "padlocks with keys to open them";
    EXPECT_TRUE(anyCode(f.codes, 180, 200) && f.heliumInPools) << "low balloons with helium to lift them";
    EXPECT_TRUE(anyCode(f.codes, 200, 220) && anyCode(f.codes, 220, 240) && anyCode(f.codes, 240, 260)) << "weights";
    EXPECT_TRUE(f.sidePools[0] && f.sidePools[1] && f.sidePools[2]) << "entries from above, left and right";
    EXPECT_TRUE(f.windowSmallerThanBoard && f.startShift);
}

TEST(StarterLevels, LevelOneIsASimpleBoard) {
    auto level = loadLevel(starterLevelText(1));
    EXPECT_EQ(level->countertype, 0);
    EXPECT_GE(level->gcnt, 25);
    for (int x = 0; x < int(level->totx); ++x)
        for (int y = 0; y < int(level->toty); ++y) {
            EXPECT_EQ(level->lo[x][y], 0) << "only plain random balloons";
            EXPECT_EQ(level->ex1[x][y], 0);
            EXPECT_FALSE(level->ex2[x][y]);
        }
    // The cells fix no colour, so the colours have to be checked in the pool.
    for (const LevelEntry& e : level->genp) EXPECT_TRUE(e.i >= 1 && e.i <= 4) << "four plain colours";
}
