/*
 * Checks the help gates, friends, messages and daily lists that GameApp keeps in the key-value
 * store, mostly by comparing the exact stored text. Records are strings of an id and a name joined
 * by "*=tov=*". Tests that plant stored texts do so before start(), which loads them; others
 * change the lists in memory, save, and load again. Loading message lists adds their entries to
 * messageCount, whereas the daily lists leave it alone.
 */
#include <gtest/gtest.h>

#include "tests/app/GameAppFixture.h"

using namespace kelvara::test;

namespace {
// Compared as a whole, so key order, the missing spaces and the final line break all count.
const char* kDefaultGates =
    "{\"root\":[{\"isp\":false,\"level\":20,\"usercount\":2,\"users\":[]},"
    "{\"isp\":false,\"level\":43,\"usercount\":3,\"users\":[]},"
    "{\"isp\":false,\"level\":64,\"usercount\":3,\"users\":[]},"
    "{\"isp\":false,\"level\":80,\"usercount\":3,\"users\":[]},"
    "{\"isp\":false,\"level\":97,\"usercount\":4,\"users\":[]},"
    "{\"isp\":false,\"level\":117,\"usercount\":4,\"users\":[]},"
    "{\"isp\":false,\"level\":133,\"usercount\":4,\"users\":[]}]}\n";

const HelpMoldelDM* gate(const GameApp& app, int level) {
    // The pointer leads into arrayHelp, so look the gate up again after each load. It is null when
    // no gate has that level.
    for (const HelpMoldelDM& g : app.arrayHelp)
        if (g.level == level) return &g;
    return nullptr;
}
}  // namespace

class SocialRecords : public GameAppFixture {};

TEST_F(SocialRecords, FreshInstallStoresTheDefaultGatesAndHasNothingUnread) {
    start();
    EXPECT_EQ(store->getStringForKey("user_help"), kDefaultGates);
    EXPECT_EQ(app->arrayHelp.size(), 7u);
    EXPECT_EQ(app->messageCount, 0);
}

TEST_F(SocialRecords, StoredMessagesAreUnreadAfterStart) {
    store->setStringForKey("user_request_life", "[\"a*=tov=*Ann\",\"b*=tov=*Bo\",\"c*=tov=*Cy\"]\n");
    store->setStringForKey("user_receive_help", "[\"d*=tov=*Di\"]\n");
    store->setStringForKey("user_daily_request_life", "[\"a\",\"b\"]\n");
    start();
    // Three life requests and one received help make four; the two daily entries are not messages.
    EXPECT_EQ(app->messageCount, 4);
    EXPECT_EQ(app->arrayRequestLife, (std::vector<std::string>{"a*=tov=*Ann", "b*=tov=*Bo", "c*=tov=*Cy"}));
    EXPECT_EQ(app->arrayReceiveHelp, std::vector<std::string>{"d*=tov=*Di"});
    EXPECT_EQ(app->arrayDailyRequestLife, (std::vector<std::string>{"a", "b"}));
}

TEST_F(SocialRecords, HelpsOpenTheGateOfTheOpenLevel) {
    start();
    // The gate at level 43 needs three helps and the one at 20 needs two. Helpers are not checked
    // for duplicates, so F1 twice opens the latter.
    struct Case {
        int level;
        std::vector<std::string> helpers;
        bool open;
        size_t listed;
    } cases[] = {
        {43, {"F1", "F2"}, false, 2},
        {43, {"F1", "F2", "F3"}, true, 3},
        {20, {"F1", "F1"}, true, 2},  // the same friend counts again
    };
    for (const Case& c : cases) {
        app->loadHelpData();
        // Loading without a stored record gives closed defaults. Without this, the second case at
        // level 43 would start with the two helpers of the first.
        store->deleteValueForKey("user_help");
        app->loadHelpData();
        app->user.level = c.level;
        for (const std::string& id : c.helpers) app->creditHelp(id);
        ASSERT_TRUE(gate(*app, c.level));
        EXPECT_EQ(gate(*app, c.level)->isp, c.open) << c.level << " after " << c.helpers.size();
        // The listed count forms an iterator into helpers and must not exceed their number.
        EXPECT_EQ(gate(*app, c.level)->users, std::vector<std::string>(c.helpers.begin(), c.helpers.begin() + c.listed));
        app->loadHelpData();  // what was stored comes back
        EXPECT_EQ(gate(*app, c.level)->isp, c.open);
    }
}

TEST_F(SocialRecords, AHelpWithoutAClosedGateChangesNoRecord) {
    start();
    // No gate has level 44, so the help finds nothing to change.
    app->user.level = 44;
    app->creditHelp("F1");
    EXPECT_EQ(store->getStringForKey("user_help"), kDefaultGates);
    app->user.level = 20;
    app->creditHelp("F1");
    app->creditHelp("F2");
    std::string opened = store->getStringForKey("user_help");
    // The gate is already open after two helps; a third must not be appended to its users.
    app->creditHelp("F3");
    EXPECT_EQ(store->getStringForKey("user_help"), opened);
}

