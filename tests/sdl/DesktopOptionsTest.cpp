// The desktop executable's command line.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <string>
#include <vector>

#include "app/DesktopOptions.h"
#include "board/GameLevel.h"
#include "tests/platform/PictureFixtures.h"
#include "tests/support/StarterLevels.h"

using namespace kelvara::test;

namespace {
// Checks the desktop command line in two ways: parseDesktopOptions() is called directly with
// argument lists, and the built executable is run through a shell. The direct tests look at the
// outcome (Run, Refused or Help), the fields filled in and the error text. The executable's test
// looks at the exit status and the printed text, which runKelvara() returns together so that a
// failed check can show what the program said. Tests that need level files write them into an
// AssetFolder first.
struct ProcessRun {
    int status = -1;  // the exit status, or -1 when it did not exit normally
    std::string output;
};

// Runs the desktop executable with `args`, its data folder in `dataHome` (never the user's).
ProcessRun runKelvara(const std::string& dataHome, const std::string& args) {
    // The assignment in front of the command sets the variable for this one process only. Standard
    // error is merged into the pipe because popen() reads standard output alone. The shell splits
    // args into words, so paths in it must hold no blanks.
    const std::string command = "XDG_DATA_HOME='" + dataHome + "' '" KELVARA_EXECUTABLE "' " + args + " 2>&1";
    ProcessRun run;
    FILE* pipe = popen(command.c_str(), "r");
    // Without a pipe the status stays -1, which matches no expected status, so the caller's check
    // fails.
    if (!pipe) return run;
    char buffer[512];
    while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) run.output.append(buffer, n);
    // pclose() waits for the process and returns a wait status, not the exit code: on Linux an
    // exit with 2 arrives as 512, and WEXITSTATUS makes it 2 again.
    const int raw = pclose(pipe);
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return run;
}
}  // namespace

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
    // No level gives mode 0, --level gives 1 and --balance gives 2, while an explicit --mode 2
    // replaces the 1 of --level. The size is 960 x 540 unless given, and its separator may be a
    // capital X.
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
        // The file's text is carried over unchanged, and mode 0 leaves it empty.
        EXPECT_EQ(o.launch.testLevelText, c.mode ? "{\"gcnt\":3}" : "");
        EXPECT_EQ(o.screen, c.screen);
        EXPECT_EQ(o.offscreen, c.offscreen);
    }
}

TEST(DesktopOptions, RefusesWhatCannotRun) {
    AssetFolder folder;
    folder.write("level.fml", "{}");
    const std::string level = folder.path() + "/level.fml";
    // The groups are: a mode without a level or out of range, options that disagree about the
    // mode, malformed or out-of-range sizes, and an off-screen run lacking one of --offscreen,
    // --seconds and --screenshot. Texts such as nan, 0x10, 1e1, +1 and a leading blank would pass
    // strtod(), so they show that the parser's own rule is stricter.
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
        {"--offscreen", "--seconds", "0x10", "--screenshot", "a.png"},
        {"--offscreen", "--seconds", "1e1", "--screenshot", "a.png"},
        {"--offscreen", "--seconds", " 1", "--screenshot", "a.png"},
        {"--offscreen", "--seconds", "+1", "--screenshot", "a.png"},
        {"--offscreen", "--seconds", "inf", "--screenshot", "a.png"},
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
    // Help is a third outcome, neither Run nor Refused, and is given even when a level comes
    // before it.
    EXPECT_EQ(parseDesktopOptions({"--level", level, "--help"}, o, error), DesktopParse::Help);
}

TEST(DesktopOptions, SecondsAreDecimal) {
    // These values are exact in binary, so they can be compared without a tolerance. Zero seconds
    // is accepted, unlike the -1 refused above.
    for (auto [text, seconds] : {std::pair{"16", 16.0}, std::pair{"0", 0.0}, std::pair{"0.25", 0.25}, std::pair{"3600", 3600.0}}) {
        DesktopOptions o;
        std::string error;
        ASSERT_EQ(parseDesktopOptions({"--offscreen", "--seconds", text, "--screenshot", "a.png"}, o, error),
                  DesktopParse::Run)
            << text << ": " << error;
        EXPECT_EQ(o.seconds, seconds) << text;
    }
}

