/*
 * Checks how file names are turned into paths, how whole files are read and where the writable
 * folder lies, all on real files in the harness's temporary folder. The finder tests share a
 * fixture that points the process-wide FileUtils at two roots and puts the old search settings
 * back afterwards. A test lays out files with put() and then asks for them by name. The test of
 * the writable folder changes environment variables instead, through a guard that restores them
 * when its scope ends.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "platform/system/FileUtils.h"
#include "tests/support/Harness.h"
#include "tests/support/LogCapture.h"

using namespace platform;
using kelvara::test::Harness;
using kelvara::test::LogCapture;

namespace fs = std::filesystem;

namespace {

// Sets an environment variable (or unsets it, for nullopt) and puts the old value back after.
class ScopedEnv {
public:
    // The old value is copied into a string before the variable changes, because the pointer from
    // getenv may not outlast setenv. The name is kept as a bare pointer, so it has to outlive the
    // guard, as the literals used here do.
    ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        set(value);
    }
    // Guards on the same variable must end in the reverse order of their making, as nested scopes
    // do, or an older value would be put back too early.
    ~ScopedEnv() { set(old_); }

private:
    // An empty string is set as an empty value, which is not the same as unsetting the variable.
    // The writable path test relies on the difference.
    void set(const std::optional<std::string>& value) {
        if (value) setenv(name_, value->c_str(), 1);
        else unsetenv(name_);
    }
    const char* name_;
    std::optional<std::string> old_;
};

// Two search roots, each with resolution folders, in the harness's temporary folder.
class FileFinderTest : public ::testing::Test {
protected:
    FileFinderTest() : root_(h.dataFolder() + "res/") {
        FileUtils& f = FileUtils::getInstance();
        // FileUtils is one object for the whole process, so the settings are kept here and
        // restored in the destructor. Otherwise later tests would search folders that are gone.
        savedPaths_ = f.getSearchPaths();
        savedOrder_ = f.getSearchResolutionsOrder();
        f.setSearchPaths({root_ + "a", root_ + "b"});
        f.setSearchResolutionsOrder({"480X320_KT", "480X320_M", "sound"});
    }
    ~FileFinderTest() override {
        FileUtils::getInstance().setSearchPaths(savedPaths_);
        FileUtils::getInstance().setSearchResolutionsOrder(savedOrder_);
    }
    // Writes `bytes` at `relative` under the roots' folder and returns its full path.
    std::string put(const std::string& relative, const std::string& bytes = "x") {
        fs::path p = root_ + relative;
        fs::create_directories(p.parent_path());
        // The stream is a temporary, so the file is written out and closed by the end of this
        // statement and can be read as soon as put() returns. Binary mode keeps the bytes as
        // given.
        std::ofstream(p, std::ios::binary) << bytes;
        return p.string();
    }

    // Must stay declared before root_, which asks it for the temporary folder while the fixture is
    // being built.
    Harness h;
    std::string root_;
    std::vector<std::string> savedPaths_, savedOrder_;
};

}  // namespace

// For a name the order is a/480X320_KT, a/480X320_M, a/sound, a itself, and then the same four
// under b. The first file found wins, so balloon.png comes from the second place tried although b
// has it in the better resolution folder.
TEST_F(FileFinderTest, NamesResolveRootByRootThroughTheResolutionFoldersThenBare) {
    put("a/480X320_M/balloon.png");
    put("b/480X320_KT/balloon.png");  // a later root loses even with an earlier resolution folder
    put("a/480X320_M/pop.mp3");
    put("a/sound/pop.mp3");            // resolution folders are tried in their order
    put("a/bare.json");
    put("b/480X320_KT/bare.json");     // an earlier root's bare file wins over a later root
    put("b/sound/only_b.mp3");
    put("a/480X320_KT/sub/deep.fnt");  // names may carry folders
    fs::create_directories(root_ + "a/480X320_KT/level1.fml");  // a folder is not a file
    put("a/480X320_M/level1.fml");
    struct Case {
        const char* name;
        const char* expected;  // under the roots' folder, or "" for nowhere
    } cases[] = {
        {"balloon.png", "a/480X320_M/balloon.png"},
        {"pop.mp3", "a/480X320_M/pop.mp3"},
        {"bare.json", "a/bare.json"},
        {"only_b.mp3", "b/sound/only_b.mp3"},
        {"sub/deep.fnt", "a/480X320_KT/sub/deep.fnt"},
        {"level1.fml", "a/480X320_M/level1.fml"},
        {"missing.png", ""},
        {"", ""},
    };
    FileUtils& f = FileUtils::getInstance();
    for (const Case& c : cases) {
        // Both sides are normalised, so a doubled slash or a "./" in the path found does not count
        // as a difference.
        std::string expected = *c.expected ? fs::path(root_ + c.expected).lexically_normal().string() : "";
        std::string found = f.fullPathForFilename(c.name);
        EXPECT_EQ(found.empty() ? found : fs::path(found).lexically_normal().string(), expected) << c.name;
        EXPECT_EQ(f.isFileExist(c.name), *c.expected != 0) << c.name;
    }
}

// Pictures and fonts missing from a run without assets are looked for once, not at every use;
// another search configuration looks again.
TEST_F(FileFinderTest, AMissingAssetIsLookedForOnceUntilTheSearchChanges) {
    FileUtils& f = FileUtils::getInstance();
    bool firstMiss = false;
    EXPECT_EQ(f.fullPathForAsset("late.png", &firstMiss), "");
    EXPECT_TRUE(firstMiss);
    // The file now exists, but the earlier miss is still remembered, and the flag stays false
    // because this is no longer the first miss.
    put("a/late.png");
    EXPECT_EQ(f.fullPathForAsset("late.png", &firstMiss), "") << "remembered as missing";
    EXPECT_FALSE(firstMiss);
    EXPECT_FALSE(f.fullPathForFilename("late.png").empty()) << "other files are always looked for";

    f.setSearchResolutionsOrder(f.getSearchResolutionsOrder());
    EXPECT_EQ(f.fullPathForAsset("late.png"), "") << "the same order is no change";
    f.setSearchResolutionsOrder({"480X320_M"});
    EXPECT_FALSE(f.fullPathForAsset("late.png", &firstMiss).empty());
    EXPECT_FALSE(firstMiss);
    EXPECT_EQ(f.fullPathForAsset("gone.png"), "");
    // Adding a path forgets the misses too. The file is created after that, so the lookup below
    // succeeds only if it really searches again.
    f.addSearchPath(root_ + "c");
    put("c/gone.png");
    EXPECT_FALSE(f.fullPathForAsset("gone.png").empty());
}

TEST_F(FileFinderTest, AbsolutePathsAreTakenAsTheyAre) {
    std::string outside = h.dataFolder() + "elsewhere.plist";
    std::ofstream(outside) << "x";
    FileUtils& f = FileUtils::getInstance();
    EXPECT_EQ(f.fullPathForFilename(outside), outside);
    EXPECT_EQ(f.fullPathForFilename(h.dataFolder() + "absent.plist"), "");
    EXPECT_EQ(f.fullPathForFilename(h.dataFolder()), "") << "a folder is not a file";
}

TEST_F(FileFinderTest, WholeFilesReadAsTextAndBytesAndMissingOnesAsEmpty) {
    // The length 15 is spelled out because the text holds a zero byte, where a plain literal would
    // end after "head". The long tail makes the file 200015 bytes, so a read that stopped after
    // one small block would show.
    const std::string bytes = std::string("head\0mid\xff\xfe\r\nend", 15) + std::string(200000, 'q');
    put("a/sound/blob.bin", bytes);
    put("a/empty.txt", "");
    FileUtils& f = FileUtils::getInstance();
    bool ok = false;
    EXPECT_EQ(f.getStringFromFile("blob.bin", &ok), bytes);
    EXPECT_TRUE(ok);
    EXPECT_EQ(f.getDataFromFile("blob.bin", &ok), std::vector<unsigned char>(bytes.begin(), bytes.end()));
    EXPECT_TRUE(ok);
    // An empty file and a missing one both give "", and the flag alone tells them apart.
    EXPECT_EQ(f.getStringFromFile("empty.txt", &ok), "");
    EXPECT_TRUE(ok);

    LogCapture log;
    EXPECT_EQ(f.getStringFromFile("nowhere.txt", &ok), "");
    EXPECT_FALSE(ok);
    EXPECT_TRUE(f.getDataFromFile("nowhere.txt", &ok).empty());
    EXPECT_FALSE(ok);
    EXPECT_EQ(log.find(LogLevel::Warning, {"nowhere.txt"}).size(), 2u);

    std::string text = "unchanged";
    // A failed read leaves the caller's string as it was, unlike the FileUtils calls above, which
    // return an empty result.
    EXPECT_FALSE(readWholeFile(root_ + "a", text)) << "a folder read as a file";
    EXPECT_FALSE(readWholeFile(root_ + "a/none.txt", text));
    EXPECT_EQ(text, "unchanged");
}

// The cap is checked on the file's size before a byte is read: a huge (here sparse) file costs
// nothing, and the refusal says which file and which cap.
TEST_F(FileFinderTest, FilesAboveTheCapAreRefusedUnreadNamingTheFileAndTheCap) {
    const std::string huge = put("a/huge.fml", "");
    // Grows the empty file to 300 MiB, 314572800 bytes, without writing them.
    fs::resize_file(huge, 300u << 20);
    const std::string capped = put("a/capped.txt", "0123456789");
    FileUtils& f = FileUtils::getInstance();
    LogCapture log;
    // Starts as true, so a false below must have been written by the call.
    bool ok = true;
    EXPECT_EQ(f.getStringFromFile("huge.fml", &ok), "");
    EXPECT_FALSE(ok);
    EXPECT_TRUE(f.getDataFromFile("huge.fml", &ok).empty());
    EXPECT_FALSE(ok);
    EXPECT_EQ(log.find(LogLevel::Error, {huge, std::to_string(kMaxWholeFileBytes)}).size(), 2u);

    std::string text = "unchanged";
    // The file has 10 bytes: a cap of 9 refuses it and a cap of 10, further down, lets it through.
    EXPECT_FALSE(readWholeFile(capped, text, 9));
    EXPECT_EQ(text, "unchanged");
    EXPECT_EQ(log.find(LogLevel::Error, {capped, "9 bytes"}).size(), 1u);
    EXPECT_TRUE(readWholeFile(capped, text, 10)) << "a file of exactly the cap is read";
    EXPECT_EQ(text, "0123456789");
    EXPECT_EQ(f.getStringFromFile("capped.txt", &ok, 9), "");
    EXPECT_FALSE(ok);
}

TEST(WritablePath, FollowsXdgDataHomeThenHomeAndASetFolder) {
    Harness h;  // restores the writable path it found
    FileUtils& f = FileUtils::getInstance();
    const std::string base = h.dataFolder();
    // Returns the folder set until now and, with an empty one, lets the environment decide. The
    // harness's folder is kept to be put back at the end.
    const std::string harnessFolder = f.setWritablePath("");
    EXPECT_EQ(harnessFolder, base);
    ScopedEnv home("HOME", base + "home");
    {
        ScopedEnv xdg("XDG_DATA_HOME", base + "xdg");
        EXPECT_EQ(f.getWritablePath(), base + "xdg/kelvara/");
        EXPECT_TRUE(fs::is_directory(base + "xdg/kelvara"));
    }
    const std::string fromHome = base + "home/.local/share/kelvara/";
    // Unset, empty and relative values all fall back to the home folder. The check after the loop
    // makes sure the relative one was not created under the working directory either.
    for (std::optional<std::string> xdg : {std::optional<std::string>(), std::optional<std::string>(""),
                                           std::optional<std::string>("relative/data")}) {
        ScopedEnv env("XDG_DATA_HOME", xdg);
        EXPECT_EQ(f.getWritablePath(), fromHome) << "XDG_DATA_HOME=" << xdg.value_or("(unset)");
    }
    EXPECT_TRUE(fs::is_directory(fromHome));
    EXPECT_FALSE(fs::exists("relative/data"));

    // The old value is "" and not the path worked out from the home folder, so what comes back is
    // what was set, not what was in use.
    EXPECT_EQ(f.setWritablePath(base + "portable"), "");
    EXPECT_EQ(f.getWritablePath(), base + "portable/");
    EXPECT_EQ(f.setWritablePath(harnessFolder), base + "portable/");
}
