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
