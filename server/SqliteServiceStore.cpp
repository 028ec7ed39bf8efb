/*
 * Keeps players, scores, friendships, messages and social identities in SQLite through statements
 * prepared once at opening. The public operations hand a job to writer_->run, and the helpers that
 * touch the statements are called from inside such a job. Each use of a statement is wrapped in
 * `Use`, which resets it at the end of the scope. Return values report whether storage worked;
 * facts such as an unknown player or a refused purchase travel in separate output parameters.
 */
#include "server/SqliteServiceStore.h"

#include <algorithm>

#include <sqlite3.h>

#include "app/JsonText.h"

namespace service {

namespace {

// The ids as a JSON array, the one bound value that json_each() turns into a set inside SQL.
std::string idArray(const std::vector<std::string>& ids) {
    // An empty list stays an array rather than null: an IN test over it matches nobody, and the
    // NOT IN test lets every friend through.
    Json::Value a(Json::arrayValue);
    for (const std::string& id : ids) a.append(id);
    return jsontext::write(a);
}

}  // namespace

// The order matters: statements compile only against existing tables, so the schema comes first,
// and the writer gets a connection that is ready for use. On failure the half-built store is
// destroyed and `error` says why.
std::unique_ptr<SqliteServiceStore> SqliteServiceStore::open(const std::string& path, std::string& error) {
    std::unique_ptr<SqliteServiceStore> store(new SqliteServiceStore());
    if (!store->db_.open(path, error) || !store->createSchema(error)) return nullptr;
    if (!store->prepare()) {
        error = "cannot prepare the statements: " + store->db_.lastError();
        return nullptr;
    }
    store->writer_ = std::make_unique<BatchWriter>(store->db_);
    return store;
}

// Compiles every statement the store uses. The parameter numbers must agree with the bind calls
// and the SELECT column order with the text() and integer() reads further down, so a changed list
// has to be changed in both places.
bool SqliteServiceStore::prepare() {
    sqlite3* h = db_.handle();
    selectPlayer_ = SqliteStatement(h,
        "SELECT usertype, gold, level, fname, lname, name, pow1, pow2, pow3, pow4, pow5, pow6, pow7, liked, rated "
        "FROM players WHERE fuid = ?1");
    // OR IGNORE leaves a known player's gold and power-ups alone. ?10 is bound once and fills both
    // `created` and `seen`.
    insertPlayer_ = SqliteStatement(h,
        "INSERT OR IGNORE INTO players (fuid, gold, pow1, pow2, pow3, pow4, pow5, pow6, pow7, created, seen) "
        "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?10)");
    updateIdentity_ = SqliteStatement(h,
        "UPDATE players SET usertype = ?2, fname = ?3, lname = ?4, name = ?5, email = ?6, gender = ?7, "
        "udid = ?8, platform = ?9, seen = ?10 WHERE fuid = ?1");
    updateScorer_ = SqliteStatement(h,
        "UPDATE players SET fname = ?2, lname = ?3, name = ?4, level = max(level, ?5) WHERE fuid = ?1");
    // Score and stars are kept at their best independently: a stored 900 with 2 stars, followed by
    // 800 with 3 stars, becomes 900 with 3 stars.
    upsertScore_ = SqliteStatement(h,
        "INSERT INTO scores (fuid, level, score, stars) VALUES (?1, ?2, ?3, ?4) "
        "ON CONFLICT (fuid, level) DO UPDATE SET score = max(score, excluded.score), "
        "stars = max(stars, excluded.stars)");
    // max() over no rows is NULL; coalesce makes that 0 for a player without scores.
    maxScoredLevel_ = SqliteStatement(h, "SELECT coalesce(max(level), 0) FROM scores WHERE fuid = ?1");
    updateLevel_ = SqliteStatement(h, "UPDATE players SET level = max(level, ?2) WHERE fuid = ?1");
    // Stores the pair in both directions, so either player finds the other by searching on `fuid`
    // alone.
    linkFriend_ = SqliteStatement(h, "INSERT OR IGNORE INTO friends (fuid, friend) VALUES (?1, ?2), (?2, ?1)");
    selectWaits_ = SqliteStatement(h, "SELECT life_wait_start, help_wait_start FROM players WHERE fuid = ?1");
    updateWaits_ = SqliteStatement(h, "UPDATE players SET life_wait_start = ?2, help_wait_start = ?3 WHERE fuid = ?1");
    selectMessages_ = SqliteStatement(h,
        "SELECT id, kind, from_fuid, from_fname FROM messages WHERE to_fuid = ?1 AND delivered = 0 ORDER BY id");
    // The bound on id limits the marking to messages up to the last one that was read.
    markDelivered_ = SqliteStatement(h,
        "UPDATE messages SET delivered = 1 WHERE to_fuid = ?1 AND delivered = 0 AND id <= ?2");
    selectScores_ = SqliteStatement(h, "SELECT level, score, stars FROM scores WHERE fuid = ?1 ORDER BY level");
    selectFbFriends_ = SqliteStatement(h,
        "SELECT fuid, fname, level FROM players WHERE fuid IN (SELECT value FROM json_each(?1)) AND fuid <> ?2 "
        "ORDER BY fuid");
    // Leaves out the ids already passed in ?2, so nobody appears in both friend lists.
    selectFriends_ = SqliteStatement(h,
        "SELECT p.fuid, p.fname, p.level FROM friends f JOIN players p ON p.fuid = f.friend "
        "WHERE f.fuid = ?1 AND f.friend NOT IN (SELECT value FROM json_each(?2)) ORDER BY p.fuid");
    selectLeaders_ = SqliteStatement(h,
        "SELECT s.fuid, p.fname, s.score FROM scores s JOIN players p ON p.fuid = s.fuid "
        "WHERE s.level = ?1 AND s.fuid IN (SELECT value FROM json_each(?2)) ORDER BY s.score DESC, s.fuid");
    insertIdentity_ = SqliteStatement(h,
        "INSERT OR IGNORE INTO social_identities (id, name, first_name, last_name, email, gender) "
        "VALUES (?1, ?2, ?3, ?4, ?5, ?6)");
    selectSupport_ = SqliteStatement(h,
        "SELECT name, email, subject, message, user, created FROM support_messages ORDER BY id");
    selectIdentity_ = SqliteStatement(h,
        "SELECT name, first_name, last_name, email, gender FROM social_identities WHERE id = ?1");
    linkSocial_ = SqliteStatement(h, "INSERT OR IGNORE INTO social_friends (a, b) VALUES (?1, ?2), (?2, ?1)");
    // The last column tells whether the friend's id also belongs to a player; it becomes
    // `installed`.
    selectSocialFriends_ = SqliteStatement(h,
        "SELECT i.id, i.name, i.first_name, i.last_name, i.email, i.gender, "
        "EXISTS (SELECT 1 FROM players p WHERE p.fuid = i.id) "
        "FROM social_friends f JOIN social_identities i ON i.id = f.b WHERE f.a = ?1 ORDER BY i.id");
    playerExists_ = SqliteStatement(h, "SELECT 1 FROM players WHERE fuid = ?1");
    // Adds a row only if the receiver is a player and has no unanswered request of this kind from
    // the same sender. Repeating a request therefore inserts nothing and is not an error.
    insertRequest_ = SqliteStatement(h,
        "INSERT INTO messages (to_fuid, from_fuid, from_fname, kind, created) SELECT ?1, ?2, ?3, ?4, ?5 "
        "WHERE EXISTS (SELECT 1 FROM players WHERE fuid = ?1) AND NOT EXISTS (SELECT 1 FROM messages "
        "WHERE to_fuid = ?1 AND from_fuid = ?2 AND kind = ?4 AND answered = 0)");
    // The test for 0 keeps the start of a wait that is already running.
    openLifeWait_ = SqliteStatement(h,
        "UPDATE players SET life_wait_start = ?2 WHERE fuid = ?1 AND life_wait_start = 0");
    openHelpWait_ = SqliteStatement(h,
        "UPDATE players SET help_wait_start = ?2 WHERE fuid = ?1 AND help_wait_start = 0");
    // Only a delivered request can be answered, and the oldest one goes first.
    findRequest_ = SqliteStatement(h,
        "SELECT id FROM messages WHERE to_fuid = ?1 AND from_fuid = ?2 AND kind = ?3 AND delivered = 1 "
        "AND answered = 0 ORDER BY id LIMIT 1");
    markAnswered_ = SqliteStatement(h, "UPDATE messages SET answered = 1 WHERE id = ?1");
    // A gift is stored as already answered, because it expects no reply.
    insertGift_ = SqliteStatement(h,
        "INSERT INTO messages (to_fuid, from_fuid, from_fname, kind, created, answered) "
        "VALUES (?1, ?2, ?3, ?4, ?5, 1)");
    // Paying and setting the flag happen in one statement that matches only while the flag is 0,
    // so a second claim changes no row.
    takeLike_ = SqliteStatement(h, "UPDATE players SET gold = gold + ?2, liked = 1 WHERE fuid = ?1 AND liked = 0");
    takeRate_ = SqliteStatement(h, "UPDATE players SET gold = gold + ?2, rated = 1 WHERE fuid = ?1 AND rated = 0");
    insertSupport_ = SqliteStatement(h,
        "INSERT INTO support_messages (name, email, subject, message, user, created) "
        "VALUES (?1, ?2, ?3, ?4, ?5, ?6)");
    updateWallet_ = SqliteStatement(h,
        "UPDATE players SET gold = ?2, pow1 = ?3, pow2 = ?4, pow3 = ?5, pow4 = ?6, pow5 = ?7, pow6 = ?8, pow7 = ?9 "
        "WHERE fuid = ?1");
    // A statement that did not compile has a null handle, and this check turns it into a failed
    // opening. A new statement member has to be added to the list as well.
    for (SqliteStatement* s : {&updateWallet_, &playerExists_, &insertRequest_, &openLifeWait_, &openHelpWait_, &findRequest_,
                               &markAnswered_, &insertGift_, &takeLike_, &takeRate_, &insertSupport_, &selectSupport_, &selectPlayer_, &insertPlayer_, &updateIdentity_, &updateScorer_, &upsertScore_,
                               &maxScoredLevel_, &updateLevel_, &linkFriend_, &selectWaits_, &updateWaits_,
                               &selectMessages_, &markDelivered_, &selectScores_, &selectFbFriends_,
                               &selectFriends_, &selectLeaders_, &insertIdentity_, &selectIdentity_,
                               &linkSocial_, &selectSocialFriends_})
        if (!s->ok()) return false;
    return true;
}

// Inserts first and updates second, so the update finds a row whether or not the player is new.
// The starting gold and power-ups count only for a new player; identity fields and `seen` are
// refreshed on every call.
bool SqliteServiceStore::ensurePlayer(const SyncRequest& r) {
    Use insert(insertPlayer_);
    insert->bind(1, r.fuid).bind(2, r.start.gold);
    for (int i = 0; i < 7; ++i) insert->bind(3 + i, r.start.powerUps[i]);
    insert->bind(10, r.now);
    if (!insert->run()) return false;
    Use update(updateIdentity_);
    return update->bind(1, r.fuid)
        .bind(2, r.userType)
        .bind(3, r.fname)
        .bind(4, r.lname)
        .bind(5, r.name)
        .bind(6, r.email)
        .bind(7, r.gender)
        .bind(8, r.udid)
        .bind(9, r.platform)
        .bind(10, r.now)
        .run();
}

bool SqliteServiceStore::keepBest(const std::string& fuid, const ScoreEntry& e) {
    Use s(upsertScore_);
    return s->bind(1, fuid).bind(2, e.level).bind(3, e.score).bind(4, e.stars).run();
}

// Derives the level from the stored scores: a best scored level of 7 gives 8, no scores give 1,
// and the result is capped at kMaxLevel. The update takes the maximum, so a player is never moved
// down.
bool SqliteServiceStore::raiseLevel(const std::string& fuid) {
    int64_t best = 0;
    {
        Use s(maxScoredLevel_);
        s->bind(1, fuid);
        if (!s->row()) return false;
        best = s->integer(0);
    }
    // A won level opens the next one.
    Use u(updateLevel_);
    return u->bind(1, fuid).bind(2, std::min<int64_t>(best + 1, kMaxLevel)).run();
}

// Reports for each kind of request whether the player may ask again, and writes the start times
// back with finished waits set to 0. Fails if the player has no row, so the player must be ensured
// first.
bool SqliteServiceStore::takeRequestWait(const std::string& fuid, const SyncRequest& r, SyncResult& out) {
    int64_t life = 0, help = 0;
    {
        Use s(selectWaits_);
        s->bind(1, fuid);
        if (!s->row()) return false;
        life = s->integer(0);
        help = s->integer(1);
    }
    // A wait that has run out ends here: the device then forgets whom it asked.
    auto over = [&](int64_t& start) {
        if (start == 0) return true;
        // With a start of 1000 and a wait of 600 seconds, the wait still runs at 1599 and is over
        // at 1600.
        if (r.now - start < r.requestWaitSeconds) return false;
        start = 0;
        return true;
    };
    out.lifeRequestWaitOver = over(life);
    out.helpRequestWaitOver = over(help);
    Use u(updateWaits_);
    return u->bind(1, fuid).bind(2, life).bind(3, help).run();
}

// Hands out each waiting message once: it sorts the undelivered ones by kind into the mailbox and
// then marks them as delivered.
bool SqliteServiceStore::takeMessages(const std::string& fuid, Mailbox& out) {
    int64_t last = 0;
    {
        Use s(selectMessages_);
        s->bind(1, fuid);
        while (s->row()) {
            // Rows come in ascending id order, so this ends as the highest id read.
            last = s->integer(0);
            MessageEntry m{s->text(2), s->text(3)};
            switch (MessageKind(s->integer(1))) {
                case MessageKind::LifeRequest: out.lifeRequests.push_back(std::move(m)); break;
                case MessageKind::HelpRequest: out.helpRequests.push_back(std::move(m)); break;
                case MessageKind::Life: out.lives.push_back(std::move(m)); break;
                case MessageKind::Help: out.helps.push_back(std::move(m)); break;
            }
        }
        // Checked before the marking, so a read broken off by an error does not mark its messages
        // as delivered.
        if (s->failed()) return false;
    }
    // SQLite numbers these rows from 1, so 0 means that the mailbox was empty.
    if (last == 0) return true;
    Use u(markDelivered_);
    return u->bind(1, fuid).bind(2, last).run();
}

// The return value says whether the query worked, `found` whether there is such a player. Without
// a row `out` stays untouched.
bool SqliteServiceStore::readPlayer(const std::string& fuid, PlayerState& out, bool& found) {
    Use s(selectPlayer_);
    s->bind(1, fuid);
    found = s->row();
    if (!found) return !s->failed();
    out.fuid = fuid;
    out.userType = int(s->integer(0));
    out.gold = int(s->integer(1));
    out.level = int(s->integer(2));
    out.fname = s->text(3);
    out.lname = s->text(4);
    out.name = s->text(5);
    for (int i = 0; i < 7; ++i) out.powerUps[i] = int(s->integer(6 + i));
    out.liked = s->integer(13) != 0;
    out.rated = s->integer(14) != 0;
    return true;
}

// Uses the same id array twice, to select the listed players for the first list and to exclude
// them from the second.
bool SqliteServiceStore::readFriends(const SyncRequest& r, SyncResult& out) {
    const std::string fbIds = idArray(r.fbfriends);
    auto read = [](SqliteStatement& st, std::vector<FriendEntry>& list) {
        while (st.row()) list.push_back({st.text(0), st.text(1), int(st.integer(2))});
        return !st.failed();
    };
    {
        Use s(selectFbFriends_);
        s->bind(1, fbIds).bind(2, r.fuid);
        if (!read(*s, out.fbfriends)) return false;
    }
    Use s(selectFriends_);
    s->bind(1, r.fuid).bind(2, fbIds);
    return read(*s, out.friends);
}

bool SqliteServiceStore::sync(const SyncRequest& r, SyncResult& out) {
    if (writer_->run([&] { return syncSteps(r, out); })) return true;
    // Drops a partly filled result, so the caller sees either a whole answer or an empty one.
    out = SyncResult();
    return false;
}

// The steps build on each other: the player row must exist before anything updates it, scores are
// stored before raiseLevel reads them, and friends are linked before readFriends. The player is
// read after the level was raised, so the answer carries the new level.
bool SqliteServiceStore::syncSteps(const SyncRequest& r, SyncResult& out) {
    out = SyncResult();
    if (!ensurePlayer(r)) return false;
    for (const ScoreEntry& e : r.scores)
        if (!keepBest(r.fuid, e)) return false;
    if (!raiseLevel(r.fuid)) return false;
    for (const std::string& id : r.fbfriends) {
        // A player's own id in the list would otherwise make them their own friend.
        if (id == r.fuid) continue;
        Use s(linkFriend_);
        if (!s->bind(1, r.fuid).bind(2, id).run()) return false;
    }
    if (!takeRequestWait(r.fuid, r, out) || !takeMessages(r.fuid, out.mail)) return false;
    bool found = false;
    if (!readPlayer(r.fuid, out.player, found) || !found) return false;
    {
        Use s(selectScores_);
        s->bind(1, r.fuid);
        while (s->row()) out.scores.push_back({int(s->integer(0)), int(s->integer(1)), int(s->integer(2))});
        if (s->failed()) return false;
    }
    return readFriends(r, out);
}

// Unlike sync, this creates no player: an unknown id gives true with `known` false, and the score
// is not stored.
bool SqliteServiceStore::recordScore(const ScoreUpload& u, bool& known) {
    known = false;
    return writer_->run([&] {
        // A won level opens the next one.
        Use s(updateScorer_);
        if (!s->bind(1, u.fuid)
                 .bind(2, u.fname)
                 .bind(3, u.lname)
                 .bind(4, u.name)
                 .bind(5, std::min(u.result.level + 1, kMaxLevel))
                 .run())
            return false;
        // SQLite counts matched rows even when the values stay the same, so 0 means no such
        // player. It has to be read before keepBest, whose write replaces the count.
        known = sqlite3_changes(db_.handle()) > 0;
        return !known || keepBest(u.fuid, u.result);
    });
}

bool SqliteServiceStore::leaderboard(int level, const std::vector<std::string>& ids, std::vector<LeaderRow>& out) {
    const std::string idList = idArray(ids);
    bool ok = writer_->run([&] {
        // Cleared inside the job, so running the job again would not list rows twice.
        out.clear();
        Use s(selectLeaders_);
        s->bind(1, level).bind(2, idList);
        while (s->row()) out.push_back({s->text(0), s->text(1), int(s->integer(2))});
        return !s->failed();
    });
    if (!ok) out.clear();
    return ok;
}

bool SqliteServiceStore::storeIdentity(const SocialIdentity& i) {
    Use s(insertIdentity_);
    return s->bind(1, i.id).bind(2, i.name).bind(3, i.firstName).bind(4, i.lastName).bind(5, i.email).bind(6, i.gender).run();
}

bool SqliteServiceStore::readIdentity(const std::string& id, SocialIdentity& out, bool& found) {
    Use s(selectIdentity_);
    s->bind(1, id);
    found = s->row();
    if (!found) return !s->failed();
    out = {id, s->text(0), s->text(1), s->text(2), s->text(3), s->text(4)};
    return true;
}

// Inserts if the id is new and then reads the row back, so an identity stored earlier wins over
// the generated one.
bool SqliteServiceStore::socialIdentity(const SocialIdentity& generated, SocialIdentity& out) {
    return writer_->run([&] {
        bool found = false;
        return storeIdentity(generated) && readIdentity(generated.id, out, found) && found;
    });
}

bool SqliteServiceStore::socialFriends(const std::string& id, std::vector<SocialFriend>& out) {
    bool ok = writer_->run([&] {
        out.clear();
        Use s(selectSocialFriends_);
        s->bind(1, id);
        while (s->row())
            out.push_back(
                {{s->text(0), s->text(1), s->text(2), s->text(3), s->text(4), s->text(5)}, s->integer(6) != 0});
        return !s->failed();
    });
    if (!ok) out.clear();
    return ok;
}

bool SqliteServiceStore::addSocialFriendships(const std::vector<Friendship>& pairs) {
    return writer_->run([&] {
        for (const auto& [a, b] : pairs) {
            // Both people are stored before the link, because socialFriends joins each link to an
            // identity and would drop a friend without one.
            if (!storeIdentity(a) || !storeIdentity(b)) return false;
            Use s(linkSocial_);
            if (!s->bind(1, a.id).bind(2, b.id).run()) return false;
        }
        return true;
    });
}

bool SqliteServiceStore::playerExists(const std::string& fuid, bool& found) {
    Use s(playerExists_);
    s->bind(1, fuid);
    found = s->row();
    return !s->failed();
}

// Expects exactly one receiver, which sendMessages checks before the call. Without an open request
// it returns true and leaves `sent` at 0.
bool SqliteServiceStore::sendGift(const MessageSend& m, int& sent) {
    // A gift answers the receiver's request of the sender, once.
    MessageKind request = m.kind == MessageKind::Life ? MessageKind::LifeRequest : MessageKind::HelpRequest;
    int64_t id = 0;
    {
        Use s(findRequest_);
        // The roles are swapped here: if B asked A for a life, A's gift to B looks for the message
        // addressed to A that came from B.
        s->bind(1, m.fuid).bind(2, m.to[0]).bind(3, int(request));
        if (s->row()) id = s->integer(0);
        if (s->failed()) return false;
    }
    if (id == 0) return true;
    Use answered(markAnswered_);
    Use gift(insertGift_);
    if (!answered->bind(1, id).run() ||
        !gift->bind(1, m.to[0]).bind(2, m.fuid).bind(3, m.fname).bind(4, int(m.kind)).bind(5, m.now).run())
        return false;
    sent = 1;
    return true;
}

bool SqliteServiceStore::sendMessages(const MessageSend& m, bool& known, int& sent) {
    known = false;
    sent = 0;
    return writer_->run([&] {
        sent = 0;
        if (!playerExists(m.fuid, known)) return false;
        if (!known) return true;
        // A gift with any other number of receivers than one fails the job.
        if (m.kind == MessageKind::Life || m.kind == MessageKind::Help) return m.to.size() == 1 && sendGift(m, sent);
        for (const std::string& to : m.to) {
            if (to == m.fuid) continue;
            Use s(insertRequest_);
            if (!s->bind(1, to).bind(2, m.fuid).bind(3, m.fname).bind(4, int(m.kind)).bind(5, m.now).run())
                return false;
            // Adds 1 for a stored request and 0 for one the statement held back, so `sent` counts
            // new messages only.
            sent += sqlite3_changes(db_.handle());
        }
        Use wait(m.kind == MessageKind::LifeRequest ? openLifeWait_ : openHelpWait_);
        return wait->bind(1, m.fuid).bind(2, m.now).run();
    });
}

// For an unknown player this succeeds with `known` false and an empty mailbox; after a failure the
// mailbox is emptied too.
bool SqliteServiceStore::takeMail(const std::string& fuid, bool& known, Mailbox& out) {
    known = false;
    bool ok = writer_->run([&] {
        out = Mailbox();
        if (!playerExists(fuid, known)) return false;
        return !known || takeMessages(fuid, out);
    });
    if (!ok) out = Mailbox();
    return ok;
}

// `known` true with `granted` false means that this reward was taken before. The like and the
// rating have separate flags, so each can be paid once.
bool SqliteServiceStore::takeReward(const std::string& fuid, bool like, int gold, bool& known, bool& granted) {
    known = granted = false;
    return writer_->run([&] {
        if (!playerExists(fuid, known)) return false;
        if (!known) return true;
        Use s(like ? takeLike_ : takeRate_);
        if (!s->bind(1, fuid).bind(2, gold).run()) return false;
        granted = sqlite3_changes(db_.handle()) > 0;
        return true;
    });
}

bool SqliteServiceStore::storeSupportMessage(const SupportMessage& m) {
    return writer_->run([&] {
        Use s(insertSupport_);
        return s->bind(1, m.name).bind(2, m.email).bind(3, m.subject).bind(4, m.message).bind(5, m.user).bind(6, m.now).run();
    });
}

bool SqliteServiceStore::supportMessages(std::vector<SupportMessage>& out) {
    bool ok = writer_->run([&] {
        out.clear();
        Use s(selectSupport_);
        while (s->row()) out.push_back({s->text(0), s->text(1), s->text(2), s->text(3), s->text(4), s->integer(5)});
        return !s->failed();
    });
    if (!ok) out.clear();
    return ok;
}

// Writes absolute amounts, not differences, so the wallet must have been read in the same job;
// otherwise a change made in between would be overwritten.
bool SqliteServiceStore::storeWallet(const std::string& fuid, const Wallet& w) {
    Use s(updateWallet_);
    s->bind(1, fuid).bind(2, w.gold);
    for (int i = 0; i < 7; ++i) s->bind(3 + i, w.powerUps[i]);
    return s->run();
}

// A refusal is a normal result: the job returns true with the reason in `outcome`, and false is
// kept for storage errors.
bool SqliteServiceStore::buy(const Purchase& p, PurchaseOutcome& outcome, Wallet& after) {
    return writer_->run([&] {
        PlayerState player;
        bool found = false;
        if (!readPlayer(p.fuid, player, found)) return false;
        outcome = PurchaseOutcome::UnknownPlayer;
        if (!found) return true;
        // Filled before the checks, so a refused purchase also reports the current wallet; for an
        // unknown player it stays as it was.
        after = {player.gold, player.powerUps};
        // Modes 12 to 18 stand for power-up slots 0 to 6, so mode 14 is slot 2. Any other mode has
        // no stock: the limit is skipped and only the gold changes.
        int* stock = p.mode >= 12 && p.mode <= 18 ? &after.powerUps[p.mode - 12] : nullptr;
        if (stock && *stock >= p.stockLimit) {
            outcome = PurchaseOutcome::StockFull;
            return true;
        }
        if (after.gold < p.price) {
            outcome = PurchaseOutcome::NotEnoughGold;
            return true;
        }
        after.gold -= p.price;
        if (stock) *stock += p.pack;
        outcome = PurchaseOutcome::Bought;
        return storeWallet(p.fuid, after);
    });
}

// Takes one power-up from the slot; `index` must lie between 0 and 6. An empty slot returns true
// with `used` false, the wallet still filled in and nothing written.
bool SqliteServiceStore::usePowerUp(const std::string& fuid, int index, bool& known, bool& used, Wallet& after) {
    known = used = false;
    return writer_->run([&] {
        PlayerState player;
        if (!readPlayer(fuid, player, known)) return false;
        if (!known) return true;
        after = {player.gold, player.powerUps};
        if (after.powerUps[index] <= 0) return true;
        --after.powerUps[index];
        used = true;
        return storeWallet(fuid, after);
    });
}

}  // namespace service
