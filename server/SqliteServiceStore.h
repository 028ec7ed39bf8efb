#pragma once
// The embedded storage: one SQLite file in WAL mode, one connection owned by a BatchWriter that
// runs every operation, with group commit.
#include <memory>
#include <string>

#include "server/BatchWriter.h"

#include "server/ServiceStore.h"
#include "server/SqliteDb.h"

namespace service {

class SqliteServiceStore : public ServiceStore {
public:
    // Opens (creating) the database file at `path` and its schema; null with `error` set when the
    // file cannot be opened or carries a schema this build does not know.
    static std::unique_ptr<SqliteServiceStore> open(const std::string& path, std::string& error);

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

    static constexpr int kSchemaVersion = 1;

private:
    SqliteServiceStore() = default;
    bool createSchema(std::string& error);
    bool prepare();

    // Steps of the operations above, run on the storage thread inside their transaction.
    bool syncSteps(const SyncRequest& r, SyncResult& out);
    bool ensurePlayer(const SyncRequest& r);
    bool keepBest(const std::string& fuid, const ScoreEntry& e);
    bool raiseLevel(const std::string& fuid);
    bool takeRequestWait(const std::string& fuid, const SyncRequest& r, SyncResult& out);
    bool takeMessages(const std::string& fuid, Mailbox& out);
    bool playerExists(const std::string& fuid, bool& found);
    bool storeWallet(const std::string& fuid, const Wallet& w);
    bool sendGift(const MessageSend& send, int& sent);
    bool readPlayer(const std::string& fuid, PlayerState& out, bool& found);
    bool readFriends(const SyncRequest& r, SyncResult& out);
    bool storeIdentity(const SocialIdentity& identity);
    bool readIdentity(const std::string& id, SocialIdentity& out, bool& found);

    SqliteDb db_;
    SqliteStatement selectPlayer_, insertPlayer_, updateIdentity_, upsertScore_, maxScoredLevel_, updateLevel_,
        linkFriend_, selectWaits_, updateWaits_, selectMessages_, markDelivered_, selectScores_, selectFbFriends_,
        selectFriends_, updateScorer_, selectLeaders_, insertIdentity_, selectIdentity_, linkSocial_,
        selectSocialFriends_, playerExists_, insertRequest_, openLifeWait_, openHelpWait_, findRequest_,
        markAnswered_, insertGift_, takeLike_, takeRate_, insertSupport_, selectSupport_, updateWallet_;
    std::unique_ptr<BatchWriter> writer_;  // last: stops before the statements and the connection close
};

}  // namespace service
