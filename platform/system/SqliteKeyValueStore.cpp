#include "platform/system/SqliteKeyValueStore.h"

#include <sqlite3.h>
#include <unistd.h>

#include <ctime>
#include <filesystem>
#include <utility>
#include <vector>

#include "platform/base/Log.h"
#include "platform/system/FileUtils.h"

namespace fs = std::filesystem;

namespace platform {

namespace {

// How long an open or a write waits for another process holding the file (another instance of
// the game) before it gives up.
constexpr int kBusyTimeoutMs = 2000;

constexpr const char* kCreateTable = "CREATE TABLE IF NOT EXISTS kv(key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL) WITHOUT ROWID";

// Files SQLite keeps beside the store; they belong to it and move with it.
constexpr const char* kCompanionSuffixes[] = {"-wal", "-shm", "-journal"};

bool pathExists(const std::string& path) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(path, ec));
}

// Whether a failure proves that the file itself cannot serve as a store. Locks, a full disk or a
// folder we cannot write say nothing about the file, which is then left alone.
bool failureMeansBrokenFile(int rc, const std::string& path) {
    switch (rc & 0xff) {
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
        return true;
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
        return pathExists(path) && ::access(path.c_str(), R_OK) != 0;
    default:
        return false;
    }
}

std::string timestampSuffix() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    return std::string(".corrupt-") + stamp;
}

}  // namespace

SqliteKeyValueStore::SqliteKeyValueStore(std::string path) : path_(std::move(path)) {
    std::error_code ec;
    if (auto folder = fs::path(path_).parent_path(); !folder.empty()) fs::create_directories(folder, ec);
    std::string reason;
    Open result = openFile(reason);
    if (result == Open::Broken) {
        close();
        result = setAsideBrokenFile(reason) ? openFile(reason) : Open::Unavailable;
    }
    if (result != Open::Ok) openInMemory(reason);
}

SqliteKeyValueStore::~SqliteKeyValueStore() { close(); }

std::shared_ptr<SqliteKeyValueStore> SqliteKeyValueStore::openDefault() {
    return std::make_shared<SqliteKeyValueStore>(FileUtils::getInstance().getWritablePath() + kDefaultFileName);
}

SqliteKeyValueStore::Open SqliteKeyValueStore::inspectFile(std::string& reason) {
    // A read-only connection changes no byte of the file (a writing one would switch its journal
    // mode, or fold a leftover log into it when closing), so a broken file is set aside as found.
    if (!pathExists(path_)) return Open::Ok;
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(path_.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    Open result = rc == SQLITE_OK ? judgeFile(db, reason) : Open::Unavailable;
    if (rc != SQLITE_OK) {
        reason = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        if (failureMeansBrokenFile(rc, path_)) result = Open::Broken;
    }
    sqlite3_close_v2(db);
    return result;
}

SqliteKeyValueStore::Open SqliteKeyValueStore::judgeFile(sqlite3* db, std::string& reason) {
    auto failed = [&](const SqliteStatement& s, int rc) {
        reason = sqlite3_errmsg(db);
        return failureMeansBrokenFile(s.ok() ? rc : s.error(), sqlite3_db_filename(db, "main")) ? Open::Broken
                                                                                                : Open::Unavailable;
    };
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    SqliteStatement check(db, "PRAGMA integrity_check");
    int rc = check.step();
    if (rc != SQLITE_ROW) return failed(check, rc);
    if (std::string verdict = check.text(0); verdict != "ok") {
        reason = "integrity check failed: " + verdict;
        return Open::Broken;
    }
    SqliteStatement columns(db, "SELECT name, pk FROM pragma_table_info('kv') ORDER BY cid");
    std::vector<std::pair<std::string, int>> found;  // name, place in the primary key
    while ((rc = columns.step()) == SQLITE_ROW) found.emplace_back(columns.text(0), columns.integer(1));
    if (rc != SQLITE_DONE) return failed(columns, rc);
    if (found == std::vector<std::pair<std::string, int>>{{"key", 1}, {"value", 0}}) return Open::Ok;
    if (!found.empty()) {
        reason = "its table kv has other columns";
        return Open::Broken;
    }
    SqliteStatement tables(db, "SELECT count(*) FROM sqlite_master");
    if ((rc = tables.step()) != SQLITE_ROW) return failed(tables, rc);
    if (tables.integer(0) != 0) {
        reason = "it is a database of something else";
        return Open::Broken;
    }
    return Open::Ok;
}

SqliteKeyValueStore::Open SqliteKeyValueStore::openFile(std::string& reason) {
    auto failed = [&](int rc) {
        reason = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        return failureMeansBrokenFile(rc, path_) ? Open::Broken : Open::Unavailable;
    };
    if (Open inspected = inspectFile(reason); inspected != Open::Ok) return inspected;
    int rc = sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) return failed(rc);
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);

    // Durability: write-ahead log with synchronous=NORMAL. Each write outside a batch, and each
    // batch, is one transaction appended to the log; once it returns the bytes are with the kernel, so a process killed at any later
    // moment loses nothing, and a commit cut short leaves a log tail whose checksum fails and is
    // ignored on the next open (the old value stays). `flush` runs a FULL checkpoint, which syncs
    // the log, copies it into the main file and syncs that, so after it even a power loss keeps
    // every write. Where the log cannot be used, the rollback journal with synchronous=FULL syncs
    // at every commit instead.
    if (sqlite3_db_readonly(db_, "main") == 1) {
        KERROR("key-value store %s is read-only: changes will not be saved", path_.c_str());
    } else {
        SqliteStatement mode(db_, "PRAGMA journal_mode=WAL");
        if ((rc = mode.step()) != SQLITE_ROW) return failed(mode.ok() ? rc : mode.error());
        bool wal = mode.text(0) == "wal";
        SqliteStatement sync(db_, wal ? "PRAGMA synchronous=NORMAL" : "PRAGMA synchronous=FULL");
        if ((rc = sync.step()) != SQLITE_DONE) return failed(sync.ok() ? rc : sync.error());
        SqliteStatement create(db_, kCreateTable);
        if ((rc = create.step()) != SQLITE_DONE) return failed(create.ok() ? rc : create.error());
    }
    if ((rc = prepareStatements()) != SQLITE_OK) return failed(rc);
    persistent_ = true;
    return Open::Ok;
}

