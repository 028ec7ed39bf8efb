// The desktop executable's command line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/DesktopOptions.h"
#include "tests/platform/PictureFixtures.h"

using namespace kelvara::test;

TEST(DesktopOptions, LevelChoosesTheModeAndScreenTheWindow) {
    AssetFolder folder;
    folder.write("level.fml", "{\"gcnt\":3}");
    const std::string level = folder.path() + "/level.fml";
    struct Case {
        std::vector<std::string> args;
        int mode;
        platform::Size screen;
        bool offscreen;
    };
    const Case cases[] = {
        {{}, 0, {960, 540}, false},
        {{"--level", level}, 1, {960, 540}, false},
        {{"--balance", level, "--screen", "480x320"}, 2, {480, 320}, false},
        {{"--mode", "2", "--level", level}, 2, {960, 540}, false},
        {{"--level", level, "--offscreen", "--seconds", "2.5", "--screenshot", "out.png", "--screen", "720X1280"}, 1,
         {720, 1280}, true},
    };
    for (const Case& c : cases) {
        DesktopOptions o;
        std::string error;
        ASSERT_EQ(parseDesktopOptions(c.args, o, error), DesktopParse::Run) << error;
        EXPECT_EQ(o.launch.playMode, c.mode);
        EXPECT_EQ(o.launch.testLevelText, c.mode ? "{\"gcnt\":3}" : "");
        EXPECT_EQ(o.screen, c.screen);
        EXPECT_EQ(o.offscreen, c.offscreen);
    }
}

TEST(DesktopOptions, RefusesWhatCannotRun) {
    AssetFolder folder;
    folder.write("level.fml", "{}");
    const std::string level = folder.path() + "/level.fml";
    const std::vector<std::vector<std::string>> refused = {
        {"--mode", "1"},
        {"--mode", "3", "--level", level},
        {"--level", folder.path() + "/missing.fml"},
        {"--level", level, "--balance", level},
        {"--balance", level, "--mode", "1"},
        {"--screen", "960"},
        {"--screen", "0x540"},
        {"--screen", "960x540x2"},
        {"--screen", "99999x540"},
        {"--offscreen", "--seconds", "1"},
        {"--offscreen", "--screenshot", "a.png"},
        {"--seconds", "1", "--screenshot", "a.png"},
        {"--offscreen", "--seconds", "-1", "--screenshot", "a.png"},
        {"--offscreen", "--seconds", "nan", "--screenshot", "a.png"},
        {"--level"},
        {"--fullscreen", "1"},
    };
    for (const auto& args : refused) {
        DesktopOptions o;
        std::string error;
        EXPECT_EQ(parseDesktopOptions(args, o, error), DesktopParse::Refused) << args.front() << " " << args.size();
        EXPECT_FALSE(error.empty());
    }
    DesktopOptions o;
    std::string error;
    EXPECT_EQ(parseDesktopOptions({"--level", level, "--help"}, o, error), DesktopParse::Help);
}

// The result files go into the result folder: a prefix that names a path is refused.
TEST(DesktopOptions, ResultPrefixIsAPlainFileName) {
    for (const char* prefix : {"a/../..", "../x", "..", "."}) {
        DesktopOptions o;
        std::string error;
        EXPECT_EQ(parseDesktopOptions({"--result-prefix", prefix}, o, error), DesktopParse::Refused) << prefix;
        EXPECT_EQ(error.find("--result-prefix \"" + std::string(prefix) + "\" is not a plain file name"), 0u) << error;
    }
    DesktopOptions o;
    std::string error;
    ASSERT_EQ(parseDesktopOptions({"--result-prefix", "level3-a"}, o, error), DesktopParse::Run) << error;
    EXPECT_EQ(o.launch.resultPrefix, "level3-a");
}
