/*
 * Follows the player record and score tables through saving, closing and starting again on the
 * same store. user_type selects the guest or the social record, each with its own scores, and
 * user_data_encrypt holds a check value over the id of the current player. A restart drops the
 * app's state, so whatever a test sees afterwards came from the store. The tests then damage or
 * remove stored parts and check which player comes up, that the other account is untouched, and
 * that refused text is kept under a "_refused" key.
 */
#include <gtest/gtest.h>

#include "app/Global.h"
#include "app/MD5.h"
#include "app/Settings.h"
#include "tests/app/GameAppFixture.h"
#include "tests/support/LogCapture.h"

using namespace kelvara::test;

namespace {

// The stored score text of tables that hold nothing.
std::string emptyScoreText() {
    // Built by hand with a fixed 5000 entries, so the expectation does not depend on the code that
    // writes the tables.
    std::string zeros, falses;
    for (int i = 0; i < 5000; ++i) {
        zeros += i ? ",0" : "0";
        falses += i ? ",false" : "false";
    }
    return "{\"us\":[" + zeros + "],\"uss\":[" + falses + "],\"ust\":[" + zeros + "]}\n";
}

std::string replaced(std::string text, const std::string& from, const std::string& to) {
    size_t at = text.find(from);
    // EXPECT is used because gtest's ASSERT macros need a function returning void. A missing text
    // is reported and the input returned unchanged.
    EXPECT_NE(at, std::string::npos) << from << " not in " << text;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

}  // namespace

class UserData : public GameAppFixture {
protected:
    // A second start on the same store, as after closing and reopening the game.
    void restart() {
        // The store is left alone, so only saved values survive; changes made in memory without a
        // save are lost here.
        app.reset();
        harness.reset();
        start();
    }
    // Covers the id alone, so a change to gold or level does not alter the value.
    std::string checkOf(const std::string& fuid) { return MD5::hex(Settings::current().signingSalt + fuid); }
};

TEST_F(UserData, FirstStartCreatesAndStoresAGuest) {
    start();
    const UserDM& u = app->user;
    // Four groups of five characters, one of ten and four hyphens: 20 + 10 + 4 = 34.
    EXPECT_EQ(u.fuid.size(), 34u);
    EXPECT_EQ(u.gold, 10);
    EXPECT_EQ(u.life, 5);
    EXPECT_EQ(u.level, 1);
    EXPECT_EQ(u.userType, 0);
    EXPECT_EQ(app->isFirstSocialLogin, 1);
    EXPECT_EQ(store->getStringForKey("user_it"), "1");
    EXPECT_EQ(store->getStringForKey("user_type"), "0");
    // There is no "times" member while the refill time is 0.
    EXPECT_EQ(store->getStringForKey("user_guest"),
              "{\"extrastep\":0,\"extratime\":0,\"fname\":\"\",\"fuid\":\"" + u.fuid +
                  "\",\"gender\":\"\",\"gold\":10,\"level\":1,\"life\":5,\"lname\":\"\",\"mail\":\"\",\"name\":\"\"}\n");
    EXPECT_EQ(store->getStringForKey("user_guest_scores"), emptyScoreText());
    // The social scores are stored from the first start, although no social record exists yet.
    EXPECT_EQ(store->getStringForKey("user_fb_scores"), emptyScoreText());
    EXPECT_EQ(store->getStringForKey("user_data_encrypt"), checkOf(u.fuid));
    EXPECT_FALSE(store->hasKey("user_fb"));
}

TEST_F(UserData, SavedRecordCarriesTheTimeStampAndComesBack) {
    start();
    std::string fuid = app->user.fuid;
    app->user.gold = 31;
    app->user.life = 3;
    app->user.timeStamp = 1'700'001'234;
    app->user.extraStep = 2;
    app->user.name = "Zoë \"Z\"";
    app->saveUserData();
    // Here the refill time is set, so "times" closes the record; quotes in the name are escaped
    // while its UTF-8 bytes stay as they are.
    EXPECT_EQ(store->getStringForKey("user_guest"),
              "{\"extrastep\":2,\"extratime\":0,\"fname\":\"\",\"fuid\":\"" + fuid +
                  "\",\"gender\":\"\",\"gold\":31,\"level\":1,\"life\":3,\"lname\":\"\",\"mail\":\"\","
                  "\"name\":\"Zoë \\\"Z\\\"\",\"times\":1700001234}\n");
    restart();
    EXPECT_EQ(app->user.fuid, fuid);
    EXPECT_EQ(app->user.gold, 31);
    EXPECT_EQ(app->user.timeStamp, 1'700'001'234);
    EXPECT_EQ(app->user.name, "Zoë \"Z\"");
    EXPECT_EQ(app->isFirstSocialLogin, 1);
}

TEST_F(UserData, TheCheckCatchesAnEditedIdButNotOtherMembers) {
    start();
    std::string fuid = app->user.fuid;
    std::string record = store->getStringForKey("user_guest");
    // The id still matches its check value, so the record is accepted with 99 gold.
    store->setStringForKey("user_guest", replaced(record, "\"gold\":10", "\"gold\":99"));
    restart();
    EXPECT_EQ(app->user.fuid, fuid);
    EXPECT_EQ(app->user.gold, 99);

    // The replacement id has the usual 34 characters, so only the check value can give it away.
    // The record still holds 99 gold, which makes the 10 below proof of a new guest.
    std::string edited = replaced(store->getStringForKey("user_guest"), fuid, "AAAAA-AAAAA-AAAAA-AAAAA-AAAAAAAAAA");
    store->setStringForKey("user_guest", edited);
    restart();
    EXPECT_NE(app->user.fuid, fuid);
    EXPECT_NE(app->user.fuid, "AAAAA-AAAAA-AAAAA-AAAAA-AAAAAAAAAA");
    EXPECT_EQ(app->user.gold, 10);
    EXPECT_EQ(store->getStringForKey("user_data_encrypt"), checkOf(app->user.fuid));
    EXPECT_EQ(store->getStringForKey("user_guest_refused"), edited) << "the refused record is kept aside";
}

TEST_F(UserData, WithoutACheckValueTheRecordLoadsAsItIs) {
    start();
    std::string edited = replaced(store->getStringForKey("user_guest"), app->user.fuid, "EDITED");
    store->setStringForKey("user_guest", edited);
    // With no value to compare, even an id of an unusual form is accepted.
    store->deleteValueForKey("user_data_encrypt");
    restart();
    EXPECT_EQ(app->user.fuid, "EDITED");
    app->user.fuid = "OTHER";
    // Reads the record again and overwrites the id changed in memory.
    app->loadUserData(false);
    EXPECT_EQ(app->user.fuid, "EDITED");
}

TEST_F(UserData, LevelResultsOnlyGoUpAndAreMarkedUnsent) {
    start();
    // Best and stars rise separately: 120 points with 2 stars on top of 150 and 1 gives 150 and 2.
    // The confirmed result starts as sent, so the new one must mark it unsent.
    app->guestScores.setConfirmedResult(7, 150, 1);
    EXPECT_TRUE(app->activeScores().recordResult(7, 120, 2));
    EXPECT_EQ(app->guestScores.best(7), 150);
    EXPECT_EQ(app->guestScores.stars(7), 2);
    EXPECT_TRUE(app->guestScores.unsent(7));
    EXPECT_FALSE(app->guestScores.unsent(6));
    // Valid levels run from 0 to 4999; outside them nothing is recorded and the result is false.
    EXPECT_FALSE(app->activeScores().recordResult(5000, 1, 1));
    EXPECT_FALSE(app->activeScores().recordResult(-1, 1, 1));
    app->saveUserData();
    restart();
    EXPECT_EQ(app->guestScores.best(7), 150);
    EXPECT_EQ(app->guestScores.stars(7), 2);
    EXPECT_TRUE(app->guestScores.unsent(7));
}

TEST_F(UserData, SocialSaveLeavesTheGuestRecordAlone) {
    start();
    std::string guest = store->getStringForKey("user_guest");
    // From here saving goes to the social record, and the check value follows the new id.
    app->user.userType = 1;
    app->user.fuid = "S-1";
    app->socialScores.recordResult(2, 300, 3);
    app->saveUserData();
    EXPECT_EQ(store->getStringForKey("user_guest"), guest);
    EXPECT_EQ(store->getStringForKey("user_type"), "1");
    EXPECT_NE(store->getStringForKey("user_fb").find("\"fuid\":\"S-1\""), std::string::npos);
    // rfind with position 0 tests for a prefix: level 2 is the third entry and holds 300.
    EXPECT_EQ(store->getStringForKey("user_fb_scores").rfind("{\"us\":[0,0,300,0", 0), 0u);
    EXPECT_EQ(store->getStringForKey("user_guest_scores"), emptyScoreText());
    EXPECT_EQ(store->getStringForKey("user_data_encrypt"), checkOf("S-1"));
    restart();
    EXPECT_EQ(app->user.userType, 1);
    EXPECT_EQ(app->user.fuid, "S-1");
    EXPECT_EQ(app->socialScores.best(2), 300);
    // Log-out: the guest comes back from its own record.
    store->setIntegerForKey("user_type", 0);
    // The stored check value still belongs to S-1, yet with false the guest record is taken as it
    // is.
    app->loadUserData(false);
    EXPECT_EQ(app->user.userType, 0);
    EXPECT_NE(guest.find("\"fuid\":\"" + app->user.fuid + "\""), std::string::npos);
}

TEST_F(UserData, BadStoredRecordsReadAsDefaultsWithoutACrash) {
    start();
    // The planted id would not match the old check value, and the start would then create a new
    // guest instead of reading these members.
    store->deleteValueForKey("user_data_encrypt");
    // A number for the id and a string for gold give the defaults, true reads as 1 and 2.9 is cut
    // to 2. An array for the refill time gives 0.
    store->setStringForKey("user_guest", R"({"fuid":5,"gold":"10","life":true,"level":2.9,"times":[1],"mail":{}})");
    // Short arrays fill only the levels they have, and a wrong entry counts as 0 without shifting
    // its neighbours: stars of level 0 are 0, those of level 1 are 2.
    store->setStringForKey("user_guest_scores", R"({"us":[5,6],"uss":"x","ust":[[1],2]})");
    // The brackets balance, so it is the depth that gets this text refused.
    store->setStringForKey("user_fb_scores", std::string(100000, '[') + std::string(100000, ']'));
    restart();
    EXPECT_EQ(app->user.fuid, "");
    EXPECT_EQ(app->user.gold, 0);
    EXPECT_EQ(app->user.life, 1);
    EXPECT_EQ(app->user.level, 2);
    EXPECT_EQ(app->user.timeStamp, 0);
    EXPECT_EQ(app->user.mail, "");
    EXPECT_EQ(app->guestScores.best(0), 5);
    EXPECT_EQ(app->guestScores.best(1), 6);
    EXPECT_EQ(app->guestScores.best(2), 0);
    EXPECT_FALSE(app->guestScores.unsent(0));
    EXPECT_EQ(app->guestScores.stars(0), 0);
    EXPECT_EQ(app->guestScores.stars(1), 2);
    EXPECT_EQ(app->socialScores.best(0), 0);
    EXPECT_TRUE(store->hasKey("user_fb_scores_refused"));
}

TEST_F(UserData, RecordThatIsNotJsonIsReadEmptyAndKeptAside) {
    start();
    store->deleteValueForKey("user_data_encrypt");
    // A record that is present but unreadable gives an empty player, unlike a record that is
    // absent, for which a new guest is made.
    store->setStringForKey("user_guest", "{\"fuid\":\"trunc");
    restart();
    EXPECT_EQ(app->user.fuid, "");
    EXPECT_EQ(app->user.gold, 0);
    EXPECT_EQ(store->getStringForKey("user_guest_refused"), "{\"fuid\":\"trunc");
}

TEST_F(UserData, UnknownUserTypeUsesTheGuestRecord) {
    start();
    std::string fuid = app->user.fuid;
    // Unknown types fall back to 0, so the existing guest is kept and not replaced.
    store->setIntegerForKey("user_type", 7);
    restart();
    EXPECT_EQ(app->user.userType, 0);
    EXPECT_EQ(app->user.fuid, fuid);
}

TEST_F(UserData, AStoredTypeWithoutItsRecordGivesAWholePlayerAndLeavesTheOtherRecords) {
    // Nothing in this test is damaged, only absent, so no step may leave a refused copy behind.
    auto noRefusedText = [this] {
        for (const auto& [key, text] : store->values())
            EXPECT_EQ(key.find("_refused"), std::string::npos) << key;
    };
    // A first start cut right after the type: a new guest, stored whole.
    store->setIntegerForKey("user_it", 1);
    store->setIntegerForKey("user_type", 0);
    start();
    EXPECT_EQ(app->user.fuid.size(), 34u);
    EXPECT_EQ(app->user.gold, 10);
    EXPECT_EQ(app->user.life, 5);
    EXPECT_EQ(app->user.level, 1);
    EXPECT_NE(store->getStringForKey("user_guest").find(app->user.fuid), std::string::npos);
    EXPECT_EQ(store->getStringForKey("user_data_encrypt"), checkOf(app->user.fuid));
    noRefusedText();

    // A switch to the social account cut right after the type: the guest plays on.
    std::string guestId = app->user.fuid;
    // An amount other than the starting 10 tells the surviving guest from a newly made one.
    app->user.gold = 33;
    app->saveUserData();
    const std::string guest = store->getStringForKey("user_guest");
    // No social record has been saved yet, so the type points at nothing and has to fall back to
    // the guest.
    store->setIntegerForKey("user_type", 1);
    restart();
    EXPECT_EQ(app->user.userType, 0);
    EXPECT_EQ(app->user.fuid, guestId);
    EXPECT_EQ(app->user.gold, 33);
    EXPECT_EQ(store->getStringForKey("user_guest"), guest);
    noRefusedText();

    // The guest record gone beside a social account: a new guest, and the social account stays.
    app->user.userType = 1;
    app->user.fuid = "S-1";
    app->socialScores.recordResult(2, 300, 3);
    app->saveUserData();
    const std::string social = store->getStringForKey("user_fb"), socialScores = store->getStringForKey("user_fb_scores");
    store->setIntegerForKey("user_type", 0);
    // The new guest must get a different id, while the social record and its scores stay as
    // stored.
    store->deleteValueForKey("user_guest");
    restart();
    EXPECT_EQ(app->user.userType, 0);
    EXPECT_EQ(app->user.fuid.size(), 34u);
    EXPECT_NE(app->user.fuid, guestId);
    EXPECT_EQ(app->user.gold, 10);
    EXPECT_EQ(app->socialScores.best(2), 300);
    EXPECT_EQ(store->getStringForKey("user_fb"), social);
    // EXPECT_TRUE on the comparison keeps gtest from printing thousands of entries when it fails.
    EXPECT_TRUE(store->getStringForKey("user_fb_scores") == socialScores);
    noRefusedText();
}

TEST_F(UserData, ATextTooLongToReadIsKeptAsItIsAndAsideBeforeItCanBeReplaced) {
    start();
    app->activeScores().recordResult(3, 500, 2);
    app->saveUserData();
    // One byte over the limit of 1048576, the smallest length that is refused.
    const std::string tooLong(KeyValueStore::kMaxTextBytes + 1, '[');
    for (const char* key : {"user_guest_scores", "user_friends"}) store->setStringForKey(key, tooLong);
    {
        // The capture spans just this restart, so exactly one error per key is expected from a
        // single load.
        LogCapture log;
        restart();
        for (const char* key : {"user_guest_scores", "user_friends"}) {
            EXPECT_EQ(log.find(LogLevel::Error, {std::string("\"") + key + "\"", "1048577 bytes", "1048576"}).size(), 1u)
                << key;
            // Loading must not overwrite the original; both it and its copy exist until a save
            // replaces the first.
            EXPECT_TRUE(store->values().at(key) == tooLong) << key;
            EXPECT_TRUE(store->values().at(std::string(key) + "_refused") == tooLong) << key;
        }
    }
    EXPECT_EQ(app->guestScores.best(3), 0);
    EXPECT_TRUE(app->arrayGameFriends.empty());
    app->saveUserData();
    // The save writes the empty tables, so the 500 points of level 3 are gone from the main key
    // and the long text remains only in the copy.
    EXPECT_EQ(store->getStringForKey("user_guest_scores").rfind("{\"us\":[0,0,0,0", 0), 0u);
    EXPECT_TRUE(store->values().at("user_guest_scores_refused") == tooLong);

    // The player record itself: the start cannot read it, so a new guest plays and it is kept.
    std::string fuid = app->user.fuid;
    store->setStringForKey("user_guest", tooLong);
    restart();
    EXPECT_NE(app->user.fuid, fuid);
    EXPECT_EQ(app->user.fuid.size(), 34u);
    EXPECT_TRUE(store->values().at("user_guest_refused") == tooLong);
}

TEST_F(UserData, LogOutBringsTheGuestBackAndClosesTheHelpGatesAgain) {
    start();
    const std::string guestId = app->user.fuid;
    // Saved before the login, because log-out restores the guest from the store and not from
    // memory.
    app->user.gold = 44;
    app->saveUserData();
    app->FBLoginSuccess("kept", "100200300", "Ann Bee", "Ann", "Bee", "", "ann@example.com", "female", "[]");
    app->user.level = 20;
    app->openHelpGateWithGold();
    // Without an open gate in the store, the check after log-out that none is open would prove
    // nothing.
    ASSERT_NE(store->getStringForKey("user_help").find("\"isp\":true"), std::string::npos);
    const std::string social = store->getStringForKey("user_fb");
    // Has to switch the type, the player, the check value and the gates together, while the social
    // record stays stored for a later login.
    app->logOutToGuest();
    EXPECT_EQ(app->user.userType, 0);
    EXPECT_EQ(app->user.fuid, guestId);
    EXPECT_EQ(app->user.gold, 44);
    EXPECT_EQ(store->getStringForKey("user_type"), "0");
    EXPECT_EQ(store->getStringForKey("user_data_encrypt"), checkOf(guestId));
    EXPECT_EQ(store->getStringForKey("user_fb"), social);
    EXPECT_EQ(store->getStringForKey("user_help").find("\"isp\":true"), std::string::npos);
    EXPECT_EQ(app->arrayHelp.size(), 7u);
    // Shows that the return to the guest was stored and not merely done in memory.
    restart();
    EXPECT_EQ(app->user.fuid, guestId);
}
