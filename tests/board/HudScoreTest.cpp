#include <gtest/gtest.h>

#include "platform/scene/ProgressTimer.h"
#include "tests/board/GoalsTestSupport.h"

using namespace kelvara::test;

namespace {
class HudScoreTest : public GoalsFixture {};
}  // namespace

// The counting display earns at most one star per tick of 0.03 s, at 20, 48 and 70 % of
// "maxpoint" as counted, never rounded.
TEST_F(HudScoreTest, StarsAreEarnedOnePerCountingTickAtTheirThresholds) {
    struct Case {
        const char* what;
        int shownBefore, rise;
        std::vector<std::pair<int, int>> ticks;  // (shown score, stars) after each tick
    };
    const Case cases[] = {
        {"0 to 1000 in steps of 100", 0, 1000,
         {{100, 0}, {200, 1}, {300, 1}, {400, 1}, {500, 2}, {600, 2}, {700, 3}, {800, 3}, {900, 3}, {1000, 3}}},
        {"690 to 1000: three thresholds passed, one star a tick", 690, 310, {{721, 1}, {752, 2}, {783, 3}}},
        {"199 to 479: not yet the second", 199, 280, {{227, 1}, {255, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameScene* g = play(openBoard());
        g->points = g->shownPoints = c.shownBefore;
        g->addPoint(c.rise, 0);
        for (size_t i = 0; i < c.ticks.size(); ++i) {
            SCOPED_TRACE("tick " + std::to_string(i + 1));
            EXPECT_EQ(g->shownPoints, c.ticks[i].first);
            EXPECT_EQ(g->stars, c.ticks[i].second);
            EXPECT_EQ(labelText(g, GameScene::kTagScoreLabel), std::to_string(c.ticks[i].first));
            for (int s = 0; s < 3; ++s)
                EXPECT_EQ(g->header->getChildByTag(GameScene::kTagStar + s) != nullptr, s < c.ticks[i].second);
            harness->advance(0.031);
        }
    }
}

// Counting runs in tenths of the rise: 100 at a time up to 1000, then 9 at a time ending exactly on
// 1095; the score itself grows at once and the display starts after the delay.
TEST_F(HudScoreTest, CountingStepsByATenthOfTheRiseAndEndsOnTheScore) {
    GameScene* g = play(openBoard());
    g->addPoint(1000, 0);
    harness->advance(0.3);
    EXPECT_EQ(g->shownPoints, 1000);
    EXPECT_EQ(g->getActionByTag(GameScene::kCountingTag), nullptr);

    g->addPoint(95, 0.5);
    EXPECT_EQ(g->points, 1095);
    harness->advance(0.49);
    EXPECT_EQ(g->shownPoints, 1000);
    std::vector<int> shown;
    for (int i = 0; i < 13; ++i) {
        harness->advance(i == 0 ? 0.015 : 0.03);  // halfway between the ticks at 0.5 s + 0.03 s × k
        shown.push_back(g->shownPoints);
    }
    EXPECT_EQ(shown, (std::vector<int>{1009, 1018, 1027, 1036, 1045, 1054, 1063, 1072, 1081, 1090, 1095, 1095, 1095}));
    EXPECT_EQ(labelText(g, GameScene::kTagScoreLabel), "1095");
    EXPECT_EQ(g->getActionByTag(GameScene::kCountingTag), nullptr);

    // A rise of fewer than ten points still counts to its end.
    g->addPoint(5, 0);
    harness->advance(0.2);
    EXPECT_EQ(g->shownPoints, 1100);
}

TEST_F(HudScoreTest, TheScoreRingFillsFromAThirdToFullAtMaxpoint) {
    GameScene* g = play(openBoard());
    auto* ring = g->header->getChildByTag<ProgressTimer>(GameScene::kTagRing);
    ASSERT_NE(ring, nullptr);
    EXPECT_FLOAT_EQ(ring->getPercentage(), 33);
    g->addPoint(500, 0);
    harness->advance(0.3);
    EXPECT_GT(ring->getPercentage(), 33);
    harness->advance(0.31);
    EXPECT_FLOAT_EQ(ring->getPercentage(), 66.5f);
    g->addPoint(5000, 0);
    harness->advance(0.61);
    EXPECT_FLOAT_EQ(ring->getPercentage(), 100);
}

TEST_F(HudScoreTest, CounterShowsMovesOrMinutesAndSeconds) {
    struct Case {
        int countertype, value;
        const char* text;
    };
    const Case cases[] = {{1, 75, "01:15"}, {1, 600, "10:00"}, {1, 9, "00:09"}, {0, 75, "75"}, {0, 0, "0"}};
    for (const Case& c : cases) {
        BoardPicture p = openBoard();
        p.countertype = c.countertype;
        GameScene* g = play(p);
        g->refreshGameCounter(c.value);
        EXPECT_EQ(labelText(g, GameScene::kTagCounterLabel), c.text) << c.countertype << " " << c.value;
    }
}

// The goal display stands in rows around the layout's centres; open goals show their first
// label, met goals the second label and the tick. A score level shows its target score instead.
TEST_F(HudScoreTest, GoalDisplayShowsEachGoalAndFollowsItsProgress) {
    BoardPicture p = openBoard();
    p.rows[7] = "...T....";
    p.leveltype = 1;
    p.extra = {{"tcount", "1"}};
    p.collect = {{2, 15}, {3, 4}};
    GameScene* g = play(p);
    ASSERT_EQ(g->goalKinds, (std::vector<int>{101, 2, 3}));
    const GAME_HEADER_DEF& h = GameLayout::get().header;
    const char* icons[] = {"tr1_2.png", "o2_1.png", "o3_1.png"};
    for (int i = 0; i < 3; ++i) {
        auto* icon = g->header->getChildByTag<Sprite>(GameScene::kTagGoalIcon + i);
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(icon->getSpriteFrameName(), icons[i]);
        EXPECT_EQ(icon->getPosition(), h.goalIconCentre - h.goalStep * 1.5f + h.goalStep * float(i));
        EXPECT_NE(g->header->getChildByTag(GameScene::kTagGoalBack + i), nullptr);
    }
    EXPECT_EQ(g->header->getChildByTag(GameScene::kTagGoalIcon + 3), nullptr);
    EXPECT_EQ(labelText(g, GameScene::kTagGoalLabel + 1), "0/15");

    g->goalProgress = {1, 3, 0};
    g->refreshTargetCounter();
    for (int i = 0; i < 3; ++i) {
        const bool met = i == 0;
        EXPECT_EQ(g->header->getChildByTag(GameScene::kTagGoalLabel + i)->isVisible(), !met) << i;
        EXPECT_EQ(g->header->getChildByTag(GameScene::kTagGoalMetLabel + i)->isVisible(), met) << i;
        EXPECT_EQ(g->header->getChildByTag(GameScene::kTagGoalTick + i)->isVisible(), met) << i;
    }
    EXPECT_EQ(labelText(g, GameScene::kTagGoalMetLabel), "1/1");
    EXPECT_EQ(labelText(g, GameScene::kTagGoalLabel + 1), "3/15");

    BoardPicture score = openBoard();
    score.targetpoint = 4500;
    g = play(score);
    EXPECT_EQ(g->header->getChildByTag(GameScene::kTagGoalIcon), nullptr);
    EXPECT_EQ(labelText(g, GameScene::kTagTargetPointLabel), "4500");
    EXPECT_EQ(g->header->getChildByTag<Sprite>(GameScene::kTagTargetPointBack)->getSpriteFrameName(),
              "header_target_point_bgs.png");
}

// The balancing mode shows the run being played of "iterationcount"; other modes keep it hidden.
TEST_F(HudScoreTest, RunCounterShowsTheBalancingRunBeingPlayed) {
    BoardPicture p = openBoard();
    p.targetpoint = 100000;
    p.extra["simset"] = R"({"maxstep": 10, "iterationcount": 3, "speed": 1})";
    GameScene* g = playText(levelText(p), 2);
    g->moveEngine = &engine;
    g->burstEngine = &engine;
    auto runCounter = [&] { return g->header->getChildByTag<Label>(GameScene::kTagIterationLabel); };
    ASSERT_NE(runCounter(), nullptr);
    EXPECT_TRUE(runCounter()->isVisible());
    EXPECT_EQ(runCounter()->getString(), "1/3");
    g->balanceRunOutOfMoves();
    harness->advance(0.01);  // the next run is built
    EXPECT_EQ(runCounter()->getString(), "2/3");
    g->balanceRunMixFail();
    harness->advance(0.01);
    EXPECT_EQ(runCounter()->getString(), "3/3");
    g->balanceRunOutOfMoves();
    harness->advance(0.01);
    EXPECT_EQ(runCounter()->getString(), "3/3") << "no fourth run";

    g = play(p);
    ASSERT_NE(runCounter(), nullptr);
    EXPECT_FALSE(runCounter()->isVisible());
}

// A run that draws nothing (the balancing run) counts the score and earns its stars as any other,
// but leaves out what is only seen: the digits and the ring stay, no point label rises, a burst
// shows no ring, and a collected balloon neither flies to its goal's icon nor shines.
TEST_F(HudScoreTest, ARunThatDrawsNothingCountsWithoutShowing) {
    GameScene* g = play(openBoard());
    auto* ring = g->header->getChildByTag<ProgressTimer>(GameScene::kTagRing);
    ASSERT_NE(ring, nullptr);
    const float ringBefore = ring->getPercentage();
    const std::string digitsBefore = labelText(g, GameScene::kTagScoreLabel);
    const size_t boardChildren = g->boardNode->getChildrenCount();
    const size_t sceneChildren = g->getChildrenCount();
    harness->director().setDrawn(false);

    g->comboLevel = 1;
    g->startPointAnim(g->getBalloonPosCenter(1, 1), 1000, 1, 0, true);
    GObject* balloon = g->getObject(2, 2);
    ASSERT_NE(balloon, nullptr);
    balloon->startBounce(0);
    g->startTarget(Vec2(3, 3), 1, true, 0);
    EXPECT_EQ(g->getChildrenCount(), sceneChildren) << "no flight";
    EXPECT_EQ(g->boardNode->getChildrenCount(), boardChildren) << "no point label, no shine";
    harness->advance(1);

    EXPECT_EQ(g->points, 1000);
    EXPECT_EQ(g->shownPoints, 1000);
    EXPECT_EQ(g->stars, 3) << "the count still earns the stars";
    EXPECT_EQ(labelText(g, GameScene::kTagScoreLabel), digitsBefore);
    EXPECT_FLOAT_EQ(ring->getPercentage(), ringBefore);
    EXPECT_EQ(balloon->getChildByTag(GObject::kTagBounce), nullptr);
}
