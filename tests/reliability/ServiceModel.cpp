/*
 * Keeps the books on messages between players. Each sender, receiver and list has one counter for
 * what was acknowledged as stored and one for what arrived; deliverMail() raises the second from
 * an answer's lists, and differences() names the counters that disagree. Messages still waiting
 * count as differences, so the mailboxes have to be emptied before that comparison.
 */
#include "tests/reliability/ServiceModel.h"

#include "app/JsonText.h"

namespace kelvara::test {

// The trailing parentheses start every counter at zero. For 64 players there are 64 * 64 * 4 =
// 16384 in each array.
MessageLedger::MessageLedger(int players)
    : players_(players),
      stored_(new std::atomic<int>[size_t(players * players * kMessageLists)]()),
      delivered_(new std::atomic<int>[size_t(players * players * kMessageLists)]()) {}

long MessageLedger::total(bool deliveredOnes) const {
    long n = 0;
    for (int i = 0; i < players_ * players_ * kMessageLists; ++i) n += (deliveredOnes ? delivered_ : stored_)[size_t(i)];
    return n;
}

std::vector<std::string> MessageLedger::differences(const std::vector<PlayerModel>& players) const {
    std::vector<std::string> out;
    for (int from = 0; from < players_; ++from)
        for (int to = 0; to < players_; ++to)
            for (int list = 0; list < kMessageLists; ++list)
                if (storedCount(from, to, list) != deliveredCount(from, to, list))
                    out.push_back(players[size_t(from)].fuid + " -> " + players[size_t(to)].fuid + " " +
                                  kMessageListNames[list] + ": stored " + std::to_string(storedCount(from, to, list)) +
                                  ", delivered " + std::to_string(deliveredCount(from, to, list)));
    return out;
}

bool deliverMail(const Json::Value& answer, int to, const std::map<std::string, int>& indexOf, MessageLedger& ledger) {
    bool known = true;
    for (int list = 0; list < kMessageLists; ++list) {
        const Json::Value& entries = jsontext::member(answer, kMessageListNames[list]);
        // A list that is absent or of another type holds no mail and is not an error.
        if (!entries.isArray()) continue;
        for (const Json::Value& e : entries) {
            auto it = indexOf.find(jsontext::stringMember(e, "fuid"));
            if (it == indexOf.end()) {
                // A stranger's message is left out of the ledger, but the remaining ones are still
                // counted.
                known = false;
                continue;
            }
            ledger.delivered(it->second, to, list);
        }
    }
    return known;
}

std::string playerId(const std::string& run, int i) { return run + "-player-" + std::to_string(i); }

}  // namespace kelvara::test
