/*
 * Checks how a window size becomes a numbered screen class, and what that class brings: design
 * size, scale factor, orientation and resource folders. The first two tests call the plain
 * functions on tables of cases. The StartScreen tests start the application through the fixture
 * and read the same values back from the app, the view and the file search order.
 */
#include <gtest/gtest.h>

#include "app/ScreenClass.h"
#include "platform/system/FileUtils.h"
#include "tests/app/GameAppFixture.h"

using namespace kelvara::test;

// The thresholds sit on the shorter side: the height in landscape, the width in portrait.
TEST(ScreenClass, ThresholdsInBothOrientations) {
    // Even types are landscape and odd ones portrait, and a square window counts as landscape. A
    // shorter side up to 240 gives type 0 or 1, from 241 to 480 type 2 or 3, and from 481 type 4
    // or 5.
    struct Case {
        Size window;
        int type;
    } cases[] = {
        {{320, 240}, 0},   {{400, 241}, 2},   {{640, 480}, 2},   {{800, 481}, 4},   {{1280, 720}, 4},
        {{240, 320}, 1},   {{241, 400}, 3},   {{480, 640}, 3},   {{481, 800}, 5},   {{720, 1280}, 5},
        {{480, 320}, 2},   {{320, 480}, 3},   {{300, 300}, 2},   {{200, 200}, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(chooseScreenClass(c.window).type, c.type) << c.window.width << "x" << c.window.height;
}

TEST(ScreenClass, EachTypeHasItsDesignScaleAndFolders) {
    // Types 0 and 1 have a smaller design size than types 2 and 3 but share their scale of 0.5 and
    // their first folder.
    struct Case {
        int type;
        Size design;
        float scale;
        bool landscape;
        const char* firstFolder;
    } cases[] = {
        {0, {320, 240}, 0.5f, true, "480X320_KT"},  {1, {240, 320}, 0.5f, false, "480X320_KT"},
        {2, {480, 320}, 0.5f, true, "480X320_KT"},  {3, {320, 480}, 0.5f, false, "480X320_KT"},
        {4, {1280, 720}, 1.f, true, "1280X720_KT"}, {5, {720, 1280}, 1.f, false, "1280X720_KT"},
    };
    for (const Case& c : cases) {
        ScreenClass s = screenClassOfType(c.type);
        EXPECT_EQ(s.designSize, c.design) << c.type;
        EXPECT_EQ(s.scaleFactor, c.scale) << c.type;
        EXPECT_EQ(s.isLandscape, c.landscape) << c.type;
        auto folders = resourceFoldersOfType(c.type);
        // This has to be an assertion that stops the test, since the indexing below would read
        // past the end of a shorter list.
        ASSERT_EQ(folders.size(), 6u);
        EXPECT_EQ(folders[0], c.firstFolder);
        EXPECT_EQ(folders[3], "levels");
        EXPECT_EQ(folders[5], "sound");
    }
}

class StartScreen : public GameAppFixture {};

TEST_F(StartScreen, StartSetsClassDesignResolutionAndSearchOrder) {
    start({320, 480});
    EXPECT_EQ(app->screenType, 3);
    EXPECT_EQ(app->scaleFactor, 0.5f);
    EXPECT_FALSE(app->isLandscape);
    EXPECT_EQ(app->designSize, Size(320, 480));
    View& view = harness->director().getOpenGLView();
    EXPECT_EQ(view.getDesignResolutionSize(), Size(320, 480));
    EXPECT_EQ(view.getResolutionPolicy(), ResolutionPolicy::ExactFit);
    EXPECT_EQ(app->frameSize, Size(320, 480));
    EXPECT_EQ(FileUtils::getInstance().getSearchResolutionsOrder(),
              (std::vector<std::string>{"480X320_KT", "480X320_M", "480X320_P", "levels", "fonts", "sound"}));
}

TEST_F(StartScreen, LargeLandscapeDeviceGetsFullScale) {
    start({1280, 720});
    EXPECT_EQ(app->screenType, 4);
    EXPECT_EQ(app->scaleFactor, 1.0f);
    EXPECT_EQ(FileUtils::getInstance().getSearchResolutionsOrder()[0], "1280X720_KT");
}
