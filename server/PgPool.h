#pragma once
// A pool of PostgreSQL connections (libpqxx) for one service process. Every operation runs in its
// own READ COMMITTED transaction on a connection of the pool, on the caller's thread: PostgreSQL
// already flushes the commits of concurrent transactions together, so no batching is done here.
// Reads that need no transaction run without one, saving its two round trips.
// libpqxx reports failures by throwing; `run` is the one place they are caught, logged once and
// turned into false, so the store's callers see the same true/false as with SQLite.
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <pqxx/pqxx>

namespace service {

class PgPool {
public:
    using Operation = std::function<bool(pqxx::transaction_base&)>;
    // Registers the prepared statements on a new connection (libpqxx prepares them on first use).
    using Prepare = std::function<void(pqxx::connection&)>;

    // A transaction that lost a deadlock or serialization conflict, or whose connection broke
    // before it committed, has stored nothing and is run again, at most this many times in all.
    static constexpr int kAttempts = 3;

    PgPool(std::string url, size_t maxConnections, Prepare prepare);
    ~PgPool();
    PgPool(const PgPool&) = delete;
    PgPool& operator=(const PgPool&) = delete;

    // Opens the first connection; false with `error` set (never with the password) when it cannot.
    bool connect(std::string& error);
    // Runs `operation` in one transaction, committed when it returned true and rolled back when it
    // returned false or failed; true only when it returned true and the commit succeeded.
    // `error`, when given, receives the failure's text.
    bool run(const Operation& operation, std::string* error = nullptr) { return attempt(operation, true, error); }
    // Runs `operation`, which only reads (one statement, or several that need not agree), without
    // a transaction.
    bool read(const Operation& operation) { return attempt(operation, false, nullptr); }

private:
    bool attempt(const Operation& operation, bool inTransaction, std::string* error);
    std::unique_ptr<pqxx::connection> borrow(std::string& error);
    void giveBack(std::unique_ptr<pqxx::connection> connection);
    void dropIdle();

    const std::string url_;
    const size_t maxConnections_;
    const Prepare prepare_;
    std::mutex mutex_;
    std::condition_variable returned_;
    std::vector<std::unique_ptr<pqxx::connection>> idle_;
    size_t open_ = 0;  // idle and lent
};

}  // namespace service
