#pragma once
// The key-value store on disk: one SQLite file with a table of key -> text value, in the text
// forms of every store (integers in decimal, booleans "true"/"false").
#include <memory>
#include <string>

#include "platform/system/KeyValueStore.h"
#include "platform/system/SqliteStatement.h"

struct sqlite3;

namespace platform {

class SqliteKeyValueStore : public KeyValueStore {
public:
    // The game's store file inside the data folder.
    static constexpr const char* kDefaultFileName = "UserStore.sqlite";

    // Opens the store file at `path`, creating it and its folder when absent. A file that is not a
    // usable store (not a database, damaged, another schema, unreadable) is renamed aside with a
    // ".corrupt-YYYYmmdd-HHMMSS" suffix and a new empty store is started. When no file can be used
    // at all (locked, folder not writable, disk full) the file is left alone and this session's
    // values live in memory only; both cases are logged as errors.
    explicit SqliteKeyValueStore(std::string path);
    ~SqliteKeyValueStore() override;
    SqliteKeyValueStore(const SqliteKeyValueStore&) = delete;
    SqliteKeyValueStore& operator=(const SqliteKeyValueStore&) = delete;

    // The game's store: `kDefaultFileName` in `FileUtils::getWritablePath()`.
    static std::shared_ptr<SqliteKeyValueStore> openDefault();

    // A text's length is asked of SQLite first, so a text above kMaxTextBytes is never copied out.
    TextRead readText(const std::string& key, std::string& out) override;
    // Outside a batch each write is one committed transaction; a failed write is logged and
    // changes nothing. Inside a batch a failed write abandons the whole batch.
    void setStringForKey(const std::string& key, const std::string& value) override;
    void deleteValueForKey(const std::string& key) override;
    void copyValueForKey(const std::string& from, const std::string& to) override;
    bool hasKey(const std::string& key) override;
    // Makes every committed write so far durable on disk.
    void flush() override;
    // A batch is one SQLite transaction.
    void beginBatch() override;
    bool commitBatch() override;

    const std::string& path() const { return path_; }
    // False when the values live in memory only (no usable file).
    bool isPersistent() const { return persistent_; }
    // Where a broken file found at open was kept, or "".
    const std::string& setAsidePath() const { return setAside_; }

private:
    // How an attempt to open the file ended: usable, proven broken, or unusable for now.
    enum class Open { Ok, Broken, Unavailable };
    // Whether the database open on `db` is a sound store file (or an empty database).
    static Open judgeFile(sqlite3* db, std::string& reason);
    // Judges an existing file without changing it; Ok also when there is none yet.
    Open inspectFile(std::string& reason);
    Open openFile(std::string& reason);
    bool setAsideBrokenFile(const std::string& reason);
    void openInMemory(const std::string& reason);
    void close();
    // SQLITE_OK, or the code of the first statement that cannot be prepared.
    int prepareStatements();
    // Runs `s`, a bound statement that changes the table; `what` names the change in the log.
    void change(SqliteStatement& s, const char* what, const std::string& key);
    // Rolls back the open batch after a failure and skips its remaining writes.
    void abandonBatch();

    std::string path_;
    std::string setAside_;
    bool persistent_ = false;
    sqlite3* db_ = nullptr;
    SqliteStatement get_, put_, delete_, copy_, begin_, commit_, rollback_, checkpoint_;
    int batchDepth_ = 0;
    bool batchFailed_ = false;  // the open batch was rolled back; its further writes are skipped
    bool flushInBatch_ = false;
};

}  // namespace platform
