// Screenshots of the splash scene, the title scene and the game scene's start banner with the
// generated art, off-screen, in both orientations of both size classes. The pictures go to the
// build's screenshot folder for a look; the checks say what each of them must show.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/LoadingScene.h"
#include "app/LogoScreen.h"
#include "app/MainScene.h"
#include "app/SplashScene.h"
#include "board/GameScene.h"
#include "platform/system/FileUtils.h"
#include "tests/app/GameAppFixture.h"
#include "tests/sdl/ScreenshotSupport.h"
#include "tests/support/BoardPicture.h"
#include "tests/support/LogCapture.h"
#include "ui/PopupGameStart.h"

using namespace platform;
using namespace kelvara::test;

namespace {

class TitleScreenshotTest : public GameAppFixture {
protected:
    void launch(Size frame, int mode = 0, const std::string& level = "") {
        HarnessOptions o;
        o.frame = o.design = frame;
        makeHarness(o);
        FileUtils::getInstance().setSearchPaths({KELVARA_ASSET_DIR});
        SplashScene::registerScene();
        LoadingScene::registerScene();
        MainScene::registerScene();
        GameScene::registerScene();
        LaunchOptions launch;
        launch.playMode = mode;
        launch.testLevelText = level;
        app = std::make_unique<GameApp>(launch);
        ASSERT_TRUE(app->applicationDidFinishLaunching());
    }
    void TearDown() override {
        FileUtils::getInstance().setSearchPaths({});
        GameAppFixture::TearDown();
    }
    Image render(const std::string& name) { return renderScreenshot(*harness, name); }
    Rect windowBox(const Node* n) const { return kelvara::test::windowBox(*harness, n); }
    void expectInside(const Rect& r, const Window& w) { kelvara::test::expectInside(r, w.frame, "", 0); }
    LogCapture log;
};

}  // namespace

// The logo and the "Loading..." line stand in the middle of the white screen, the line under the
// logo's drawing; every picture and sheet was found.
TEST_F(TitleScreenshotTest, SplashShowsTheLogoAndTheLoadingLineOnWhite) {
    for (const Window& w : kWindows) {
        SCOPED_TRACE(w.name);
        launch(w.frame);
        if (HasFatalFailure()) return;
        const Image img = render(std::string("splash_") + w.name);
        Node* splash = app->currentLayer;
        const Rect logo = windowBox(splash->getChildByTag(LogoScreen::kTagLogo));
        const Rect label = windowBox(splash->getChildByTag(LogoScreen::kTagLabel));
        expectInside(logo, w);
        expectInside(label, w);
        EXPECT_GT(spread(img, logo), 15) << "the logo is drawn";
        EXPECT_GT(spread(img, label), 15) << "the line is written";
        // The logo's drawing keeps to the upper three fifths of its picture, clear of the line.
        const Rect drawing(logo.getMinX(), logo.getMinY(), logo.size.width, logo.size.height * 0.6f);
        EXPECT_FALSE(overlaps(drawing, label));
        EXPECT_GT(meanOf(img, 0, 0, int(w.frame.width), 4).brightness(), 250) << "white behind";
        harness->advance(1);
        EXPECT_TRUE(log.find(LogLevel::Warning, {"missing"}).empty()) << "all the art is there";
        app.reset();
        harness.reset();
    }
}

// The title once its buttons have come in: every button and the logo inside the window and
// apart from one another, and each of them drawn.
TEST_F(TitleScreenshotTest, TitleShowsTheLogoAndEveryButtonApart) {
    for (const Window& w : kWindows) {
        SCOPED_TRACE(w.name);
        launch(w.frame);
        if (HasFatalFailure()) return;
        harness->advance(2);
        auto* main = dynamic_cast<MainScene*>(app->currentLayer);
        ASSERT_NE(main, nullptr);
        const Image img = render(std::string("title_") + w.name);
        const int tags[] = {MainScene::kTagLogo, MainScene::kTagPlay, MainScene::kTagConnect, MainScene::kTagSupport,
                            MainScene::kTagShare};
        std::vector<Rect> boxes;
        for (int tag : tags) {
            const Rect box = windowBox(main->getChildByTag(tag));
            expectInside(box, w);
            EXPECT_GT(spread(img, box), 15) << "child " << tag << " is drawn";
            boxes.push_back(box);
        }
        for (size_t i = 0; i < boxes.size(); ++i)
            for (size_t j = i + 1; j < boxes.size(); ++j)
                EXPECT_FALSE(overlaps(boxes[i], boxes[j])) << tags[i] << " and " << tags[j];
        // The log-out button takes the corner of a social player; it fits there too.
        expectInside(windowBox(main->getChildByTag(MainScene::kTagLogout)), w);
        app.reset();
        harness.reset();
    }
}

// The start banner at rest over the board of test play: inside the window, its title, goal
// sentence and goal pictures drawn.
TEST_F(TitleScreenshotTest, GameSceneShowsTheStartBannerWithTheGoals) {
    BoardPicture p;
    p.rows = {"12121212", "21212121", "12121212", "21212121", "12121212", "21212121", "12121212", "21212121"};
    p.genp = p.botp = {{1, 1}, {2, 1}};
    p.leveltype = 1;
    p.collect = {{1, 12}, {2, 9}, {3, 15}};
    for (const Window& w : kWindows) {
        SCOPED_TRACE(w.name);
        // The game scene of a level started from the title, with the art of the window's class.
        launch(w.frame);
        if (HasFatalFailure()) return;
        harness->advance(0.5);
        app->playMode = 1;
        app->testLevelText = p.levelText();
        app->ReplaceSceneWithAnim(kGameScene, true);
        // The fade, the banner's delay and its rise.
        harness->advance(0.15 + 0.35 + 0.9);
        auto* game = dynamic_cast<GameScene*>(app->currentLayer);
        ASSERT_NE(game, nullptr);
        auto* banner = game->getChildByTag<PopupGameStart>(GameScene::kTagStartPopup);
        ASSERT_TRUE(banner && banner->isOpen && !banner->isAnimating);
        const Image img = render(std::string("start_banner_") + w.name);
        expectInside(windowBox(banner), w);
        for (int tag : {int(PopupGameStart::kTagTitle), int(PopupGameStart::kTagSentence), 100, 101, 102, 104})
            EXPECT_GT(spread(img, windowBox(banner->getChildByTag(tag))), 15) << "child " << tag << " is drawn";
        app.reset();
        harness.reset();
    }
}