TEST_F(SocialRecords, GatesOpenByConfirmedScoreAndByGold) {
    start();
    // This call takes the gate's level as an argument, whereas the gold variant below uses the
    // player's own level.
    app->openHelpGatesOfLevel(64);
    EXPECT_TRUE(gate(*app, 64)->isp);
    EXPECT_FALSE(gate(*app, 80)->isp);
    app->user.level = 97;
    app->openHelpGateWithGold();
    EXPECT_TRUE(gate(*app, 97)->isp);
    app->loadHelpData();
    EXPECT_TRUE(gate(*app, 97)->isp);
    // Log-out removes the records; the closed defaults come back.
    store->deleteValueForKey("user_help");
    app->loadHelpData();
    EXPECT_FALSE(gate(*app, 97)->isp);
    EXPECT_EQ(store->getStringForKey("user_help"), kDefaultGates);
}

TEST_F(SocialRecords, ListsAreStoredCompactAndComeBackInOrder) {
    start();
    app->arrayGameFriends = {{}, {}};
    // Only fname, fuid and level reach the stored text, and members left unset are written as an
    // empty string or 0.
    app->arrayGameFriends[0].fuid = "f1";
    app->arrayGameFriends[0].fname = "Ann";
    app->arrayGameFriends[0].level = 3;
    app->arrayGameFriends[1].fuid = "f2";
    app->saveFriendsData();
    EXPECT_EQ(store->getStringForKey("user_friends"),
              "[{\"fname\":\"Ann\",\"fuid\":\"f1\",\"level\":3},{\"fname\":\"\",\"fuid\":\"f2\",\"level\":0}]\n");
    app->arrayGameFriends.clear();
    app->loadFriendsData();
    ASSERT_EQ(app->arrayGameFriends.size(), 2u);
    EXPECT_EQ(app->arrayGameFriends[0].fname, "Ann");
    EXPECT_EQ(app->arrayGameFriends[0].level, 3);

    app->arrayRequestHelp = {social::recordText("f1", "Ann"), social::recordText("f2", "Bo")};
    app->saveRequestHelpData();
    EXPECT_EQ(store->getStringForKey("user_request_help"), "[\"f1*=tov=*Ann\",\"f2*=tov=*Bo\"]\n");
    // Loading adds to the count, so it is cleared first to see this list's two entries alone.
    app->messageCount = 0;
    app->loadRequestHelpData();
    EXPECT_EQ(app->messageCount, 2);
}

TEST_F(SocialRecords, DailyListsHoldUntilReset) {
    start();
    app->arrayDailyRequestLife = {"A", "B"};
    app->saveDailyRequestLifeData();
    app->arrayDailyRequestHelp = {"C"};
    app->saveDailyRequestHelpData();
    app->loadDailyRequestLifeData();
    app->loadDailyRequestHelpData();
    EXPECT_EQ(app->arrayDailyRequestLife, (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(app->arrayDailyRequestHelp, std::vector<std::string>{"C"});
    app->resetDailyRequestLifeData();
    EXPECT_TRUE(app->arrayDailyRequestLife.empty());
    // A reset stores an empty array instead of removing the key, and leaves the other daily list
    // as it was.
    EXPECT_EQ(store->getStringForKey("user_daily_request_life"), "[]\n");
    EXPECT_EQ(store->getStringForKey("user_daily_request_help"), "[\"C\"]\n");
    app->resetDailyRequestHelpData();
    EXPECT_EQ(store->getStringForKey("user_daily_request_help"), "[]\n");
}

TEST_F(SocialRecords, BadStoredListsLoadWithoutACrashAndAreKeptAside) {
    // Damage is handled at the smallest level possible. Text that cannot be parsed gives an empty
    // list and a copy under the "_refused" key; entries of the wrong type are skipped; a wrong
    // member inside a friend reads as its default.
    store->setStringForKey("user_request_life", "{oops");
    store->setStringForKey("user_receive_life", "[\"a*=tov=*A\",5,null,\"b*=tov=*B\"]");
    store->setStringForKey("user_friends", "[{\"fuid\":7,\"fname\":\"Al\",\"level\":\"x\"},3]");
    store->setStringForKey("user_help", "{\"root\":\"x\"}");
    // Thousands of unclosed brackets test that deep nesting is refused without exhausting the
    // stack.
    store->setStringForKey("user_daily_request_help", std::string(5000, '['));
    start();
    EXPECT_TRUE(app->arrayRequestLife.empty());
    EXPECT_EQ(store->getStringForKey("user_request_life_refused"), "{oops");
    EXPECT_EQ(app->arrayReceiveLife, (std::vector<std::string>{"a*=tov=*A", "b*=tov=*B"}));
    EXPECT_EQ(app->messageCount, 2);
    ASSERT_EQ(app->arrayGameFriends.size(), 1u);
    EXPECT_EQ(app->arrayGameFriends[0].fuid, "");
    EXPECT_EQ(app->arrayGameFriends[0].fname, "Al");
    EXPECT_EQ(app->arrayGameFriends[0].level, 0);
    EXPECT_EQ(app->arrayHelp.size(), 7u) << "unusable help records give the closed defaults";
    EXPECT_EQ(store->getStringForKey("user_help_refused"), "{\"root\":\"x\"}");
    EXPECT_TRUE(app->arrayDailyRequestHelp.empty());
}