bool SqliteKeyValueStore::setAsideBrokenFile(const std::string& reason) {
    // Never replace an earlier set-aside file: two failures in the same second get a counter.
    const std::string base = path_ + timestampSuffix();
    std::string aside = base;
    auto taken = [](const std::string& name) {
        if (pathExists(name)) return true;
        for (const char* suffix : kCompanionSuffixes)
            if (pathExists(name + suffix)) return true;
        return false;
    };
    for (int n = 2; taken(aside); ++n) aside = base + "-" + std::to_string(n);

    std::error_code ec;
    fs::rename(path_, aside, ec);
    if (ec) {
        KERROR("key-value store %s is not usable (%s) and cannot be renamed to %s: %s", path_.c_str(), reason.c_str(),
               aside.c_str(), ec.message().c_str());
        return false;
    }
    // A leftover log would be replayed into the new file, so it moves with the file it belongs to.
    for (const char* suffix : kCompanionSuffixes) {
        if (!pathExists(path_ + suffix)) continue;
        fs::rename(path_ + suffix, aside + suffix, ec);
        if (ec) {
            KERROR("key-value store %s was kept as %s but its %s file cannot follow it: %s", path_.c_str(), aside.c_str(),
                   suffix, ec.message().c_str());
            return false;
        }
    }
    KERROR("key-value store %s is not usable (%s); it is kept as %s and a new empty store is started", path_.c_str(),
           reason.c_str(), aside.c_str());
    setAside_ = aside;
    return true;
}

void SqliteKeyValueStore::openInMemory(const std::string& reason) {
    close();
    KERROR("key-value store %s cannot be used (%s); this session's values are kept in memory only and will not be saved",
           path_.c_str(), reason.c_str());
    if (sqlite3_open(":memory:", &db_) == SQLITE_OK) {
        SqliteStatement(db_, kCreateTable).step();
        prepareStatements();
    }
}

int SqliteKeyValueStore::prepareStatements() {
    // The value comes out only when SQLite has measured it within the limit; its length comes
    // with it, so a refused text is told from an absent one.
    static const std::string kGet = "SELECT CASE WHEN length(CAST(value AS BLOB)) <= " + std::to_string(kMaxTextBytes) +
                                    " THEN value END, length(CAST(value AS BLOB)) FROM kv WHERE key = ?1";
    get_ = SqliteStatement(db_, kGet.c_str());
    put_ = SqliteStatement(db_, "INSERT OR REPLACE INTO kv(key, value) VALUES(?1, ?2)");
    delete_ = SqliteStatement(db_, "DELETE FROM kv WHERE key = ?1");
    copy_ = SqliteStatement(db_, "INSERT OR REPLACE INTO kv(key, value) SELECT ?2, value FROM kv WHERE key = ?1");
    begin_ = SqliteStatement(db_, "BEGIN");
    commit_ = SqliteStatement(db_, "COMMIT");
    rollback_ = SqliteStatement(db_, "ROLLBACK");
    checkpoint_ = SqliteStatement(db_, "PRAGMA wal_checkpoint(FULL)");
    for (const SqliteStatement* s : {&get_, &put_, &delete_, &copy_, &begin_, &commit_, &rollback_, &checkpoint_})
        if (!s->ok()) return s->error();
    return SQLITE_OK;
}