TEST(DesktopOptions, RefusalsSayWhatIsWrong) {
    AssetFolder folder;
    // Two files one byte apart pin the limit: exactly kMaxFileBytes is read whole, one more is
    // refused. Blanks will do as content because parsing the command line does not judge the level
    // itself.
    folder.write("fits.fml", std::string(GameLevel::kMaxFileBytes, ' '));
    folder.write("big.fml", std::string(GameLevel::kMaxFileBytes + 1, ' '));
    const std::string big = folder.path() + "/big.fml";
    struct Case {
        std::vector<std::string> args;
        std::string says;
    };
    // An unknown option must be called unknown whether or not a value follows it. As the last
    // argument, --bogus must not be reported as lacking a value, which is the message for known
    // options such as --level.
    const Case cases[] = {
        {{"--bogus"}, "unknown option --bogus"},
        {{"--bogus", "1"}, "unknown option --bogus"},
        {{"--level", folder.path() + "/fits.fml", "--bogus"}, "unknown option --bogus"},
        {{"stray"}, "unknown argument stray"},
        {{"--level"}, "--level needs a value"},
        {{"--social-identity"}, "--social-identity needs a value"},
        {{"--level", big}, "cannot read the level file " + big},
        {{"--social-identity", "a&b=c"}, "--social-identity takes a social id"},
        {{"--social-identity", std::string(65, '7')}, "--social-identity takes a social id"},
        {{"--service", "file:///etc/"}, "--service takes an http:// or https:// address"},
        {{"--service", "http://a b/"}, "--service takes an http:// or https:// address"},
    };
    for (const Case& c : cases) {
        DesktopOptions o;
        std::string error;
        LogCapture log;
        EXPECT_EQ(parseDesktopOptions(c.args, o, error), DesktopParse::Refused) << c.says;
        EXPECT_NE(error.find(c.says), std::string::npos) << "said: " << error;
    }
    DesktopOptions o;
    std::string error;
    EXPECT_EQ(parseDesktopOptions({"--level", folder.path() + "/fits.fml"}, o, error), DesktopParse::Run) << error;
    EXPECT_EQ(o.launch.testLevelText.size(), GameLevel::kMaxFileBytes);
}

TEST(DesktopOptions, SocialIdAndServiceAreTakenFromTheCommandLine) {
    DesktopOptions o;
    std::string error;
    ASSERT_EQ(parseDesktopOptions({"--social-identity", "S-1", "--service", "http://127.0.0.1:5123/"}, o, error),
              DesktopParse::Run)
        << error;
    EXPECT_EQ(o.socialId, "S-1");
    EXPECT_EQ(o.serviceRoot, "http://127.0.0.1:5123/");
    // A fresh object, because the first one still holds the values given to it.
    DesktopOptions none;
    ASSERT_EQ(parseDesktopOptions({}, none, error), DesktopParse::Run);
    EXPECT_TRUE(none.socialId.empty());
    EXPECT_TRUE(none.serviceRoot.empty());
}

// The exit status tells a script whether the run did what was asked: 2 for a command line that
// cannot run, 1 for an off-screen run whose level the game refused (before it would leave it).
TEST(DesktopExecutable, ExitStatusSaysWhetherTheRunCouldBeDone) {
    AssetFolder folder;
    folder.write("unplayable.fml", "{}");
    folder.write("level1.fml", starterLevelText(1));
    const std::string dir = folder.path() + "/";
    // The three options an off-screen run needs together, with a leading blank so that they can
    // follow a level path.
    const std::string offscreen = " --offscreen --seconds 2 --screenshot " + dir + "shot.png";
    struct Case {
        std::string args;
        int status;
        std::string says;
    };
    // The first two cases fail in the command line, hence 2. The level {} gets past the parser and
    // is refused only by the game, hence 1. Starter level 1 runs its two seconds and reports the
    // screenshot, hence 0.
    const Case cases[] = {
        {"--bogus", 2, "kelvara: unknown option --bogus"},
        {"--social-identity a@b", 2, "kelvara: --social-identity takes a social id"},
        {"--level " + dir + "unplayable.fml" + offscreen, 1, "the level cannot be played: the board"},
        {"--level " + dir + "level1.fml" + offscreen, 0, "screenshot " + dir + "shot.png"},
    };
    for (const Case& c : cases) {
        // The folder of the level files serves as the data folder too.
        const ProcessRun run = runKelvara(dir, c.args);
        EXPECT_EQ(run.status, c.status) << c.args << "\n" << run.output;
        EXPECT_NE(run.output.find(c.says), std::string::npos) << c.args << "\n" << run.output;
    }
}

// The result files go into the result folder: a prefix that names a path is refused.
TEST(DesktopOptions, ResultPrefixIsAPlainFileName) {
    // The last two hold no slash but still name folders, so looking for separators alone would let
    // them through.
    for (const char* prefix : {"a/../..", "../x", "..", "."}) {
        DesktopOptions o;
        std::string error;
        EXPECT_EQ(parseDesktopOptions({"--result-prefix", prefix}, o, error), DesktopParse::Refused) << prefix;
        // Position 0 means that the error starts with this text, the prefix quoted as it was
        // given.
        EXPECT_EQ(error.find("--result-prefix \"" + std::string(prefix) + "\" is not a plain file name"), 0u) << error;
    }
    DesktopOptions o;
    std::string error;
    ASSERT_EQ(parseDesktopOptions({"--result-prefix", "level3-a"}, o, error), DesktopParse::Run) << error;
    EXPECT_EQ(o.launch.resultPrefix, "level3-a");
}
