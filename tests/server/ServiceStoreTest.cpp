/*
 * Checks what the storage keeps underneath the service: its schema version, social friendships,
 * waiting messages and support texts. Where the service offers no way to reach a state, execSql
 * writes it straight into the tables, and then a new opening of the store or a sync shows how it
 * is taken. The tests of the schema let go of the fixture's store and game first and open the
 * storage again themselves.
 */
#include <thread>

#include "server/SocialIdentities.h"
#include "tests/server/ServiceFixture.h"

namespace kelvara::test {
namespace {

using ServiceStore = ServiceFixture;

TEST_P(ServiceStore, ADatabaseOfAnotherSchemaVersionIsRefusedUntouched) {
    // The fixture's own store and game go first, so that they do not hold the storage while its
    // version is changed.
    store_.reset();
    game_.reset();
    std::string error;
    ASSERT_TRUE(execSql("UPDATE schema_version SET version = 99", error)) << error;
    EXPECT_EQ(openStore(error), nullptr);
    EXPECT_NE(error.find("schema version 99"), std::string::npos) << error;
}

// Service processes started together on new storage: the schema is made once and every one opens it.
TEST_P(ServiceStore, ServicesStartingAtOnceShareOneSchema) {
    store_.reset();
    game_.reset();
    std::string error;
    ASSERT_TRUE(execSql("DROP TABLE schema_version; DROP TABLE players; DROP TABLE scores; DROP TABLE friends; "
                        "DROP TABLE messages; DROP TABLE support_messages; DROP TABLE social_identities; "
                        "DROP TABLE social_friends",
                        error))
        << error;
    std::vector<std::thread> starts;
    // One error text for each of the four starts, so that a failure names its own reason.
    std::vector<std::string> errors(4);
    std::vector<bool> opened(errors.size());
    for (size_t i = 0; i < errors.size(); ++i)
        starts.emplace_back([&, i] { opened[i] = openStore(errors[i]) != nullptr; });
    // The results are read only after every thread has ended.
    for (std::thread& t : starts) t.join();
    for (size_t i = 0; i < errors.size(); ++i) EXPECT_TRUE(opened[i]) << errors[i];
    open();
    EXPECT_TRUE(sync(SyncBody{})["fuid"].isString());
    // One version row, not one per start: only then is the version changed and the storage refused.
    ASSERT_TRUE(execSql("UPDATE schema_version SET version = 99 WHERE (SELECT count(*) FROM schema_version) = 1",
                        error))
        << error;
    // With four version rows the update would have matched none, which is no SQL error; the
    // version would have stayed and this opening would have succeeded.
    EXPECT_EQ(openStore(error), nullptr);
    EXPECT_NE(error.find("schema version 99"), std::string::npos) << error;
}

TEST_P(ServiceStore, SocialIdentitiesAreMadeOnceFromTheIdAndFriendshipsHoldBothWays) {
    service::SocialIdentity first = service::generatedIdentity("2001");
    // The same id must give the same name on a second call, with nothing stored in between.
    EXPECT_EQ(first.name, service::generatedIdentity("2001").name);
    EXPECT_EQ(first.name, first.firstName + " " + first.lastName);
    EXPECT_TRUE(first.gender == "male" || first.gender == "female");

    // 2001 is the first argument here and the second in the next call, so the order of the two
    // must not matter.
    ASSERT_TRUE(store_->addSocialFriendship(first, service::generatedIdentity("2002")));
    ASSERT_TRUE(store_->addSocialFriendship(service::generatedIdentity("2003"), first));
    // Only 2003 ever syncs, which is why it alone counts as installed below.
    SyncBody player;
    player.fuid = "2003";
    sync(player);
    open();
    std::vector<service::SocialFriend> friends;
    ASSERT_TRUE(store_->socialFriends("2001", friends));
    ASSERT_EQ(friends.size(), 2u);
    EXPECT_EQ(friends[0].identity.id, "2002");
    EXPECT_FALSE(friends[0].installed);
    EXPECT_TRUE(friends[1].installed);
    // The other direction of the first link. The vector still holds two friends from before, so a
    // size of 1 also shows that it is refilled and not appended to.
    ASSERT_TRUE(store_->socialFriends("2002", friends));
    ASSERT_EQ(friends.size(), 1u);
    EXPECT_EQ(friends[0].identity.name, first.name);
}

TEST_P(ServiceStore, MessagesWaitingForAPlayerAreHandedOverOnce) {
    SyncBody p;
    p.fuid = "3001";
    // The first sync creates the player, so that the messages below wait for someone known.
    sync(p);
    std::string error;
    // Kind 0 arrives in lrequests, the two of kind 2 in lifes and kind 3 in helps. No row has kind
    // 1, and hrequests stays empty.
    ASSERT_TRUE(execSql("INSERT INTO messages (to_fuid, from_fuid, from_fname, kind, created) VALUES "
                        "('3001', '3002', 'Ana', 0, 1), ('3001', '3003', 'Ben', 2, 2), "
                        "('3001', '3003', 'Ben', 2, 3), ('3001', '3002', 'Ana', 3, 4)",
                        error))
        << error;
    Json::Value a = sync(p);
    ASSERT_EQ(a["lrequests"].size(), 1u);
    EXPECT_EQ(a["lrequests"][0]["fuid"].asString(), "3002");
    EXPECT_EQ(a["lrequests"][0]["fname"].asString(), "Ana");
    EXPECT_EQ(a["lifes"].size(), 2u);
    EXPECT_EQ(a["helps"].size(), 1u);
    EXPECT_TRUE(a["hrequests"].empty());
    Json::Value again = sync(p);
    for (const char* list : {"lrequests", "hrequests", "lifes", "helps"}) EXPECT_TRUE(again[list].empty()) << list;
}

// What the operator reads back is what the player sent, byte for byte, also when it is not text.
TEST_P(ServiceStore, SupportMessagesKeepTheirBytes) {
    // The length 13 counts the bytes up to the line feed. The zero byte is added as a string of
    // its own because a literal read as a C string would end there; storage that did the same
    // would lose "after". The bytes FF and FE are not valid UTF-8.
    const std::string bytes = std::string("caf\xC3\xA9 \xFF\xFE end\n", 13) + std::string(1, '\0') + "after";
    ASSERT_TRUE(store_->storeSupportMessage({"Ann", "ann@example.org", "Bug", bytes, "P-1", 5}));
    std::vector<service::SupportMessage> kept;
    ASSERT_TRUE(store_->supportMessages(kept));
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0].message, bytes);
    EXPECT_EQ(kept[0].user, "P-1");
    EXPECT_EQ(kept[0].now, 5);
}

KELVARA_ON_EVERY_STORAGE(ServiceStore);

}  // namespace
}  // namespace kelvara::test
