// `kelvara-service friends seed N`: N new social ids, all friends of each other, printed one a
// line; every seeding makes new people, and a count out of range changes nothing.
#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "server/FriendSeeding.h"
#include "server/RequestValues.h"
#include "tests/server/ServiceFixture.h"

using namespace kelvara::test;

namespace {

class FriendSeeding : public ServiceFixture {
protected:
    // The printed lines and the exit status of the service's command line `args`.
    std::vector<std::string> run(const std::string& args, int& status) {
        const std::string command = std::string(KELVARA_SERVICE_EXECUTABLE) + " " + args + " 2>/dev/null";
        std::vector<std::string> lines;
        FILE* out = ::popen(command.c_str(), "r");
        if (!out) {
            status = -1;
            return lines;
        }
        std::string text;
        char chunk[256];
        for (size_t n; (n = std::fread(chunk, 1, sizeof chunk, out)) > 0;) text.append(chunk, n);
        status = ::pclose(out);
        std::istringstream in(text);
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
};

TEST_P(FriendSeeding, SeedsNewSocialIdsThatAreAllFriendsOfEachOther) {
    if (stopped()) return;
    const std::string data = (dir_ / "seeded").string();
    const std::string storage = " " + storageArgs(data)[0] + " " + storageArgs(data)[1];
    int status = 0;
    const std::vector<std::string> first = run("friends seed 3" + storage, status);
    ASSERT_EQ(status, 0);
    ASSERT_EQ(first.size(), 3u);
    const std::vector<std::string> second = run("friends seed 2" + storage, status);
    ASSERT_EQ(status, 0);
    ASSERT_EQ(second.size(), 2u);
    std::set<std::string> all(first.begin(), first.end());
    all.insert(second.begin(), second.end());
    EXPECT_EQ(all.size(), 5u) << "each seeding makes new people";

    std::string error;
    auto store = openStoreOf(data, error);
    ASSERT_TRUE(store) << error;
    for (const std::vector<std::string>* group : {&first, &second})
        for (const std::string& id : *group) {
            EXPECT_TRUE(service::isSocialId(id)) << id;
            std::vector<service::SocialFriend> friends;
            ASSERT_TRUE(store->socialFriends(id, friends));
            std::set<std::string> got;
            for (const service::SocialFriend& f : friends) got.insert(f.identity.id);
            std::set<std::string> others(group->begin(), group->end());
            others.erase(id);
            EXPECT_EQ(got, others) << id << " is a friend of every other one of its seeding, and of no one else";
        }
}

TEST_P(FriendSeeding, ACountOutOfRangeIsRefused) {
    if (stopped()) return;
    const std::string data = (dir_ / "refused").string();
    const std::string storage = " " + storageArgs(data)[0] + " " + storageArgs(data)[1];
    for (const char* count : {"0", "101", "many"}) {
        int status = 0;
        EXPECT_TRUE(run(std::string("friends seed ") + count + storage, status).empty()) << count;
        EXPECT_NE(status, 0) << count;
    }
}

// A link the storage refuses partway leaves nobody of that seeding linked: a seeding is one change.
TEST_P(FriendSeeding, ALinkRefusedPartwayLeavesNoneOfTheSeeding) {
    if (stopped()) return;
    store_.reset();
    game_.reset();
    std::string error;
    // This storage refuses any link of the third person (the only id that ends in 3). SQLite's
    // INSERT OR IGNORE would skip a row that breaks a CHECK, so there a trigger refuses it.
    const char* refuseThird =
        GetParam() == Backend::Sqlite
            ? "CREATE TRIGGER refuse_third BEFORE INSERT ON social_friends WHEN NEW.a LIKE '%3' OR NEW.b LIKE '%3' "
              "BEGIN SELECT RAISE(ABORT, 'refused'); END"
            : "ALTER TABLE social_friends ADD CHECK (a NOT LIKE '%3' AND b NOT LIKE '%3')";
    ASSERT_TRUE(execSql(refuseThird, error)) << error;
    open();
    std::vector<std::string> ids;
    EXPECT_FALSE(service::seedFriends(*store_, 4, ids));
    ASSERT_EQ(ids.size(), 4u);
    for (const std::string& id : ids) {
        std::vector<service::SocialFriend> friends;
        ASSERT_TRUE(store_->socialFriends(id, friends));
        EXPECT_TRUE(friends.empty()) << id << " was linked by a seeding that failed";
    }
}

KELVARA_ON_EVERY_STORAGE(FriendSeeding);

}  // namespace
