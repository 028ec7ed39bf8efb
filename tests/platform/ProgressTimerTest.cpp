/*
 * Checks the geometry a progress timer produces for a given percentage, in radial and bar form,
 * and then its drawn pixels. Timers are built on plain one-colour pictures whose sizes make the
 * expected corners easy to work out. Vertex positions are in picture units with y upwards, while
 * texture coordinates have y downwards. Most checks read the vertices straight after a setter; the
 * last test lets an action change the percentage through the harness and draws the result.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "platform/action/ActionInterval.h"
#include "platform/scene/ProgressTimer.h"
#include "platform/scene/RenderTexture.h"
#include "tests/platform/PictureFixtures.h"
#include "tests/support/Harness.h"

using namespace platform;
using namespace kelvara::test;

namespace {

RefPtr<ProgressTimer> timerOn(int w, int h, Color4B fill = Color4B{255, 255, 255, 255}) {
    Image img;
    img.width = w, img.height = h;
    img.rgba.resize(size_t(w * h * 4));
    for (size_t i = 0; i < img.rgba.size(); i += 4) img.rgba[i] = fill.r, img.rgba[i + 1] = fill.g, img.rgba[i + 2] = fill.b, img.rgba[i + 3] = fill.a;
    return ProgressTimer::create(Sprite::createWithTexture(Texture::createWithImage(std::move(img))));
}

std::vector<Vec2> positions(const ProgressTimer& t) {
    std::vector<Vec2> out;
    for (const ProgressVertex& v : t.getVertices()) out.push_back(v.position);
    return out;
}

// A size mismatch ends only this helper, not the calling test. Callers that go on to index the
// vertices therefore assert the count themselves.
void expectNear(const std::vector<Vec2>& got, const std::vector<Vec2>& want) {
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < got.size(); ++i) {
        EXPECT_NEAR(got[i].x, want[i].x, 1e-3) << "vertex " << i;
        EXPECT_NEAR(got[i].y, want[i].y, 1e-3) << "vertex " << i;
    }
}

// Degrees clockwise from 12 o'clock of `p` seen from `hub`.
double clockAngle(Vec2 hub, Vec2 p) {
    // Passing x before y makes straight up zero and clockwise positive. The left half comes out
    // negative and is lifted by a full turn: a point directly left gives -90, hence 270.
    double a = std::atan2(p.x - hub.x, p.y - hub.y) * 180 / std::numbers::pi;
    return a < 0 ? a + 360 : a;
}

}  // namespace

TEST(ProgressTimer, RadialAtAThirdReportsTheSweptPolygon) {
    RefPtr<ProgressTimer> t = timerOn(100, 100);
    t->setType(ProgressTimerType::RADIAL);
    t->setPercentage(33);
    // Clockwise from 12 o'clock: hub, top middle, top-right corner, then the end of the sweep on
    // the right edge, 0.33 of a turn round.
    const auto& v = t->getVertices();
    ASSERT_EQ(v.size(), 4u);
    const double theta = 0.33 * 2 * std::numbers::pi;
    // At 118.8 degrees the ray leaves through the right edge, 50 across from the hub, so its
    // height changes by 50 cos / sin, about -27.5, ending near y = 22.5.
    const float endY = float(50 + 50 * std::cos(theta) / std::sin(theta));
    expectNear(positions(*t), {{50, 50}, {50, 100}, {100, 100}, {100, endY}});
    EXPECT_NEAR(clockAngle(v[0].position, v[3].position), 0.33 * 360, 1e-3);
    // Texture coordinates run from the texture's top-left corner.
    EXPECT_NEAR(v[1].texCoord.x, 0.5, 1e-6);
    EXPECT_NEAR(v[1].texCoord.y, 0, 1e-6);
    EXPECT_NEAR(v[3].texCoord.y, 1 - v[3].position.y / 100, 1e-6);

    // Reversed, the same sweep runs counter-clockwise: the mirror image.
    t->setReverseDirection(true);
    ASSERT_EQ(t->getVertices().size(), 4u);
    // The mirrored sweep ends at the same height, so v[3] gives the right y whether it shows the
    // earlier vertices or the reversed ones.
    expectNear(positions(*t), {{50, 50}, {50, 100}, {0, 100}, {0, v[3].position.y}});
    EXPECT_NEAR(360 - clockAngle(v[0].position, t->getVertices()[3].position), 0.33 * 360, 1e-3);
}

TEST(ProgressTimer, RadialSweepPassesCornersInOrder) {
    struct Case {
        float percentage;
        bool reverse;
        std::vector<Vec2> want;  // on a 100 x 50 picture, unit-square angles
    };
    // Angles are measured on the unit square and then stretched: 12.5 percent, 45 degrees, meets
    // the corner of this 100 x 50 picture exactly, and that corner is not repeated as the sweep's
    // end. Zero gives no vertices, not even the hub. A full turn closes by repeating the top
    // middle, and 150 is treated as 100.
    const Case cases[] = {
        {0, false, {}},
        {12.5f, false, {{50, 25}, {50, 50}, {100, 50}}},
        {50, false, {{50, 25}, {50, 50}, {100, 50}, {100, 0}, {50, 0}}},
        {75, true, {{50, 25}, {50, 50}, {0, 50}, {0, 0}, {100, 0}, {100, 25}}},
        {100, false, {{50, 25}, {50, 50}, {100, 50}, {100, 0}, {0, 0}, {0, 50}, {50, 50}}},
        {150, false, {{50, 25}, {50, 50}, {100, 50}, {100, 0}, {0, 0}, {0, 50}, {50, 50}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.percentage);
        // No type is set, so these cases also rely on a new timer being radial.
        RefPtr<ProgressTimer> t = timerOn(100, 50);
        t->setReverseDirection(c.reverse);
        t->setPercentage(c.percentage);
        expectNear(positions(*t), c.want);
    }
    // A midpoint off centre moves the hub; the sweep still starts straight above it.
    RefPtr<ProgressTimer> t = timerOn(100, 100);
    t->setMidpoint(Vec2(0.25f, 0.5f));
    t->setPercentage(25);
    expectNear(positions(*t), {{25, 50}, {25, 100}, {100, 100}, {100, 50}});
}

TEST(ProgressTimer, BarGrowsFromItsMidpointAlongTheChangingAxes) {
    struct Case {
        Vec2 midpoint, rate;
        float percentage;
        Rect want;
    };
    // An axis with rate 0 keeps its full length, one with rate 1 scales with the percentage, and
    // the midpoint divides the space left over. In the third case 50 percent leaves 50 x 25, so
    // the origin is 0.5 x 50 = 25 and 0.5 x 25 = 12.5.
    const Case cases[] = {
        {{0.5f, 0}, {0, 1}, 40, Rect(0, 0, 100, 20)},       // the menu bar: grows upwards from the bottom
        {{1, 0.5f}, {1, 0}, 25, Rect(75, 0, 25, 50)},       // from the right edge, width only
        {{0.5f, 0.5f}, {1, 1}, 50, Rect(25, 12.5f, 50, 25)}, // from the middle, both axes
        {{0, 0}, {1, 0}, 100, Rect(0, 0, 100, 50)},
    };
    for (const Case& c : cases) {
        RefPtr<ProgressTimer> t = timerOn(100, 50);
        t->setType(ProgressTimerType::BAR);
        t->setMidpoint(c.midpoint);
        t->setBarChangeRate(c.rate);
        t->setPercentage(c.percentage);
        SCOPED_TRACE(c.percentage);
        const Rect r = t->getBarRect();
        expectNear({r.origin, Vec2(r.getMaxX(), r.getMaxY())}, {c.want.origin, Vec2(c.want.getMaxX(), c.want.getMaxY())});
        ASSERT_EQ(t->getVertices().size(), 4u);
        // Vertices 0 and 2 are opposite corners, lower left and upper right, enough to pin down
        // the rectangle.
        expectNear({t->getVertices()[0].position, t->getVertices()[2].position}, {c.want.origin, Vec2(c.want.getMaxX(), c.want.getMaxY())});
    }
    // The percentage is left untouched: a new timer starts empty, and an empty bar has no vertices
    // rather than a flat rectangle.
    RefPtr<ProgressTimer> empty = timerOn(100, 50);
    empty->setType(ProgressTimerType::BAR);
    EXPECT_TRUE(empty->getVertices().empty());
}

TEST(ProgressTimer, ProgressToDrivesItAndTheDrawingFollows) {
    Harness h;
    auto scene = Scene::create();
    h.show(scene);
    RefPtr<ProgressTimer> t = timerOn(8, 8, Color4B{0, 200, 0, 255});
    // Puts the picture's lower-left corner on the origin, so its 8 x 8 pixels fill the render
    // target exactly.
    t->setAnchorPoint(Vec2(0, 0));
    scene->addChild(t);
    t->runAction(ProgressTo::create(1.0, 50));
    h.advance(0.5);
    EXPECT_NEAR(t->getPercentage(), 25, 1e-3);
    // Brings the total to 1.1 s, past the action's 1 s, to show that the value stops at the target
    // instead of running on to 55.
    h.advance(0.6);
    EXPECT_NEAR(t->getPercentage(), 50, 1e-3);

    // Half a clockwise sweep from 12 o'clock shows the right half of the picture.
    RefPtr<RenderTexture> rt = RenderTexture::create(8, 8);
    rt->begin();
    rt->visit(t.get());
    rt->end();
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) EXPECT_EQ(rt->getTexture()->getPixel(x, y).a, x >= 4 ? 255 : 0) << x << "," << y;
}
