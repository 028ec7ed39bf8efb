/*
 * Queues storage operations and runs them in batches on one thread. run() puts a pointer to a job
 * on its own stack into the queue and sleeps; loop() takes up to kMaxBatch jobs, lets runBatch()
 * carry them out in one transaction, then marks each done. The mutex guards the queue, the stop
 * flag and the done flags.
 */
#include "server/BatchWriter.h"

namespace service {

BatchWriter::BatchWriter(SqliteDb& db)
    : db_(db),
      begin_(db.handle(), "BEGIN IMMEDIATE"),
      commit_(db.handle(), "COMMIT"),
      rollback_(db.handle(), "ROLLBACK"),
      savepoint_(db.handle(), "SAVEPOINT job"),
      release_(db.handle(), "RELEASE job"),
      rollbackTo_(db.handle(), "ROLLBACK TO job"),
      thread_([this] { loop(); }) {}

BatchWriter::~BatchWriter() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    queued_.notify_all();
    thread_.join();
}

// Not to be called from inside an operation: the storage thread would wait for itself.
bool BatchWriter::run(const std::function<bool()>& operation) {
    Job job;
    job.operation = &operation;
    std::unique_lock<std::mutex> lock(mutex_);
    queue_.push_back(&job);
    queued_.notify_one();
    job.finished.wait(lock, [&] { return job.done; });
    return job.result;
}

void BatchWriter::loop() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        queued_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
        if (queue_.empty()) return;  // stopping, nothing left
        std::deque<Job*> batch;
        while (!queue_.empty() && batch.size() < kMaxBatch) {
            batch.push_back(queue_.front());
            queue_.pop_front();
        }
        lock.unlock();
        runBatch(batch);
        lock.lock();
        for (Job* job : batch) {
            job->done = true;
            // Notified under the lock: once it is released, the caller may return and destroy the
            // job.
            job->finished.notify_one();
        }
    }
}

void BatchWriter::runBatch(std::deque<Job*>& batch) {
    auto step = [](SqliteStatement& s) {
        bool ok = s.run();
        s.reset();
        return ok;
    };
    if (!step(begin_)) return;  // every job of the batch fails
    for (Job* job : batch) {
        if (!step(savepoint_)) continue;
        job->result = (*job->operation)();
        if (!job->result) step(rollbackTo_);
        // ROLLBACK TO leaves the savepoint open, so RELEASE follows either way.
        step(release_);
    }
    if (step(commit_)) return;
    step(rollback_);
    for (Job* job : batch) job->result = false;
}

}  // namespace service
