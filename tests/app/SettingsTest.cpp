/*
 * Checks how the settings file is loaded: the shipped file, the refused files with their messages,
 * the size cap and the replacement of the service addresses. Most tests write a small file to the
 * temporary directory, pass its path to Settings::load and look at the result or the error text.
 * The last test changes state shared by the whole process through static calls, and puts the
 * file's addresses back before it ends.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "app/Settings.h"
#include "tests/support/LogCapture.h"

namespace {
// The process id in the name keeps test processes that run at the same time from writing over each
// other's files. The stream is a temporary, so the file is closed before the path is returned. The
// caller removes the file.
std::string writeTemp(const std::string& name, const std::string& text) {
    auto path = std::filesystem::temp_directory_path() / ("kelvara-settings-" + std::to_string(::getpid()) + name);
    std::ofstream(path) << text;
    return path.string();
}
}  // namespace

TEST(Settings, ShippedFileLoadsWithTheRightLengths) {
    Settings s;
    std::string error;
    ASSERT_TRUE(Settings::load(Settings::defaultPath(), s, error)) << error;
    EXPECT_EQ(s.signingSalt.size(), 27u);
    EXPECT_EQ(s.levelSalt.size(), 23u);
    EXPECT_EQ(s.supportKey.size(), 27u);
    EXPECT_FALSE(s.configBaseUrl.empty());
    // The gold popup's pages come from the file too.
    EXPECT_FALSE(s.socialPagePath.empty());
    // Searching backwards from position 0 can match only at the start of the text, so a result of
    // 0 means that the address begins with https.
    EXPECT_EQ(s.iosStoreUrl.rfind("https://", 0), 0u);
    EXPECT_EQ(s.androidStoreUrl.rfind("https://", 0), 0u);
}

TEST(Settings, BadFilesAreRefusedWithAMessageNamingTheFileAndNotTheSecret) {
    // This part leaves out levelSalt, so the cases that use it can fail only on that value: once
    // missing, once with 18 characters instead of 23.
    const std::string good = R"("configBaseUrl":"http://a/","supportBaseUrl":"http://b/","socialBaseUrl":"http://c/",)"
                             R"("signingSalt":"123456789012345678901234567","supportKey":"123456789012345678901234567")";
    // The expected messages also fix the order of the checks. The nosocial case lacks the salts
    // and the key as well, yet the message must name the address.
    struct Case {
        const char* name;
        std::string text;
        const char* expect;
    } cases[] = {
        {"notjson", "{oops", "not a JSON object"},
        {"array", "[1,2]", "not a JSON object"},
        {"nolevel", "{" + good + "}", "\"levelSalt\" is missing"},
        {"nosocial", R"({"configBaseUrl":"http://a/","supportBaseUrl":"http://b/"})", "\"socialBaseUrl\" is missing"},
        {"shortlevel", "{" + good + R"(,"levelSalt":"short-secret-value")" + "}", "\"levelSalt\" must have 23"},
        {"numberurl", R"({"configBaseUrl":5})", "\"configBaseUrl\" is missing or not a text"},
    };
    for (const Case& c : cases) {
        std::string path = writeTemp(c.name, c.text);
        Settings s;
        std::string error;
        EXPECT_FALSE(Settings::load(path, s, error)) << c.name;
        EXPECT_NE(error.find(path), std::string::npos) << error;
        EXPECT_NE(error.find(c.expect), std::string::npos) << error;
        EXPECT_EQ(error.find("short-secret-value"), std::string::npos) << "a secret leaked into " << error;
        std::remove(path.c_str());
    }
    Settings s;
    std::string error;
    EXPECT_FALSE(Settings::load("/nonexistent/kelvara.json", s, error));
    EXPECT_NE(error.find("cannot be read"), std::string::npos);
}

TEST(Settings, FileAboveTheCapIsRefusedUnread) {
    const std::string text = std::string(R"({"configBaseUrl":"http://a/","supportBaseUrl":"http://b/","socialBaseUrl":"http://c/",)") +
                             R"("signingSalt":"123456789012345678901234567","levelSalt":"12345678901234567890123",)" +
                             R"("supportKey":"123456789012345678901234567"})";
    // Spaces after a JSON object change nothing but the length, so the first file is exactly at
    // the cap and the second one byte above it. The text itself must be shorter than the cap for
    // the subtraction to work.
    const std::string fits = writeTemp("fits", text + std::string(Settings::kMaxFileBytes - text.size(), ' '));
    const std::string padded = writeTemp("padded", text + std::string(Settings::kMaxFileBytes - text.size() + 1, ' '));
    Settings s;
    std::string error;
    EXPECT_TRUE(Settings::load(fits, s, error)) << error;
    // The capture starts after the accepted load, so the single error counted below belongs to the
    // refusal.
    kelvara::test::LogCapture log;
    EXPECT_FALSE(Settings::load(padded, s, error));
    EXPECT_NE(error.find(padded), std::string::npos) << error;
    EXPECT_EQ(log.find(platform::LogLevel::Error, {padded, std::to_string(Settings::kMaxFileBytes)}).size(), 1u);
    std::remove(fits.c_str());
    std::remove(padded.c_str());
}

// The command line's service root points all three addresses at one service; without it the
// file's addresses stay.
TEST(Settings, AServiceRootGivesTheConfigurationSupportAndSocialAddresses) {
    Settings file;
    std::string error;
    ASSERT_TRUE(Settings::load(Settings::defaultPath(), file, error)) << error;
    EXPECT_FALSE(file.socialBaseUrl.empty());
    // The root is handed over before setCurrent, which brings it into the current settings. It has
    // no slash at its end, and the expected addresses show one added.
    Settings::overrideServiceRoot("http://127.0.0.1:5123");
    Settings::setCurrent(file);
    EXPECT_EQ(Settings::current().configBaseUrl, "http://127.0.0.1:5123/");
    EXPECT_EQ(Settings::current().supportBaseUrl, "http://127.0.0.1:5123/support/");
    EXPECT_EQ(Settings::current().socialBaseUrl, "http://127.0.0.1:5123/social/");
    EXPECT_EQ(Settings::current().signingSalt, file.signingSalt);
    // An empty root switches the replacement off, but the addresses come back only through the
    // next setCurrent.
    Settings::overrideServiceRoot("");
    Settings::setCurrent(file);
    EXPECT_EQ(Settings::current().configBaseUrl, file.configBaseUrl);
}
