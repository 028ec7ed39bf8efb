// The user sync against a scripted service: configuration first, the users.php request the game
// builds, and what an answer changes; the social login's hand-over of the guest's results.
#include <gtest/gtest.h>

#include "app/Global.h"
#include "app/JsonText.h"
#include "app/MD5.h"
#include "app/Settings.h"
#include "net/FriendLists.h"
#include "net/ServiceRequests.h"
#include "tests/app/GameAppFixture.h"

using namespace kelvara::test;

namespace {

// Drives the game's user sync through a scripted transport that holds each request until the test
// answers it. A sync first asks config.php for the service base, unless it is already known, then
// posts the player to users.php and applies the answer to the player, scores, friends and
// messages. The fixture's helpers carry a test to either stage, and each answer takes effect only
// after a short advance of the harness. The recorded scene events, the app's fields and the stored
// data are then compared, so events have to be cleared before the part under test.
std::string enc(const std::string& s) { return Global::urlEncode(s.c_str()); }

class UserSyncTest : public GameAppFixture {
protected:
    void startOnMainScene() {
        start();
        showScene(kMainScene);
        app->setLayerBusy(false);
        // From here on requests wait for service().answer(), and the events of the start-up are
        // dropped so that later comparisons can name the complete list.
        service().setResponder(nullptr);
        events.clear();
    }
    ScriptedTransport& service() { return harness->transport(); }
    std::string salt() const { return Settings::current().signingSalt; }

