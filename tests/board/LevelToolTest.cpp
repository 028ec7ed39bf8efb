// The kelvara-levels command as a user runs it: messages, exit status, files left as they were.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/board/LevelTestSupport.h"

using namespace kelvara::test;
namespace fs = std::filesystem;

namespace {
// The status stays -1 when the command could not be started or did not exit normally, so it
// matches none of the 0, 1 and 2 the tests expect.
struct ToolRun {
    int status = -1;
    std::string output;
};

// Runs through the shell, which splits args into words. Only the tool's own path is quoted here,
// so a caller must quote any path that may hold spaces. Standard error is merged into the output,
// so a message is found whichever stream it went to.
ToolRun runTool(const std::string& args) {
    const std::string command = std::string("'") + KELVARA_LEVELS_TOOL + "' " + args + " 2>&1";
    ToolRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    char buffer[512];
    while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) run.output.append(buffer, n);
    int raw = pclose(pipe);
    // pclose returns a wait status, not the exit code: an exit with 1 usually arrives as 256 and
    // has to be unpacked.
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return run;
}

class LevelTool : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test's name keep tests that run in parallel out of each other's
        // files.
        dir = fs::temp_directory_path() /
              ("kelvara-levels-" + std::to_string(getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    std::string file(const std::string& name, const std::string& text) {
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // the tool reads it. Binary mode keeps the bytes exact for the later comparisons.
        std::ofstream(dir / name, std::ios::binary) << text;
        return (dir / name).string();
    }
    static std::string contents(const std::string& path) {
        std::string text;
        platform::readWholeFile(path, text);
        return text;
    }
    size_t filesInDir() const { return size_t(std::distance(fs::directory_iterator(dir), fs::directory_iterator())); }

    // The spaces at both ends let a command be joined directly in front and a file name behind.
    const std::string settings = " --settings '" + std::string(KELVARA_SOURCE_DIR) + "/content/settings.json' ";
    fs::path dir;
};

// The 9 characters replaced are exactly "gcnt":20, so only the number changes and the old
// signature stays. If the fixture lost that text, find would give npos and replace would throw.
std::string changed(std::string text) { return text.replace(text.find("\"gcnt\":20"), 9, "\"gcnt\":24"); }
}  // namespace

TEST_F(LevelTool, SignsATamperedFileSoItVerifies) {
    const std::string good = file("good.fml", fixtureText("small.fml"));
    const std::string edited = file("edited.fml", changed(fixtureText("small.fml")));

    // One bad file makes the whole run exit with 1, yet the good file beside it still gets its own
    // line.
    ToolRun before = runTool("verify" + settings + good + " " + edited);
    EXPECT_EQ(before.status, 1);
    EXPECT_NE(before.output.find(good + ": ok\n"), std::string::npos) << before.output;
    EXPECT_NE(before.output.find(edited + ": tampered: its \"hashstr\" does not match its content\n"), std::string::npos)
        << before.output;

    ToolRun sign = runTool("sign" + settings + edited);
    EXPECT_EQ(sign.status, 0) << sign.output;
    EXPECT_EQ(sign.output, edited + ": signed\n");
    EXPECT_NE(contents(edited).find("\"gcnt\":24"), std::string::npos);

    ToolRun after = runTool("verify" + settings + good + " " + edited);
    EXPECT_EQ(after.status, 0) << after.output;
    EXPECT_EQ(runTool("sign" + settings + good).output, good + ": already signed\n");
    EXPECT_EQ(filesInDir(), 2u) << "no temporary file left behind";
}

