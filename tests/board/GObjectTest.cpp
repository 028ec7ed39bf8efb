/*
 * Builds single board objects from numeric kind codes and checks the pictures, flags and points
 * they get, how they are rebuilt or turned into another kind, and when their animations start and
 * end. The fixture reloads the layout, then hands out objects either detached or on the running
 * scene, and it is those on the scene that react when the harness clock advances. Timed tests stop
 * the clock shortly before and after an expected moment and look at child pictures by tag, at the
 * sounds played so far or at the shared random sequence. The last test needs no board and covers
 * the store of picture names alone.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "board/PictureName.h"
#include "platform/base/Random.h"
#include "tests/board/BoardTestSupport.h"
#include "tests/board/LevelTestSupport.h"

using namespace kelvara::test;

namespace {

class GObjectTest : public BoardFixture {
protected:
    // The layout is shared state that make() reads through GameLayout::get(), so it is loaded
    // afresh once the base fixture stands.
    void SetUp() override {
        BoardFixture::SetUp();
        GameLayout::reload();
    }
    // The result of initParams() is dropped, so a refused code would still come back as an object;
    // the test of refused codes therefore calls initParams() itself. The cell is 40 by 40, which
    // puts an unshifted picture at (20, 20).
    RefPtr<GObject> make(int code) {
        RefPtr<GObject> o = GObject::create();
        o->initParams(code, Size(40, 40), nullptr, GameLayout::get());
        return o;
    }
    // An object on the running scene, so that its actions run.
    RefPtr<GObject> place(int code) {
        // Tests that place an object in a loop call removeObject() at the end of the round, or the
        // former object would go on animating beside the next one.
        RefPtr<GObject> o = make(code);
        harness->scene()->addChild(o);
        return o;
    }
    // A missing child gives an empty string, so a table can write "" for a picture that must not
    // be there.
    static std::string frameOf(const GObject& o, int tag) {
        auto* s = o.getChildByTag<Sprite>(tag);
        return s ? s->getSpriteFrameName() : "";
    }
};

using Predicate = bool (GObject::*)() const;

// One row holds what a freshly built object must answer. A value of -1 in enumType or targetType
// means the object has none, and `way` is expected of both the current and the base direction.
struct KindCase {
    int code;
    Predicate is;  // the one band predicate that holds (nullptr: none of them)
    int enumType, targetType, point1, point2;
    bool arround, floating, changeable;
    int way;
    const char* mainFrame;  // tag 10, "" for none
};

}  // namespace

// Every predicate in `bands` is called on every object, so a code claimed by two bands fails just
// like a code claimed by none.
TEST_F(GObjectTest, EveryKindHasItsPictureFlagsAndValues) {
    const Predicate bands[] = {&GObject::isNormalBalloon, &GObject::isLineHorizontal, &GObject::isLineVertical,
                               &GObject::isBomb, &GObject::isKeyObject, &GObject::isHelium, &GObject::isJoker,
                               &GObject::isTarget, &GObject::isLowBalloon, &GObject::isWeightUpObject,
                               &GObject::isNullObject};
    // Codes 3, 23, 43, 63, 83 and 103 lie 20 apart and share the enum type 3, which lets a balloon
    // match a rocket or bomb of its colour. The clouds, low balloons and weights listed here
    // answer with their full code instead, and jokers, targets and the null object with -1.
    const KindCase cases[] = {
        {3, &GObject::isNormalBalloon, 3, -1, 0, 0, false, true, true, 0, "o3.png"},
        {23, &GObject::isLineHorizontal, 3, -1, 80, 0, false, true, true, 0, "h3.png"},
        {43, &GObject::isLineVertical, 3, -1, 80, 0, false, true, true, 0, "v3.png"},
        {63, &GObject::isBomb, 3, -1, 120, 0, false, true, true, 0, "b3.png"},
        {83, &GObject::isKeyObject, 3, -1, 0, 40, false, true, true, 0, "k3.png"},
        {103, &GObject::isHelium, 3, -1, 0, 40, false, true, true, 0, "he3.png"},
        {120, &GObject::isJoker, -1, -1, 0, 0, false, true, true, 0, "joker.png"},
        {141, nullptr, 141, -1, 0, 0, true, false, false, 0, ""},
        {143, nullptr, 143, -1, 0, 0, true, false, false, 0, ""},
        {161, &GObject::isTarget, -1, 1, 0, 0, false, true, true, 0, "tr1.png"},
        {163, &GObject::isTarget, -1, 3, 0, 0, false, true, true, 0, "tr3.png"},
        {185, &GObject::isLowBalloon, 185, -1, 0, 0, false, true, true, 0, "ca5.png"},
        {205, &GObject::isWeightUpObject, 205, -1, 0, 0, false, true, false, 1, "weu5.png"},
        {225, nullptr, 225, -1, 0, 0, false, true, false, 3, "wer5.png"},
        {245, nullptr, 245, -1, 0, 0, false, true, false, 2, "wel5.png"},
        {999, &GObject::isNullObject, -1, -1, 0, 0, false, false, false, 0, ""},
    };
    for (const KindCase& c : cases) {
        RefPtr<GObject> o = make(c.code);
        SCOPED_TRACE(c.code);
        EXPECT_EQ(o->type, c.code);
        // For a row with nullptr the comparison on the right is false for each band, so all the
        // predicates must deny the object.
        for (Predicate band : bands) EXPECT_EQ((o.get()->*band)(), band == c.is);
        // Weights are checked apart because the range runs over 205, 225 and 245, while only 205
        // has a predicate of its own in `bands`.
        EXPECT_EQ(o->isWeightObject(), c.code >= 200 && c.code < 260);
        EXPECT_EQ(o->isBoomObject(), c.code != 999);
        EXPECT_EQ(o->getEnumType(), c.enumType);
        EXPECT_EQ(o->getTargetType(), c.targetType);
        EXPECT_EQ(o->getPoint1(), c.point1);
        EXPECT_EQ(o->getPoint2(), c.point2);
        EXPECT_EQ(o->isArroundObject(), c.arround);
        EXPECT_EQ(o->isFloatingObject(), c.floating);
        EXPECT_EQ(o->isChangeableObject(), c.changeable);
        EXPECT_EQ(o->way, c.way);
        EXPECT_EQ(o->baseWay, c.way);
        EXPECT_EQ(frameOf(*o, GObject::kTagMain), c.mainFrame);
        EXPECT_EQ(o->getContentSize(), Size(40, 40));
    }
    // A target other than 161 carries its overlay, anchored at the bottom.
    EXPECT_EQ(frameOf(*make(163), GObject::kTagTargetOverlay), "tr3_1.png");
    EXPECT_EQ(make(163)->getChildByTag(GObject::kTagTargetOverlay)->getAnchorPoint(), Vec2(0.5f, 0));
    EXPECT_EQ(make(161)->getChildByTag(GObject::kTagTargetOverlay), nullptr);
    // An empty main frame only says that tag 10 is missing, so the child count is needed to show
    // that a null object has no picture whatever.
    EXPECT_EQ(make(999)->getChildrenCount(), 0u);
}

// Code 140 + n builds n layers under tags 21 upwards, and only the highest starts opaque. For 142
// that means level 2, tag 21 at opacity 0 and tag 22 at 255. A single layer has a picture of its
// own, c1_1.png, not the c1.png that lies at the bottom of a thicker cloud.
TEST_F(GObjectTest, CloudLayersWaitTransparentUnderTheTopOne) {
    struct Layer {
        int tag;
        const char* frame;
        uint8_t opacity;
    };
    const std::vector<std::pair<int, std::vector<Layer>>> clouds = {
        {141, {{21, "c1_1.png", 255}}},
        {142, {{21, "c1.png", 0}, {22, "c2.png", 255}}},
        {143, {{21, "c1.png", 0}, {22, "c2.png", 0}, {23, "c3.png", 255}}},
    };
    for (const auto& [code, layers] : clouds) {
        RefPtr<GObject> o = make(code);
        EXPECT_EQ(o->cloudLevel, code - 140);
        // The count also rules out a main picture beside the layers.
        EXPECT_EQ(o->getChildrenCount(), layers.size()) << code;
        for (const Layer& l : layers) {
            EXPECT_EQ(frameOf(*o, l.tag), l.frame) << code;
            EXPECT_EQ(o->getChildByTag(l.tag)->getOpacity(), l.opacity) << code;
        }
    }
}

// The codes sit next to valid ones where possible: 140 and 144 around the clouds 141 to 143, 260
// just past the weights, 998 beside the null object 999. A refusal must leave type -1, no children
// and both flags off, and log one error that names the code.
TEST_F(GObjectTest, CodesAndLayerCountsNoLevelUsesAreRefused) {
    for (int code : {140, 144, 159, 260, 998, -5}) {
        RefPtr<GObject> o = GObject::create();
        EXPECT_FALSE(o->initParams(code, Size(40, 40), nullptr, GameLayout::get())) << code;
        EXPECT_EQ(o->type, -1) << code;
        EXPECT_EQ(o->getChildrenCount(), 0u) << code;
        EXPECT_FALSE(o->isChangeableObject() || o->isFloatingObject()) << code;
        EXPECT_EQ(log.find(LogLevel::Error, {"kind code " + std::to_string(code)}).size(), 1u) << code;
    }
    // Unlike a refused build, a refused change leaves the object as it was: balloon 4 keeps its
    // type and picture and gains no layer. The two errors counted after the loop are one for each
    // call.
    for (int layers : {0, 4}) {
        RefPtr<GObject> o = make(4);
        o->setCloud(0, layers);
        EXPECT_EQ(o->type, 4);
        EXPECT_EQ(frameOf(*o, GObject::kTagMain), "o4.png");
        EXPECT_EQ(o->getChildByTag(GObject::kTagCloud1), nullptr);
    }
    EXPECT_EQ(log.find(LogLevel::Error, {"1 to 3 layers"}).size(), 2u);
    RefPtr<GObject> o = make(4);
    // 6 is not accepted as a form to change into, so the balloon stays a balloon.
    o->setHorizontalVerticalBomb(6, 0);
    EXPECT_EQ(o->type, 4);
}

// Building again must first clear what the earlier kind added: locks, cloud level, overlays and
// pictures left from a change. The clock is not advanced in between, so nothing has had time to
// tidy itself away.
TEST_F(GObjectTest, AnObjectBuiltAgainKeepsNothingOfItsFormerKind) {
    struct Case {
        const char* name;
        int before;
        std::function<void(GObject&)> dress;  // what the former kind gathered
        int after;
        const char* mainFrame;
    };
    const Case cases[] = {
        {"a cased balloon", 2, [](GObject& o) { o.setLock(2, false, 0); }, 5, "o5.png"},
        {"a padlocked balloon", 2, [](GObject& o) { o.setLockKey(false, 0); }, 25, "h5.png"},
        {"a cloud of three layers", 143, [](GObject&) {}, 5, "o5.png"},
        {"a target with its overlay", 162, [](GObject&) {}, 63, "b3.png"},
        {"a balloon turned into a bomb", 4, [](GObject& o) { o.setHorizontalVerticalBomb(GObject::kBomb, 0); }, 1,
         "o1.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RefPtr<GObject> o = make(c.before);
        c.dress(*o);
        ASSERT_TRUE(o->initParams(c.after, Size(40, 40), nullptr, GameLayout::get()));
        EXPECT_EQ(o->getChildrenCount(), 1u) << "only the new main picture";
        EXPECT_EQ(frameOf(*o, GObject::kTagMain), c.mainFrame);
        EXPECT_FALSE(o->isLock() || o->isLockKey());
        EXPECT_EQ(o->cloudLevel, 0);
        // A cloud is neither changeable nor floating, and a case blocks both, so these flags must
        // be set anew and not carried over.
        EXPECT_TRUE(o->isChangeableObject() && o->isFloatingObject());
    }
}

// An object keeps the offsets of the layout it was built for, also for the pictures of a later
// change of kind, when the layout has changed in place since (a turn of the screen).
TEST_F(GObjectTest, ObjectsKeepTheOffsetsOfTheLayoutTheyWereBuiltFor) {
    // This is a copy, so the shared layout stays untouched. The same variable is edited between
    // builds, which means an object that remembered only where its layout lives would later read
    // the wrong offsets.
    GAME_DEF layout = GameLayout::get();
    layout.objects.balloonOffset = Vec2(1, 2);
    layout.objects.bombOffset[4] = Vec2(3, 4);
    RefPtr<GObject> before = GObject::create();
    before->initParams(4, Size(40, 40), nullptr, layout);
    layout.objects.balloonOffset = Vec2(-5, 6);
    layout.objects.bombOffset[4] = Vec2(7, -8);
    RefPtr<GObject> after = GObject::create();
    after->initParams(4, Size(40, 40), nullptr, layout);
    // A decoy written after both builds: an object that looked up its bomb offset at the time of
    // the change would land at (120, 120).
    layout.objects.bombOffset[4] = Vec2(100, 100);

    const Vec2 centre(20, 20);
    EXPECT_EQ(before->getChildByTag(GObject::kTagMain)->getPosition(), centre + Vec2(1, 2));
    EXPECT_EQ(after->getChildByTag(GObject::kTagMain)->getPosition(), centre + Vec2(-5, 6));
    before->setHorizontalVerticalBomb(GObject::kBomb, 0);
    after->setHorizontalVerticalBomb(GObject::kBomb, 0);
    // With the centre at (20, 20) the first bomb belongs at (23, 24) and the second at (27, 12),
    // although both changes happen after the decoy was written.
    EXPECT_EQ(before->getChildByTag(GObject::kTagMain)->getPosition(), centre + Vec2(3, 4));
    EXPECT_EQ(after->getChildByTag(GObject::kTagMain)->getPosition(), centre + Vec2(7, -8));

    // Back to the first layout (the screen turned back): a new object has its offsets again.
    layout.objects.balloonOffset = Vec2(1, 2);
    // The values equal those of the first build, so offsets remembered from the second build must
    // not be handed out here. The decoy follows again before the change into a bomb.
    layout.objects.bombOffset[4] = Vec2(3, 4);
    RefPtr<GObject> again = GObject::create();
    again->initParams(4, Size(40, 40), nullptr, layout);
    layout.objects.bombOffset[4] = Vec2(100, 100);
    EXPECT_EQ(again->getChildByTag(GObject::kTagMain)->getPosition(), centre + Vec2(1, 2));
    again->setHorizontalVerticalBomb(GObject::kBomb, 0);
    EXPECT_EQ(again->getChildByTag(GObject::kTagMain)->getPosition(), centre + Vec2(3, 4));
}

TEST_F(GObjectTest, EdgeCasesOfMatchingCasesAndPoints) {
    // A horizontal rocket made from a balloon of colour 3.
    RefPtr<GObject> rocket = make(3);
    rocket->setHorizontalVerticalBomb(GObject::kHorizontal, 0);
    // A converted balloon must equal one built as a rocket: 3 + 20 gives code 23, and the colour 3
    // lives on as the enum type.
    EXPECT_EQ(rocket->type, 23);
    EXPECT_EQ(rocket->getEnumType(), 3);
    EXPECT_EQ(frameOf(*rocket, GObject::kTagMain), "h3.png");
    EXPECT_EQ(rocket->getPoint1(), 80);

    // A padlock matches nothing.
    RefPtr<GObject> padlocked = make(2);
    padlocked->setLockKey(false, 0);
    EXPECT_EQ(padlocked->getEnumType(), -1);
    EXPECT_EQ(frameOf(*padlocked, GObject::kTagPadlock), "ll1.png");

    // A case holds the object even where `floating` is set, and through a change of kind.
    RefPtr<GObject> cased = make(5);
    cased->setLock(1, false, 0);
    // Writing the field directly goes around the setters, so isFloatingObject() has to consult the
    // case as well as the flag.
    cased->floating = true;
    EXPECT_FALSE(cased->isFloatingObject());
    EXPECT_FALSE(cased->isChangeableObject());
    // A plain balloon has 0 here; the 80 comes from the case.
    EXPECT_EQ(cased->getPoint2(), 80);
    cased->setLowBalloon(0);
    EXPECT_FALSE(cased->isChangeableObject());

    // A double case shows only the iron picture.
    RefPtr<GObject> iron = make(6);
    iron->setLock(2, false, 0);
    // The wooden picture still exists under the iron one and is merely hidden. The assertion stops
    // the test before the next line would use a null pointer.
    ASSERT_NE(iron->getChildByTag(GObject::kTagWoodenCase), nullptr);
    EXPECT_FALSE(iron->getChildByTag(GObject::kTagWoodenCase)->isVisible());
    EXPECT_TRUE(iron->getChildByTag(GObject::kTagIronCase)->isVisible());
    RefPtr<GObject> badCase = make(6);
    badCase->setLock(3, false, 0);
    EXPECT_EQ(badCase->lock, 0);

    // The remainder by 20 does not settle a match on its own. 185 and 145 both leave 5, yet the
    // low balloon matches balloon 5 and the other code does not; 161 leaves 1, but a target does
    // not match balloon 1. 23 and 103 share colour 3 and do match.
    EXPECT_TRUE(GameScene::isSameType(185, 5));
    EXPECT_FALSE(GameScene::isSameType(145, 5));
    EXPECT_TRUE(GameScene::isSameType(23, 103));
    EXPECT_FALSE(GameScene::isSameType(161, 1));
    // Arguments outside the range, here 14 and -1, give 0. Inside it the points need not grow with
    // the argument: 4 gives 2500 and 8 gives 210.
    EXPECT_EQ(GObject::getPoint3(14), 0);
    EXPECT_EQ(GObject::getPoint3(-1), 0);
    EXPECT_EQ(GObject::getPoint3(4), 2500);
    EXPECT_EQ(GObject::getPoint3(8), 210);
    EXPECT_EQ(make(163)->getTargetType(), 3);
    EXPECT_EQ(make(63)->getTargetType(), -1);
}

// A change shows itself after its delay, divided by the object's speed: the old picture waits
// (tag 25) and goes when the new one appears with its sound.
TEST_F(GObjectTest, ChangesOfKindShowAfterTheirDelayOverSpeed) {
    for (float speed : {1.0f, 2.0f}) {
        SCOPED_TRACE(speed);
        RefPtr<GObject> o = place(4);
        o->speed = speed;
        audio->clear();
        o->setLowBalloon(0.5);
        // The type switches at once, 4 + 180 = 184, and only the picture waits, so code that reads
        // the kind during the delay already sees the new one.
        EXPECT_EQ(o->type, 184);
        EXPECT_EQ(frameOf(*o, GObject::kTagMain), "ca4.png");
        EXPECT_EQ(frameOf(*o, GObject::kTagReplaced), "o4.png");
        EXPECT_EQ(o->getChildByTag(GObject::kTagMain)->getOpacity(), 0);
        // At speed 2 the delay of 0.5 s shrinks to 0.25 s; the clock stops at 0.245 s and then at
        // 0.255 s, on either side of the swap.
        harness->advance(0.49 / speed);
        EXPECT_NE(o->getChildByTag(GObject::kTagReplaced), nullptr);
        EXPECT_TRUE(audio->played().empty());
        harness->advance(0.02 / speed);
        EXPECT_EQ(o->getChildByTag(GObject::kTagReplaced), nullptr);
        EXPECT_EQ(audio->played(), std::vector<std::string>{"helium_deflation_effect.mp3"});
        harness->advance(0.2 / speed);
        EXPECT_EQ(o->getChildByTag(GObject::kTagMain)->getOpacity(), 255);
        EXPECT_FLOAT_EQ(o->getChildByTag(GObject::kTagMain)->getScale(), 1.0f);
        o->removeObject();
    }
}

TEST_F(GObjectTest, PadlockOpensWithItsFlipBookAndGoes) {
    RefPtr<GObject> o = place(2);
    o->setLockKey(false, 0);
    harness->advance(0.3);
    // While the padlock is on, the balloon beneath is dimmed to 100; it regains 255 only when the
    // padlock is gone.
    EXPECT_EQ(o->getChildByTag(GObject::kTagMain)->getOpacity(), 100);
    o->setLockKeyPick(0.1);
    // The lock ends for the game logic as soon as the opening is ordered, although its picture
    // stays until the flip-book is through.
    EXPECT_FALSE(o->isLockKey());
    // After the delay of 0.1 s come 13 steps of 0.04 s. The extra 0.02 s lands in the middle of
    // the next frame, ll14.png, away from a frame boundary.
    harness->advance(0.1 + 0.04 * 13 + 0.02);
    EXPECT_EQ(frameOf(*o, GObject::kTagPadlock), "ll14.png");
    harness->advance(0.04 * 13);
    EXPECT_EQ(o->getChildByTag(GObject::kTagPadlock), nullptr);
    EXPECT_EQ(o->getChildByTag(GObject::kTagMain)->getOpacity(), 255);
}

// A balloon blinks after (r / 1000 + 4) s, r the next generator value modulo 50000.
TEST_F(GObjectTest, IdleFlipBookWaitsARandomTimeFromTheGenerator) {
    const long seed = 4711;
    platform::seedRandom(seed);
    // The model repeats the generator's sequence, so the test knows the wait beforehand: between 4
    // s and 53.999 s. Seeding has to come before place(), so that the balloon's draw is the first
    // of the sequence.
    const double wait = double(Lrand48Model(seed).next() % 50000) / 1000.0 + 4;
    RefPtr<GObject> o = place(3);
    auto* picture = o->getChildByTag<Sprite>(GObject::kTagMain);
    harness->advance(wait - 0.01);
    EXPECT_EQ(picture->getSpriteFrameName(), "o3.png");
    harness->advance(0.02);
    EXPECT_EQ(picture->getSpriteFrameName(), "o3_1.png");
    harness->advance(0.08 * 7);
    EXPECT_EQ(picture->getSpriteFrameName(), "o3.png") << "the flip-book returns to the balloon";
    // The number of frames depends on the colour, so the blink length of 0.08 * 7 s used in these
    // tests fits colour 3 but not colour 8, which has 11 frames.
    EXPECT_EQ(o->idleAnimation->getFrames().size(), 7u);
    EXPECT_EQ(make(8)->idleAnimation->getFrames().size(), 11u);
    EXPECT_EQ(make(12)->idleAnimation->getFrames().size(), 7u);
}

// Drawn or not, a balloon draws the wait of its next blink from the generator when a blink ends,
// and draws nothing more once it has left the board.
TEST_F(GObjectTest, IdleClockDrawsAtTheEndOfEachBlinkUntilTheBalloonLeaves) {
    for (bool drawn : {true, false}) {
        SCOPED_TRACE(drawn ? "drawn" : "not drawn");
        harness->director().setDrawn(drawn);
        const long seed = 99;
        platform::seedRandom(seed);
        Lrand48Model model(seed);
        const double blink = 0.08 * 7;  // colour 3
        const double first = double(model.next() % 50000) / 1000.0 + 4 + blink;
        RefPtr<GObject> o = place(3);
        harness->advance(first - 0.01);
        // The check itself takes one number from the generator and one from the model, which keeps
        // the two in step. A draw by the balloon that the model did not count would shift the
        // sequence and show up as a difference.
        EXPECT_EQ(platform::nextRandom(), model.next()) << "no draw before the first blink ends";
        harness->advance(0.02);
        // This model value stands for the draw the balloon made when its first blink ended, 0.01 s
        // ago.
        const double second = double(model.next() % 50000) / 1000.0 + 4 + blink;
        EXPECT_EQ(platform::nextRandom(), model.next()) << "one draw when it ends";
        // The clock now stands 0.01 s before the second blink would end, so a timer that outlived
        // the removal would draw almost at once.
        harness->advance(second - 0.02);
        o->removeObject();
        EXPECT_EQ(o->getParent(), nullptr);
        // The longest wait plus a blink is 53.999 + 0.56 s, so 60 s would bring at least one more
        // draw from a timer still running.
        harness->advance(60);
        EXPECT_EQ(platform::nextRandom(), model.next()) << "no draw after the balloon left";
        harness->director().setDrawn(true);
    }
}

// Each animation waits its delay, then runs for its length and ends at rest.
TEST_F(GObjectTest, AnimationsStartAfterTheirDelayAndEndAtRest) {
    struct Case {
        const char* what;
        int code;
        std::function<void(GObject&)> start;
        int tag;            // the picture that moves
        double length;      // after the delay of 0.5 s
        float midScale;     // the picture's scale just before the delay ends
        float endScale;
        uint8_t endOpacity;
        const char* sound;  // played when the delay ends, or ""
    };
    // A midScale of 0 marks pictures that stay invisible until their delay is over, 1 those
    // already at full size. An endOpacity of 0 marks effects that fade out completely.
    const Case cases[] = {
        {"spawn", 23, [](GObject& o) { o.startSpawn(0.5); }, GObject::kTagMain, 0.25, 0, 1, 255, "rocket_creation.mp3"},
        {"square", 3, [](GObject& o) { o.startSquare(0.5); }, GObject::kTagReplaced, 0.5, 1, 1, 0, ""},
        {"bounce", 3, [](GObject& o) { o.startBounce(0.5); }, GObject::kTagBounce, 0.5, 0, 1, 0, ""},
        {"wooden case", 3, [](GObject& o) { o.setLock(1, true, 0.5); }, GObject::kTagWoodenCase, 0.2, 1, 1, 255,
         "lock_effect.mp3"},
        {"padlock", 3, [](GObject& o) { o.setLockKey(true, 0.5); }, GObject::kTagPadlock, 0.25, 0, 1, 255,
         "lock_effect.mp3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RefPtr<GObject> o = place(c.code);
        audio->clear();
        c.start(*o);
        // The picture must exist as soon as the animation is ordered. The pointer is used again
        // after the run, so the test relies on the picture staying a child even once it has faded
        // out.
        Node* picture = o->getChildByTag(c.tag);
        ASSERT_NE(picture, nullptr);
        harness->advance(0.49);
        EXPECT_FLOAT_EQ(picture->getScale(), c.midScale);
        EXPECT_TRUE(audio->played().empty());
        // This finishes the delay and the whole run, for the wooden case 0.5 + 0.2 = 0.7 s in
        // total.
        harness->advance(0.01 + c.length);
        EXPECT_FLOAT_EQ(picture->getScale(), c.endScale);
        EXPECT_EQ(picture->getOpacity(), c.endOpacity);
        // The whole list is compared, so a sound played twice fails, and so does a sound from an
        // animation that should be silent.
        EXPECT_EQ(audio->played(), c.sound[0] ? std::vector<std::string>{c.sound} : std::vector<std::string>{});
        o->removeObject();
    }

    // The target overlay rises, turns once and comes back, at the same pace whatever the speed.
    RefPtr<GObject> target = place(163);
    target->speed = 4;
    Node* overlay = target->getChildByTag(GObject::kTagTargetOverlay);
    const Vec2 rest = overlay->getPosition();
    target->startTargetDirty(0);
    harness->advance(0.1);
    // The full lift is reached after 0.1 s, half a turn after 0.3 s and the full turn, back in
    // place, after 0.6 s. At speed 4 a scaled run would be over after 0.15 s. Index 3 is the
    // target type of code 163.
    EXPECT_FLOAT_EQ(overlay->getPositionY(), rest.y + GameLayout::get().objects.targetDirtyLift[3]);
    harness->advance(0.2);
    EXPECT_FLOAT_EQ(overlay->getRotation(), 180);
    harness->advance(0.3);
    EXPECT_FLOAT_EQ(overlay->getRotation(), 360);
    EXPECT_EQ(overlay->getPosition(), rest);
}

// A name is made once per pattern and number; a pattern of another text at an address that served
// before gets its own names, not the old ones.
TEST(PictureName, EachPatternAndNumberGetsItsOwnNameWhereverThePatternLives) {
    // The same pattern with two numbers must give two names, so the number is part of what
    // identifies a name.
    EXPECT_EQ(pictureName("o%d.png", 3), "o3.png");
    EXPECT_EQ(pictureName("o%d.png", 12), "o12.png");
    // Addresses are compared, not texts: the second call must return a reference to the string
    // stored by the first.
    EXPECT_EQ(&pictureName("o%d.png", 3), &pictureName("o%d.png", 3)) << "formatted once";
    char pattern[16];
    std::strcpy(pattern, "tr%d.png");
    EXPECT_EQ(pictureName(pattern, 1), "tr1.png");
    // The buffer keeps its address while its text changes. A lookup by address and number alone
    // would find tr1.png again for number 1.
    std::strcpy(pattern, "tr%d_1.png");
    EXPECT_EQ(pictureName(pattern, 1), "tr1_1.png");
    EXPECT_EQ(pictureName(pattern, 2), "tr2_1.png");
}