    // Starts a sync and answers the configuration call with the service base, when it is asked.
    void configure() {
        // Read before the sync starts, since a known service base means that config.php is skipped
        // and there is nothing to answer.
        const bool asks = app->serviceBaseUrl.empty();
        app->httpNewUserAndLogin();
        if (asks) {
            // A failed ASSERT leaves only this helper, not the calling test, which then goes on
            // and fails at its own checks.
            ASSERT_TRUE(service().answer("config.php", ScriptedTransport::ok(
                                                       R"({"host":"http://game.test/","likep":5,"ratep":7,"ios_like_rate_show":1})")));
        }
        // Delivers the configuration, on which the game sends users.php; that request is left
        // waiting for the caller to answer.
        harness->advance(0.01);
    }
    // A whole sync whose users.php answer is `answer` (the player's own id added).
    void syncWith(Json::Value answer) {
        configure();
        // An answer without fuid counts as a failed sync, so the id is filled in unless the test
        // supplies its own.
        if (!answer.isMember("fuid")) answer["fuid"] = app->user.fuid;
        ASSERT_TRUE(service().answer("users.php", ScriptedTransport::ok(jsontext::write(answer))));
        harness->advance(0.01);
    }
    static Json::Value parsed(const std::string& text) {
        Json::Value v;
        jsontext::parse(text, v);
        return v;
    }
};

TEST_F(UserSyncTest, FirstRunAsGuestAsksTheConfigurationThenSyncsAndIsConnected) {
    startOnMainScene();
    const std::string fuid = app->user.fuid;
    ASSERT_EQ(fuid.size(), 34u);
    app->httpNewUserAndLogin();
    app->httpNewUserAndLogin();  // one sync at a time
    ASSERT_EQ(service().calls().size(), 1u);
    EXPECT_EQ(service().calls()[0].url, Settings::current().configBaseUrl + "config.php");
    EXPECT_EQ(service().calls()[0].body, "");
    service().answer("config.php", ScriptedTransport::ok(R"({"host":"http://game.test/","likep":5,"ratep":7,"ios_like_rate_show":1})"));
    harness->advance(0.01);

    ASSERT_EQ(service().calls().size(), 2u);
    const platform::HttpCall& users = service().calls()[1];
    EXPECT_EQ(users.url, "http://game.test/users.php");
    EXPECT_EQ(users.connectTimeout, 15);
    EXPECT_EQ(ScriptedTransport::formField(users.body, "fuid"), fuid);
    // A guest without results still sends a list, the empty array with its line feed, rather than
    // an empty field.
    EXPECT_EQ(ScriptedTransport::formField(users.body, "scores"), enc("[]\n"));
    EXPECT_EQ(ScriptedTransport::formField(users.body, "usertype"), "0");
    EXPECT_EQ(ScriptedTransport::formField(users.body, "platform"), "2");
    EXPECT_EQ(ScriptedTransport::formField(users.body, "hdata"), MD5::hex(salt() + fuid + salt()));
    // The configuration's values are in force as soon as it is answered, while isConnected waits
    // for the answer to users.php.
    EXPECT_EQ(app->likeReward, 5);
    EXPECT_EQ(app->rateReward, 7);
    EXPECT_TRUE(app->showLikeRate);
    EXPECT_FALSE(app->isConnected);

    service().answer("users.php", ScriptedTransport::ok("{\"fuid\":\"" + fuid +
                                                        R"(","usertype":0,"gold":30,"level":4,"pow1":2,"pow7":9,"islike":1})"));
    harness->advance(0.01);
    EXPECT_TRUE(app->isConnected);
    EXPECT_FALSE(app->userLoader);
    EXPECT_EQ(app->user.gold, 30);
    EXPECT_EQ(app->user.level, 4);
    // The answer counts power-ups from 1 and the array from 0: pow1 lands in powerUps[0] and pow7
    // in powerUps[6].
    EXPECT_EQ(app->user.powerUps[0], 2);
    EXPECT_EQ(app->user.powerUps[6], 9);
    EXPECT_TRUE(app->isLiked);
    EXPECT_EQ(jsontext::intMember(parsed(store->getStringForKey("user_guest")), "gold"), 30) << "stored at once";
    EXPECT_EQ(events, std::vector<std::string>{"main:GetUsersComplate ok"});

    // Connected, a new attempt asks nothing; the configuration is not asked again in this run.
    app->httpNewUserAndLogin();
    EXPECT_EQ(service().calls().size(), 2u);
    // Clearing the flag by hand lets a new sync start. It goes straight to users.php because the
    // service base is kept.
    app->isConnected = false;
    app->httpNewUserAndLogin();
    EXPECT_EQ(service().calls().back().url, "http://game.test/users.php");
}

// A failed configuration or sync leaves the game unconnected, says so to the scene (which
// retries 30 s later) and lets the loader go.
TEST_F(UserSyncTest, FailedConfigurationOrSyncEndsUnconnectedAndIsRetried) {
    startOnMainScene();
    struct Case {
        const char* what;
        const char* path;
        platform::HttpResponse answer;
    } cases[] = {
        {"no configuration answer", "config.php", ScriptedTransport::failure("timed out")},
        {"a configuration without host", "config.php", ScriptedTransport::ok(R"({"likep":5})")},
        {"an empty host", "config.php", ScriptedTransport::ok(R"({"host":""})")},
        {"no sync answer", "users.php", ScriptedTransport::failure()},
        {"an empty sync answer", "users.php", ScriptedTransport::ok("")},
        {"a sync answer that is no object", "users.php", ScriptedTransport::ok("[1]")},
        {"a sync answer without fuid", "users.php", ScriptedTransport::ok(R"({"gold":99})")},
    };
    for (const Case& c : cases) {
        // Each round starts without a service base, so the config.php cases fail at the first
        // request, while the users.php cases get past it through configure().
        app->serviceBaseUrl.clear();
        // A known amount shows that a rejected answer changes nothing: the last case offers 99
        // gold but has no fuid, so 10 must remain.
        app->user.gold = 10;
        events.clear();
        if (std::string(c.path) == "users.php") configure();
        else app->httpNewUserAndLogin();
        ASSERT_TRUE(service().answer(c.path, c.answer)) << c.what;
        harness->advance(0.01);
        EXPECT_FALSE(app->isConnected) << c.what;
        // If the loader stayed set, the next attempt would be refused as a second sync at the same
        // time.
        EXPECT_FALSE(app->userLoader) << c.what;
        EXPECT_EQ(app->user.gold, 10) << c.what;
        EXPECT_EQ(events, (std::vector<std::string>{"main:GetUsersComplate failed", "main:httpNewUserAndLoginReconnect"}))
            << c.what;
        // Nothing may be left open: a failed configuration does not go on to users.php, and the
        // retry is left to the scene.
        EXPECT_EQ(service().waitingCount(), 0u) << c.what;
    }
}

TEST_F(UserSyncTest, MessagesOfTheAnswerRaiseLivesAndTheUnreadCount) {
    startOnMainScene();
    struct Case {
        int lives;
        // Each entry of "lifes" adds one life up to a limit of 5: with two entries, 2 becomes 4,
        // but 4 becomes 5 and not 6.
        int livesAfter;
    } cases[] = {{2, 4}, {4, 5}};
    for (const Case& c : cases) {
        // A connected game skips the sync, so the second round has to be disconnected first.
        app->isConnected = false;
        app->user.life = c.lives;
        app->messageCount = 0;
        app->arrayReceiveLife.clear();
        app->arrayDailyRequestLife = {"F1"};
        app->arrayDailyRequestHelp = {"F2"};
        // The two day flags work separately: requesttimedif is true and empties the life requests,
        // requesthelptimedif is false and leaves the help requests alone.
        syncWith(parsed(R"({"lifes":[{"fuid":"F1","fname":"Ann"},{"fuid":"F2","fname":"Bo"}],"requesttimedif":true,)"
                        R"("lrequests":[],"requesthelptimedif":false})"));
        EXPECT_EQ(app->user.life, c.livesAfter) << c.lives;
        EXPECT_EQ(app->messageCount, 2) << c.lives;
        EXPECT_EQ(app->arrayReceiveLife, (std::vector<std::string>{"F1*=tov=*Ann", "F2*=tov=*Bo"}));
        EXPECT_TRUE(app->arrayDailyRequestLife.empty()) << "a new day for life requests";
        EXPECT_EQ(app->arrayDailyRequestHelp, std::vector<std::string>{"F2"});
    }
}

TEST_F(UserSyncTest, ConfirmedScoresAndFriendsReplaceWhatTheDeviceHad) {
    startOnMainScene();
    app->guestScores.recordResult(5, 900, 2);
    // A blank record stands in for an old friend list. The size of 1 checked below shows that the
    // answer replaces the list instead of adding to it.
    app->arrayGameFriends = {GameFriendsDM{}};
    syncWith(parsed(R"({"scores":[{"level":5,"scores":700,"stars":1},{"level":9000,"scores":1,"stars":1}],)"
                    R"("friends":[{"fuid":"F1","fname":"Ann","level":3}],)"
                    R"("fbfriends":[{"fuid":"F1","fname":"Other","level":8},{"fuid":"F2","fname":"Bo","level":2}]})"));
    EXPECT_EQ(app->guestScores.best(5), 700) << "the service's value, not the larger";
    EXPECT_EQ(app->guestScores.stars(5), 1);
    // A score confirmed by the service is no longer marked unsent, so it is not offered again by
    // the next sync.
    EXPECT_FALSE(app->guestScores.unsent(5));
    ASSERT_EQ(app->arrayGameFriends.size(), 1u);
    EXPECT_EQ(app->arrayGameFriends[0].fname, "Ann");
    EXPECT_EQ(app->arrayGameFBFriends.size(), 2u);
    // Three records arrive but F1 is in both lists, which leaves two ids. The size is asserted
    // before the lookups below rely on both ids being there.
    ASSERT_EQ(app->arrayGameTotalFriends.size(), 2u);
    EXPECT_EQ(app->arrayGameTotalFriends["F1"].fname, "Ann") << "the first record of an id stays";
    EXPECT_EQ(app->arrayGameTotalFriends["F2"].level, 2);
    EXPECT_NE(store->getStringForKey(social::kFriendsKey).find("Ann"), std::string::npos);
}

// Two game friends (one of them the player) and one social friend: the score calls' list holds
// the friend, the social friend and the player, and getscores.php signs that text with its line feed.
TEST_F(UserSyncTest, FriendListOfTheScoreCallsAndItsSignature) {
    startOnMainScene();
    app->user.fuid = "ME";
    GameFriendsDM f1, me;
    f1.fuid = "F1";
    me.fuid = "ME";
    app->arrayGameFriends = {f1, me};
    FBFriendsDM s1;
    s1.id = "S1";
    app->arrayFBFriends = {s1};
    // The player's own record among the game friends is skipped and the id is put last, so ME
    // appears once, after F1 and S1.
    const std::string list = net::friendListJson(*app);
    EXPECT_EQ(list, "[\"F1\",\"S1\",\"ME\"]\n");
    EXPECT_EQ(net::gameFriendIdsJson(*app), "[\"F1\"]\n");
    app->serviceBaseUrl = "http://game.test/";
    const net::ServiceRequest r = net::ServiceRequests::current().getScores(7, list);
    EXPECT_EQ(ScriptedTransport::formField(r.body, "hdata"), MD5::hex(salt() + "[\"F1\",\"S1\",\"ME\"]\n" + "7" + salt()));
}

// A fresh guest with results on levels 1 to 3 logs in socially: the login drops the sync in
// progress, the next users.php hands the three guest results to the social account, and the
// answer refills the lives.
TEST_F(UserSyncTest, FirstSocialLoginHandsTheGuestResultsOverAndRefillsTheLives) {
    startOnMainScene();
    ASSERT_EQ(app->isFirstSocialLogin, 1);
    // Level 2, for example, gets 200 points and 2 stars; the expected hand-over text below is
    // built on these values.
    for (int level = 1; level <= 3; ++level) app->guestScores.recordResult(level, level * 100, level);
    app->user.life = 1;
    app->httpNewUserAndLogin();  // a guest sync, still waiting for its configuration

    // The second argument becomes the player's id. Friend F2 comes with "installed":false, yet is
    // expected as installed, so the flag in the text does not decide it.
    app->FBLoginSuccess("token", "S-77", "Al Bo", "Al", "Bo", "ignored", "al@x.org", "m",
                        R"([{"id":"F1","name":"Fa","lastname":"A"},{"id":"F2","name":"Fb","installed":false}])");
    EXPECT_FALSE(app->userLoader);
    EXPECT_EQ(app->user.fuid, "S-77");
    EXPECT_EQ(app->user.userType, 1);
    EXPECT_EQ(app->user.level, 1);
    ASSERT_EQ(app->arrayFBFriends.size(), 2u);
    EXPECT_EQ(app->arrayFBFriends[0].lastname, "A");
    EXPECT_TRUE(app->arrayFBFriends[1].installed);
    // Answers the configuration call of the dropped guest sync. Its host must not be taken over
    // and no users.php may follow, which is why the call count stays at 1 and the next sync asks
    // for the configuration again.
    service().answer("config.php", ScriptedTransport::ok(R"({"host":"http://game.test/"})"));
    harness->advance(0.01);
    EXPECT_EQ(events, std::vector<std::string>{"main:FBLoginSuccess"}) << "the dropped sync's answer is unheard";
    EXPECT_EQ(service().calls().size(), 1u);

    app->httpNewUserAndLogin();  // what the scene does on the login
    service().answer("config.php", ScriptedTransport::ok(R"({"host":"http://game.test/"})"));
    harness->advance(0.01);
    const std::string body = service().calls().back().body;
    EXPECT_EQ(ScriptedTransport::formField(body, "fuid"), "S-77");
    EXPECT_EQ(ScriptedTransport::formField(body, "usertype"), "1");
    EXPECT_EQ(ScriptedTransport::formField(body, "name"), "Al+Bo");
    EXPECT_EQ(ScriptedTransport::formField(body, "email"), "al%40x.org");
    // The guest's results travel under the social id. The line feed is a separate literal because
    // a raw string would keep the backslash and the n as two characters.
    EXPECT_EQ(ScriptedTransport::formField(body, "scores"),
              enc(R"([{"level":1,"scores":100,"stars":1},{"level":2,"scores":200,"stars":2},)"
                  R"({"level":3,"scores":300,"stars":3}])" "\n"));
    EXPECT_EQ(ScriptedTransport::formField(body, "fbfriends"), enc("[\"F1\",\"F2\"]\n"));

    // The answer repeats the three scores, which confirms them for the social account; this is
    // also why they are missing from the unsent list at the end.
    service().answer("users.php", ScriptedTransport::ok(
                                      R"({"fuid":"S-77","usertype":1,"level":4,"fname":"Al","scores":[)"
                                      R"({"level":1,"scores":100,"stars":1},{"level":2,"scores":200,"stars":2},)"
                                      R"({"level":3,"scores":300,"stars":3}]})"));
    harness->advance(0.01);
    EXPECT_TRUE(app->isConnected);
    // Lives were set to 1 before the login and the answer names none, so 5 can only come from the
    // refill.
    EXPECT_EQ(app->user.life, 5);
    EXPECT_EQ(app->isFirstSocialLogin, 0);
    EXPECT_EQ(store->getIntegerForKey("user_it"), 0);
    EXPECT_EQ(app->socialScores.best(3), 300);
    EXPECT_EQ(app->user.level, 4);

    // Later syncs of the social account carry only its own unsent results.
    app->socialScores.recordResult(4, 50, 1);
    EXPECT_EQ(net::unsentScoresJson(*app), "[{\"level\":4,\"scores\":50,\"stars\":1}]\n");
}

TEST_F(UserSyncTest, TheMessagePollRecordsWhatArrivedAndAlwaysEnds) {
    startOnMainScene();
    // An empty answer, completed with the player's id, is enough to connect and leaves the service
    // base known for the poll.
    syncWith(Json::Value(Json::objectValue));
    events.clear();
    app->user.life = 3;
    app->httpgetMessages();
    app->httpgetMessages();  // one poll at a time
    ASSERT_EQ(service().callsTo("getmessages.php").size(), 1u);
    EXPECT_EQ(service().calls().back().body,
              "fuid=" + app->user.fuid + "&hdata=" + MD5::hex(salt() + app->user.fuid + salt()));
    service().answer("getmessages.php", ScriptedTransport::ok("{\"fuid\":\"" + app->user.fuid +
                                                              R"(","lrequests":[{"fuid":"F1","fname":"Ann"}],)"
                                                              R"("lifes":[{"fuid":"F2","fname":"Bo"}]})"));
    harness->advance(0.01);
    // Both entries count as messages, but only the one in "lifes" gives a life, so 3 becomes 4 and
    // not 5.
    EXPECT_EQ(app->messageCount, 2);
    EXPECT_EQ(app->user.life, 4);
    // The loader has to be released here, or the poll below would be turned away like the doubled
    // one above.
    EXPECT_FALSE(app->messageLoader);
    EXPECT_EQ(events, (std::vector<std::string>{"main:onhttpgetMessages", "main:refreshScene", "main:RefreshGold",
                                                "main:RefreshLife"}));
    events.clear();
    app->httpgetMessages();
    service().answer("getmessages.php", ScriptedTransport::failure());
    harness->advance(0.01);
    // Only the event that keeps the polling going is expected; the refresh events stay away
    // because no data changed.
    EXPECT_EQ(events, std::vector<std::string>{"main:onhttpgetMessages"}) << "a failed poll still schedules the next";
    EXPECT_EQ(app->messageCount, 2);
}

}  // namespace