TEST_F(LevelTool, ARefusedSignLeavesTheFileAsItWas) {
    std::string text = fixtureText("small.fml");
    // The count 15 covers "maxpoint":1000 to its last digit; a shorter one would leave zeros
    // behind.
    text.replace(text.find("\"maxpoint\":1000"), 15, "\"maxpoint\":0");
    const std::string bad = file("bad.fml", text);
    ToolRun sign = runTool("sign" + settings + bad);
    EXPECT_EQ(sign.status, 1);
    EXPECT_EQ(sign.output, bad + ": not signed, invalid: \"maxpoint\" is 0; it must be above 0\n");
    EXPECT_EQ(contents(bad), text);
    EXPECT_EQ(filesInDir(), 1u);

    ToolRun verify = runTool("verify" + settings + bad);
    EXPECT_EQ(verify.status, 1);
    EXPECT_EQ(verify.output, bad + ": invalid: \"maxpoint\" is 0; it must be above 0\n");

    // Not a level as written; only cutting the signature-shaped piece out of a name would make it one.
    std::string cut = fixtureText("small.fml");
    cut = GameLevel::removeSignature(cut, GameLevel::getSignature(cut));
    // Taking ,"hashstr":"" out of the new text would join "max and point" into "maxpoint" again.
    cut.replace(cut.find("\"maxpoint\""), 10, "\"max,\"hashstr\":\"\"point\"");
    const std::string spliced = file("spliced.fml", cut);
    ToolRun refused = runTool("sign" + settings + spliced);
    EXPECT_EQ(refused.status, 1);
    // rfind from position 0 tests only the start of the output, so the reason after it may be
    // worded freely.
    EXPECT_EQ(refused.output.rfind(spliced + ": not signed, invalid: ", 0), 0u) << refused.output;
    EXPECT_EQ(contents(spliced), cut);
}

TEST_F(LevelTool, BadUsageAndUnreadableFilesExitWithTwo) {
    const std::string good = file("good.fml", fixtureText("small.fml"));
    const std::string missing = (dir / "missing.fml").string();
    // Status 2 stands for a command that could not do its work, as against 1 for a level found
    // bad.
    struct Case {
        std::string args;
        const char* says;
    } cases[] = {
        {"", "A subcommand is required"},
        {"verify", "FILE is required"},
        {"frobnicate " + good, "A subcommand is required"},
        {"verify --settings /nonexistent/settings.json " + good, "settings file /nonexistent/settings.json: cannot be read"},
        {"verify" + settings + good + " " + missing, ": cannot be read"},
        {"sign" + settings + missing, ": cannot be read"},
    };
    for (const Case& c : cases) {
        ToolRun run = runTool(c.args);
        EXPECT_EQ(run.status, 2) << c.args << "\n" << run.output;
        EXPECT_NE(run.output.find(c.says), std::string::npos) << c.args << "\n" << run.output;
    }
    EXPECT_EQ(runTool("--help").status, 0);
    // The settings option also goes before the command.
    EXPECT_EQ(runTool(settings + "verify " + good).status, 0);
}

TEST_F(LevelTool, VerifyAndSignCatchALevelThatCanNeverBeFilled) {
    std::string text = fixtureText("small.fml");
    const std::string tables = R"("genp":[{"i":"1","p":"1"},{"i":"2","p":"1"},{"i":"3","p":"1"}])";
    // With 1 as the table's only value, cells (0, 0) and (0, 1) both draw 1, and a third 1 at (0,
    // 2) would complete a line. That is the cell the message names.
    text.replace(text.find(tables), tables.size(), R"("genp":[{"i":"1","p":"1"}])");
    const std::string level = file("one-colour.fml", text);
    const std::string why = "the random fill can never be completed: no value the general table gives fits cell (0, 2) "
                            "without a line of three, whatever the cells before it draw";
    ToolRun verify = runTool("verify" + settings + level);
    EXPECT_EQ(verify.status, 1);
    EXPECT_EQ(verify.output, level + ": invalid: " + why + "\n");
    ToolRun sign = runTool("sign" + settings + level);
    EXPECT_EQ(sign.status, 1);
    EXPECT_EQ(sign.output, level + ": not signed, invalid: " + why + "\n");
    EXPECT_EQ(contents(level), text);
}
