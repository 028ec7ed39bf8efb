/*
 * Checks that operations sharing a batch succeed or fail separately. Many threads hand inserts to
 * one BatchWriter over a temporary SQLite file, and half of the operations report failure after
 * writing. The row count and sum, read back through the same writer, show which writes stayed.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <thread>
#include <vector>

#include "server/BatchWriter.h"

namespace {

TEST(ServiceBatchWriter, AFailingOperationIsUndoneAloneWhileItsBatchCommits) {
    auto path = std::filesystem::temp_directory_path() / ("kelvara-batch-" + std::to_string(::getpid()) + ".sqlite");
    std::filesystem::remove(path);
    {
        // This block closes the database before its files are removed below.
        service::SqliteDb db;
        std::string error;
        ASSERT_TRUE(db.open(path.string(), error)) << error;
        ASSERT_TRUE(db.exec("CREATE TABLE t (k INTEGER PRIMARY KEY, v INTEGER NOT NULL)"));
        service::SqliteStatement insert(db.handle(), "INSERT INTO t (k, v) VALUES (?1, ?2)");
        service::SqliteStatement count(db.handle(), "SELECT count(*), coalesce(sum(v), 0) FROM t");
        {
            // Declared after the statements and in an inner block, so the writer is gone before
            // the statements and the database its operations use.
            service::BatchWriter writer(db);
            // 64 callers at once, so that batches hold many operations; every odd one writes, then fails.
            std::vector<std::thread> callers;
            std::atomic<int> succeeded{0}, failedAsAsked{0};
            for (int k = 0; k < 64; ++k) {
                callers.emplace_back([&, k] {
                    bool ok = writer.run([&] {
                        service::Use s(insert);
                        // The insert runs before the parity check, so an odd k has already written
                        // its row when it returns false, and that row must be undone.
                        return s->bind(1, k).bind(2, 10).run() && k % 2 == 0;
                    });
                    (ok ? succeeded : failedAsAsked) += 1;
                    EXPECT_EQ(ok, k % 2 == 0) << k;
                });
            }
            for (std::thread& t : callers) t.join();
            EXPECT_EQ(succeeded, 32);
            EXPECT_EQ(failedAsAsked, 32);
            bool read = writer.run([&] {
                service::Use s(count);
                if (!s->row()) return false;
                // The even k from 0 to 62 leave 32 rows of value 10, a sum of 320; a surviving odd
                // row would raise both.
                EXPECT_EQ(s->integer(0), 32);
                EXPECT_EQ(s->integer(1), 320);
                return true;
            });
            EXPECT_TRUE(read);
        }
    }
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(path.string() + suffix);
}

}  // namespace
