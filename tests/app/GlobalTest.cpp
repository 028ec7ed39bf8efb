/*
 * Checks Global's text helpers, mostly with tables of input and expected output, then its id maker
 * and its settings-backed links. Most cases need no setup. The id test runs on the harness's
 * virtual clock, and the link test swaps the current Settings and has to put them back.
 */
#include <gtest/gtest.h>

#include <set>

#include "app/Global.h"
#include "app/MD5.h"
#include "app/Settings.h"
#include "tests/support/Harness.h"

// A space becomes "+", so a real plus must become "%2B" to stay distinct. Bytes are encoded one at
// a time with upper-case hex, and 0xFF must give "%FF", with no sign extension. Null counts as
// empty.
TEST(Global, UrlEncodeKeepsTheSafeSetAndEncodesEveryOtherByte) {
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"a b", "a+b"},
        {"&", "%26"},
        {"\t", "%09"},
        {"\xC3\xB6", "%C3%B6"},
        {"AZaz09-._~", "AZaz09-._~"},
        {"100%", "100%25"},
        {"a+b=c/d?", "a%2Bb%3Dc%2Fd%3F"},
        {"\x01\x7F\xFF", "%01%7F%FF"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(Global::urlEncode(c.in), c.out) << c.in;
    EXPECT_EQ(Global::urlEncode(nullptr), "");
}

// "+" is not turned back into a space, so encoding and then decoding "a b" yields "a+b". Hex
// digits may be in either case. An incomplete or bad escape stays as text and scanning goes on:
// "%zz%41" gives "%zzA".
TEST(Global, UrlDecodeReversesPercentOnly) {
    EXPECT_EQ(Global::urlDecode("%C3%b6+x"), "\xC3\xB6+x");
    EXPECT_EQ(Global::urlDecode("100%"), "100%");
    EXPECT_EQ(Global::urlDecode("%4"), "%4");
    EXPECT_EQ(Global::urlDecode("%zz%41"), "%zzA");
    EXPECT_EQ(Global::urlDecode(Global::urlEncode("a&b c~\t")), "a&b+c~\t");
}

// N separators give N+1 pieces, so even empty text yields one empty piece. A cut-off separator is
// plain text, and an empty separator returns the whole text.
TEST(Global, SplitKeepsEmptyPieces) {
    using V = std::vector<std::string>;
    const std::string sep = "*=tov=*";
    struct Case {
        std::string text;
        V pieces;
    } cases[] = {
        {"x" + sep + "y", {"x", "y"}},
        {"xy", {"xy"}},
        {"", {""}},
        {"x" + sep, {"x", ""}},
        {sep + "y", {"", "y"}},
        {"a" + sep + sep + "b", {"a", "", "b"}},
        {"*=tov=", {"*=tov="}},
    };
    for (const Case& c : cases) EXPECT_EQ(Global::split(c.text, sep), c.pieces) << c.text;
    EXPECT_EQ(Global::split("abc", ""), V{"abc"});
}

// Scanning resumes after the inserted text: "aaa" with "a" to "aa" gives six letters, where
// searching the replacements again would never end. An empty pattern changes nothing.
TEST(Global, ReplaceStringDoesNotSearchItsReplacements) {
    EXPECT_EQ(Global::ReplaceString("aaa", "a", "aa"), "aaaaaa");
    EXPECT_EQ(Global::ReplaceString("abcabc", "bc", ""), "aa");
    EXPECT_EQ(Global::ReplaceString("xyz", "q", "r"), "xyz");
    EXPECT_EQ(Global::ReplaceString("aXbXc", "X", "XX"), "aXXbXXc");
    EXPECT_EQ(Global::ReplaceString("abc", "", "z"), "abc");
}