void SqliteKeyValueStore::close() {
    for (SqliteStatement* s : {&get_, &put_, &delete_, &copy_, &begin_, &commit_, &rollback_, &checkpoint_})
        *s = SqliteStatement();
    persistent_ = false;
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

TextRead SqliteKeyValueStore::readText(const std::string& key, std::string& out) {
    out.clear();
    StatementRun run(get_);
    get_.bind(1, key);
    int rc = get_.step();
    if (rc == SQLITE_ROW) {
        if (size_t bytes = size_t(get_.integer(1)); bytes > kMaxTextBytes) {
            logTooLong(path_.c_str(), key, bytes);
            return TextRead::TooLong;
        }
        out = get_.text(0);
        return TextRead::Found;
    }
    if (rc != SQLITE_DONE)
        KERROR("key-value store %s: cannot read \"%s\": %s", path_.c_str(), key.c_str(), db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc));
    return TextRead::Absent;
}

void SqliteKeyValueStore::change(SqliteStatement& s, const char* what, const std::string& key) {
    if (batchFailed_) return;  // abandoning the batch said that none of its writes are stored
    int rc = s.step();
    if (rc == SQLITE_DONE) return;
    KERROR("key-value store %s: cannot %s \"%s\": %s", path_.c_str(), what, key.c_str(), db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc));
    if (batchDepth_ > 0) abandonBatch();
}

void SqliteKeyValueStore::abandonBatch() {
    // Some failures end the transaction by themselves; the rest of it must not be committed either.
    if (db_ && !sqlite3_get_autocommit(db_)) {
        StatementRun run(rollback_);
        rollback_.step();
    }
    batchFailed_ = true;
    KERROR("key-value store %s: none of the writes of the open batch are stored", path_.c_str());
}

void SqliteKeyValueStore::setStringForKey(const std::string& key, const std::string& value) {
    StatementRun run(put_);
    put_.bind(1, key);
    put_.bind(2, value);
    change(put_, "write", key);
}

void SqliteKeyValueStore::deleteValueForKey(const std::string& key) {
    StatementRun run(delete_);
    delete_.bind(1, key);
    change(delete_, "delete", key);
}

void SqliteKeyValueStore::copyValueForKey(const std::string& from, const std::string& to) {
    StatementRun run(copy_);
    copy_.bind(1, from);
    copy_.bind(2, to);
    change(copy_, "copy", from);
}

bool SqliteKeyValueStore::hasKey(const std::string& key) {
    std::string text;
    return readText(key, text) != TextRead::Absent;
}

void SqliteKeyValueStore::flush() {
    if (batchDepth_ > 0) {
        flushInBatch_ = true;
        return;
    }
    if (!persistent_) return;  // the memory fallback said at open that nothing is saved
    StatementRun run(checkpoint_);
    int rc = checkpoint_.step();
    if (rc != SQLITE_ROW) KERROR("key-value store %s: cannot flush: %s", path_.c_str(), sqlite3_errmsg(db_));
    else if (checkpoint_.integer(0) != 0) KERROR("key-value store %s: flush blocked by another reader of the file", path_.c_str());
}

void SqliteKeyValueStore::beginBatch() {
    if (batchDepth_++ > 0) return;
    batchFailed_ = false;
    flushInBatch_ = false;
    StatementRun run(begin_);
    if (int rc = begin_.step(); rc != SQLITE_DONE) {
        KERROR("key-value store %s: cannot begin a batch: %s", path_.c_str(), db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc));
        abandonBatch();
    }
}

bool SqliteKeyValueStore::commitBatch() {
    if (batchDepth_ == 0) {
        KERROR("key-value store %s: a batch is committed that was never begun", path_.c_str());
        return false;
    }
    if (--batchDepth_ > 0) return !batchFailed_;
    if (batchFailed_) return false;
    {
        StatementRun run(commit_);
        if (int rc = commit_.step(); rc != SQLITE_DONE) {
            KERROR("key-value store %s: cannot commit a batch: %s", path_.c_str(), db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc));
            abandonBatch();
            return false;
        }
    }
    if (flushInBatch_) flush();
    return true;
}

}  // namespace platform
