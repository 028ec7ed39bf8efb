/*
 * Lends connections to operations and takes them back, opening new ones up to a limit. attempt()
 * borrows a connection, runs the operation on it and gives it back, repeating this after a
 * conflict or a broken connection. The mutex guards `idle_` and `open_`, and `returned_` wakes
 * threads waiting for a connection or a free slot.
 */
#include "server/PgPool.h"

#include "platform/base/Log.h"
#include "server/DatabaseUrl.h"

namespace service {

// At least one connection is allowed: with a limit of 0, borrow() would wait forever.
PgPool::PgPool(std::string url, size_t maxConnections, Prepare prepare)
    : url_(std::move(url)), maxConnections_(maxConnections > 0 ? maxConnections : 1), prepare_(std::move(prepare)) {}

PgPool::~PgPool() = default;

// The connection opened here stays in the pool as the first idle one.
bool PgPool::connect(std::string& error) {
    auto connection = borrow(error);
    if (!connection) return false;
    giveBack(std::move(connection));
    return true;
}

std::unique_ptr<pqxx::connection> PgPool::borrow(std::string& error) {
    {
        std::unique_lock<std::mutex> lock(mutex_);
        returned_.wait(lock, [&] { return !idle_.empty() || open_ < maxConnections_; });
        if (!idle_.empty()) {
            auto connection = std::move(idle_.back());
            idle_.pop_back();
            return connection;
        }
        // The slot is taken before the lock is released, so threads connecting at the same time
        // cannot exceed the limit.
        ++open_;
    }
    // Connecting takes a round trip or more: done outside the lock.
    std::unique_ptr<pqxx::connection> connection;
    try {
        connection = std::make_unique<pqxx::connection>(url_);
        if (prepare_) prepare_(*connection);
    } catch (const std::exception& e) {
        error = "cannot connect to " + redactedUrl(url_) + ": " + e.what();
        connection.reset();
    }
    if (!connection) {
        // A failed connect gives its slot back, or the pool would shrink with each failure.
        std::lock_guard<std::mutex> lock(mutex_);
        --open_;
        returned_.notify_one();
    }
    return connection;
}

// Null is accepted and frees the slot of a connection that was given up.
void PgPool::giveBack(std::unique_ptr<pqxx::connection> connection) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (connection && connection->is_open())
        idle_.push_back(std::move(connection));
    else
        --open_;
    returned_.notify_one();
}

void PgPool::dropIdle() {
    // Declared before the lock, so it is destroyed after it: the connections close with the mutex
    // already released.
    std::vector<std::unique_ptr<pqxx::connection>> dropped;
    std::lock_guard<std::mutex> lock(mutex_);
    open_ -= idle_.size();
    dropped.swap(idle_);
    returned_.notify_all();
}

bool PgPool::attempt(const Operation& operation, bool inTransaction, std::string* error) {
    std::string failure;
    for (int attempt = 1; attempt <= kAttempts; ++attempt) {
        auto connection = borrow(failure);
        if (!connection) break;
        bool failed = true, again = false, result = false;
        try {
            if (inTransaction) {
                pqxx::work tx(*connection);
                result = operation(tx);
                // Without a commit, the transaction rolls back when `tx` is destroyed.
                if (result) tx.commit();
            } else {
                pqxx::nontransaction tx(*connection);
                result = operation(tx);
            }
            failed = false;
        } catch (const pqxx::in_doubt_error& e) {
            // The commit may or may not have happened: the caller is told it failed, and the
            // connection is not used again.
            failure = e.what();
            connection.reset();
        } catch (const pqxx::transaction_rollback& e) {
            failure = e.what();
            again = true;
        } catch (const pqxx::broken_connection& e) {
            // The server went away: the idle connections are as dead as this one.
            failure = e.what();
            connection.reset();
            dropIdle();
            again = true;
        } catch (const std::exception& e) {
            failure = e.what();
        }
        giveBack(std::move(connection));
        if (!failed) return result;
        // An in-doubt commit also ends here, because running it again could store its changes
        // twice.
        if (!again) break;
    }
    while (!failure.empty() && failure.back() == '\n') failure.pop_back();
    KERROR("PostgreSQL storage: %s", failure.c_str());
    if (error) *error = failure;
    return false;
}

}  // namespace service
