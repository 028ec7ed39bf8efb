// The desktop window's input: the mouse as one finger in design coordinates, the back key, size
// changes; the frame clock; and a real window opened on SDL's dummy video driver (no display).
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/input/Touch.h"
#include "platform/sdl/SdlWindow.h"
#include "platform/sdl/WindowInput.h"
#include "tests/support/Harness.h"

using namespace platform;
using namespace kelvara::test;

namespace {

// A scene whose one listener claims every touch and writes down what it hears.
struct TouchLog {
    explicit TouchLog(Harness& h) {
        RefPtr<Scene> scene = Scene::create();
        RefPtr<EventListenerTouchOneByOne> l = EventListenerTouchOneByOne::create();
        l->onTouchBegan = [this](Touch* t, Event*) { return note("began", t), true; };
        l->onTouchMoved = [this](Touch* t, Event*) { note("moved", t); };
        l->onTouchEnded = [this](Touch* t, Event*) { note("ended", t); };
        l->onTouchCancelled = [this](Touch* t, Event*) { note("cancelled", t); };
        scene->addTouchListener(l);
        h.show(scene);
    }
    void note(const char* phase, Touch* t) {
        lines.push_back(std::string(phase) + " " + std::to_string(t->getId()) + " " + std::to_string(int(t->getLocation().x)) +
                        "," + std::to_string(int(t->getLocation().y)));
    }
    std::vector<std::string> lines;
};

}  // namespace

TEST(WindowInput, MouseIsOneTouchInDesignCoordinates) {
    // A 400 x 300 frame showing a 400 x 200 design area with borders above and below.
    Harness h{HarnessOptions{.frame = {400, 300}, .design = {400, 200}, .policy = ResolutionPolicy::ShowAll}};
    TouchLog log(h);
    WindowInput input(h.director(), {});
    // The window's mouse units are half its pixels (a high-density screen).
    input.setWindowPoints(Size(200, 150));
    EXPECT_EQ(input.toDesign(Vec2(100, 75)), Vec2(200, 100));
    input.mouseMoved(Vec2(10, 10));  // no button held: nothing
    input.mousePressed(Vec2(0, 125));
    input.mouseMoved(Vec2(50, 100));
    input.mouseReleased(Vec2(100, 25));
    input.mousePressed(Vec2(100, 75));
    EXPECT_TRUE(input.isTouching());
    input.cancelTouch();
    input.mouseReleased(Vec2(100, 75));  // the touch is over already
    EXPECT_EQ(log.lines, (std::vector<std::string>{"began 1 0,0", "moved 1 100,50", "ended 1 200,200", "began 2 200,100",
                                                    "cancelled 2 200,100"}));
}

TEST(WindowInput, BackKeyQuitsOnlyWhenTheGameSaysSo) {
    Harness h;
    std::string answer = "0";
    WindowCallbacks callbacks;
    callbacks.backPressed = [&answer] { return answer == "1"; };
    WindowInput input(h.director(), callbacks);
    EXPECT_FALSE(input.backPressed());
    answer = "1";
    EXPECT_TRUE(input.backPressed());
    EXPECT_FALSE(WindowInput(h.director(), {}).backPressed()) << "without a host the key does nothing";
}

TEST(WindowInput, ResizeReachesTheHostBeforeTheViewTakesTheNewSize) {
    Harness h{HarnessOptions{.frame = {480, 320}, .design = {480, 320}}};
    std::vector<std::string> seen;
    WindowCallbacks callbacks;
    callbacks.resized = [&](int w, int height) {
        const Size frame = h.director().getOpenGLView().getFrameSize();
        seen.push_back(std::to_string(w) + "x" + std::to_string(height) + " while the view has " +
                       std::to_string(int(frame.width)) + "x" + std::to_string(int(frame.height)));
    };
    WindowInput input(h.director(), callbacks);
    input.drawableResized(320, 480);
    input.drawableResized(0, 480);  // a collapsed window is not a size
    EXPECT_EQ(seen, (std::vector<std::string>{"320x480 while the view has 480x320"}));
    EXPECT_EQ(h.director().getOpenGLView().getFrameSize(), Size(320, 480));
}

TEST(FrameClock, StepsFollowRealTimeWithinTheCap) {
    FrameClock clock(100);
    struct Case {
        double now, step;
    };
    for (const Case& c : {Case{100.016, 0.016}, Case{100.516, FrameClock::kMaxStep}, Case{100.5, 0}, Case{100.52, 0.004}})
        EXPECT_NEAR(clock.step(c.now), c.step, 1e-9) << "at " << c.now;
}

TEST(SdlWindow, OpensTitledAsTheViewAndDrivesTheDirector) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    Harness h{HarnessOptions{.frame = {320, 200}, .design = {320, 200}}};
    RefPtr<Scene> scene = Scene::create();
    scene->addChild(LayerColor::create(Color4B{0, 128, 0, 255}));
    h.show(scene);
    std::unique_ptr<SdlWindow> window = SdlWindow::open(h.director(), {});
    ASSERT_TRUE(window);
    EXPECT_EQ(window->getTitle(), h.director().getOpenGLView().getTitle());
    EXPECT_EQ(window->getDrawableSize(), Size(320, 200));
    const double before = h.now();
    EXPECT_TRUE(window->frame(0.25));
    EXPECT_DOUBLE_EQ(h.now() - before, 0.25);
}
