/*
 * Exercises the level signature, an MD5 digest kept in the level text as "hashstr" and worked out
 * over the raw text without that member, followed by a salt. The fixture installs settings that
 * hold the salt, and the tests then alter the signed text, the salt or the way the member is
 * written. The signing tool is held to the same check: what it signs must pass, and what it
 * refuses must leave the output string alone.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/MD5.h"
#include "tests/board/LevelTestSupport.h"
#include "tools/levels/LevelSigner.h"

using namespace kelvara::test;

namespace {
class GameLevelIntegrity : public ::testing::Test {
protected:
    // The one-argument checkIntegrity takes its salt from the current Settings, so they must be in
    // place before a test body runs. A salt of the wrong length fails fatally here, and the body
    // is then skipped.
    void SetUp() override {
        settings = developmentSettings();
        ASSERT_EQ(settings.levelSalt.size(), Settings::kLevelSaltLength);
        Settings::setCurrent(settings);
    }
    // The current Settings outlive the test object; putting back default ones keeps this salt out
    // of the next test.
    void TearDown() override { Settings::setCurrent(Settings()); }

    // Changes the first occurrence only. If `from` is missing the test is marked failed and goes
    // on with the text unchanged, so a case that no longer matches the fixture cannot go
    // unnoticed.
    static std::string replaced(std::string text, const std::string& from, const std::string& to) {
        size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        if (at != std::string::npos) text.replace(at, from.size(), to);
        return text;
    }

    Settings settings;
    const std::string signedText = fixtureText("small.fml");
};
}  // namespace

TEST_F(GameLevelIntegrity, TheSignatureIsTheDigestOfTheTextWithoutItsMemberAndTheSalt) {
    const std::string signature = GameLevel::getSignature(signedText);
    ASSERT_EQ(signature.size(), 32u);
    const std::string member = ",\"hashstr\":\"" + signature + "\"";
    // The comma before the member belongs to it and is erased too; the salt then follows the last
    // character of the text.
    std::string bare = signedText;
    bare.erase(bare.find(member), member.size());
    EXPECT_EQ(MD5::hex(bare + settings.levelSalt), signature);
    EXPECT_TRUE(GameLevel::checkIntegrity(signedText));
    EXPECT_TRUE(GameLevel::checkIntegrity(signedText, settings.levelSalt));
}

TEST_F(GameLevelIntegrity, AnyChangeOrAnotherSaltFails) {
    // The digest covers raw characters, so an added blank fails although the JSON still means the
    // same.
    struct Case {
        const char* what;
        std::string text;
    } cases[] = {
        {"a changed member", replaced(signedText, "\"gcnt\":20", "\"gcnt\":21")},
        {"a changed grid cell", replaced(signedText, "[0,999,0]", "[0,0,0]")},
        {"an added blank", replaced(signedText, "\"maxpoint\":1000", "\"maxpoint\": 1000")},
        {"no signature", GameLevel::removeSignature(signedText, GameLevel::getSignature(signedText))},
        {"the member written with blanks", replaced(signedText, ",\"hashstr\":\"", ", \"hashstr\": \"")},
        {"not JSON", signedText.substr(0, signedText.size() / 2)},
    };
    for (const Case& c : cases) EXPECT_FALSE(GameLevel::checkIntegrity(c.text)) << c.what;
    std::string otherSalt = settings.levelSalt;
    // Flipping one bit keeps the length, so only the content of the salt differs.
    otherSalt[0] ^= 1;
    EXPECT_FALSE(GameLevel::checkIntegrity(signedText, otherSalt));
    Settings::setCurrent(Settings());
    EXPECT_FALSE(GameLevel::checkIntegrity(signedText)) << "no settings loaded: nothing passes";
}

TEST_F(GameLevelIntegrity, EveryOccurrenceOfTheSignedFormIsRemoved) {
    EXPECT_EQ(GameLevel::removeSignature(R"({"a":1,"hashstr":"x","b":2,"hashstr":"x"})", "x"), R"({"a":1,"b":2})");
    // As the first member it has no comma before it, so it is not in the signed form and stays.
    EXPECT_EQ(GameLevel::removeSignature(R"({"hashstr":"x","a":1})", "x"), R"({"hashstr":"x","a":1})");
}

TEST_F(GameLevelIntegrity, ALevelReSignedByTheToolPasses) {
    const std::string changed = replaced(signedText, "\"gcnt\":20", "\"gcnt\":23");
    ASSERT_FALSE(GameLevel::checkIntegrity(changed));
    std::string resigned;
    // `changed` still carries the old signature, which signing has to replace with the digest of
    // the new content.
    LevelReport r = signLevelText(changed, settings.levelSalt, resigned);
    ASSERT_EQ(r.status, LevelStatus::Ok) << r.detail;
    EXPECT_TRUE(GameLevel::checkIntegrity(resigned));
    EXPECT_NE(GameLevel::getSignature(resigned), GameLevel::getSignature(signedText));
    EXPECT_EQ(loadLevel(resigned)->gcnt, 23);
    EXPECT_EQ(verifyLevelText(resigned, settings.levelSalt).status, LevelStatus::Ok);

    // Signing a signed text changes nothing; an unsigned one gets the member after its last one.
    std::string again;
    ASSERT_EQ(signLevelText(signedText, settings.levelSalt, again).status, LevelStatus::Ok);
    EXPECT_EQ(again, signedText);
    std::string fresh;
    ASSERT_EQ(signLevelText(R"({"a":1,"totx":3,"toty":3,"gcmaxx":3,"gcmaxy":3,"spointy":3,"maxpoint":1,
        "lo":[[0,0,0],[0,0,0],[0,0,0]],"genp":[{"i":"1","p":"1"},{"i":"2","p":"1"}],"botp":[{"i":"1","p":"1"}]}
)",
                            settings.levelSalt, fresh)
                  .status,
              LevelStatus::Ok);
    EXPECT_NE(fresh.find("\"p\":\"1\"}],\"hashstr\":\""), std::string::npos) << fresh;
    // The member goes in just before the closing brace, and the newline after the brace is kept.
    EXPECT_EQ(fresh.substr(fresh.size() - 3), "\"}\n");
    EXPECT_TRUE(GameLevel::checkIntegrity(fresh));
}

TEST_F(GameLevelIntegrity, TheToolRefusesWhatItCannotSignAndSaysWhy) {
    struct Case {
        const char* what;
        std::string text;
        LevelStatus status;
        const char* detail;
    } cases[] = {
        {"an unplayable level", replaced(signedText, "\"maxpoint\":1000", "\"maxpoint\":0"), LevelStatus::Invalid,
         "\"maxpoint\" is 0"},
        {"a signature in another form", replaced(signedText, "{\"note\"", "{\"hashstr\":\"abc\",\"note\""),
         LevelStatus::Invalid, "its \"hashstr\" is not written as"},
        {"a comment before the closing brace", replaced(signedText, "\n}", "\n// end }\n}"), LevelStatus::Invalid,
         "the \"hashstr\" member cannot be placed"},
    };
    for (const Case& c : cases) {
        // The marker shows that a refused text leaves the output string as it was.
        std::string out = "untouched";
        LevelReport r = signLevelText(c.text, settings.levelSalt, out);
        EXPECT_EQ(r.status, c.status) << c.what;
        EXPECT_EQ(r.detail.find(c.detail), 0u) << c.what << ": " << r.detail;
        EXPECT_EQ(out, "untouched") << c.what;
    }
    LevelReport tampered = verifyLevelText(replaced(signedText, "\"gcnt\":20", "\"gcnt\":21"), settings.levelSalt);
    EXPECT_EQ(tampered.status, LevelStatus::Tampered);
    EXPECT_EQ(tampered.detail, "its \"hashstr\" does not match its content");
    LevelReport unsigned_ = verifyLevelText(fixtureText("tables.fml"), settings.levelSalt);
    EXPECT_EQ(unsigned_.status, LevelStatus::Tampered);
    EXPECT_EQ(unsigned_.detail, "it has no \"hashstr\" signature");
    // three_rows.fml has a maxpoint of -3, which alone makes a level unplayable, so the status is
    // Invalid and not Tampered.
    EXPECT_EQ(verifyLevelText(fixtureText("three_rows.fml"), settings.levelSalt).status, LevelStatus::Invalid);
}
