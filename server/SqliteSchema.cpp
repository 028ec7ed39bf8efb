// The service's tables. A new schema version adds its step here and raises kSchemaVersion.
#include <sqlite3.h>

#include "server/SqliteServiceStore.h"

namespace service {

namespace {

// Every statement says IF NOT EXISTS, so the script can run at each start and leaves existing
// tables as they are; a changed column here therefore does not reach an old database. In players,
// a wait start of 0 means that no wait is running. In messages, `delivered` and `answered` are
// separate: a request can have reached its receiver and still be open for an answer.
const char* kSchema = R"SQL(
CREATE TABLE IF NOT EXISTS schema_version (version INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS players (
  fuid TEXT PRIMARY KEY,
  usertype INTEGER NOT NULL DEFAULT 0,
  fname TEXT NOT NULL DEFAULT '', lname TEXT NOT NULL DEFAULT '', name TEXT NOT NULL DEFAULT '',
  email TEXT NOT NULL DEFAULT '', gender TEXT NOT NULL DEFAULT '', udid TEXT NOT NULL DEFAULT '',
  platform INTEGER NOT NULL DEFAULT 0,
  gold INTEGER NOT NULL, level INTEGER NOT NULL DEFAULT 1,
  pow1 INTEGER NOT NULL DEFAULT 0, pow2 INTEGER NOT NULL DEFAULT 0, pow3 INTEGER NOT NULL DEFAULT 0,
  pow4 INTEGER NOT NULL DEFAULT 0, pow5 INTEGER NOT NULL DEFAULT 0, pow6 INTEGER NOT NULL DEFAULT 0,
  pow7 INTEGER NOT NULL DEFAULT 0,
  liked INTEGER NOT NULL DEFAULT 0, rated INTEGER NOT NULL DEFAULT 0,
  life_wait_start INTEGER NOT NULL DEFAULT 0, help_wait_start INTEGER NOT NULL DEFAULT 0,
  created INTEGER NOT NULL, seen INTEGER NOT NULL
);
CREATE TABLE IF NOT EXISTS scores (
  fuid TEXT NOT NULL, level INTEGER NOT NULL, score INTEGER NOT NULL, stars INTEGER NOT NULL,
  PRIMARY KEY (fuid, level)
) WITHOUT ROWID;
CREATE INDEX IF NOT EXISTS scores_by_level ON scores (level, fuid);
CREATE TABLE IF NOT EXISTS friends (
  fuid TEXT NOT NULL, friend TEXT NOT NULL, PRIMARY KEY (fuid, friend)
) WITHOUT ROWID;
CREATE TABLE IF NOT EXISTS messages (
  id INTEGER PRIMARY KEY,
  to_fuid TEXT NOT NULL, from_fuid TEXT NOT NULL, from_fname TEXT NOT NULL,
  kind INTEGER NOT NULL, created INTEGER NOT NULL, delivered INTEGER NOT NULL DEFAULT 0,
  answered INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX IF NOT EXISTS messages_waiting ON messages (to_fuid, delivered, id);
CREATE TABLE IF NOT EXISTS support_messages (
  id INTEGER PRIMARY KEY,
  name TEXT NOT NULL, email TEXT NOT NULL, subject TEXT NOT NULL, message TEXT NOT NULL,
  user TEXT NOT NULL, created INTEGER NOT NULL
);
CREATE TABLE IF NOT EXISTS social_identities (
  id TEXT PRIMARY KEY,
  name TEXT NOT NULL, first_name TEXT NOT NULL, last_name TEXT NOT NULL, email TEXT NOT NULL,
  gender TEXT NOT NULL
);
CREATE TABLE IF NOT EXISTS social_friends (
  a TEXT NOT NULL, b TEXT NOT NULL, PRIMARY KEY (a, b)
) WITHOUT ROWID;
)SQL";

}  // namespace

bool SqliteServiceStore::createSchema(std::string& error) {
    // WAL lets readers run beside the writer; NORMAL syncs at checkpoints only, which keeps every
    // committed transaction across a crash of the service (not of the machine).
    if (!db_.exec("PRAGMA journal_mode=WAL") || !db_.exec("PRAGMA synchronous=NORMAL") ||
        !db_.exec("PRAGMA foreign_keys=ON")) {
        error = "cannot set up the database: " + db_.lastError();
        return false;
    }
    Transaction t(db_);
    if (!t.began() || !db_.exec(kSchema)) {
        // The message is copied before that rollback runs, as another call on the connection may
        // replace it.
        error = "cannot create the schema: " + db_.lastError();
        return false;
    }
    // An aggregate without GROUP BY yields one row even for an empty table, so a missing row means
    // an error. For an empty table max(version) is NULL and reads as 0, which is why the count is
    // fetched too.
    SqliteStatement read(db_.handle(), "SELECT max(version), count(*) FROM schema_version");
    if (!read.row()) {
        error = "cannot read the schema version: " + db_.lastError();
        return false;
    }
    int64_t version = read.integer(0);
    int64_t rows = read.integer(1);
    // Both columns are copied out first, since they cannot be read after the reset; no read is
    // then left open at the commit.
    read.reset();
    if (rows == 0) {
        SqliteStatement write(db_.handle(), "INSERT INTO schema_version (version) VALUES (?1)");
        if (!write.bind(1, int64_t(kSchemaVersion)).run()) {
            error = "cannot store the schema version: " + db_.lastError();
            return false;
        }
    } else if (version != kSchemaVersion) {
        // Older and newer databases are both refused; nothing is migrated here.
        error = "the database has schema version " + std::to_string(version) + ", this service knows " +
                std::to_string(kSchemaVersion);
        return false;
    }
    if (!t.commit()) {
        error = "cannot create the schema: " + db_.lastError();
        return false;
    }
    return true;
}

}  // namespace service
