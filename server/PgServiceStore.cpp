/*
 * Keeps players, scores, friendships, messages, purchases and social identities in PostgreSQL
 * through prepared statements. The store's methods pass a lambda to the pool, which runs it in a
 * transaction with run() or without one with read(). The pool may run a lambda more than once, so
 * results are set or cleared inside it and must not build up between attempts. False means the
 * operation was not carried out; an unknown player, a full stock or a reward taken earlier is a
 * true result told through the out parameters. Code that reads a wallet and then writes it back
 * locks the player's row first.
 */
#include "server/PgServiceStore.h"

#include <algorithm>
#include <map>
#include <set>

#include "app/JsonText.h"

namespace service {

namespace {

using Tx = pqxx::transaction_base;

// The ids as a JSON array, the one bound value that json_array_elements_text() turns into a set.
std::string idArray(const std::vector<std::string>& ids) {
    // An empty list makes an empty set in SQL: IN then matches nobody, and NOT IN leaves nobody
    // out.
    Json::Value a(Json::arrayValue);
    for (const std::string& id : ids) a.append(id);
    return jsontext::write(a);
}

// Writes each score as [level, score, stars]. "keep_best_all" reads these by position, so the
// order here and the indexes 0, 1 and 2 there must change together.
std::string scoreArray(const std::vector<ScoreEntry>& scores) {
    Json::Value a(Json::arrayValue);
    for (const ScoreEntry& e : scores) {
        Json::Value o(Json::arrayValue);
        o.append(e.level);
        o.append(e.score);
        o.append(e.stars);
        a.append(o);
    }
    return jsontext::write(a);
}

// Pairs of a statement's name and its SQL; exec_prepared() finds them by name and binds its
// arguments to $1, $2 and so on in order. Scores only ever rise: "keep_best_all" takes the best
// score and the best stars separately, so uploads of 900 points with 1 star and 700 with 3 for one
// level store 900 and 3. It groups by level first because ON CONFLICT DO UPDATE fails when one
// statement meets the same row twice.
const char* const kStatements[][2] = {
    {"insert_player",
     "INSERT INTO players (fuid, gold, pow1, pow2, pow3, pow4, pow5, pow6, pow7, created, seen) "
     "VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9, $10, $10) ON CONFLICT (fuid) DO NOTHING"},
    {"update_identity",
     "UPDATE players SET usertype = $2, fname = $3, lname = $4, name = $5, email = $6, gender = $7, "
     "udid = $8, platform = $9, seen = $10 WHERE fuid = $1"},
    // One statement: the scorer's names and level, and the result when the scorer is a player.
    {"record_score",
     "WITH scorer AS (UPDATE players SET fname = $2, lname = $3, name = $4, level = greatest(level, $5::integer) "
     "WHERE fuid = $1 RETURNING fuid) "
     "INSERT INTO scores (fuid, level, score, stars) SELECT fuid, $6, $7, $8 FROM scorer "
     "ON CONFLICT (fuid, level) DO UPDATE "
     "SET score = greatest(scores.score, excluded.score), stars = greatest(scores.stars, excluded.stars) "
     "RETURNING 1"},
    // [[level, score, stars], ...] in one statement: a full sync carries thousands of levels.
    {"keep_best_all",
     "INSERT INTO scores (fuid, level, score, stars) "
     "SELECT $1::text, (e->>0)::integer, max((e->>1)::integer), max((e->>2)::integer) "
     "FROM json_array_elements($2::json) e GROUP BY (e->>0)::integer ORDER BY 2 "
     "ON CONFLICT (fuid, level) DO UPDATE "
     "SET score = greatest(scores.score, excluded.score), stars = greatest(scores.stars, excluded.stars)"},
    // A won level opens the next one.
    {"raise_level",
     "UPDATE players SET level = greatest(level, least((SELECT coalesce(max(level), 0) FROM scores "
     "WHERE fuid = $1) + 1, $2::integer)) WHERE fuid = $1"},
    // Both directions, inserted in key order so that two players linking each other cannot deadlock.
    {"link_friends",
     "INSERT INTO friends (fuid, friend) SELECT a, b FROM ("
     "SELECT $1::text AS a, value AS b FROM json_array_elements_text($2::json) UNION ALL "
     "SELECT value, $1::text FROM json_array_elements_text($2::json)) pairs "
     "ORDER BY a COLLATE \"C\", b COLLATE \"C\" ON CONFLICT DO NOTHING"},
    {"select_waits", "SELECT life_wait_start, help_wait_start FROM players WHERE fuid = $1"},
    {"update_waits", "UPDATE players SET life_wait_start = $2, help_wait_start = $3 WHERE fuid = $1"},
    // Marked and read in one statement: a message goes to exactly one of several concurrent polls.
    {"take_messages",
     "UPDATE messages SET delivered = true WHERE to_fuid = $1 AND NOT delivered "
     "RETURNING id, kind, from_fuid, from_fname"},
    {"select_player",
     "SELECT usertype, gold, level, fname, lname, name, pow1, pow2, pow3, pow4, pow5, pow6, pow7, liked, rated "
     "FROM players WHERE fuid = $1"},
    {"lock_player", "SELECT 1 FROM players WHERE fuid = $1 FOR UPDATE"},
    {"lock_wallet", "SELECT gold, pow1, pow2, pow3, pow4, pow5, pow6, pow7 FROM players WHERE fuid = $1 FOR UPDATE"},
    {"player_exists", "SELECT 1 FROM players WHERE fuid = $1"},
    {"update_wallet",
     "UPDATE players SET gold = $2, pow1 = $3, pow2 = $4, pow3 = $5, pow4 = $6, pow5 = $7, pow6 = $8, pow7 = $9 "
     "WHERE fuid = $1"},
    {"select_scores", "SELECT level, score, stars FROM scores WHERE fuid = $1 ORDER BY level"},
    {"select_fb_friends",
     "SELECT fuid, fname, level FROM players WHERE fuid IN (SELECT value FROM json_array_elements_text($1::json)) "
     "AND fuid <> $2 ORDER BY fuid COLLATE \"C\""},
    {"select_friends",
     "SELECT p.fuid, p.fname, p.level FROM friends f JOIN players p ON p.fuid = f.friend "
     "WHERE f.fuid = $1 AND f.friend NOT IN (SELECT value FROM json_array_elements_text($2::json)) "
     "ORDER BY p.fuid COLLATE \"C\""},
    {"select_leaders",
     "SELECT s.fuid, p.fname, s.score FROM scores s JOIN players p ON p.fuid = s.fuid "
     "WHERE s.level = $1 AND s.fuid IN (SELECT value FROM json_array_elements_text($2::json)) "
     "ORDER BY s.score DESC, s.fuid COLLATE \"C\""},
    // The receivers that are players; an open request of the same sender and kind stays alone
    // (the unique index), in receiver order so that concurrent senders cannot deadlock.
    {"insert_requests",
     "INSERT INTO messages (to_fuid, from_fuid, from_fname, kind, created) "
     "SELECT p.fuid, $2::text, $3::text, $4::integer, $5::bigint FROM players p "
     "WHERE p.fuid IN (SELECT value FROM json_array_elements_text($1::json)) AND p.fuid <> $2 "
     "ORDER BY p.fuid COLLATE \"C\" ON CONFLICT DO NOTHING"},
    {"open_life_wait", "UPDATE players SET life_wait_start = $2 WHERE fuid = $1 AND life_wait_start = 0"},
    {"open_help_wait", "UPDATE players SET help_wait_start = $2 WHERE fuid = $1 AND help_wait_start = 0"},
    {"answer_request",
     "UPDATE messages SET answered = true WHERE id = (SELECT id FROM messages WHERE to_fuid = $1 AND from_fuid = $2 "
     "AND kind = $3 AND delivered AND NOT answered ORDER BY id LIMIT 1) AND NOT answered RETURNING id"},
    {"insert_gift",
     "INSERT INTO messages (to_fuid, from_fuid, from_fname, kind, created, answered) "
     "VALUES ($1, $2, $3, $4, $5, true)"},
    {"take_like", "UPDATE players SET gold = gold + $2, liked = true WHERE fuid = $1 AND NOT liked"},
    {"take_rate", "UPDATE players SET gold = gold + $2, rated = true WHERE fuid = $1 AND NOT rated"},
    {"insert_support",
     "INSERT INTO support_messages (name, email, subject, message, player, created) VALUES ($1, $2, $3, $4, $5, $6)"},
    {"select_support", "SELECT name, email, subject, message, player, created FROM support_messages ORDER BY id"},
    {"insert_identity",
     "INSERT INTO social_identities (id, name, first_name, last_name, email, gender) "
     "VALUES ($1, $2, $3, $4, $5, $6) ON CONFLICT (id) DO NOTHING"},
    {"select_identity", "SELECT name, first_name, last_name, email, gender FROM social_identities WHERE id = $1"},
    {"link_social", "INSERT INTO social_friends (a, b) VALUES ($1, $2), ($2, $1) ON CONFLICT DO NOTHING"},
    {"select_social_friends",
     "SELECT i.id, i.name, i.first_name, i.last_name, i.email, i.gender, "
     "EXISTS (SELECT 1 FROM players p WHERE p.fuid = i.id) "
     "FROM social_friends f JOIN social_identities i ON i.id = f.b WHERE f.a = $1 ORDER BY i.id COLLATE \"C\""},
};

// Columns are read by their position in "select_player", so a change to its select list has to be
// repeated here. Returns false and leaves `out` alone when there is no such player.
bool readPlayer(Tx& tx, const std::string& fuid, PlayerState& out) {
    pqxx::result r = tx.exec_prepared("select_player", fuid);
    if (r.empty()) return false;
    const pqxx::row row = r[0];
    out.fuid = fuid;
    out.userType = row[0].as<int>();
    out.gold = row[1].as<int>();
    out.level = row[2].as<int>();
    out.fname = row[3].as<std::string>();
    out.lname = row[4].as<std::string>();
    out.name = row[5].as<std::string>();
    // The seven stocks are columns 6 to 12, which puts `liked` at 13 and `rated` at 14.
    for (int i = 0; i < 7; ++i) out.powerUps[i] = row[6 + i].as<int>();
    out.liked = row[13].as<bool>();
    out.rated = row[14].as<bool>();
    return true;
}

// The player's gold and stock, with the row locked until the transaction ends.
bool lockWallet(Tx& tx, const std::string& fuid, Wallet& out) {
    // FOR UPDATE makes a second purchase or use by the same player wait here, and then read the
    // gold and stock that the first one left.
    pqxx::result r = tx.exec_prepared("lock_wallet", fuid);
    if (r.empty()) return false;
    out.gold = r[0][0].as<int>();
    // Gold is column 0, so stock i is column 1 + i.
    for (int i = 0; i < 7; ++i) out.powerUps[i] = r[0][1 + i].as<int>();
    return true;
}

// Writes absolute values, not differences. The caller must have read them with lockWallet() in the
// same transaction, or a change made in between would be overwritten.
void storeWallet(Tx& tx, const std::string& fuid, const Wallet& w) {
    const auto& p = w.powerUps;
    tx.exec_prepared("update_wallet", fuid, w.gold, p[0], p[1], p[2], p[3], p[4], p[5], p[6]);
}

// Moves the undelivered messages into the mailbox, marking them as delivered. The marks last only
// if the caller's transaction commits; after a rollback, the next poll finds the messages again.
void takeMessages(Tx& tx, const std::string& fuid, Mailbox& out) {
    pqxx::result r = tx.exec_prepared("take_messages", fuid);
    std::vector<pqxx::row> rows(r.begin(), r.end());
    // UPDATE ... RETURNING promises no order, so the rows are sorted by id here.
    std::sort(rows.begin(), rows.end(),
              [](const pqxx::row& a, const pqxx::row& b) { return a[0].as<int64_t>() < b[0].as<int64_t>(); });
    for (const pqxx::row& row : rows) {
        MessageEntry m{row[2].as<std::string>(), row[3].as<std::string>()};
        switch (MessageKind(row[1].as<int>())) {
            case MessageKind::LifeRequest: out.lifeRequests.push_back(std::move(m)); break;
            case MessageKind::HelpRequest: out.helpRequests.push_back(std::move(m)); break;
            case MessageKind::Life: out.lives.push_back(std::move(m)); break;
            case MessageKind::Help: out.helps.push_back(std::move(m)); break;
        }
    }
}

// Reports whether the player's waits after asking for lives and for help are over, and clears
// those that have run out. It needs the player's row to exist, since exec_prepared1() throws
// unless it gets exactly one row; sync() inserts the player beforehand.
void takeRequestWait(Tx& tx, const SyncRequest& r, SyncResult& out) {
    pqxx::row w = tx.exec_prepared1("select_waits", r.fuid);
    int64_t life = w[0].as<int64_t>(), help = w[1].as<int64_t>();
    // A wait that has run out ends here: the device then forgets whom it asked.
    auto over = [&](int64_t& start) {
        // A start of 0 means that no wait is open, which counts as over.
        if (start == 0) return true;
        // With a start of 1000 and a wait of 3600, the wait still runs at 4599 and is over at
        // 4600.
        if (r.now - start < r.requestWaitSeconds) return false;
        start = 0;
        return true;
    };
    out.lifeRequestWaitOver = over(life);
    out.helpRequestWaitOver = over(help);
    // Stores both starts, changed or not; a cleared one lets the next request open a new wait.
    tx.exec_prepared("update_waits", r.fuid, life, help);
}

// Fills two lists that do not overlap: the players among the ids just sent, and the linked friends
// not among those ids. Ids without a player row appear in neither.
void readFriends(Tx& tx, const SyncRequest& r, SyncResult& out) {
    const std::string fbIds = idArray(r.fbfriends);
    auto read = [](const pqxx::result& rows, std::vector<FriendEntry>& list) {
        for (const pqxx::row& row : rows)
            list.push_back({row[0].as<std::string>(), row[1].as<std::string>(), row[2].as<int>()});
    };
    read(tx.exec_prepared("select_fb_friends", fbIds, r.fuid), out.fbfriends);
    read(tx.exec_prepared("select_friends", r.fuid, fbIds), out.friends);
}

// An identity that is already stored stays as it is; the new values are dropped without an error.
void storeIdentity(Tx& tx, const SocialIdentity& i) {
    tx.exec_prepared("insert_identity", i.id, i.name, i.firstName, i.lastName, i.email, i.gender);
}

}  // namespace

// The pool calls prepare() for every connection it opens, so one that replaces a broken connection
// knows the statements too.
PgServiceStore::PgServiceStore(const std::string& url) : pool_(url, kConnections, &PgServiceStore::prepare) {}

// Prepared statements belong to one connection, so the whole table is registered on each. This
// happens before open() creates the schema, and so relies on the library preparing a statement
// only at its first use.
void PgServiceStore::prepare(pqxx::connection& c) {
    for (const auto& [name, sql] : kStatements) c.prepare(name, sql);
}

// Connects before creating the schema, so an unreachable server is reported as such. On either
// failure the half-opened store is destroyed and `error` holds the reason.
std::unique_ptr<PgServiceStore> PgServiceStore::open(const std::string& url, std::string& error) {
    std::unique_ptr<PgServiceStore> store(new PgServiceStore(url));
    if (!store->pool_.connect(error) || !store->createSchema(error)) return nullptr;
    return store;
}

// Merges what the device sent and returns the stored state, all in one transaction. The writes
// come first so that the reads below include them. The order matters among the writes as well: the
// player row before everything that needs it, and the scores before the level derived from them.
bool PgServiceStore::sync(const SyncRequest& r, SyncResult& out) {
    bool ok = pool_.run([&](Tx& tx) {
        // Starts over on every attempt, or lists filled before a conflict would be returned twice.
        out = SyncResult();
        const auto& p = r.start.powerUps;
        // The starting gold and stock count only for a new player; an existing row is left
        // untouched.
        tx.exec_prepared("insert_player", r.fuid, r.start.gold, p[0], p[1], p[2], p[3], p[4], p[5], p[6], r.now);
        // Locks the player's row for the rest of the sync.
        tx.exec_prepared("update_identity", r.fuid, r.userType, r.fname, r.lname, r.name, r.email, r.gender, r.udid,
                         r.platform, r.now);
        if (!r.scores.empty()) tx.exec_prepared("keep_best_all", r.fuid, scoreArray(r.scores));
        // The level becomes one more than the highest level with a score, at most kMaxLevel, and
        // never drops. With scores up to level 7, a player at 5 moves to 8 and a player at 10
        // stays at 10; without scores the result is at least 1.
        tx.exec_prepared("raise_level", r.fuid, kMaxLevel);
        std::vector<std::string> others;
        // The player's own id is left out, so nobody becomes a friend of themselves.
        for (const std::string& id : r.fbfriends)
            if (id != r.fuid) others.push_back(id);
        if (!others.empty()) tx.exec_prepared("link_friends", r.fuid, idArray(others));
        takeRequestWait(tx, r, out);
        // The sync also acts as a poll: messages returned here are delivered and do not come again
        // from takeMail().
        takeMessages(tx, r.fuid, out.mail);
        if (!readPlayer(tx, r.fuid, out.player)) return false;
        for (const pqxx::row& row : tx.exec_prepared("select_scores", r.fuid))
            out.scores.push_back({row[0].as<int>(), row[1].as<int>(), row[2].as<int>()});
        readFriends(tx, r, out);
        return true;
    });
    // The transaction was rolled back, so nothing read in it may reach the caller, least of all
    // messages that are still undelivered.
    if (!ok) out = SyncResult();
    return ok;
}

// Stores a single result and raises the level in one statement. Winning level 12 raises the player
// to at least 13, or to kMaxLevel if that is lower. An unknown player updates no row, so nothing
// is inserted and `known` is false while the call returns true.
bool PgServiceStore::recordScore(const ScoreUpload& u, bool& known) {
    known = false;
    bool ok = pool_.run([&](Tx& tx) {
        // A won level opens the next one.
        known = !tx.exec_prepared("record_score", u.fuid, u.fname, u.lname, u.name,
                                  std::min(u.result.level + 1, kMaxLevel), u.result.level, u.result.score,
                                  u.result.stars)
                     .empty();
        return true;
    });
    if (!ok) known = false;
    return ok;
}

// Ranks the given ids by their score on one level, best first, with equal scores in id order. Ids
// without a score there are left out. A single statement sees one consistent state, so no
// transaction is needed.
bool PgServiceStore::leaderboard(int level, const std::vector<std::string>& ids, std::vector<LeaderRow>& out) {
    const std::string idList = idArray(ids);
    bool ok = pool_.read([&](Tx& tx) {
        out.clear();
        for (const pqxx::row& row : tx.exec_prepared("select_leaders", level, idList))
            out.push_back({row[0].as<std::string>(), row[1].as<std::string>(), row[2].as<int>()});
        return true;
    });
    if (!ok) out.clear();
    return ok;
}

// Stores requests to many receivers or a gift to one. For a gift, `sent` is 1 or 0, where 0 with a
// true result means that there was no request to answer.
bool PgServiceStore::sendMessages(const MessageSend& m, bool& known, int& sent) {
    known = false;
    sent = 0;
    bool ok = pool_.run([&](Tx& tx) {
        sent = 0;
        // The sender's row stays locked: one sender's requests and gifts are stored one at a time.
        known = !tx.exec_prepared("lock_player", m.fuid).empty();
        if (!known) return true;
        if (m.kind == MessageKind::Life || m.kind == MessageKind::Help) {
            if (m.to.size() != 1) return false;
            // A gift answers the receiver's request of the sender, once.
            MessageKind request = m.kind == MessageKind::Life ? MessageKind::LifeRequest : MessageKind::HelpRequest;
            // The ids are swapped on purpose. If A asked B for a life, that request is stored as
            // to B, from A; when B sends the life, `m.fuid` is B and `m.to[0]` is A. Only a
            // request already delivered to B and not yet answered matches, and it is marked as
            // answered, so a second gift needs a second request.
            if (tx.exec_prepared("answer_request", m.fuid, m.to[0], int(request)).empty()) return true;
            // Shares the transaction with the mark above: a request cannot be used up without its
            // gift being stored.
            tx.exec_prepared("insert_gift", m.to[0], m.fuid, m.fname, int(m.kind), m.now);
            sent = 1;
            return true;
        }
        pqxx::result r = tx.exec_prepared("insert_requests", idArray(m.to), m.fuid, m.fname, int(m.kind), m.now);
        // Counts the new rows only. Of five ids, one unknown and one with an equal request still
        // open, three are counted; the sender's own id adds nothing either.
        sent = int(r.affected_rows());
        // Opens the wait only if none is running, so asking more friends during a wait does not
        // prolong it.
        tx.exec_prepared(m.kind == MessageKind::LifeRequest ? "open_life_wait" : "open_help_wait", m.fuid, m.now);
        return true;
    });
    if (!ok) known = false, sent = 0;
    return ok;
}

bool PgServiceStore::takeMail(const std::string& fuid, bool& known, Mailbox& out) {
    known = false;
    bool ok = pool_.run([&](Tx& tx) {
        out = Mailbox();
        // The player's row first, as every change of its messages does: two polls take turns instead of
        // locking the message rows in different orders.
        known = !tx.exec_prepared("lock_player", fuid).empty();
        if (known) takeMessages(tx, fuid, out);
        return true;
    });
    // After a rollback the messages are still undelivered, so the mailbox is emptied here and a
    // later poll can return them.
    if (!ok) out = Mailbox(), known = false;
    return ok;
}

// Adds the gold and sets the flag in one UPDATE that requires the flag to be unset. Of two
// concurrent calls, the second waits for the row, finds the flag set and changes nothing, so the
// gold is added once. `known` separates that case from a missing player.
bool PgServiceStore::takeReward(const std::string& fuid, bool like, int gold, bool& known, bool& granted) {
    known = granted = false;
    bool ok = pool_.run([&](Tx& tx) {
        known = !tx.exec_prepared("player_exists", fuid).empty();
        granted = known && tx.exec_prepared(like ? "take_like" : "take_rate", fuid, gold).affected_rows() > 0;
        return true;
    });
    if (!ok) known = granted = false;
    return ok;
}

bool PgServiceStore::storeSupportMessage(const SupportMessage& m) {
    return pool_.run([&](Tx& tx) {
        // The message is bound as binary data, since it may hold bytes that a PostgreSQL text
        // value refuses, such as a zero byte.
        tx.exec_prepared("insert_support", m.name, m.email, m.subject,
                         pqxx::binarystring(m.message.data(), m.message.size()), m.user, m.now);
        return true;
    });
}

// Returns the support messages in id order, turning the stored binary column back into the
// original bytes.
bool PgServiceStore::supportMessages(std::vector<SupportMessage>& out) {
    bool ok = pool_.read([&](Tx& tx) {
        out.clear();
        for (const pqxx::row& row : tx.exec_prepared("select_support"))
            out.push_back({row[0].as<std::string>(), row[1].as<std::string>(), row[2].as<std::string>(),
                           pqxx::binarystring(row[3]).str(), row[4].as<std::string>(), row[5].as<int64_t>()});
        return true;
    });
    if (!ok) out.clear();
    return ok;
}

// Checks and pays for a purchase under the row lock. When stock or gold stands in the way, `after`
// holds the unchanged wallet; for an unknown player it is not filled.
bool PgServiceStore::buy(const Purchase& p, PurchaseOutcome& outcome, Wallet& after) {
    return pool_.run([&](Tx& tx) {
        outcome = PurchaseOutcome::UnknownPlayer;
        if (!lockWallet(tx, p.fuid, after)) return true;
        // Modes 12 to 18 stand for stocks 0 to 6, so mode 14 fills powerUps[2]. Any other mode has
        // no stock here: only the gold is taken.
        int* stock = p.mode >= 12 && p.mode <= 18 ? &after.powerUps[p.mode - 12] : nullptr;
        // The limit is compared with the stock before the pack is added: with a limit of 9 and a
        // pack of 3, a stock of 8 may still buy and ends at 11.
        if (stock && *stock >= p.stockLimit) {
            outcome = PurchaseOutcome::StockFull;
            return true;
        }
        // Gold equal to the price is enough and leaves 0, so a purchase cannot make the balance
        // negative.
        if (after.gold < p.price) {
            outcome = PurchaseOutcome::NotEnoughGold;
            return true;
        }
        after.gold -= p.price;
        if (stock) *stock += p.pack;
        storeWallet(tx, p.fuid, after);
        outcome = PurchaseOutcome::Bought;
        return true;
    });
}

// Takes one piece from a stock. `index` must be 0 to 6, as it is not checked here. An empty stock
// gives `used` false with the unchanged wallet in `after`, and the call still returns true.
bool PgServiceStore::usePowerUp(const std::string& fuid, int index, bool& known, bool& used, Wallet& after) {
    known = used = false;
    bool ok = pool_.run([&](Tx& tx) {
        used = false;
        known = lockWallet(tx, fuid, after);
        if (!known || after.powerUps[index] <= 0) return true;
        --after.powerUps[index];
        storeWallet(tx, fuid, after);
        used = true;
        return true;
    });
    if (!ok) known = used = false;
    return ok;
}

// Returns the identity stored under the id, storing `generated` only if there is none yet. Reading
// it back after the insert is what makes two processes that generate different identities for one
// id agree: the later insert does nothing, and both return the first one.
bool PgServiceStore::socialIdentity(const SocialIdentity& generated, SocialIdentity& out) {
    return pool_.run([&](Tx& tx) {
        storeIdentity(tx, generated);
        pqxx::result r = tx.exec_prepared("select_identity", generated.id);
        if (r.empty()) return false;
        out = {generated.id,           r[0][0].as<std::string>(), r[0][1].as<std::string>(),
               r[0][2].as<std::string>(), r[0][3].as<std::string>(), r[0][4].as<std::string>()};
        return true;
    });
}

// Lists the identities linked to `id`, each with a flag that tells whether the person is also a
// player. Links are stored in both directions, so looking at one side of the table finds them all.
bool PgServiceStore::socialFriends(const std::string& id, std::vector<SocialFriend>& out) {
    bool ok = pool_.read([&](Tx& tx) {
        out.clear();
        for (const pqxx::row& row : tx.exec_prepared("select_social_friends", id))
            out.push_back({{row[0].as<std::string>(), row[1].as<std::string>(), row[2].as<std::string>(),
                            row[3].as<std::string>(), row[4].as<std::string>(), row[5].as<std::string>()},
                           row[6].as<bool>()});
        return true;
    });
    if (!ok) out.clear();
    return ok;
}

bool PgServiceStore::addSocialFriendships(const std::vector<Friendship>& pairs) {
    // Identities, then links, each in id order, so that two processes linking the same people
    // cannot deadlock.
    std::map<std::string, const SocialIdentity*> people;
    // A set, so a friendship given twice is written once.
    std::set<std::pair<std::string, std::string>> links;
    for (const auto& [a, b] : pairs) {
        // The map points into `pairs`, which outlives the run below. If an id occurs more than
        // once, its first identity is kept.
        people.emplace(a.id, &a);
        people.emplace(b.id, &b);
        // The smaller id goes first, so (b, a) and (a, b) become the same link. The comparison is
        // by text: "10" comes before "9".
        links.insert(a.id < b.id ? std::pair(a.id, b.id) : std::pair(b.id, a.id));
    }
    return pool_.run([&](Tx& tx) {
        for (const auto& [id, identity] : people) storeIdentity(tx, *identity);
        // One call stores both directions of the link.
        for (const auto& [first, second] : links) tx.exec_prepared("link_social", first, second);
        return true;
    });
}

}  // namespace service
