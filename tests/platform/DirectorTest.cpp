/*
 * Covers how the director changes scenes, how the view maps window pixels to design units, and how
 * moves are brought up to date after an advance. The first scene shown starts at once; a later one
 * fades in over 0.15 s, during which both scenes are alive, touches are ignored and the closing
 * hooks wait. The scene tests step through that fade with harness advances and look at the state
 * between them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/action/ActionComposite.h"
#include "platform/action/ActionInstant.h"
#include "platform/action/ActionInterval.h"
#include "tests/support/Harness.h"

using namespace platform;
using kelvara::test::Harness;

namespace {

// Logs each lifecycle hook under the scene's name, after the base class has handled it. Several
// scenes share one log, so the order of hooks between them can be compared. The log is held by
// reference and must outlive each scene.
class HookScene : public Scene {
public:
    HookScene(std::string name, std::vector<std::string>& log) : name_(std::move(name)), log_(log) {}
    void onEnter() override { Scene::onEnter(); log_.push_back(name_ + ".enter"); }
    void onEnterTransitionDidFinish() override { Scene::onEnterTransitionDidFinish(); log_.push_back(name_ + ".entered"); }
    void onExitTransitionDidStart() override { Scene::onExitTransitionDidStart(); log_.push_back(name_ + ".leaving"); }
    void onExit() override { Scene::onExit(); log_.push_back(name_ + ".exit"); }

private:
    std::string name_;
    std::vector<std::string>& log_;
};

}  // namespace

TEST(Director, FirstSceneRunsAtOnceLaterOnesCrossFade) {
    std::vector<std::string> log;  // outlives the harness, whose teardown still logs
    Harness h;
    auto a = makeRef<HookScene>("a", log);
    h.show(a);
    EXPECT_EQ(log, (std::vector<std::string>{"a.enter", "a.entered"}));
    log.clear();

    auto b = makeRef<HookScene>("b", log);
    int oldSceneCalls = 0;
    // An endless action on the old scene, which would go on counting every 0.05 s if that scene
    // were still stepped after the fade.
    a->runAction(RepeatForever::create(Sequence::create({DelayTime::create(0.05), CallFunc::create([&] { ++oldSceneCalls; })})));
    h.show(b);
    // Only the first half of the hooks has run: a.exit and b.entered come when the fade ends.
    EXPECT_EQ(log, (std::vector<std::string>{"a.leaving", "b.enter"}));
    EXPECT_TRUE(h.director().isInTransition());
    // The new scene already counts as the current one while the fade runs.
    EXPECT_EQ(h.scene(), b.get());
    h.advance(0.1);
    EXPECT_TRUE(h.director().isInTransition());
    EXPECT_NEAR(h.director().getTransition()->getProgress(), 0.1 / 0.15, 1e-6);
    h.advance(0.05);
    EXPECT_FALSE(h.director().isInTransition());
    EXPECT_EQ(log, (std::vector<std::string>{"a.leaving", "b.enter", "a.exit", "b.entered"}));
    // The old scene's own actions ended with it.
    int before = oldSceneCalls;
    h.advance(1);
    EXPECT_EQ(oldSceneCalls, before);
}

TEST(Director, TouchesAreIgnoredDuringTheCrossFade) {
    Harness h;
    h.show(Scene::create());
    auto b = Scene::create();
    int began = 0;
    auto l = EventListenerTouchOneByOne::create();
    // The comma expression counts the touch and then returns true to claim it.
    l->onTouchBegan = [&](Touch*, Event*) { return ++began, true; };
    b->addTouchListener(l);
    h.show(b);
    // The fade has just begun, so this tap must not reach the listener, although it is already
    // attached. The advance of 0.2 s then outlasts the 0.15 s fade.
    h.tap(Vec2(1, 1));
    EXPECT_EQ(began, 0);
    h.advance(0.2);
    h.tap(Vec2(1, 1));
    EXPECT_EQ(began, 1);
}

TEST(View, ExactFitStretchesShowAllLetterboxes) {
    View v("t", Size(960, 480));
    // Each axis gets its own scale: 960 / 480 = 2 and 480 / 320 = 1.5.
    v.setDesignResolutionSize(480, 320, ResolutionPolicy::ExactFit);
    EXPECT_FLOAT_EQ(v.getScaleX(), 2);
    EXPECT_FLOAT_EQ(v.getScaleY(), 1.5f);
    // Window pixels are y-down from the top left; design is y-up from the bottom left.
    Vec2 d = v.windowToDesign(Vec2(960, 0));
    EXPECT_FLOAT_EQ(d.x, 480);
    EXPECT_FLOAT_EQ(d.y, 320);
    // x is 240 * 2 = 480; y is flipped, 480 - 80 * 1.5 = 360.
    Vec2 w = v.designToWindow(Vec2(240, 80));
    EXPECT_FLOAT_EQ(w.x, 480);
    EXPECT_FLOAT_EQ(w.y, 360);

    // One scale serves both axes, the smaller of 2 and 1.5, so the whole design fits and is 480 *
    // 1.5 = 720 wide.
    v.setDesignResolutionSize(480, 320, ResolutionPolicy::ShowAll);
    EXPECT_FLOAT_EQ(v.getScaleX(), 1.5f);
    EXPECT_FLOAT_EQ(v.getViewPortRect().origin.x, 120);  // 960 - 720 split on both sides
    // The margin comes off before scaling: (480 - 120) / 1.5 = 240. The window's centre thus lands
    // on the design's centre.
    Vec2 c = v.windowToDesign(Vec2(480, 240));
    EXPECT_FLOAT_EQ(c.x, 240);
    EXPECT_FLOAT_EQ(c.y, 160);
}

TEST(Director, WindowSizeIsTheDesignResolution) {
    Harness h({.frame = Size(1280, 720), .design = Size(480, 320)});
    EXPECT_EQ(h.director().getWinSize(), Size(480, 320));
    EXPECT_EQ(h.director().getOpenGLView().getFrameSize(), Size(1280, 720));
}

// After an advance a move shows where it has got to, for what is drawn next; a run that draws
// nothing leaves that out and the move still ends in its place.
TEST(Director, AnAdvanceCatchesMovesUpUnlessNothingIsDrawn) {
    for (bool catchUp : {true, false}) {
        Harness h;
        RefPtr<Scene> scene = Scene::create();
        h.show(scene);
        RefPtr<Node> mover = Node::create();
        scene->addChild(mover);
        h.director().setDrawn(catchUp);
        mover->runAction(MoveBy::create(1, Vec2(100, 0)));
        h.advance(0.5);
        // Halfway through the move the node stands at 50 when drawn, and still at its start when
        // not.
        EXPECT_NEAR(mover->getPositionX(), catchUp ? 50 : 0, 1e-3) << catchUp;
        // Brings the total to 1.5 s, past the 1 s move, so its end position is applied in both
        // modes.
        h.advance(1);
        EXPECT_NEAR(mover->getPositionX(), 100, 1e-3) << catchUp;
    }
}
