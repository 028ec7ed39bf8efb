#pragma once
// The shared storage: a PostgreSQL database that several service processes may serve at once.
// Each operation is one transaction on a connection of the process's pool.
//
// Concurrency: READ COMMITTED with row locks and single-statement updates rather than
// SERIALIZABLE. Every read-modify-write of a player (gold, stock, waits, level) first locks the
// player's row, and counters change in one UPDATE (gold + reward, greatest score) or an
// INSERT ... ON CONFLICT, so concurrent requests from any process queue on the row they touch
// instead of failing and being retried; a hot player (one shared account, a popular friend) then
// costs waiting, not aborted work. Rows of several keys are always locked in one order (the
// player's own row first, then link rows sorted by key), which rules out deadlocks between the
// operations; should one still happen, the pool runs the transaction again.
#include <memory>
#include <string>

#include "server/PgPool.h"
#include "server/ServiceStore.h"

namespace service {

class PgServiceStore : public ServiceStore {
public:
    // Connections each process keeps at most; the requests beyond wait for one. Three processes
    // then stay well below a default server's 100 connections.
    static constexpr size_t kConnections = 16;
    static constexpr int kSchemaVersion = 1;

    // Connects to `url` and creates or checks the schema; null with `error` set (the password
    // never in it) when the database cannot be reached or carries a schema this build does not know.
    static std::unique_ptr<PgServiceStore> open(const std::string& url, std::string& error);

    bool sync(const SyncRequest& request, SyncResult& out) override;
    bool recordScore(const ScoreUpload& upload, bool& known) override;
    bool leaderboard(int level, const std::vector<std::string>& ids, std::vector<LeaderRow>& out) override;

    bool sendMessages(const MessageSend& send, bool& known, int& sent) override;
    bool takeMail(const std::string& fuid, bool& known, Mailbox& out) override;
    bool takeReward(const std::string& fuid, bool like, int gold, bool& known, bool& granted) override;
    bool storeSupportMessage(const SupportMessage& message) override;
    bool supportMessages(std::vector<SupportMessage>& out) override;
    bool buy(const Purchase& purchase, PurchaseOutcome& outcome, Wallet& after) override;
    bool usePowerUp(const std::string& fuid, int index, bool& known, bool& used, Wallet& after) override;

    bool socialIdentity(const SocialIdentity& generated, SocialIdentity& out) override;
    bool socialFriends(const std::string& id, std::vector<SocialFriend>& out) override;
    bool addSocialFriendships(const std::vector<Friendship>& pairs) override;

private:
    explicit PgServiceStore(const std::string& url);
    static void prepare(pqxx::connection& c);
    bool createSchema(std::string& error);

    PgPool pool_;
};

}  // namespace service
