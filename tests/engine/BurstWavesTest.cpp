#include <gtest/gtest.h>

#include <algorithm>

#include "tests/engine/EngineTestSupport.h"

using namespace kelvara::test;

class BurstWavesTest : public EngineFixture {};

TEST_F(BurstWavesTest, AThreeLayerCloudNeedsThreeWaves) {
    play(enginePicture({"1C45",
                        "6178",
                        "5687",
                        "7856"}));
    GObject* cloud = g->getObject(1, 0);
    ASSERT_EQ(cloud->cloudLevel, 3);
    for (int wave = 1; wave <= 3; ++wave) {
        g->comboLevel = 1;
        g->setAroundBoom(Vec2(0, 0), 0);  // the balloon left of the cloud bursts
        g->setAroundBoom(Vec2(2, 0), 0);  // and the one right of it, in the same wave
        if (wave < 3) {
            EXPECT_EQ(cloud->cloudLevel, 3 - wave) << "one layer per wave";
            EXPECT_EQ(g->getObject(1, 0), cloud);
        } else {
            EXPECT_EQ(g->getObject(1, 0), nullptr) << "the last layer takes the cloud away";
        }
        EXPECT_EQ(g->points, 80 * wave) << "80 a layer, once per cell and wave";
        g->gravityStart();  // the next wave
        harness->advance(0.01);
    }
}

TEST_F(BurstWavesTest, ASecondWaveLineAwards120) {
    // Row 0 bursts; the columns rise and row 0 becomes 5 2 6 6 6, a line of the second wave.
    play(enginePicture({"12166",
                        "51678",
                        "90797",
                        "09809"}));
    swap(1, 1, 1, 0);
    bool seen120 = false;
    int maxCombo = 0;
    for (int i = 0; i < 60 && !seen120; ++i) {
        harness->advance(0.05);
        const std::vector<std::string> l = labels();
        seen120 = std::find(l.begin(), l.end(), "120") != l.end();
        maxCombo = std::max(maxCombo, g->comboLevel);
    }
    EXPECT_TRUE(seen120) << "highest wave seen " << maxCombo;
    EXPECT_TRUE(std::find(g->labelCells.begin(), g->labelCells.end(), g->getBalloonPosCenter(3, 0)) !=
                g->labelCells.end());
    EXPECT_EQ(g->comboLevel, 2);
    EXPECT_GE(g->points, 60 + 120) << "refills may line up in the same wave";
}

TEST_F(BurstWavesTest, TwoLabelsOnOneCellAwardOnce) {
    play(enginePicture({"1215",
                        "6178"}));
    g->comboLevel = 2;
    const Vec2 cell = g->getBalloonPosCenter(1, 1);
    g->startPointAnim(cell, 60, 1, 0, true);
    g->startPointAnim(cell, 80, 1, 0, true);
    EXPECT_EQ(g->points, 120);
    EXPECT_EQ(labels(), std::vector<std::string>{"120"});
    harness->advance(1);
    EXPECT_TRUE(labels().empty()) << "the label rises and goes";
    g->gravityStart();  // a new wave may label the cell again
    g->comboLevel = 1;
    g->startPointAnim(cell, 60, 1, 0, true);
    EXPECT_GT(g->points, 120);
}

// Drawn or not, a burst object counts for its goal after the burst's delay (a bomb's blast sounds
// then too) and leaves the board node 3.4 s after it; a balloon of a colour no goal collects counts
// for none, a bomb counts for its colour's goal.
TEST_F(BurstWavesTest, ABurstCountsAfterItsDelayAndTheObjectGoes3Point4SecondsLater) {
    struct Case {
        const char* what;
        bool pop, merge;
        std::vector<int> counted;  // the goal's progress after the delay
        int blasts;                // bomb sounds at the delay
    };
    const Case cases[] = {
        {"popped", true, false, {1}, 0},
        {"flown into a special", false, true, {1}, 0},
        {"a bomb popped", true, false, {2}, 1},
    };
    for (const Case& c : cases)
        for (bool drawn : {true, false}) {
            SCOPED_TRACE(std::string(c.what) + (drawn ? ", drawn" : ", not drawn"));
            BoardPicture p = enginePicture({"1215",
                                            "6178",
                                            "5687",
                                            "785b"});
            p.legend['b'] = 62;
            p.leveltype = 2;
            p.collect = {{2, 5}};
            play(p);
            harness->director().setDrawn(drawn);
            std::vector<RefPtr<GObject>> burst{g->getObject(1, 0), g->getObject(0, 0)};
            if (c.blasts) burst.push_back(g->getObject(3, 3));
            const int sounds = played("bomb_animation_effect.mp3");
            for (const RefPtr<GObject>& o : burst) {
                g->board[size_t(o->posX)][size_t(o->posY)] = nullptr;
                EXPECT_TRUE(o->startBoom(c.pop, c.merge, Vec2(0, 1), 0.5, false));
            }
            harness->advance(0.45);
            EXPECT_EQ(g->goalProgress, std::vector<int>{0});
            EXPECT_EQ(played("bomb_animation_effect.mp3"), sounds);
            harness->advance(0.1);
            EXPECT_EQ(g->goalProgress, c.counted) << "each colour-2 object, once";
            EXPECT_EQ(played("bomb_animation_effect.mp3"), sounds + c.blasts);
            harness->advance(3.3);  // 3.85 s after the burst began, 3.35 s after its delay
            for (const RefPtr<GObject>& o : burst) EXPECT_NE(o->getParent(), nullptr);
            harness->advance(0.1);
            for (const RefPtr<GObject>& o : burst) EXPECT_EQ(o->getParent(), nullptr);
            EXPECT_EQ(g->goalProgress, c.counted);
            harness->director().setDrawn(true);
        }
}

// A broken case and a bomb's blast show an effect sprite over the board only when it is drawn;
// the case goes and its sound plays either way.
TEST_F(BurstWavesTest, ObstacleEffectsAreMadeOnlyWhenDrawn) {
    for (bool drawn : {true, false}) {
        SCOPED_TRACE(drawn ? "drawn" : "not drawn");
        BoardPicture p = enginePicture({"1215",
                                        "6178"});
        p.cases = {"1"};
        play(p);
        harness->director().setDrawn(drawn);
        const size_t before = g->getChildren().size();
        const int sounds = played("crash_wood.mp3");
        GObject* cased = g->getObject(0, 0);
        EXPECT_FALSE(cased->startBoom(true, false, Vec2(0, 0), 0, false));
        harness->advance(0.01);
        EXPECT_FALSE(cased->isLock());
        EXPECT_EQ(played("crash_wood.mp3"), sounds + 1);
        EXPECT_EQ(g->getChildren().size(), before + (drawn ? 1 : 0));
        harness->director().setDrawn(true);
    }
}
