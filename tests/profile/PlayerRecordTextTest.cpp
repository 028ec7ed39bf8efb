/*
 * Compares playerRecordText byte for byte with what the general JSON writer makes of the same
 * player, with and without the "times" member. The JSON tree serves as the reference, so a member
 * added to the record has to be added to both. Each text is also parsed again to see that names
 * survive.
 */
#include <gtest/gtest.h>

#include <climits>

#include "app/JsonText.h"
#include "profile/PlayerRecordText.h"

namespace {

// The record as the JSON writer makes it from a tree of its members.
std::string writtenByJson(UserDM& user, bool withTimes) {
    // Members of a Json::Value object are kept sorted by key, so the order of these assignments
    // does not matter, but the direct writer must emit the keys alphabetically.
    Json::Value r(Json::objectValue);
    r["extrastep"] = user.extraStep;
    r["extratime"] = user.extraTime;
    r["fname"] = user.fname;
    r["fuid"] = user.fuid;
    r["gender"] = user.gender;
    r["gold"] = user.gold;
    r["level"] = user.level;
    r["life"] = user.life;
    r["lname"] = user.lname;
    r["mail"] = user.mail;
    r["name"] = user.name;
    if (withTimes) r["times"] = user.getTimeStamp();
    return jsontext::write(r);
}

std::string everyByte() {
    std::string all;
    // Starts at 1; the zero byte is covered by a string built with an explicit length of 8, since
    // a plain literal would end at it.
    for (int c = 1; c < 256; ++c) all += char(c);
    return all;
}

TEST(PlayerRecordText, IsTheJsonWritersTextForAnyNamesAndNumbers) {
    // The numbers include INT_MIN and INT_MAX, and the malformed bytes include a cut sequence, a
    // lone continuation byte, a surrogate and an overlong form.
    struct Case {
        const char* what;
        std::string fname, lname, name, mail, gender, fuid;
        int gold, level, life, extraStep, extraTime, timeStamp;
    } cases[] = {
        {"a new guest", "", "", "", "", "", "AB12C-9D3F1-00000-11111-2222233333", 10, 1, 5, 0, 0, 0},
        {"quotes and backslashes", "Jo \"J\" O'Neil", "C:\\path\\", "\\\"", "a@b.c", "m", "1000042", 1250, 40, 3, 2,
         1, 1700000000},
        {"control characters", "tab\there", "line\nfeed\r", std::string("nul\0byte", 8), "\b\f\x01\x1f\x7f", "\x1b",
         "x", -1, 0, 0, -5, -6, -7},
        {"non-ASCII", "Zoë", "Łukasz Żółć", "名前 😀", "€@é.fr", "ž", "İ", INT_MAX, INT_MIN, 5, INT_MAX, INT_MIN, INT_MAX},
        {"bytes that are no UTF-8", "\xff\xfe", "\xc3", "a\x80z", "\xed\xa0\x80", "\xf4\x90\x80\x80", "\xc0\xaf", 0, 0,
         0, 0, 0, 0},
        {"every byte", everyByte(), "/<>&", "{}[],:", "' ", "", everyByte(), 7, 8, 9, 10, 11, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UserDM user;
        user.fname = c.fname;
        user.lname = c.lname;
        user.name = c.name;
        user.mail = c.mail;
        user.gender = c.gender;
        user.fuid = c.fuid;
        user.gold = c.gold;
        user.level = c.level;
        user.life = c.life;
        user.extraStep = c.extraStep;
        user.extraTime = c.extraTime;
        user.timeStamp = c.timeStamp;
        for (bool withTimes : {false, true}) {
            const std::string text = playerRecordText(user, withTimes);
            EXPECT_EQ(text, writtenByJson(user, withTimes)) << (withTimes ? "with" : "without") << " times";
            Json::Value back;
            // Equal texts alone would not show that the result is readable, hence the stop here if
            // parsing fails.
            ASSERT_TRUE(jsontext::parse(text, back));
            EXPECT_EQ(jsontext::stringMember(back, "fname"), c.fname);
            EXPECT_EQ(jsontext::stringMember(back, "name"), c.name);
        }
    }
}

}  // namespace
