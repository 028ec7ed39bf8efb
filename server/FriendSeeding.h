#pragma once
// Seeding the social stand-in for tests and demos: a number of new made-up people who are all
// friends of each other, so that several games can log in as friends at once.
#include <string>
#include <vector>

#include "server/ServiceStore.h"

namespace service {

inline constexpr int kMaxSeededFriends = 100;

// `count` (1 to kMaxSeededFriends) new social ids, each linked as a friend to every other; `ids`
// gets them in order. The ids carry a random part, so every seeding makes new people. False when
// the storage refused a link; then it has stored none of them.
bool seedFriends(ServiceStore& store, int count, std::vector<std::string>& ids);

// `friends seed N`: seeds and prints one id a line; the exit status.
int printSeededFriends(ServiceStore& store, int count);

}  // namespace service
