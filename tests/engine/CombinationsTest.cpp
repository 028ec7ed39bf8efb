/*
 * Swaps pairs of special balloons on drawn boards and checks what the pair does to the cells,
 * points, sounds, labels and wave counts. Each test draws its board with the fixture's legend,
 * starts play, makes the swap and moves the virtual clock on, then inspects the scene the fixture
 * holds in `g`. Most swaps are two taps; the padlock test calls the swap steps itself, and the
 * last test leaves the move to the automatic player. Cells are read 0.2 s after a tapped swap,
 * when the bursts are done but nothing has refilled the gaps.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "tests/engine/EngineTestSupport.h"

using namespace kelvara::test;

class CombinationsTest : public EngineFixture {
protected:
    // Pictures with specials: rockets 'h' (colour 1), 'H' (colour 3), a colour-3 bomb 'b', bombs
    // 'B' (colour 2), a joker 'J', a key balloon 'K' and a helium balloon 'E' of colour 1, and a
    // low balloon 'l' of colour 1.
    BoardPicture picture(std::vector<std::string> rows) {
        BoardPicture p = enginePicture(std::move(rows));
        p.legend['h'] = 21;
        p.legend['H'] = 23;
        p.legend['b'] = 63;
        p.legend['B'] = 62;
        p.legend['J'] = 121;  // 120 itself is no level code
        p.legend['E'] = 101;
        p.legend['l'] = 181;
        return p;
    }
    // Both helpers use the main child unchecked, so they suit only objects that still have it.
    static float scaleOf(const GObject* o) { return o->getChildByTag(GObject::kTagMain)->getScale(); }
    static int opacityOf(const GObject* o) { return o->getChildByTag(GObject::kTagMain)->getOpacity(); }
    // Sees only labels standing in the board node at this moment and compares the whole text; a
    // label that has risen and gone is not found.
    bool hasLabel(const std::string& text) const {
        const std::vector<std::string> l = labels();
        return std::find(l.begin(), l.end(), text) != l.end();
    }
};

TEST_F(CombinationsTest, JokerWithAColourThreeBalloonBurstsEveryColourThreeObjectAndTheSpecialsFire) {
    play(picture({"J31212",
                  "121212",
                  "21H121",
                  "121212",
                  "2121b2",
                  "321212"}));
    const int moves = g->gameCounter;
    swap(0, 0, 1, 0);
    harness->advance(0.2);
    // (0, 5) lies outside both the rocket's row and the bomb's blast, so only the joker can have
    // emptied it.
    for (Vec2 c : {Vec2(0, 0), Vec2(1, 0), Vec2(0, 5)})
        EXPECT_EQ(g->getObject(int(c.x), int(c.y)), nullptr) << "colour 3 or the joker: " << c.x << ", " << c.y;
    for (int x = 0; x < 6; ++x) EXPECT_EQ(g->getObject(x, 2), nullptr) << "the rocket's row, " << x;
    // The bomb stands at (4, 4), so its blast is the three by three block from 3 to 5 both ways.
    for (int x = 3; x < 6; ++x)
        for (int y = 3; y < 6; ++y) EXPECT_EQ(g->getObject(x, y), nullptr) << "the bomb's blast, " << x << ", " << y;
    // (2, 0) and (2, 3) share the rocket's column, which shows that it swept its row alone; (2, 3)
    // also lies just outside the blast.
    for (Vec2 c : {Vec2(2, 0), Vec2(0, 1), Vec2(2, 3), Vec2(1, 5)})
        EXPECT_NE(g->getObject(int(c.x), int(c.y)), nullptr) << c.x << ", " << c.y;
    // 160 for the joker; 60 for each of the four colour-3 objects; 2 × 50 beside the rocket and
    // 2 × 60 beside the bomb.
    EXPECT_EQ(g->points, 160 + 4 * 60 + 2 * 50 + 2 * 60);
    EXPECT_EQ(played("balloon_crash_boom_effect_01.mp3"), 1);
    EXPECT_EQ(g->gameCounter, moves - 1) << "a combination is a move";
    EXPECT_EQ(g->comboLevel, 1);
}

TEST_F(CombinationsTest, JokerWithARocketConvertsItsColourThenSweepsAfterTheLastConversion) {
    play(picture({"Jh232",
                  "32123",
                  "2K312",
                  "3232E"}));
    // The references keep the objects alive for the later sprite checks, even if they leave the
    // board meanwhile.
    RefPtr<GObject> partner(g->getObject(1, 0)), b(g->getObject(2, 1)), c(g->getObject(3, 2));
    RefPtr<GObject> key(g->getObject(1, 2)), helium(g->getObject(4, 3));  // on no converted row or column
    swap(0, 0, 1, 0);
    harness->advance(0.2);
    for (const RefPtr<GObject>& o : {partner, b, c})
        EXPECT_TRUE(o->isLineHorizontal() || o->isLineVertical()) << "converted: " << o->posX << ", " << o->posY;
    EXPECT_TRUE(key->isKeyObject()) << "key balloons are not converted";
    EXPECT_TRUE(helium->isHelium()) << "helium balloons are not converted";
    // The burst flag is set on all five at once, long before the sweep shows; the timed checks
    // below therefore read the sprites' opacity and scale instead.
    for (const RefPtr<GObject>& o : {partner, b, c, key, helium}) EXPECT_TRUE(o->boomStarted);

    // Column by column: the partner (now at 0, 0) at once, (2, 1) after 0.3 s, (3, 2) after 0.6 s;
    // the sweep 0.4 s after the delay the conversions reached (0.9 s).
    std::vector<std::pair<double, std::function<bool()>>> checks = {
        {0.05, [&] { return opacityOf(partner.get()) > 0 && opacityOf(b.get()) == 0; }},
        {0.25, [&] { return opacityOf(b.get()) == 0; }},
        {0.1, [&] { return opacityOf(b.get()) > 0 && opacityOf(c.get()) == 0; }},
        {0.2, [&] { return opacityOf(c.get()) == 0; }},
        {0.1, [&] { return opacityOf(c.get()) > 0; }},
        {0.55, [&] { return scaleOf(key.get()) == 1 && scaleOf(helium.get()) == 1 && scaleOf(b.get()) == 1; }},
        {0.1, [&] { return scaleOf(key.get()) != 1 && scaleOf(helium.get()) != 1 && scaleOf(b.get()) != 1; }},
    };
    // The steps are relative and add up to 0.05, 0.30, 0.40, 0.60, 0.70, 1.25 and 1.35 s. Each
    // delayed change is thus caught between a check just before it and one just after: (2, 1)
    // appears between 0.30 and 0.40, (3, 2) between 0.60 and 0.70, and the sweep comes between
    // 1.25 and 1.35.
    double at = 0;
    for (const auto& [step, check] : checks) {
        harness->advance(step);
        at += step;
        EXPECT_TRUE(check()) << "at " << at << " s " << scaleOf(key.get()) << " " << scaleOf(helium.get()) << " " << scaleOf(b.get());
    }
}

TEST_F(CombinationsTest, JokerWithJokerSparesCloudsTargetsLowBalloonsWeightsAndPadlocks) {
    BoardPicture p = picture({"JJ123",
                              "CTlw2",
                              "12312"});
    // One string per row, one character per column: the case is on (0, 2) and the padlock on (4,
    // 2).
    p.cases = {"", "", "1"};
    p.padlocks = {"", "", "....L"};
    play(p);
    GObject* cased = g->getObject(0, 2);
    swap(0, 0, 1, 0);
    harness->advance(0.2);
    // These nine cells and the six spared ones below make up the whole five by three board.
    for (Vec2 c : {Vec2(0, 0), Vec2(1, 0), Vec2(2, 0), Vec2(3, 0), Vec2(4, 0), Vec2(4, 1), Vec2(1, 2), Vec2(2, 2),
                   Vec2(3, 2)})
        EXPECT_EQ(g->getObject(int(c.x), int(c.y)), nullptr) << c.x << ", " << c.y;
    EXPECT_TRUE(g->getObject(0, 1)->isArroundObject()) << "the cloud stays (its neighbours' bursts peel a layer)";
    EXPECT_TRUE(g->getObject(1, 1)->isTarget());
    EXPECT_TRUE(g->getObject(2, 1)->isLowBalloon());
    EXPECT_TRUE(g->getObject(3, 1)->isWeightObject());
    ASSERT_NE(g->getObject(4, 2), nullptr);
    EXPECT_TRUE(g->getObject(4, 2)->isLockKey());
    EXPECT_EQ(g->getObject(0, 2), cased) << "a cased balloon loses its case and stays";
    EXPECT_FALSE(cased->isLock());
    EXPECT_EQ(played("double_joker_effect.mp3"), 1);
    EXPECT_TRUE(hasLabel("160"));
    EXPECT_TRUE(hasLabel("2500"));
}

TEST_F(CombinationsTest, BombAndBombSideBySideClearSixByFive) {
    play(picture({"12121212",
                  "21212121",
                  "12121212",
                  "212BB121",
                  "12121212",
                  "21212121",
                  "12121212"}));
    swap(3, 3, 4, 3);
    harness->advance(0.2);
    int cleared = 0;
    for (int x = 0; x < 8; ++x)
        for (int y = 0; y < 7; ++y) {
            // Two cells beyond the pair on every side: columns 3 − 2 to 4 + 2 and rows 3 − 2 to 3
            // + 2, so 6 × 5 = 30. Cells outside must still be filled.
            const bool inside = x >= 1 && x <= 6 && y >= 1 && y <= 5;
            EXPECT_EQ(g->getObject(x, y) == nullptr, inside) << x << ", " << y;
            cleared += g->getObject(x, y) == nullptr;
        }
    EXPECT_EQ(cleared, 30);
    EXPECT_EQ(played("double_bomb_effect.mp3"), 1);
    EXPECT_GE(g->boomWaitTime, 0.8f);
    EXPECT_TRUE(hasLabel("320"));
}

TEST_F(CombinationsTest, APadlockedPairNeverCombines) {
    struct Case {
        const char* name;
        std::string row;
    };
    // None of these swaps lines up three of a colour either: hH12 becomes colours 3 1 1 2. The
    // ordinary check therefore has no reason to keep the swap.
    for (const Case& c : {Case{"rocket + rocket", "hH12"}, Case{"bomb + bomb", "Bb12"}, Case{"joker + balloon", "J312"},
                          Case{"rocket + bomb", "hB12"}}) {
        SCOPED_TRACE(c.name);
        BoardPicture p = picture({c.row, "2121", "1212"});
        p.padlocks = {".L"};
        play(p);
        // Emptied so that the sound counts below cover this swap alone.
        audio->clear();
        GObject* first = g->getObject(0, 0);
        GObject* second = g->getObject(1, 0);
        // setEndChange is given no cells, so the pair is set here before the exchange and its
        // closing check.
        g->selectedCell = Vec2(0, 0);
        g->targetCell = Vec2(1, 0);
        g->setChangeNoAnim(g->selectedCell, g->targetCell);
        g->setEndChange(false);
        EXPECT_EQ(g->getObject(0, 0), first) << "swapped back";
        EXPECT_EQ(g->getObject(1, 0), second);
        EXPECT_FALSE(first->boomStarted);
        EXPECT_FALSE(second->boomStarted);
        EXPECT_EQ(g->points, 0);
        EXPECT_EQ(played("exchange_invalid.mp3"), 1);
        for (const char* sound : {"double_rocket_effect.mp3", "double_bomb_effect.mp3", "bomb_rocket_effect.mp3",
                                  "balloon_crash_boom_effect_01.mp3"})
            EXPECT_EQ(played(sound), 0) << sound;
        EXPECT_EQ(g->selectedCell, Vec2(0, 0)) << "the ordinary check swaps back";
        harness->advance(0.5);
    }
}

// Once (0, 0) and (1, 0) are empty, columns 0 and 1 rise by one: row 0 becomes 2 1 1 1 and row 1
// becomes 1 2 2 2, a line in each.
TEST_F(CombinationsTest, ACombinationIsTheFirstWaveOfItsMoveForTheBalancingFigures) {
    // The joker and its colour-3 partner clear the top of columns 0 and 1; what rises makes lines.
    BoardPicture p = picture({"J311",
                              "2122",
                              "1212"});
    p.extra["simset"] = R"({"maxstep": 1, "iterationcount": 1, "speed": 1, "movePointJoker": 500})";
    // The fixture's play() would start the game at once; loading the level directly leaves room to
    // set the listener first.
    g = playText(levelText(p), 2);
    bool ended = false;
    g->balanceRunListener = [&ended](const BalanceRunResult&) { ended = true; };
    g->validPlayGame();  // the automatic player swaps the joker in
    // Gives the run at most 10 s of virtual time and stops at its report.
    for (int i = 0; i < 100 && !ended; ++i) harness->advance(0.1);
    ASSERT_TRUE(ended) << "the one move of the run was played";
    EXPECT_GE(g->balanceRun.totalWaves, 1) << "lines formed after the combination";
    // With one cascade wave, for example, totalWaves is 1 and maxWaves 2: the combination raises
    // the highest wave but is not counted in the total.
    EXPECT_EQ(g->balanceRun.maxWaves, g->balanceRun.totalWaves + 1)
        << "the cascade's waves follow the combination's own";
}
