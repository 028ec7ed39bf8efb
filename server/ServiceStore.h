#pragma once
// The service's storage behind one interface: the game's players and their scores, friends and
// messages, and the social stand-in's identities and friend graph. Each operation is one atomic
// step (one transaction), so a request that fails changes nothing. SQLite is the embedded default.
#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace service {

// Results are kept for levels 1 to 4999, the range of the game's score tables.
inline constexpr int kMaxLevel = 4999;

struct ScoreEntry {
    int level = 0;
    int score = 0;
    int stars = 0;
};

struct FriendEntry {
    std::string fuid;
    std::string fname;
    int level = 0;
};

// A message waiting for its receiver: a request or a gift from the friend `fuid`.
struct MessageEntry {
    std::string fuid;
    std::string fname;
};

enum class MessageKind { LifeRequest = 0, HelpRequest = 1, Life = 2, Help = 3 };

// The messages handed to a player in one answer, each list oldest first.
struct Mailbox {
    std::vector<MessageEntry> lifeRequests, helpRequests, lives, helps;
};

// Friends asked for a life or for help, or a gift that answers a friend's request.
struct MessageSend {
    std::string fuid;   // the sender
    std::string fname;  // the sender's name as the receivers see it
    MessageKind kind = MessageKind::LifeRequest;
    std::vector<std::string> to;
    int64_t now = 0;
};

// A purchase with gold; modes 12 to 18 add `pack` of power-up mode − 11.
struct Purchase {
    std::string fuid;
    int mode = 0;
    int price = 0;
    int pack = 0;
    int stockLimit = 0;
};

enum class PurchaseOutcome { Bought, NotEnoughGold, StockFull, UnknownPlayer };

struct Wallet {
    int gold = 0;
    std::array<int, 7> powerUps{};
};

struct SupportMessage {
    std::string name, email, subject, message, user;
    int64_t now = 0;
};

struct PlayerState {
    std::string fuid;
    int userType = 0;
    int gold = 0;
    int level = 1;
    std::string fname, lname, name;
    std::array<int, 7> powerUps{};
    bool liked = false;
    bool rated = false;
};

// What a new player starts with.
struct NewPlayer {
    int gold = 0;
    std::array<int, 7> powerUps{};
};

struct SyncRequest {
    std::string fuid;
    std::string fname, lname, name, email, gender, udid;
    int platform = 0;
    int userType = 0;
    std::vector<ScoreEntry> scores;        // results to keep as the best per level
    std::vector<std::string> fbfriends;    // the player's friends on the social network
    int64_t now = 0;                       // seconds of the service clock
    int requestWaitSeconds = 0;
    NewPlayer start;
};

struct SyncResult {
    PlayerState player;
    bool lifeRequestWaitOver = false;
    bool helpRequestWaitOver = false;
    Mailbox mail;  // delivered with this answer
    std::vector<ScoreEntry> scores;                                      // every stored best, by level
    std::vector<FriendEntry> friends, fbfriends;
};

struct ScoreUpload {
    std::string fuid;
    std::string fname, lname, name;
    ScoreEntry result;
};

struct LeaderRow {
    std::string fuid;
    std::string fname;
    int score = 0;
};

struct SocialIdentity {
    std::string id, name, firstName, lastName, email, gender;
};

struct SocialFriend {
    SocialIdentity identity;
    bool installed = false;  // the friend has a game account
};

class ServiceStore {
public:
    virtual ~ServiceStore() = default;

    // The user sync: creates the player on first sight, keeps the uploaded results as the best per
    // level, links the social friends, and hands over (once) the messages waiting for the player.
    virtual bool sync(const SyncRequest& request, SyncResult& out) = 0;
    // Keeps one result as the best of its level; `known` is false (and nothing is stored) for a
    // player the service has never seen.
    virtual bool recordScore(const ScoreUpload& upload, bool& known) = 0;
    // The stored results of `level` among `ids`, best first.
    virtual bool leaderboard(int level, const std::vector<std::string>& ids, std::vector<LeaderRow>& out) = 0;

    // Stores a request from `send.fuid` to each id of `send.to` that is a player (a request still
    // waiting from the same sender is not repeated), or a gift that answers a request the receiver
    // made of the sender; `sent` counts the messages stored. `known` is false for an unknown
    // sender. A request opens the sender's waiting time for that kind when none runs.
    virtual bool sendMessages(const MessageSend& send, bool& known, int& sent) = 0;
    // Hands over (once) the messages waiting for `fuid`; `known` is false for an unknown player.
    virtual bool takeMail(const std::string& fuid, bool& known, Mailbox& out) = 0;
    // Gives the like (`like` true) or rate reward once: adds `gold` to the player's gold and sets
    // `granted`; `granted` stays false when the reward was taken before.
    virtual bool takeReward(const std::string& fuid, bool like, int gold, bool& known, bool& granted) = 0;
    virtual bool storeSupportMessage(const SupportMessage& message) = 0;
    // Every kept support message, oldest first (for the operator).
    virtual bool supportMessages(std::vector<SupportMessage>& out) = 0;
    // Takes the price from the player's gold (when it is enough) and adds the bought pack; `after`
    // is the player's gold and stock once done (or as they are when nothing was bought).
    virtual bool buy(const Purchase& purchase, PurchaseOutcome& outcome, Wallet& after) = 0;
    // Takes one of power-up `index` (0 to 6); `used` is false when the stock is empty.
    virtual bool usePowerUp(const std::string& fuid, int index, bool& known, bool& used, Wallet& after) = 0;

    // The stored identity of `generated.id`, stored first as `generated` when it is new.
    virtual bool socialIdentity(const SocialIdentity& generated, SocialIdentity& out) = 0;
    // The identity's friends in the graph, ordered by id.
    virtual bool socialFriends(const std::string& id, std::vector<SocialFriend>& out) = 0;
    // Makes each pair friends (both ways), storing any identity that is new: all of them or, when
    // the storage refuses one, none.
    using Friendship = std::pair<SocialIdentity, SocialIdentity>;
    virtual bool addSocialFriendships(const std::vector<Friendship>& pairs) = 0;
    bool addSocialFriendship(const SocialIdentity& a, const SocialIdentity& b) { return addSocialFriendships({{a, b}}); }
};

}  // namespace service
