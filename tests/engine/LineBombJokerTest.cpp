#include <gtest/gtest.h>

#include "tests/engine/EngineTestSupport.h"

using namespace kelvara::test;

class LineBombJokerTest : public EngineFixture {
protected:
    // Pictures with rockets ('h' colour 1, 'H' colour 3), a bomb of colour 2 ('B') and a joker ('J').
    BoardPicture picture(std::vector<std::string> rows) {
        BoardPicture p = enginePicture(std::move(rows));
        p.legend['h'] = 21;
        p.legend['H'] = 23;
        p.legend['B'] = 62;
        p.legend['J'] = 121;  // 120 itself is no level code
        return p;
    }
    // The scene's sprites of one frame.
    int sprites(const std::string& frame) const {
        int n = 0;
        for (const auto& child : g->getChildren())
            if (auto* s = dynamic_cast<platform::Sprite*>(child.get())) n += s->getSpriteFrameName() == frame;
        return n;
    }
    static bool popping(const GObject* o) { return o->getChildByTag(GObject::kTagMain)->getScale() != 1.0f; }
};

TEST_F(LineBombJokerTest, ARocketInAMatchedLineClearsItsRowNearestFirst) {
    play(picture({"12h45678",
                  "51678904",
                  "78905671"}));
    std::vector<RefPtr<GObject>> row;
    for (int x = 3; x < 8; ++x) row.emplace_back(g->getObject(x, 0));
    swap(1, 1, 1, 0);
    harness->advance(0.2);  // the swap; the line of three bursts and the rocket fires
    for (int x = 0; x < 8; ++x) EXPECT_EQ(g->getObject(x, 0), nullptr) << x;
    EXPECT_EQ(sprites("li0.png"), 1) << "the row's flash";
    EXPECT_EQ(sprites("f1.png"), 2) << "two rockets of the line's colour";
    EXPECT_EQ(played("rocket_animation.mp3"), 1);
    std::vector<double> started(row.size(), -1);
    for (double t = 0; t < 0.4; t += 0.01) {
        for (size_t i = 0; i < row.size(); ++i)
            if (started[i] < 0 && popping(row[i].get())) started[i] = t;
        harness->advance(0.01);
    }
    for (size_t i = 1; i < row.size(); ++i) {
        EXPECT_GT(started[i], started[i - 1]) << "column " << i + 3 << " after the nearer one";
        EXPECT_NEAR(started[i] - started[i - 1], 0.05, 0.015);
    }
    harness->advance(0.35);  // the flash lasts 0.6 s, the rockets 0.7 s
    EXPECT_EQ(sprites("li0.png") + sprites("f1.png"), 0) << "flash and rockets are gone";
    for (int y = 1; y < 3; ++y) EXPECT_NE(g->getObject(5, y), nullptr) << "only the row";
}

TEST_F(LineBombJokerTest, ASpecialHitByALineOrBlastFiresInTheColourThatHitIt) {
    // The colour-3 rocket's row hits the colour-2 bomb, whose blast reaches the joker: the joker
    // sweeps colour 3 (the rocket's), not colour 2 (the bomb's).
    play(picture({"31112",
                  "2111J",
                  "H11B1",
                  "11111",
                  "23112"}));
    GObject* rocket = g->getObject(0, 2);
    g->comboLevel = 1;
    rocket->boomStarted = true;
    rocket->startSpecialBoom(rocket->getEnumType(), 0);
    for (int x = 1; x < 5; ++x) EXPECT_EQ(g->getObject(x, 2), nullptr) << "the row, " << x;
    for (int x = 2; x < 5; ++x)
        for (int y = 1; y < 4; ++y) EXPECT_EQ(g->getObject(x, y), nullptr) << "the blast, " << x << ", " << y;
    EXPECT_GE(g->boomWaitTime, 1.0f) << "a blast holds the next gravity pass";
    EXPECT_EQ(g->getObject(0, 0), nullptr) << "swept: colour 3";
    EXPECT_EQ(g->getObject(1, 4), nullptr) << "swept: colour 3";
    for (Vec2 c : {Vec2(4, 0), Vec2(0, 1), Vec2(0, 4), Vec2(4, 4), Vec2(1, 0)})
        EXPECT_NE(g->getObject(int(c.x), int(c.y)), nullptr) << "not swept: " << c.x << ", " << c.y;
    // The sweep awards 60 for each colour-3 balloon, 0.4 s after the hit.
    EXPECT_EQ(g->points, 2 * 60);
}

TEST_F(LineBombJokerTest, ABombAtTheWindowEdgeIsClippedToTheWindow) {
    BoardPicture p = picture({"123123",
                              "231B31",
                              "312312",
                              "123123"});
    p.extra = {{"gcmaxx", "4"}, {"shwx", "4"}};
    play(p);
    ASSERT_EQ(g->gcmaxx, 4);
    g->comboLevel = 1;
    g->BoomBomb(Vec2(3, 1), 2, 0);
    for (int x = 2; x < 4; ++x)
        for (int y = 0; y < 3; ++y) EXPECT_EQ(g->getObject(x, y), nullptr) << x << ", " << y;
    for (int y = 0; y < 4; ++y) EXPECT_NE(g->getObject(4, y), nullptr) << "outside the window, row " << y;
    for (int x = 0; x < 4; ++x) EXPECT_NE(g->getObject(x, 3), nullptr) << "below the blast, column " << x;
    EXPECT_NE(g->getObject(1, 1), nullptr);
}
