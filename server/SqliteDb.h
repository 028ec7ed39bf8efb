#pragma once
// A thin SQLite layer for the service: one connection, prepared statements that own their handle,
// and a transaction guard that rolls back unless committed. Values enter SQL only as bound
// parameters.
#include <cstdint>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace service {

class SqliteStatement {
public:
    SqliteStatement() = default;
    SqliteStatement(sqlite3* db, const char* sql);
    ~SqliteStatement();
    SqliteStatement(SqliteStatement&& other) noexcept;
    SqliteStatement& operator=(SqliteStatement&& other) noexcept;
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    bool ok() const { return stmt_ != nullptr; }

    // Bind to the 1-based parameter `index`.
    SqliteStatement& bind(int index, const std::string& text);
    SqliteStatement& bind(int index, int64_t value);
    SqliteStatement& bind(int index, int value) { return bind(index, int64_t(value)); }

    // One step: true while a row is there; `failed()` tells an error from the end.
    bool row();
    // Runs to the end; false on an error.
    bool run();
    bool failed() const { return failed_; }

    std::string text(int column) const;
    int64_t integer(int column) const;

    // Ends the run and clears the bindings; done by the statement's users through `Use`.
    void reset();

private:
    sqlite3_stmt* stmt_ = nullptr;
    bool failed_ = false;
};

// Resets a prepared statement when leaving the scope that uses it.
class Use {
public:
    explicit Use(SqliteStatement& s) : s_(s) {}
    ~Use() { s_.reset(); }
    Use(const Use&) = delete;
    Use& operator=(const Use&) = delete;
    SqliteStatement* operator->() { return &s_; }
    SqliteStatement& operator*() { return s_; }

private:
    SqliteStatement& s_;
};

class SqliteDb {
public:
    SqliteDb() = default;
    ~SqliteDb();
    SqliteDb(const SqliteDb&) = delete;
    SqliteDb& operator=(const SqliteDb&) = delete;

    // Opens (creating) the file at `path`; false with `error` set when it cannot.
    bool open(const std::string& path, std::string& error);
    sqlite3* handle() const { return db_; }
    // Runs SQL without parameters (schema, pragmas, transaction control).
    bool exec(const char* sql);
    std::string lastError() const;

private:
    sqlite3* db_ = nullptr;
};

// BEGIN IMMEDIATE on construction, ROLLBACK on destruction unless `commit()` succeeded.
class Transaction {
public:
    explicit Transaction(SqliteDb& db);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    bool began() const { return began_; }
    bool commit();

private:
    SqliteDb& db_;
    bool began_ = false;
    bool done_ = false;
};

}  // namespace service
