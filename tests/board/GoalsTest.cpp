#include <gtest/gtest.h>

#include "tests/board/GoalsTestSupport.h"

using namespace kelvara::test;

namespace {
class GoalsTest : public GoalsFixture {};

Sprite* flyingPicture(GameScene* g) {
    for (const auto& child : g->getChildren())
        if (child->getLocalZOrder() == GameScene::kFlightZ) return dynamic_cast<Sprite*>(child.get());
    return nullptr;
}
}  // namespace

// A bursting balloon of a collected colour counts, flies along the layout's curve to its goal
// icon and, on arrival, the goal display shows the new progress.
TEST_F(GoalsTest, BalloonOfACollectedColourCountsAndFliesToItsIcon) {
    BoardPicture p = openBoard();
    p.rows[0] = "2313....";
    p.leveltype = 2;
    p.collect = {{3, 5}, {2, 4}};
    GameScene* g = play(p);
    g->targetBalloonControl(g->getObject(2, 0));  // colour 1: no goal
    EXPECT_EQ(g->goalProgress, (std::vector<int>{0, 0}));
    EXPECT_EQ(flyingPicture(g), nullptr);

    g->targetBalloonControl(g->getObject(0, 0));
    EXPECT_EQ(g->goalProgress, (std::vector<int>{0, 1}));
    EXPECT_EQ(g->collectOrder, 1);
    EXPECT_FLOAT_EQ(g->boomWaitTime, 0.85f);
    Sprite* picture = flyingPicture(g);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->getSpriteFrameName(), "o2_1.png");
    EXPECT_EQ(picture->getPosition(), g->convertToNodeSpace(g->boardNode->convertToWorldSpace(g->getBalloonPosCenter(0, 0))));

    const GAME_DEF& layout = GameLayout::get();
    const Vec2 icon = g->header->getPosition() +
                      g->goalElementPosition(layout.header.goalIconCentre, 1);  // the goal of colour 2
    harness->advance(0.24);  // the flight waits 0.2 s + 0.05 s × order
    EXPECT_EQ(labelText(g, GameScene::kTagGoalLabel + 1), "0/4");
    harness->advance(1.02);
    EXPECT_EQ(picture->getPosition(), icon);
    EXPECT_NEAR(picture->getScale(), layout.flight.iconFactor * layout.flight.baseScale, 0.1f * layout.flight.baseScale)
        << "at the icon's scale, starting its arrival bump";
    EXPECT_EQ(labelText(g, GameScene::kTagGoalLabel + 1), "0/4") << "refreshed on arrival only";
    harness->advance(0.2);
    EXPECT_EQ(flyingPicture(g), nullptr);
    EXPECT_EQ(labelText(g, GameScene::kTagGoalLabel + 1), "1/4");
}

// Special targets act on the 3 × 3 block around them. A kind-4 target spaces its checks by 0.2 s
// per normal balloon whether or not it lets one down; a target that moved since the last run waits.
TEST_F(GoalsTest, KindFourTargetSpacesItsChecksAndLetsBalloonsDownByItsRatio) {
    struct Case {
        const char* tratio3;
        bool moved;
        double time;
        int lowered;
    };
    const Case cases[] = {{"0", false, 0.6, 0}, {"100", false, 0.6, 3}, {"100", true, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("tratio3 ") + c.tratio3 + (c.moved ? ", moved" : ""));
        BoardPicture p = openBoard();
        p.rows = {"#1##", "2F3#", "####"};
        p.legend['F'] = 164;
        p.extra = {{"tratio3", c.tratio3}};
        GameScene* g = play(p);
        ASSERT_EQ(g->refusedReason, "");
        GObject* target = g->getObject(1, 1);
        target->setIsMove(c.moved);
        EXPECT_DOUBLE_EQ(g->targetLastControl(), c.time);
        int lowered = 0;
        for (Vec2 cell : {Vec2(1, 0), Vec2(0, 1), Vec2(2, 1)}) lowered += g->getObject(int(cell.x), int(cell.y))->isLowBalloon();
        EXPECT_EQ(lowered, c.lowered);
        EXPECT_FALSE(target->getIsMove()) << "the run clears the flag";
    }
}

// A target at or above "epointy" is collected when the board settles; under a padlock it stays.
TEST_F(GoalsTest, TargetAtTheEndLineIsCollectedUnlessPadlocked) {
    for (bool padlocked : {false, true}) {
        SCOPED_TRACE(padlocked ? "padlocked" : "free");
        BoardPicture p = openBoard();
        p.rows[1] = "...T....";
        p.leveltype = 0;
        p.extra = {{"tcount", "1"}, {"epointy", "1"}};
        if (padlocked) p.padlocks = {"", "...L"};
        engine = RecordingEngine();
        GameScene* g = play(p);
        GObject* target = g->getObject(3, 1);
        ASSERT_TRUE(target && target->isTarget());
        g->endMoveEvaluation();
        if (padlocked) {
            EXPECT_TRUE(engine.targetBooms.empty());
            EXPECT_EQ(g->getObject(3, 1), target);
            EXPECT_EQ(g->goalProgress, std::vector<int>{0});
            EXPECT_EQ(engine.count("search"), 1) << "the attempt goes on to the move check";
            continue;
        }
        EXPECT_EQ(engine.targetBooms, std::vector<GObject*>{target});
        EXPECT_EQ(g->getObject(3, 1), nullptr);
        EXPECT_EQ(g->goalProgress, std::vector<int>{1});
        EXPECT_EQ(engine.awards, std::vector<int>{GObject::getPoint3(8)});
        EXPECT_EQ(engine.count("search"), 0) << "the evaluation ends here";
        harness->advance(0.84);
        EXPECT_EQ(engine.count("gravity"), 0);
        harness->advance(0.02);
        EXPECT_EQ(engine.count("gravity"), 1) << "a gravity pass after boomWaitTime (0.85 s after a collection)";
        harness->advance(1);
        EXPECT_EQ(labelText(g, GameScene::kTagGoalMetLabel), "1/1");
        EXPECT_TRUE(g->header->getChildByTag(GameScene::kTagGoalTick)->isVisible());
    }
}