TEST(Global, EmailRule) {
    struct Case {
        const char* text;
        bool valid;
    } cases[] = {
        {"a@b.c", true},    {"a@b.", false},       {"a.b@c", false},       {"1a@b.c", false},
        {"a@b.c.d", true},  {"a@b.c.", false},     {"ab.c", false},        {"a@bc", false},
        {"", false},        {"@b.c", false},       {"a.x@b@c.d", true},    {"a@b.c@d", false},
    };
    for (const Case& c : cases) EXPECT_EQ(Global::isValidEmailAddress(c.text), c.valid) << c.text;
    EXPECT_FALSE(Global::isValidEmailAddress(nullptr));
}

// Valid numbers run from 1 to 111; those outside give empty text. Odd spacing, as in 19, is part
// of the expected text.
TEST(Global, InterfaceTextsByNumber) {
    EXPECT_EQ(Global::getLocationStr(0), "");
    EXPECT_EQ(Global::getLocationStr(112), "");
    EXPECT_EQ(Global::getLocationStr(-1), "");
    EXPECT_EQ(Global::getLocationStr(1), "Play");
    EXPECT_EQ(Global::getLocationStr(111), "FREE");
    EXPECT_EQ(Global::getLocationStr(19), "You can not  buy more move now!");
    EXPECT_EQ(Global::getLocationStr(86), "Collect balloons! \nMove targets on the top of the line!");
    const std::string apostrophe = "\xE2\x80\x99";  // right single quotation mark
    EXPECT_EQ(Global::getLocationStr(39), "You don" + apostrophe + "t have any friend to request life. Please try again after 24 hours.");
    EXPECT_EQ(Global::getLocationStr(83), Global::getLocationStr(39));
    // Digest of the 111 texts joined by NUL bytes, computed from the published table by a
    // separate script: any byte wrong anywhere in the table changes it.
    std::string all;
    for (int n = 1; n <= 111; ++n) {
        ASSERT_FALSE(Global::getLocationStr(n).empty()) << n;
        // The separator fixes the borders: without it, moving a character from the end of one text
        // to the start of the next would keep the digest.
        if (n > 1) all += '\0';
        all += Global::getLocationStr(n);
    }
    EXPECT_EQ(MD5::hex(all), "5a0b0f24b49de2a814bf5103e38184f2");
}

// Groups of 5, 5, 5, 5 and 10 characters with four hyphens make 34. The alphabet is A to Z and the
// digits without 8.
TEST(Global, NewUUIDShapeAndAlphabet) {
    kelvara::test::Harness harness;  // a virtual clock: every id below is made in the same second
    std::set<std::string> seen;
    for (int i = 0; i < 200; ++i) {
        std::string id = Global::newUUID();
        // Stops here on a wrong length, since the loop below expects hyphens at fixed places.
        ASSERT_EQ(id.size(), 34u) << id;
        for (size_t p = 0; p < id.size(); ++p) {
            bool hyphen = p == 5 || p == 11 || p == 17 || p == 23;
            if (hyphen) {
                EXPECT_EQ(id[p], '-') << id;
            } else {
                EXPECT_TRUE((id[p] >= '0' && id[p] <= '9' && id[p] != '8') || (id[p] >= 'A' && id[p] <= 'Z')) << id;
            }
        }
        seen.insert(id);
    }
    EXPECT_EQ(seen.size(), 200u) << "ids made in the same second must differ";
}

TEST(Global, BaseLinksAreTheSettingsAndPlatformIsDesktop) {
    // Settings are shared by the whole process, so the old ones are kept and restored. The checks
    // in between are EXPECTs, which do not return early and skip the restore.
    Settings before = Settings::current();
    Settings s = before;
    s.configBaseUrl = "http://config.example/";
    s.supportBaseUrl = "http://support.example/";
    Settings::setCurrent(s);
    EXPECT_EQ(Global::getBaseLink(), "http://config.example/");
    EXPECT_EQ(Global::getSupportBaseLink(), "http://support.example/");
    Settings::setCurrent(before);
    EXPECT_EQ(Global::getDevice(), 2);
    EXPECT_EQ(Global::getVersion(), "1.0");
    EXPECT_EQ(Global::getFileVersion(), "1.0");
}
