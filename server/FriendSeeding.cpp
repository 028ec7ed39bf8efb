/*
 * Makes up a group of people and links every pair of them in the store. seedFriends() draws one
 * random token for the run, numbers the ids from 1, turns them into identities and hands all pairs
 * over in a single call; printSeededFriends() prints the ids only once that has succeeded.
 */
#include "server/FriendSeeding.h"

#include <cstdio>
#include <random>

#include "platform/base/Log.h"
#include "server/SocialIdentities.h"

namespace service {

namespace {
// Eight hex digits from the system's random source: the run's part of every id.
std::string runToken() {
    std::random_device source;
    // Eight digits and the closing null.
    char text[9];
    std::snprintf(text, sizeof text, "%08x", unsigned(source()));
    return text;
}
}  // namespace

bool seedFriends(ServiceStore& store, int count, std::vector<std::string>& ids) {
    ids.clear();
    if (count < 1 || count > kMaxSeededFriends) return false;
    const std::string token = runToken();
    // Filled before the store is asked, so ids is not empty after a refused link: go by the return
    // value.
    for (int i = 1; i <= count; ++i) ids.push_back("friend_" + token + "_" + std::to_string(i));
    std::vector<SocialIdentity> people;
    for (const std::string& id : ids) people.push_back(generatedIdentity(id));
    SocialIdentity stored;
    // One friend alone still has to exist at the stand-in.
    if (count == 1) return store.socialIdentity(people[0], stored);
    std::vector<ServiceStore::Friendship> pairs;
    for (size_t a = 0; a < people.size(); ++a)
        for (size_t b = a + 1; b < people.size(); ++b) pairs.emplace_back(people[a], people[b]);
    return store.addSocialFriendships(pairs);
}

int printSeededFriends(ServiceStore& store, int count) {
    std::vector<std::string> ids;
    if (!seedFriends(store, count, ids)) {
        KERROR("friends seed: the storage refused the change");
        return 1;
    }
    for (const std::string& id : ids) std::printf("%s\n", id.c_str());
    return 0;
}

}  // namespace service
