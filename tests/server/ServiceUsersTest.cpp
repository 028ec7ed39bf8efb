/*
 * Checks what a player gets back from the service: the sync answer, the score upload, the
 * leaderboard and the configuration. A test fills a SyncBody, sync sends it and returns the answer
 * as JSON, and a later sync or upload shows what was kept and how it was merged. Other requests
 * are posted with their signature built from the fixture's salt. Expected rewards, gold and time
 * come from the fixture's settings and clock value, not from fixed numbers.
 */
#include "tests/server/ServiceFixture.h"

namespace kelvara::test {
namespace {

using ServiceUsers = ServiceFixture;

TEST_P(ServiceUsers, FirstGuestSyncCreatesThePlayerAndAnswersEveryMemberTheGameReads) {
    SyncBody guest;
    int status = 0;
    Json::Value a = sync(guest, &status);
    EXPECT_EQ(status, 200);
    // JsonCpp returns the names sorted, so the expected list is alphabetical. Comparing whole
    // lists makes an extra member fail as well as a missing one.
    std::vector<std::string> members = a.getMemberNames();
    std::vector<std::string> expected = {"fbfriends", "fname", "friends", "fuid", "gold", "helps", "hrequests",
                                         "islike", "israte", "level", "lifes", "lname", "lrequests", "name",
                                         "pow1", "pow2", "pow3", "pow4", "pow5", "pow6", "pow7",
                                         "requesthelptimedif", "requesttime", "requesttimedif", "scores",
                                         "usertype"};
    EXPECT_EQ(members, expected);
    EXPECT_EQ(a["fuid"].asString(), guest.fuid);
    EXPECT_EQ(a["usertype"].asInt(), 0);
    EXPECT_EQ(a["gold"].asInt(), settings_.startingGold);
    EXPECT_EQ(a["level"].asInt(), 1);
    EXPECT_EQ(a["requesttime"].asInt64(), now_);
    EXPECT_TRUE(a["scores"].isArray() && a["scores"].empty());
    for (const char* list : {"lrequests", "hrequests", "helps", "lifes", "friends", "fbfriends"})
        EXPECT_TRUE(a[list].isArray() && a[list].empty()) << list;
}

TEST_P(ServiceUsers, UploadedResultsAreKeptAsTheBestPerLevelAndOpenTheNextLevel) {
    SyncBody p;
    p.scores = scoresJson({{1, 1000, 2}, {2, 500, 1}});
    sync(p);
    // A lower score with more stars: the score stays, the stars rise.
    p.scores = scoresJson({{1, 900, 3}, {3, 50, 1}});
    Json::Value a = sync(p);
    // Level 2 was not in the second upload but must still be there: a sync adds to the stored
    // results and does not replace them.
    ASSERT_EQ(a["scores"].size(), 3u);
    Json::Value first;
    // The merged result takes 1000 points from the first upload and 3 stars from the second.
    ASSERT_TRUE(jsontext::parse(R"({"level":1,"scores":1000,"stars":3})", first));
    EXPECT_EQ(a["scores"][0], first);
    EXPECT_EQ(a["scores"][1]["scores"].asInt(), 500);
    EXPECT_EQ(a["scores"][2]["level"].asInt(), 3);
    // The highest level with a result is 3, so 4 is open.
    EXPECT_EQ(a["level"].asInt(), 4);

    std::string friends = "[\"" + p.fuid + "\"]\n";
    // 40 points are fewer than the 50 already stored for level 3, so the board still answers 50.
    // Its rows name the points "score", while those of a sync name them "scores".
    Json::Value up = post("userscores.php", scoreBody(salt_, p.fuid, 3, 40, 3, friends));
    EXPECT_EQ(up["fuid"].asString(), p.fuid);
    EXPECT_EQ(up["level"].asInt(), 3);
    ASSERT_EQ(up["scores"].size(), 1u);
    EXPECT_EQ(up["scores"][0]["score"].asInt(), 50);
    // Levels 4 to 6 have no result; the open level is still the highest one played plus one, 7 + 1
    // = 8.
    up = post("userscores.php", scoreBody(salt_, p.fuid, 7, 70, 1, friends));
    EXPECT_EQ(sync(p)["level"].asInt(), 8);
}

TEST_P(ServiceUsers, NamesWithAmpersandAndPlusArriveWholeAndAreAnsweredBack) {
    SyncBody p;
    p.fuid = "100200300";
    p.usertype = 1;
    p.fname = "Tom & Jerry+1";
    // Decoded twice, "%41" would turn into "A".
    p.lname = "O'Neil %41";
    p.name = "Tom & Jerry+1 O'Neil %41";
    p.email = "tom+cats@example.com";
    // Makes sure that the body really carries the hard case: a space as '+', '&' as %26 and '+' as
    // %2B.
    ASSERT_NE(p.body(salt_).find("Tom+%26+Jerry%2B1"), std::string::npos);
    Json::Value a = sync(p);
    EXPECT_EQ(a["fname"].asString(), p.fname);
    EXPECT_EQ(a["lname"].asString(), p.lname);
    EXPECT_EQ(a["name"].asString(), p.name);
    EXPECT_EQ(a["usertype"].asInt(), 1);
}

TEST_P(ServiceUsers, SocialFriendsWhoPlayAreAnsweredWithTheirLevelAndTheLinkHoldsBothWays) {
    SyncBody ana;
    ana.fuid = "1001";
    ana.usertype = 1;
    ana.fname = "Ana";
    ana.scores = scoresJson({{1, 10, 1}, {2, 10, 1}});
    // Ana must have an account before Ben's list names her, or she would be left out as 1003 is.
    sync(ana);
    SyncBody ben;
    ben.fuid = "1002";
    ben.usertype = 1;
    ben.fname = "Ben";
    ben.fbfriends = "[\"1001\",\"1003\"]\n";  // 1003 has no game account
    Json::Value b = sync(ben);
    ASSERT_EQ(b["fbfriends"].size(), 1u);
    EXPECT_EQ(b["fbfriends"][0]["fuid"].asString(), "1001");
    EXPECT_EQ(b["fbfriends"][0]["fname"].asString(), "Ana");
    // Ana has results for levels 1 and 2, so her open level is 3.
    EXPECT_EQ(b["fbfriends"][0]["level"].asInt(), 3);
    // Ben named Ana himself, so she is listed under fbfriends and not a second time here.
    EXPECT_TRUE(b["friends"].empty());
    // Ana's device does not know Ben yet: the service tells her about him as a game friend.
    Json::Value a = sync(ana);
    ASSERT_EQ(a["friends"].size(), 1u);
    EXPECT_EQ(a["friends"][0]["fuid"].asString(), "1002");
    EXPECT_EQ(a["friends"][0]["fname"].asString(), "Ben");

    // The leaderboard among the friends, best first, the own row included.
    post("userscores.php", scoreBody(salt_, "1002", 1, 25, 2, "[\"1001\",\"1002\"]\n", "Ben"));
    Json::Value board = post("getscores.php", "level=1&friends=" + enc("[\"1001\",\"1002\"]\n") + "&hdata=" +
                                                  MD5::hex(salt_ + "[\"1001\",\"1002\"]\n" + "1" + salt_));
    ASSERT_EQ(board["scores"].size(), 2u);
    EXPECT_EQ(board["scores"][0]["fuid"].asString(), "1002");
    EXPECT_EQ(board["scores"][0]["score"].asInt(), 25);
    EXPECT_EQ(board["scores"][1]["fname"].asString(), "Ana");
}

TEST_P(ServiceUsers, AScoreFromAPlayerNeverSeenIsRefusedAndStoresNothing) {
    int status = 0;
    // The signature is right, so the 404 is about the unknown player.
    Json::Value a = post("userscores.php", scoreBody(salt_, "stranger", 1, 10, 1, "[\"stranger\"]\n"), &status);
    EXPECT_EQ(status, 404);
    EXPECT_FALSE(a.isMember("fuid"));
    SyncBody s;
    s.fuid = "stranger";
    // This sync creates the player; a score kept from the refused upload would show up now.
    EXPECT_TRUE(sync(s)["scores"].empty());
}

TEST_P(ServiceUsers, ConfigurationAnswersTheBaseUrlAndTheRewards) {
    Json::Value a = post("config.php", "");
    EXPECT_EQ(a["host"].asString(), "http://127.0.0.1:9/");
    EXPECT_EQ(a["likep"].asInt(), settings_.likeReward);
    EXPECT_EQ(a["ratep"].asInt(), settings_.rateReward);
    EXPECT_EQ(a["ios_like_rate_show"].asInt(), settings_.iosLikeRateShow);
}

TEST_P(ServiceUsers, DataSurvivesReopeningTheStorage) {
    SyncBody p;
    p.scores = scoresJson({{5, 777, 3}});
    sync(p);
    open();
    // The new body has the same default fuid but not the result, so the 777 can only come from the
    // reopened storage.
    Json::Value a = sync(SyncBody{});
    ASSERT_EQ(a["scores"].size(), 1u);
    EXPECT_EQ(a["scores"][0]["scores"].asInt(), 777);
    EXPECT_EQ(a["level"].asInt(), 6);
}

KELVARA_ON_EVERY_STORAGE(ServiceUsers);

}  // namespace
}  // namespace kelvara::test
