// The desktop window's input: the mouse as one finger in design coordinates, the back key, size
// changes; the frame clock; and a real window opened on SDL's dummy video driver (no display).
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "app/DesktopHostBinding.h"
#include "app/HostBridge.h"
#include "board/GameScene.h"
#include "platform/host/DesktopHost.h"
#include "platform/input/Touch.h"
#include "platform/sdl/SdlWindow.h"
#include "platform/sdl/WindowInput.h"
#include "tests/app/GameAppFixture.h"
#include "tests/support/BoardPicture.h"
#include "tests/support/Harness.h"
#include "tests/ui/PopupFixture.h"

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

// The window as the desktop executable wires it: its size changes reach the desktop host, which
// reports a turn to the game (held back while the busy lock is set).
class WindowTurn : public GameAppFixture {
protected:
    // Starts the game on a window of `frame` pixels with the desktop host bound first, as the
    // desktop executable does.
    void open(Size frame) {
        HarnessOptions o;
        o.frame = o.design = frame;
        makeHarness(o);
        host::clearMethods();
        desktop = std::make_unique<DesktopHost>(harness->dataFolder());
        host::bindDesktopHost(*desktop);
        app = std::make_unique<GameApp>();
        ASSERT_TRUE(app->applicationDidFinishLaunching());
        WindowCallbacks callbacks;
        callbacks.resized = [this](int w, int h) { desktop->windowResized(w, h); };
        input = std::make_unique<WindowInput>(harness->director(), callbacks);
        input->drawableResized(int(frame.width), int(frame.height));
    }
    void close() {
        input.reset();
        app.reset();
        harness.reset();
        desktop.reset();
    }
    void TearDown() override {
        close();
        GameAppFixture::TearDown();
    }
    std::unique_ptr<DesktopHost> desktop;
    std::unique_ptr<WindowInput> input;
};

// The game's frame is the window's size when the turn reaches it, whether the busy lock held the
// turn back meanwhile or the window also changed its size.
TEST_F(WindowTurn, TheFrameIsTheWindowSizeThatCameWithTheTurn) {
    struct Case {
        const char* what;
        Size start;
        bool heldBack;
        std::vector<Size> sizes;
        int type;
    } cases[] = {
        {"a pure turn", {480, 320}, false, {{320, 480}}, 3},
        {"a turn held back by the busy lock", {480, 320}, true, {{320, 480}}, 3},
        {"a turn held back over two sizes", {1280, 720}, true, {{720, 1280}, {700, 1000}}, 5},
        {"a turn that resizes too", {1280, 720}, false, {{600, 900}}, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        open(c.start);
        if (HasFatalFailure()) return;
        if (!c.heldBack) app->setLayerBusy(false);
        for (Size s : c.sizes) input->drawableResized(int(s.width), int(s.height));
        if (c.heldBack) {
            EXPECT_TRUE(app->isLandscape) << "held back while the splash scene is up";
            app->setLayerBusy(false);
        }
        EXPECT_EQ(app->screenType, c.type);
        EXPECT_FALSE(app->isLandscape);
        EXPECT_EQ(app->frameSize, c.sizes.back());
        EXPECT_EQ(harness->director().getOpenGLView().getFrameSize(), c.sizes.back());
        close();
    }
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

// Escape in the desktop window on the game scene: the host's back key reaches the scene, which
// asks whether to leave the level, but only while the board accepts input.
class WindowBackKey : public WindowTurn {
protected:
    void TearDown() override {
        window.reset();
        FileUtils::getInstance().setSearchPaths({});
        WindowTurn::TearDown();
    }
    // Escape pressed and released in the window, and one frame for the game to answer.
    bool pressEscape() {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = SDLK_ESCAPE;
        SDL_PushEvent(&e);
        e.type = SDL_KEYUP;
        SDL_PushEvent(&e);
        return window->frame(0.02);
    }
    std::unique_ptr<SdlWindow> window;
};

TEST_F(WindowBackKey, EscapeOnTheGameSceneOpensTheExitPopup) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    FileUtils::getInstance().setSearchPaths({KELVARA_ASSET_DIR});
    open(Size(480, 320));
    ASSERT_FALSE(HasFatalFailure());
    loadArt("480X320");
    BoardPicture p;
    p.rows = {"121212", "212121", "121212", "212121", "121212", "212121"};
    p.genp = p.botp = {{1, 1}, {2, 1}};
    app->playMode = 1;
    app->testLevelText = p.levelText();
    GameScene::registerScene();
    WindowCallbacks callbacks;
    callbacks.backPressed = [this] { return desktop->pressBack() == "1"; };
    window = SdlWindow::open(harness->director(), std::move(callbacks));
    ASSERT_TRUE(window);
    app->ReplaceSceneWithAnim(kGameScene, true);
    harness->advance(GameApp::kSceneFadeSeconds + 0.01);
    auto* game = harness->find<GameScene>({0});
    ASSERT_NE(game, nullptr);
    ASSERT_NE(game->exitPopup, nullptr);

    ASSERT_FALSE(game->canTouch) << "the start banner is up";
    EXPECT_TRUE(pressEscape()) << "the game scene keeps the window open";
    EXPECT_FALSE(game->exitPopup->isOpen);

    harness->advance(5);
    ASSERT_TRUE(game->canTouch) << "play has begun";
    EXPECT_TRUE(pressEscape());
    EXPECT_TRUE(game->exitPopup->isOpen);
    EXPECT_EQ(game->lockLayer->getLocalZOrder(), BaseLayer::kLockShownZ);
}
