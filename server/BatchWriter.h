#pragma once
// Group commit: every storage operation runs on one thread that owns the connection, and the
// operations waiting together share one transaction, each inside its own savepoint. A caller
// returns only after its batch has committed, so an answer never reports what is not stored.
// With many clients this beats a lock around the connection: no hand-over of the lock per
// request, and one commit for many requests.
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

#include "server/SqliteDb.h"

namespace service {

class BatchWriter {
public:
    // At most this many operations share a transaction.
    static constexpr size_t kMaxBatch = 256;

    explicit BatchWriter(SqliteDb& db);
    // Runs the operations still waiting, then stops the thread.
    ~BatchWriter();
    BatchWriter(const BatchWriter&) = delete;
    BatchWriter& operator=(const BatchWriter&) = delete;

    // Runs `operation` on the storage thread; true when it returned true and its batch committed.
    // An operation that returns false is rolled back alone, the rest of its batch stays.
    bool run(const std::function<bool()>& operation);

private:
    struct Job {
        const std::function<bool()>* operation = nullptr;
        bool result = false;
        bool done = false;
        std::condition_variable finished;  // one per caller: a finished batch wakes only its own
    };

    void loop();
    void runBatch(std::deque<Job*>& batch);

    SqliteDb& db_;
    SqliteStatement begin_, commit_, rollback_, savepoint_, release_, rollbackTo_;
    std::mutex mutex_;
    std::condition_variable queued_;
    std::deque<Job*> queue_;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace service
