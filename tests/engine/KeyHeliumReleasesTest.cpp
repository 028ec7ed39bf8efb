/*
 * Bursts key and helium balloons on small pictured boards and checks, at set points in game time,
 * what they claim and change. A padlock or low balloon is claimed at the burst, while the effect
 * lands later, so claims are read before the clock moves and the board afterwards. The key tests
 * burst cells directly, one helium test calls startHelium(), and the last goes through a real swap
 * and the match check.
 */
#include <gtest/gtest.h>

#include <set>

#include "platform/base/Random.h"
#include "tests/engine/EngineTestSupport.h"

using namespace kelvara::test;

class KeyHeliumReleasesTest : public EngineFixture {
protected:
    // Pictures with a joker 'J' (so a move always exists), a helium balloon 'E' of colour 1 and
    // low balloons 'l' of colour 2.
    BoardPicture picture(std::vector<std::string> rows) {
        BoardPicture p = enginePicture(std::move(rows));
        p.legend['J'] = 121;
        p.legend['E'] = 101;
        p.legend['l'] = 182;
        return p;
    }
    // Bursts the object of a cell as a line does.
    void burst(int x, int y) {
        // The reference keeps the object alive through startBoom() and the clearing of its cell,
        // which happens only when startBoom() returns true.
        RefPtr<GObject> o(g->getObject(x, y));
        if (o->startBoom(true, false, Vec2(0, 0), 0, true)) g->board[size_t(x)][size_t(y)] = nullptr;
    }
    std::vector<platform::Sprite*> boardSprites(const std::string& frame) const {
        std::vector<platform::Sprite*> out;
        for (const auto& child : g->boardNode->getChildren())
            if (auto* s = dynamic_cast<platform::Sprite*>(child.get()); s && s->getSpriteFrameName() == frame)
                out.push_back(s);
        return out;
    }
};

TEST_F(KeyHeliumReleasesTest, TwoKeysOpenTwoPadlocksOneEach) {
    BoardPicture p = picture({"K23K",
                              "2312",
                              "J123"});
    // One string per row, one character per column: the padlocks stand at (3, 1) and (1, 2).
    p.padlocks = {"", "...L", ".L"};
    play(p);
    // No match wave runs before these direct bursts to raise the combo, so it is set by hand.
    g->comboLevel = 1;
    burst(0, 0);
    burst(3, 0);
    EXPECT_EQ(g->claimedPadlocks.size(), 2u) << "the second key chose the other padlock";
    EXPECT_GE(g->boomWaitTime, 1.2f);
    harness->advance(0.85);
    EXPECT_FALSE(g->getObject(3, 1)->isLockKey());
    EXPECT_FALSE(g->getObject(1, 2)->isLockKey());
    EXPECT_EQ(played("lock_un_effect.mp3"), 2);
    EXPECT_EQ(played("key_release_effect.mp3"), 2);
    EXPECT_EQ(g->points, 2 * 80);
    harness->advance(0.3);
    EXPECT_TRUE(boardSprites("key.png").empty());
}

TEST_F(KeyHeliumReleasesTest, WithOnePadlockTheSecondKeyShrinksAwayWhereItAppeared) {
    BoardPicture p = picture({"K23K",
                              "2312",
                              "J123"});
    p.padlocks = {"", "...L"};
    play(p);
    g->comboLevel = 1;
    const Vec2 secondFrom = g->getBalloonPosCenter(3, 0);
    burst(0, 0);
    burst(3, 0);
    // Index 0 is taken to be the key that burst first. The pointers are raw, so they are read only
    // while the sprites are still on the board.
    std::vector<platform::Sprite*> keys = boardSprites("key.png");
    ASSERT_EQ(keys.size(), 2u);
    harness->advance(0.7);
    EXPECT_NE(keys[0]->getPosition(), g->getBalloonPosCenter(0, 0)) << "the first key flies to the padlock";
    EXPECT_EQ(keys[1]->getPosition(), secondFrom) << "the second stays where it appeared";
    EXPECT_LT(keys[1]->getScale(), 1.0f) << "and shrinks";
    harness->advance(0.2);
    EXPECT_FALSE(g->getObject(3, 1)->isLockKey());
    EXPECT_EQ(played("lock_un_effect.mp3"), 1);
    EXPECT_EQ(g->points, 80) << "a key without a padlock gives no points";
    harness->advance(0.2);
    EXPECT_TRUE(boardSprites("key.png").empty());
}

TEST_F(KeyHeliumReleasesTest, HeliumChoosesALowBalloonAtRandom) {
    play(picture({"E3131",
                  "31313",
                  "13131",
                  "2l23l"}));
    std::set<float> chosen;
    for (long seed = 1; seed <= 16; ++seed) {
        // A fixed seed per round makes the sixteen choices repeatable.
        platform::seedRandom(seed);
        g->startHelium(Vec2(0, 0), 0);
        ASSERT_EQ(g->claimedLowBalloons.size(), 1u);
        chosen.insert(g->claimedLowBalloons[0].x);
        // The clock stands still in this loop, so nothing inflates; dropping the claim and the
        // sprite leaves both low balloons, in columns 1 and 4, open to the next round.
        g->claimedLowBalloons.clear();
        for (platform::Sprite* s : boardSprites("helium.png")) s->removeFromParent();
    }
    EXPECT_EQ(chosen, (std::set<float>{1, 4})) << "not always the nearest";
}

TEST_F(KeyHeliumReleasesTest, AnInflatedLowBalloonMatchesInTheNextCheck) {
    // The line of three with the helium balloon bursts row 0; the helium inflates the low balloon
    // between two colour-2 balloons; the rows rise together and the next check bursts them.
    play(picture({"E1313",
                  "31133",
                  "13131",
                  "2l232"}));
    // Held by reference because the balloon is still examined after it has burst and left the
    // board.
    RefPtr<GObject> low(g->getObject(1, 3));
    // Row 0 becomes E, 1, 1, 1, 3, with the colour-1 helium balloon at the end of the line; the
    // same swap also puts three 3s side by side in row 1.
    swap(2, 1, 2, 0);
    harness->advance(0.2);
    ASSERT_EQ(g->getObject(0, 0), nullptr) << "the helium balloon's line burst";
    EXPECT_TRUE(low->isLowBalloon());
    EXPECT_GE(g->boomWaitTime, 1.0f) << "the gravity pass waits for the helium";
    harness->advance(0.85);
    EXPECT_TRUE(low->isNormalBalloon()) << "inflated";
    EXPECT_EQ(low->type, 2);
    EXPECT_EQ(played("helium_inflation_effect.mp3"), 1);
    EXPECT_FALSE(low->boomStarted);
    harness->advance(2);
    EXPECT_TRUE(low->boomStarted) << "burst in the next check";
    for (int x = 0; x < 5; ++x)
        for (int y = 0; y < 4; ++y) EXPECT_NE(g->getObject(x, y), low.get()) << x << ", " << y;
}
