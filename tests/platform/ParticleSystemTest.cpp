/*
 * Drives particle systems with simulated time and compares counts, positions, sizes, colours and
 * drawn pixels with values worked out by hand. Settings come from a plist written into a temporary
 * asset folder, or from setters in the last test. A plist has to be written before the system is
 * created from it, and the system joins the stage's scene before the clock advances, because the
 * harness runs that scene. Tolerances allow for emission and ageing happening in whole steps.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>

#include "platform/scene/ParticleSystem.h"
#include "platform/scene/RenderTexture.h"
#include "tests/platform/PictureFixtures.h"
#include "tests/support/Harness.h"

using namespace platform;
using namespace kelvara::test;

namespace {

// A description in "particles/" with its texture beside it. Without variances every particle
// is alike: 50 places over a 1 s life (50 a second), straight up at 100 under gravity -50, size
// 10 shrinking to 0, red turning transparent blue, for 2 s.
std::map<std::string, std::string> fountain() {
    // Values carry their own plist type tags, so a test can replace or add a key in the map and
    // writeParticles pastes it in unchanged. The blend pair 770 and 1 is what the first test
    // expects isAdditive() to accept.
    return {{"maxParticles", "<integer>50</integer>"},   {"particleLifespan", "<real>1</real>"},
            {"duration", "<real>2</real>"},              {"emitterType", "<integer>0</integer>"},
            {"angle", "<real>90</real>"},                {"speed", "<real>100</real>"},
            {"gravityx", "<real>0</real>"},              {"gravityy", "<real>-50</real>"},
            {"startParticleSize", "<real>10</real>"},    {"finishParticleSize", "<real>0</real>"},
            {"startColorRed", "<real>1</real>"},         {"startColorAlpha", "<real>1</real>"},
            {"finishColorBlue", "<real>1</real>"},       {"finishColorAlpha", "<real>0</real>"},
            {"textureFileName", "<string>spark.png</string>"},
            {"blendFuncSource", "<integer>770</integer>"}, {"blendFuncDestination", "<integer>1</integer>"}};
}

// Keys and values are joined without XML escaping, so they must already be valid markup. The white
// 2 x 2 texture is written for every description, whether or not its keys name it; fountain()
// refers to it by bare file name, which is why it goes into the same sub-folder.
void writeParticles(const AssetFolder& assets, const std::string& name, const std::map<std::string, std::string>& keys) {
    std::string body;
    for (const auto& [k, v] : keys) body += "<key>" + k + "</key>" + v;
    assets.write("particles/" + name, "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>" + body + "</dict></plist>");
    assets.writePng("particles/spark.png", 2, 2, std::vector<Color4B>(4, Color4B{255, 255, 255, 255}));
}

// Member order matters. The asset folder is built first, so caches are empty and the search path
// is set before the harness and scene exist, and it is destroyed last, after the scene has let go
// of its nodes.
struct Stage {
    AssetFolder assets;
    Harness h;
    RefPtr<Scene> scene = Scene::create();
    Stage() { h.show(scene); }
};

}  // namespace

TEST(ParticleSystem, EmitsAgesAndStops) {
    Stage s;
    writeParticles(s.assets, "fountain.plist", fountain());
    RefPtr<ParticleSystemQuad> p = ParticleSystemQuad::create("particles/fountain.plist");
    // The description has no rate key: 50 places divided by a 1 s life give 50 a second.
    EXPECT_FLOAT_EQ(p->getEmissionRate(), 50);
    EXPECT_TRUE(p->getTexture());
    EXPECT_TRUE(p->getBlendFunc().isAdditive());
    p->setPosition(100, 100);
    s.scene->addChild(p);

    s.h.advance(0.5);
    EXPECT_NEAR(double(p->getParticleCount()), 25, 1);
    // The oldest particle has lived about 0.5 s: risen v t + g t^2 / 2, half shrunk, half faded.
    const Particle& oldest = p->getParticles().front();
    // Works as an age only because the lifespan is exactly 1 s without variance; timeToLive counts
    // down from 1.
    const double age = 1 - oldest.timeToLive;
    EXPECT_NEAR(age, 0.5, 0.03);
    // Positions are relative to the emitter: the node stands at (100, 100), yet x stays near 0. At
    // age 0.5 the height is 50 - 6.25 = 43.75.
    EXPECT_NEAR(p->getParticlePosition(0).y, 100 * age - 25 * age * age, 1);
    EXPECT_NEAR(p->getParticlePosition(0).x, 0, 1e-3);
    EXPECT_NEAR(oldest.size, 10 * (1 - age), 0.05);
    EXPECT_NEAR(oldest.color.r, 1 - age, 0.01);
    EXPECT_NEAR(oldest.color.b, age, 0.01);

    // Lives end after 1 s, so the count levels off at the 50 places (less the one or two whose
    // places free up and refill within the same 1/60 s step).
    s.h.advance(1.0);
    EXPECT_NEAR(double(p->getParticleCount()), 49, 1.5);
    EXPECT_TRUE(p->isActive());
    // The 2 s duration stops the emission; the last particles die within their life.
    s.h.advance(0.6);
    // About 2.1 s have passed, just beyond the 2 s duration, so particles born shortly before the
    // stop are still alive.
    EXPECT_FALSE(p->isActive());
    EXPECT_GT(p->getParticleCount(), 0u);
    // Now at about 3.2 s, later than the 3 s by which a particle born at the very end of emission
    // has died.
    s.h.advance(1.1);
    EXPECT_EQ(p->getParticleCount(), 0u);
    EXPECT_EQ(p->getParent(), s.scene.get());  // not asked to remove itself

    p->resetSystem();
    // A restarted system emits about 0.2 x 50 = 10 particles, comfortably over the bound of 5.
    s.h.advance(0.2);
    EXPECT_TRUE(p->isActive());
    EXPECT_GT(p->getParticleCount(), 5u);
    p->stopSystem();
    const size_t left = p->getParticleCount();
    s.h.advance(0.1);
    // Stopping ends emission but does not clear living particles, so the count may only stay level
    // or fall.
    EXPECT_LE(p->getParticleCount(), left);
}

TEST(ParticleSystem, RemovesItselfWhenFinishedIfAsked) {
    Stage s;
    auto keys = fountain();
    keys["duration"] = "<real>0.3</real>";
    writeParticles(s.assets, "burst.plist", keys);
    RefPtr<ParticleSystemQuad> p = ParticleSystemQuad::create("particles/burst.plist");
    p->setAutoRemoveOnFinish(true);
    s.scene->addChild(p);
    // Emission ended at 0.3 s, but particles live on until about 1.3 s. Removal has to wait for
    // the last of them, so the node is still attached at 0.5 s and gone at 1.5 s.
    s.h.advance(0.5);
    EXPECT_EQ(p->getParent(), s.scene.get());
    s.h.advance(1.0);
    EXPECT_EQ(p->getParent(), nullptr);
    EXPECT_EQ(s.scene->getChildrenCount(), 0u);
}

TEST(ParticleSystem, RunsAreRepeatableWhateverTheClockSteps) {
    Stage s;
    auto keys = fountain();
    keys["angleVariance"] = "<real>40</real>";
    keys["speedVariance"] = "<real>30</real>";
    keys["particleLifespanVariance"] = "<real>0.3</real>";
    keys["sourcePositionVariancex"] = "<real>20</real>";
    writeParticles(s.assets, "spray.plist", keys);
    auto run = [&](int steps) {
        // Seeding comes before creation, so random numbers drawn while loading or emitting follow
        // the same sequence in both runs. Creating the system first could let the runs drift
        // apart.
        std::srand(7);
        RefPtr<ParticleSystemQuad> p = ParticleSystemQuad::create("particles/spray.plist");
        s.scene->addChild(p);
        // The same 1.2 s is cut into equal slices. With 97 slices each is about 0.0124 s, shorter
        // than a 1/60 s step and not a divisor of it, so the result must not depend on how clock
        // time is handed in.
        for (int i = 0; i < steps; ++i) s.h.advance(1.2 / steps);
        std::vector<Vec2> out;
        for (size_t i = 0; i < p->getParticleCount(); ++i) out.push_back(p->getParticlePosition(i));
        // Taken out of the shared scene so that the next run has no second system drawing from the
        // same random sequence.
        p->removeFromParent();
        return out;
    };
    std::vector<Vec2> oneStep = run(1);
    // Guards against two empty runs comparing equal, and makes front() and back() below valid.
    ASSERT_GT(oneStep.size(), 30u);
    EXPECT_EQ(run(97), oneStep);
    // The variances do spread the particles.
    EXPECT_NE(oneStep.front().x, oneStep.back().x);
}

TEST(ParticleSystem, RadiusModeCirclesFromTheStartToTheEndRadius) {
    Stage s;
    writeParticles(s.assets, "hole.plist",
                   {{"maxParticles", "<integer>10</integer>"},
                    {"particleLifespan", "<real>1</real>"},
                    {"duration", "<real>-1</real>"},
                    {"emitterType", "<integer>1</integer>"},
                    {"maxRadius", "<real>40</real>"},
                    {"minRadius", "<real>0</real>"},
                    {"rotatePerSecond", "<real>180</real>"},
                    {"startParticleSize", "<real>4</real>"},
                    {"finishParticleSize", "<real>-1</real>"},
                    {"positionType", "<integer>2</integer>"}});
    RefPtr<ParticleSystemQuad> p = ParticleSystemQuad::create("particles/hole.plist");
    EXPECT_EQ(p->getEmitterMode(), ParticleSystem::EmitterMode::RADIUS);
    EXPECT_EQ(p->getPositionType(), ParticleSystem::PositionType::GROUPED);
    s.scene->addChild(p);
    s.h.advance(0.55);
    const Particle& oldest = p->getParticles().front();
    const double age = 1 - oldest.timeToLive;
    // The radius shrinks linearly from 40 to 0 over the 1 s life, so at age 0.5 it is 20. Only the
    // distance from the centre is checked, which leaves the angle reached by the rotation out of
    // it.
    EXPECT_NEAR(p->getParticlePosition(0).length(), 40 * (1 - age), 0.05);
    EXPECT_FLOAT_EQ(oldest.size, 4);  // -1: the finish size is the start size
    // The drawable squares sit on the particles, at their size.
    std::vector<ParticleQuad> quads = p->getQuads();
    ASSERT_EQ(quads.size(), p->getParticleCount());
    // toNode maps the unit square to the particle's square in node space, so (0.5, 0.5) lands on
    // its centre. The distance between two mapped neighbouring corners is the side length, and
    // holds even if the square is turned.
    Vec2 centre = quads[0].toNode.apply(Vec2(0.5f, 0.5f));
    EXPECT_NEAR(centre.distance(p->getParticlePosition(0)), 0, 1e-3);
    EXPECT_NEAR(quads[0].toNode.apply(Vec2(0, 0)).distance(quads[0].toNode.apply(Vec2(1, 0))), 4, 1e-3);
}

TEST(ParticleSystem, MissingDescriptionGivesAnIdleSystem) {
    Stage s;
    // Capturing starts before create() so that the error logged during loading is counted; exactly
    // one is expected.
    LogCapture log;
    RefPtr<ParticleSystemQuad> p = ParticleSystemQuad::create("particles/octopus.plist");
    EXPECT_EQ(log.errorsWith("particles/octopus.plist"), 1);
    EXPECT_FALSE(p->isActive());
    s.scene->addChild(p);
    s.h.advance(1);
    EXPECT_EQ(p->getParticleCount(), 0u);
    RefPtr<RenderTexture> rt = RenderTexture::create(4, 4);
    // Nothing is compared after this: the point is that visiting a system with no particles
    // completes.
    rt->begin();
    rt->visit(p.get());
    rt->end();
}

TEST(ParticleSystem, ParticlesDrawAsTintedSquares) {
    Stage s;
    // One place with a 10 s life: at 100 a second about ten births fall due in 0.1 s, but the
    // single living particle keeps its place, so exactly one is drawn. Equal start and end colours
    // and sizes make its age irrelevant.
    RefPtr<ParticleSystemQuad> p = ParticleSystemQuad::createWithTotalParticles(1);
    p->setLife(10);
    p->setEmissionRate(100);
    p->setStartSize(4);
    p->setEndSize(ParticleSystem::kStartEqualsEnd);
    p->setStartColor(Color4F(0, 1, 0, 1));
    p->setEndColor(Color4F(0, 1, 0, 1));
    p->setPosition(5, 5);
    s.scene->addChild(p);
    s.h.advance(0.1);
    ASSERT_EQ(p->getParticleCount(), 1u);
    RefPtr<RenderTexture> rt = RenderTexture::create(10, 10);
    rt->begin();
    rt->visit(p.get());
    rt->end();
    // A 4 x 4 square centred on (5, 5): columns and rows 3 to 6.
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x) {
            // The square spans 3 to 7 on both axes, covering the pixel centres 3.5 to 6.5. This
            // range is symmetric in a 10-pixel target, so the check holds whichever way rows are
            // counted.
            bool inside = x >= 3 && x <= 6 && y >= 3 && y <= 6;
            EXPECT_EQ(rt->getTexture()->getPixel(x, y), inside ? (Color4B{0, 255, 0, 255}) : (Color4B{0, 0, 0, 0})) << x << "," << y;
        }
}
