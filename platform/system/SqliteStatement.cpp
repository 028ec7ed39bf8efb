/*
 * Owns one prepared statement, which is bound, stepped, read and then reset for its next run. A
 * null handle marks a failed prepare or a moved-from object; binding, stepping, reading and
 * resetting test for it first. A move empties its source, so a handle is finalized once.
 */
#include "platform/system/SqliteStatement.h"

#include <sqlite3.h>

#include <utility>

namespace platform {

SqliteStatement::SqliteStatement(sqlite3* db, const char* sql) {
    error_ = sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr);
    if (error_ != SQLITE_OK) {
        sqlite3_finalize(stmt_);
        stmt_ = nullptr;
    }
}

SqliteStatement::~SqliteStatement() { sqlite3_finalize(stmt_); }

SqliteStatement::SqliteStatement(SqliteStatement&& other) noexcept
    : stmt_(std::exchange(other.stmt_, nullptr)), error_(other.error_) {}

SqliteStatement& SqliteStatement::operator=(SqliteStatement&& other) noexcept {
    if (this != &other) {
        sqlite3_finalize(stmt_);
        stmt_ = std::exchange(other.stmt_, nullptr);
        error_ = other.error_;
    }
    return *this;
}

void SqliteStatement::bind(int index, const std::string& text) {
    // SQLITE_TRANSIENT makes SQLite copy the bytes, so `text` may be gone before the step.
    if (stmt_) sqlite3_bind_text64(stmt_, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
}

int SqliteStatement::step() { return stmt_ ? sqlite3_step(stmt_) : SQLITE_MISUSE; }

std::string SqliteStatement::text(int column) const {
    if (!stmt_) return std::string();
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
    // The length is asked after the text, because fetching the text may convert the value.
    return p ? std::string(p, size_t(sqlite3_column_bytes(stmt_, column))) : std::string();
}

int SqliteStatement::integer(int column) const { return stmt_ ? sqlite3_column_int(stmt_, column) : 0; }

void SqliteStatement::reset() {
    if (!stmt_) return;
    sqlite3_reset(stmt_);
    // sqlite3_reset() alone would keep the old bindings for the next run.
    sqlite3_clear_bindings(stmt_);
}

}  // namespace platform
