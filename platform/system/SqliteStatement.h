#pragma once
// A prepared SQLite statement that owns its handle. Values go in through bound parameters only,
// so no key or value ever becomes part of the SQL text.
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

class SqliteStatement {
public:
    SqliteStatement() = default;
    // Prepares `sql` on `db`; `ok()` tells whether it worked (`error()` says why not).
    SqliteStatement(sqlite3* db, const char* sql);
    ~SqliteStatement();
    SqliteStatement(SqliteStatement&& other) noexcept;
    SqliteStatement& operator=(SqliteStatement&& other) noexcept;
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    // A statement that failed to prepare is inert: steps answer SQLITE_MISUSE, reads are empty.
    bool ok() const { return stmt_ != nullptr; }
    // The result code of the failed prepare, or SQLITE_OK.
    int error() const { return error_; }

    // Binds `text` (any bytes) to the 1-based parameter `index`.
    void bind(int index, const std::string& text);
    // Runs one step: SQLITE_ROW, SQLITE_DONE or an error code.
    int step();
    // Column `column` of the current row as text ("" for NULL).
    std::string text(int column) const;
    int integer(int column) const;
    // Ends the run and drops the bindings, so the statement holds no lock between uses.
    void reset();

private:
    sqlite3_stmt* stmt_ = nullptr;
    int error_ = 0;
};

// Resets a statement when it goes out of scope.
class StatementRun {
public:
    explicit StatementRun(SqliteStatement& s) : s_(s) {}
    ~StatementRun() { s_.reset(); }
    StatementRun(const StatementRun&) = delete;
    StatementRun& operator=(const StatementRun&) = delete;

private:
    SqliteStatement& s_;
};

}  // namespace platform
