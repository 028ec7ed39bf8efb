#pragma once
// What the service has acknowledged to the suites' players, kept as a model: each player's gold,
// power-up stock, rewards and best scores (changed only by that player's own requests, so the
// model is exact), and the messages between players, stored (as the senders were told) and
// delivered (as the receivers got them).
#include <array>
#include <atomic>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "tests/reliability/ServiceClient.h"

namespace kelvara::test {

// The message kinds in the order of the answer lists.
enum MessageList { kLifeRequests, kHelpRequests, kLives, kHelps, kMessageLists };
inline constexpr const char* kMessageListNames[kMessageLists] = {"lrequests", "hrequests", "lifes", "helps"};

struct PlayerModel {
    std::string fuid, fname;
    int gold = 0;
    std::array<int, 7> stock{};
    bool liked = false, rated = false;
    std::map<int, int> best, stars;  // by level
};

class MessageLedger {
public:
    explicit MessageLedger(int players);
    void stored(int from, int to, int list, int n = 1) { at(stored_, from, to, list) += n; }
    void delivered(int from, int to, int list) { at(delivered_, from, to, list) += 1; }
    int storedCount(int from, int to, int list) const { return at(stored_, from, to, list); }
    int deliveredCount(int from, int to, int list) const { return at(delivered_, from, to, list); }
    long total(bool deliveredOnes) const;
    // "from -> to list: stored n, delivered m" for every pair where the two differ.
    std::vector<std::string> differences(const std::vector<PlayerModel>& players) const;

private:
    using Counts = std::unique_ptr<std::atomic<int>[]>;
    std::atomic<int>& at(const Counts& c, int from, int to, int list) const {
        return c[size_t((from * players_ + to) * kMessageLists + list)];
    }
    int players_;
    Counts stored_, delivered_;
};

// Counts the messages of an answer's lists as delivered to player `to`; `indexOf` maps a sender's
// id to its player number. False when a sender is no player of the suite.
bool deliverMail(const Json::Value& answer, int to, const std::map<std::string, int>& indexOf, MessageLedger& ledger);

// Player `i`'s id in a run of the suite.
std::string playerId(const std::string& run, int i);

}  // namespace kelvara::test
