#include <sqlite3.h>

#include "server/SocialIdentities.h"
#include "tests/server/ServiceFixture.h"

namespace kelvara::test {
namespace {

using ServiceStore = ServiceFixture;

TEST_F(ServiceStore, ADatabaseOfAnotherSchemaVersionIsRefusedUntouched) {
    store_.reset();
    game_.reset();
    const std::string path = (dir_ / "service.sqlite").string();
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "UPDATE schema_version SET version = 99", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
    std::string error;
    EXPECT_EQ(service::SqliteServiceStore::open(path, error), nullptr);
    EXPECT_NE(error.find("schema version 99"), std::string::npos) << error;
}

TEST_F(ServiceStore, SocialIdentitiesAreMadeOnceFromTheIdAndFriendshipsHoldBothWays) {
    service::SocialIdentity first = service::generatedIdentity("2001");
    EXPECT_EQ(first.name, service::generatedIdentity("2001").name);
    EXPECT_EQ(first.name, first.firstName + " " + first.lastName);
    EXPECT_TRUE(first.gender == "male" || first.gender == "female");

    ASSERT_TRUE(store_->addSocialFriendship(first, service::generatedIdentity("2002")));
    ASSERT_TRUE(store_->addSocialFriendship(first, service::generatedIdentity("2003")));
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
    ASSERT_TRUE(store_->socialFriends("2002", friends));
    ASSERT_EQ(friends.size(), 1u);
    EXPECT_EQ(friends[0].identity.name, first.name);
}

TEST_F(ServiceStore, MessagesWaitingForAPlayerAreHandedOverOnce) {
    SyncBody p;
    p.fuid = "3001";
    sync(p);
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open((dir_ / "service.sqlite").string().c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db,
                               "INSERT INTO messages (to_fuid, from_fuid, from_fname, kind, created) VALUES "
                               "('3001', '3002', 'Ana', 0, 1), ('3001', '3003', 'Ben', 2, 2), "
                               "('3001', '3003', 'Ben', 2, 3), ('3001', '3002', 'Ana', 3, 4)",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(db);
    }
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

}  // namespace
}  // namespace kelvara::test
