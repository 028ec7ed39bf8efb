/*
 * The key-value stores are checked for what they return and for what is really in the file,
 * including after a process is killed or a write fails. A typical test writes through one store
 * object, closes it, opens a second one on the same path and reads back. Kills and file size
 * limits happen in forked children, which report through their wait status. Tests of batches and
 * shared texts run the same steps on the memory store and the SQLite store, since both must behave
 * alike. The last test checks that a harness installs its services and puts the earlier ones back.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "platform/system/FileUtils.h"
#include "platform/system/SqliteKeyValueStore.h"
#include "tests/support/Harness.h"
#include "tests/support/LogCapture.h"

using namespace platform;
using kelvara::test::Harness;
using kelvara::test::HarnessOptions;
using kelvara::test::LogCapture;
using kelvara::test::StoreKind;

namespace fs = std::filesystem;

namespace {

// A failed read is recorded as a test failure but does not stop the test, which goes on with
// whatever text was read.
std::string readFile(const std::string& path) {
    std::string text;
    EXPECT_TRUE(readWholeFile(path, text)) << path;
    return text;
}

// The temporary stream is closed at the end of the statement, so the bytes are in the file before
// the next call. Existing content is replaced.
void writeFile(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

// Runs raw SQL on a file, to build files the store did not write.
void runSql(const std::string& path, const char* sql) {
    sqlite3* db = nullptr;
    // ASSERT_EQ leaves only this helper when it fails; the calling test goes on.
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

// What another connection reads of `key` in the file: the committed value, or "<absent>".
std::string committedValue(const std::string& path, const std::string& key) {
    sqlite3* db = nullptr;
    std::string value = "<absent>";
    // Opening read-only keeps the check from creating the file: a missing file reads as
    // "<absent>", like a missing row.
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(db, "SELECT value FROM kv WHERE key = ?1", -1, &s, nullptr);
        sqlite3_bind_text(s, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        // The text belongs to the statement, so it is copied before the statement is finalized.
        if (sqlite3_step(s) == SQLITE_ROW) value = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
        sqlite3_finalize(s);
    }
    // SQLite normally hands out a handle even when opening fails, so it is closed on both paths.
    sqlite3_close(db);
    return value;
}

// Runs `body` in a child process and returns its wait status. The child never returns to the
// test runner: it ends through `_exit` or a signal.
template <class Body>
int inChild(Body body) {
    // Output still buffered at the fork would exist in both processes and could be printed twice.
    fflush(nullptr);
    pid_t pid = fork();
    if (pid == 0) {
        body();
        // _exit runs no destructors for the objects copied from the parent. A normal exit from the
        // test would tear down the fixture's harness in the child and remove the data folder the
        // parent is still using.
        _exit(0);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return status;
}

// A store a batch test runs on, with what a process stopped now would leave of a key.
struct StoreSubject {
    const char* name;
    // Only a reference is held, so the store must outlive the subject. The same goes for the
    // memory store captured by the lambda that reads stored values.
    KeyValueStore& store;
    std::function<std::string(const std::string&)> stored;
};

// Each test gets the harness's temporary data folder for its store files.
class StoreTest : public ::testing::Test {
protected:
    // The name is appended directly, so the data folder's path has to end with a separator.
    std::string path() const { return h.dataFolder() + "store.sqlite"; }
    std::unique_ptr<SqliteKeyValueStore> open() { return std::make_unique<SqliteKeyValueStore>(path()); }
    // The memory store and the file store in `sqlite`, side by side.
    std::vector<StoreSubject> subjectsOf(MemoryKeyValueStore& memory, KeyValueStore& sqlite) const {
        return {{"memory", memory,
                 [&memory](const std::string& key) {
                     // values() holds only committed entries, which makes it the memory store's
                     // counterpart to reading the file through a second connection.
                     const auto stored = memory.values();
                     auto it = stored.find(key);
                     return it == stored.end() ? std::string("<absent>") : it->second;
                 }},
                {"sqlite", sqlite, [file = path()](const std::string& key) { return committedValue(file, key); }}};
    }

    Harness h;
};

}  // namespace

TEST_F(StoreTest, ValuesOfEachTypeReadBackAfterReopenInTheMemoryStoresTextForms) {
    const int ints[] = {0, 1, -1, 42, INT_MAX, INT_MIN};
    // The empty string is included because it must read back as a stored value and be told apart
    // from an absent key.
    const std::string strings[] = {"", "plain", "{\"fuid\":\"x\",\"gold\":10}\n", std::string(100000, 'z')};
    MemoryKeyValueStore memory;
    {
        auto store = open();
        ASSERT_TRUE(store->isPersistent());
        // Each write goes to both stores, so the memory store can serve as the expected result
        // further down.
        auto both = [&](auto write) { write(*store), write(memory); };
        for (int i : ints) both([&](KeyValueStore& s) { s.setIntegerForKey("int" + std::to_string(i), i); });
        for (size_t i = 0; i < std::size(strings); ++i)
            both([&](KeyValueStore& s) { s.setStringForKey("str" + std::to_string(i), strings[i]); });
        both([](KeyValueStore& s) { s.setBoolForKey("yes", true), s.setBoolForKey("no", false); });
        // The key changes from text to number; only the last write may remain, read as 7.
        both([](KeyValueStore& s) { s.setStringForKey("replaced", "first"), s.setIntegerForKey("replaced", 7); });
        store->flush();
    }
    auto store = open();
    for (int i : ints) EXPECT_EQ(store->getIntegerForKey("int" + std::to_string(i)), i);
    for (size_t i = 0; i < std::size(strings); ++i) EXPECT_EQ(store->getStringForKey("str" + std::to_string(i)), strings[i]);
    EXPECT_TRUE(store->getBoolForKey("yes"));
    // With true as the default, a false result can come only from the stored value.
    EXPECT_FALSE(store->getBoolForKey("no", true));
    EXPECT_EQ(store->getIntegerForKey("replaced"), 7);
    // The stored texts are those of the memory store, whatever the getter.
    for (const auto& [key, text] : memory.values()) {
        EXPECT_EQ(store->getStringForKey(key), text) << key;
        // The unusual default makes a fallback visible. For texts that are not numbers, such as
        // "plain", the test asks only that both stores give the same answer.
        EXPECT_EQ(store->getIntegerForKey(key, -5), memory.getIntegerForKey(key, -5)) << key;
        EXPECT_EQ(store->getBoolForKey(key, true), memory.getBoolForKey(key, true)) << key;
    }
}

TEST_F(StoreTest, AbsentAndDeletedKeysReadAsTheDefault) {
    {
        auto store = open();
        store->setStringForKey("gone", "soon");
        store->setStringForKey("kept", "here");
        store->deleteValueForKey("gone");
        // Deleting a key that was never written must do no harm to the others.
        store->deleteValueForKey("never there");
        store->flush();
    }
    auto store = open();
    for (const char* key : {"gone", "never there"}) {
        // A deleted key and one that never existed must look the same: empty, 0 and false, or the
        // caller's default.
        EXPECT_FALSE(store->hasKey(key));
        EXPECT_EQ(store->getStringForKey(key), "");
        EXPECT_EQ(store->getIntegerForKey(key), 0);
        EXPECT_FALSE(store->getBoolForKey(key));
        EXPECT_EQ(store->getStringForKey(key, "dflt"), "dflt");
        EXPECT_EQ(store->getIntegerForKey(key, 9), 9);
        EXPECT_TRUE(store->getBoolForKey(key, true));
    }
    EXPECT_TRUE(store->hasKey("kept"));
    EXPECT_EQ(store->getStringForKey("kept"), "here");
}

TEST_F(StoreTest, KeysAndValuesWithQuotesUnicodeAndSqlTextAreStoredAsTheyAre) {
    const std::vector<std::string> texts = {
        "it's",          "say \"hi\"",       "'); DROP TABLE kv; --", "x' OR '1'='1", "%s %d %n",
        "ключ значение", "🎈 balloon ✓",    "tab\tline\nend\r",      "back\\slash",  "*=tov=*",
    };
    {
        auto store = open();
        // Each text is the key for the next one, and the modulo gives the last key the first text,
        // "it's". So all of them are tried both as key and as value, and a mix-up of the two would
        // show.
        for (size_t i = 0; i < texts.size(); ++i) store->setStringForKey(texts[i], texts[(i + 1) % texts.size()]);
        store->flush();
    }
    auto store = open();
    EXPECT_FALSE(store->setAsidePath().size()) << "the store file was damaged";
    for (size_t i = 0; i < texts.size(); ++i) EXPECT_EQ(store->getStringForKey(texts[i]), texts[(i + 1) % texts.size()]) << texts[i];
    // Pasted into the SQL between quotes, this key would make the condition true for every row,
    // and the deletion below would empty the table. Bound as plain text, both match nothing.
    EXPECT_FALSE(store->hasKey("nothing' OR '1'='1"));
    store->deleteValueForKey("' OR 1=1; --");
    EXPECT_TRUE(store->hasKey("it's"));
}

TEST_F(StoreTest, AValueFlushedRightBeforeTheProcessIsKilledIsThere) {
    int status = inChild([&] {
        // The child opens its own connection, since an SQLite connection must not be carried
        // across a fork.
        SqliteKeyValueStore store(path());
        store.setStringForKey("user_guest", "{\"gold\":10}\n");
        store.setIntegerForKey("user_type", 1);
        store.flush();
        // The kill runs no destructor, so closing the store cannot have helped: the values are
        // there through the writes and the flush alone.
        raise(SIGKILL);
    });
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;
    LogCapture log;
    auto store = open();
    EXPECT_EQ(store->getStringForKey("user_guest"), "{\"gold\":10}\n");
    EXPECT_EQ(store->getIntegerForKey("user_type"), 1);
    // The streamed message is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(log.errors().empty()) << log.errors().front();
}

TEST_F(StoreTest, AProcessKilledWhileWritingLeavesAUsableStoreWithItsLastWrite) {
    // Through the pipe the child reports how far it has come, so the parent can kill it in the
    // middle of writing and still know a number that must be in the file.
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    pid_t pid = fork();
    if (pid == 0) {
        close(ready[0]);
        SqliteKeyValueStore store(path());
        for (int i = 1;; ++i) {
            // The counter is written before its text, and the check at the end relies on that
            // order.
            store.setIntegerForKey("counter", i);
            // Length and letter both follow from the counter: 5001 gives one character, and 5001 %
            // 26 = 9 makes it 'j'. The text alone thus tells which step wrote it.
            store.setStringForKey("text", std::string(size_t(i % 5000), 'a' + char(i % 26)));
            if (i % 100 == 0 && write(ready[1], &i, sizeof i) != sizeof i) _exit(1);
        }
    }
    // While the parent holds a writing end, read() would never report the end of the pipe, and the
    // loop below would hang if the child died early.
    close(ready[1]);
    int reported = 0;
    while (reported < 500 && read(ready[0], &reported, sizeof reported) == ssize_t(sizeof reported)) {
    }
    kill(pid, SIGKILL);
    // The child must be gone before the file is opened again, or it could still be writing to it.
    waitpid(pid, nullptr, 0);
    close(ready[0]);
    ASSERT_GE(reported, 500) << "the writing child stopped by itself";

    LogCapture log;
    auto store = open();
    EXPECT_TRUE(log.errors().empty()) << log.errors().front();
    EXPECT_EQ(store->setAsidePath(), "");
    int counter = store->getIntegerForKey("counter");
    // The child kept writing after its last report, so the counter may be higher. It may not be
    // lower, although the child never called flush().
    EXPECT_GE(counter, reported);
    // The text belongs to the last counter or to the one after it, never a torn write.
    std::string text = store->getStringForKey("text");
    bool matches = false;
    // A kill between the two writes leaves the text one step behind: with a counter of 733 it has
    // 733 or 732 characters.
    for (int i : {counter, counter - 1}) matches = matches || text == std::string(size_t(i % 5000), 'a' + char(i % 26));
    EXPECT_TRUE(matches) << "counter " << counter << ", text of " << text.size();
}

TEST_F(StoreTest, ABatchIsSeenAtOnceByItsWriterAndStoredOnlyWholeAtItsCommit) {
    MemoryKeyValueStore memory;
    auto sqlite = open();
    for (const StoreSubject& s : subjectsOf(memory, *sqlite)) {
        SCOPED_TRACE(s.name);
        KeyValueStore& store = s.store;
        store.setStringForKey("type", "0");
        store.setStringForKey("guest", "old guest");
        store.setStringForKey("help", "gates");
        store.beginBatch();
        store.setIntegerForKey("type", 1);
        store.deleteValueForKey("help");
        // Batches nest. Only the commit that matches the first beginBatch() stores anything.
        store.beginBatch();
        // The copy must come before the new value is set: it takes the guest text as the batch
        // sees it at this point, which is still "old guest".
        store.copyValueForKey("guest", "guest_refused");
        store.setStringForKey("guest", "new guest");
        store.flush();
        // The inner commit succeeds but stores nothing yet, as the next two groups of checks show:
        // the writer sees its changes, while the stored values are still the old ones.
        EXPECT_TRUE(store.commitBatch());
        EXPECT_EQ(store.getIntegerForKey("type"), 1);
        EXPECT_EQ(store.getStringForKey("guest"), "new guest");
        EXPECT_EQ(store.getStringForKey("guest_refused"), "old guest");
        EXPECT_FALSE(store.hasKey("help"));
        for (auto [key, before] : {std::pair{"type", "0"}, {"guest", "old guest"}, {"help", "gates"}, {"guest_refused", "<absent>"}})
            EXPECT_EQ(s.stored(key), before) << key << " is stored before the outermost commit";
        EXPECT_TRUE(store.commitBatch());
        for (auto [key, after] : {std::pair{"type", "1"}, {"guest", "new guest"}, {"help", "<absent>"}, {"guest_refused", "old guest"}})
            EXPECT_EQ(s.stored(key), after) << key;
    }
    EXPECT_EQ(memory.flushCount(), 1) << "the flush inside the batch waits for its commit";
}

TEST_F(StoreTest, ASharedTextIsWrittenAsItsBytesInAndOutOfBatches) {
    const SharedText first = std::make_shared<const std::string>(60000, 's');
    const SharedText next = std::make_shared<const std::string>("next");
    {
        MemoryKeyValueStore memory;
        auto sqlite = open();
        for (const StoreSubject& s : subjectsOf(memory, *sqlite)) {
            SCOPED_TRACE(s.name);
            KeyValueStore& store = s.store;
            store.setSharedStringForKey("scores", first);
            // Long texts are compared inside EXPECT_TRUE so that a failure does not print 60000
            // characters.
            EXPECT_TRUE(s.stored("scores") == *first);
            store.beginBatch();
            store.setSharedStringForKey("scores", next);
            // The copy reads through the open batch, so it takes "next" and not the text that is
            // still stored.
            store.copyValueForKey("scores", "copy");
            EXPECT_EQ(store.getStringForKey("scores"), "next");
            EXPECT_EQ(store.getStringForKey("copy"), "next");
            EXPECT_TRUE(s.stored("scores") == *first) << "stored before the commit";
            EXPECT_EQ(s.stored("copy"), "<absent>");
            EXPECT_TRUE(store.commitBatch());
            EXPECT_EQ(s.stored("scores"), "next");
            EXPECT_EQ(s.stored("copy"), "next");
            EXPECT_EQ(*first, std::string(60000, 's')) << "the writer's text is left as it was";
        }
    }
    // Both stores above are destroyed by now, so this reads what the file holds and not what a
    // live store remembers.
    auto store = open();
    EXPECT_EQ(store->getStringForKey("scores"), "next");
}

// The memory store passes a shared text on without copying it, and an equal text writes nothing.
TEST(MemoryStore, KeepsASharedTextThroughBatchCopyAndCommitAndDropsItWhenReplaced) {
    const SharedText first = std::make_shared<const std::string>(60000, 's');
    // The same bytes in a separate object: the reference counts below can tell whether the store
    // kept this one or the first.
    const SharedText equal = std::make_shared<const std::string>(*first);
    const SharedText next = std::make_shared<const std::string>(60000, 'n');
    MemoryKeyValueStore memory;
    memory.setSharedStringForKey("scores", first);
    // One reference is the test's and one the store's. Use counts show sharing directly, as a
    // copied text would leave the count at 1.
    EXPECT_EQ(first.use_count(), 2) << "kept by the store";
    memory.setSharedStringForKey("scores", equal);
    memory.setStringForKey("scores", *first);
    EXPECT_EQ(first.use_count(), 2) << "an equal text writes nothing";
    EXPECT_EQ(equal.use_count(), 1);

    memory.beginBatch();
    memory.setSharedStringForKey("scores", next);
    memory.copyValueForKey("scores", "copy");
    // The copy has already put this very text under the key, so setting it again adds no
    // reference. Three are left: the test's, "scores" and "copy".
    memory.setSharedStringForKey("copy", next);
    EXPECT_EQ(next.use_count(), 3) << "the batch holds the text under both keys";
    EXPECT_EQ(first.use_count(), 2) << "the stored text stays until the commit";
    EXPECT_TRUE(memory.values().at("scores") == *first);
    EXPECT_EQ(memory.values().count("copy"), 0u);
    EXPECT_TRUE(memory.commitBatch());
    EXPECT_EQ(next.use_count(), 3) << "the commit moves the texts into place";
    // The commit replaced the old text, so only the test still holds it.
    EXPECT_EQ(first.use_count(), 1);
    EXPECT_TRUE(memory.values().at("copy") == *next);

    memory.setStringForKey("copy", "other");
    memory.deleteValueForKey("scores");
    // Overwriting one key and deleting the other releases both of the store's references.
    EXPECT_EQ(next.use_count(), 1);
    EXPECT_EQ(memory.values(), (std::map<std::string, std::string>{{"copy", "other"}}));
}

TEST_F(StoreTest, AProcessKilledInsideABatchLeavesNoneOfItsWrites) {
    {
        auto store = open();
        store->setStringForKey("user_type", "0");
        store->setStringForKey("user_guest", "old");
        store->flush();
    }
    // Enough bytes that SQLite has to spill the open transaction into its log before the kill.
    const std::string bulk(900 * 1024, 'b');
    // The uncommitted round has to come first. It leaves the old values in place, and the second
    // round starts from them; the other way round, the first would already have changed them.
    for (bool commits : {false, true}) {
        SCOPED_TRACE(commits ? "killed after the commit" : "killed before the commit");
        int status = inChild([&] {
            SqliteKeyValueStore store(path());
            store.beginBatch();
            store.setStringForKey("user_type", "1");
            for (int i = 0; i < 12; ++i) store.setStringForKey("bulk" + std::to_string(i), bulk);
            store.deleteValueForKey("user_guest");
            // A failed commit ends the child with a code instead of a signal, so it cannot be
            // taken for the intended kill.
            if (commits && !store.commitBatch()) _exit(3);
            raise(SIGKILL);
        });
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;
        if (!commits) {
            // The log is measured before the store is opened again, because opening can take the
            // log in. Its size proves that there were uncommitted pages to discard.
            EXPECT_GT(fs::file_size(path() + "-wal"), bulk.size()) << "the transaction never reached the log";
        }
        LogCapture log;
        auto store = open();
        EXPECT_TRUE(log.errors().empty()) << log.errors().front();
        EXPECT_EQ(store->setAsidePath(), "");
        EXPECT_EQ(store->getStringForKey("user_type"), commits ? "1" : "0");
        EXPECT_EQ(store->hasKey("user_guest"), !commits);
        // "bulk11" is the last of the long texts, so it tells whether the batch arrived to its
        // end.
        EXPECT_EQ(store->hasKey("bulk11"), commits);
    }
}

TEST_F(StoreTest, AFailedWriteInsideABatchStoresNoneOfIt) {
    {
        auto store = open();
        store->setStringForKey("user_type", "0");
        store->setStringForKey("user_guest", "old");
    }
    int status = inChild([&] {
        SqliteKeyValueStore store(path());
        // No file of this process may grow past 256 KiB, as on a full disk.
        signal(SIGXFSZ, SIG_IGN);
        rlimit limit{256 * 1024, 256 * 1024};
        // The limit belongs to the process and ends with the child, so the tests that follow are
        // not affected by it.
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(2);
        LogCapture log;
        store.beginBatch();
        store.setStringForKey("user_type", "1");
        // Four texts of 524288 bytes make 2 MiB, far more than the 256 KiB a file may reach.
        for (int i = 0; i < 4; ++i) store.setStringForKey("user_fb" + std::to_string(i), std::string(1 << 19, 'n'));
        // This short text might fit by itself. It must still be dropped, because the batch it
        // belongs to has failed.
        store.setStringForKey("user_guest", "new");
        // The child cannot report through test macros, so each failed step has an exit code of its
        // own, from 2 to 6, and 0 means that all held.
        if (store.commitBatch()) _exit(3);
        if (log.find(LogLevel::Error, {"none of the writes of the open batch are stored"}).size() != 1) _exit(4);
        if (store.getStringForKey("user_type") != "0" || store.getStringForKey("user_guest") != "old") _exit(5);
        // The failure must not stick to the store: a later batch that fits is stored as usual.
        store.beginBatch();
        store.setStringForKey("small", "fits");
        _exit(store.commitBatch() && store.getStringForKey("small") == "fits" ? 0 : 6);
    });
    ASSERT_TRUE(WIFEXITED(status)) << "the child crashed: status " << status;
    EXPECT_EQ(WEXITSTATUS(status), 0);
    auto store = open();
    EXPECT_EQ(store->setAsidePath(), "");
    EXPECT_EQ(store->getStringForKey("user_type"), "0");
    EXPECT_EQ(store->getStringForKey("user_guest"), "old");
    EXPECT_FALSE(store->hasKey("user_fb0"));
    EXPECT_EQ(store->getStringForKey("small"), "fits");
}

TEST_F(StoreTest, ATextAboveTheLimitIsNotReadAndStaysStoredAsItIs) {
    // The limit is inclusive: 1048576 bytes are still read, and one byte more is refused.
    const std::string atLimit(KeyValueStore::kMaxTextBytes, 'a');
    const std::string tooLong = atLimit + "z";
    MemoryKeyValueStore memory;
    auto sqlite = open();
    for (KeyValueStore* store : {static_cast<KeyValueStore*>(&memory), static_cast<KeyValueStore*>(sqlite.get())}) {
        store->setStringForKey("at", atLimit);
        store->setStringForKey("above", tooLong);
        std::string text = "left over";
        EXPECT_EQ(store->readText("at", text), TextRead::Found);
        EXPECT_TRUE(text == atLimit);
        LogCapture log;
        EXPECT_EQ(store->readText("above", text), TextRead::TooLong);
        // The text still held the value of the read before. A refused read empties it, so a caller
        // cannot mistake the old content for the answer.
        EXPECT_EQ(text, "");
        EXPECT_EQ(log.find(LogLevel::Error, {"\"above\"", "1048577 bytes", "limit of 1048576 bytes"}).size(), 1u);
        EXPECT_EQ(store->getStringForKey("above", "dflt"), "dflt");
        EXPECT_EQ(store->getIntegerForKey("above", 7), 7);
        EXPECT_TRUE(store->hasKey("above"));
        // Copying is not subject to the reading limit, so a text too long to read can still be
        // kept under a second key.
        store->copyValueForKey("above", "above_refused");
        EXPECT_EQ(store->readText("above_refused", text), TextRead::TooLong);
        EXPECT_EQ(store->readText("absent", text), TextRead::Absent);
    }
    EXPECT_TRUE(memory.values().at("above") == tooLong);
    EXPECT_TRUE(memory.values().at("above_refused") == tooLong);
    // The store is closed first, and the file is then read by a plain connection that knows no
    // limit.
    sqlite.reset();
    EXPECT_TRUE(committedValue(path(), "above") == tooLong);
    EXPECT_TRUE(committedValue(path(), "above_refused") == tooLong);
}

TEST_F(StoreTest, AnUnusableFileIsKeptAsideWithItsBytesAndANewStoreStarts) {
    struct Case {
        const char* name;
        void (*make)(const std::string& path);
        bool staleLog = false;  // a log file lies beside the broken file
    } cases[] = {
        {"garbage with a stale log beside it",
         [](const std::string& p) {
             writeFile(p, std::string(3000, '\x5a') + "not a database at all");
             writeFile(p + "-wal", "stale log bytes");
         },
         true},
        {"a database of something else", [](const std::string& p) { runSql(p, "CREATE TABLE scores(level INT, score INT);"); }},
        {"a kv table with other columns", [](const std::string& p) { runSql(p, "CREATE TABLE kv(k TEXT, v BLOB, extra INT);"); }},
        {"damaged pages",
         [](const std::string& p) {
             {
                 // A real store is written and closed in its own scope, so that the file is
                 // complete before its bytes are read and spoiled.
                 SqliteKeyValueStore store(p);
                 for (int i = 0; i < 300; ++i) store.setStringForKey("key" + std::to_string(i), std::string(400, 'v'));
             }
             std::string bytes;
             readWholeFile(p, bytes);
             // The file must reach well past the first damaged byte at 4296, otherwise the loop
             // below would change little or nothing.
             ASSERT_GT(bytes.size(), 8192u);
             // The bytes before 4296 are left alone, SQLite's header among them. The file
             // therefore still looks like a database, and the damage lies in what follows.
             for (size_t i = 4096 + 200; i < bytes.size(); i += 97) bytes[i] = char(0xA5);
             writeFile(p, bytes);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts in an empty folder, so a kept file or log of the case before cannot be
        // taken for its own.
        fs::remove_all(h.dataFolder());
        fs::create_directories(h.dataFolder());
        c.make(path());
        // The bytes are read before the store is opened, since opening moves the file away from
        // this path.
        const std::string original = readFile(path());
        LogCapture log;
        {
            auto store = open();
            const std::string aside = store->setAsidePath();
            // The dots of the path are escaped so that they match only themselves. The kept file
            // has the old name with ".corrupt-" and groups of eight and six digits added.
            ASSERT_TRUE(std::regex_match(aside, std::regex(std::regex_replace(path(), std::regex("\\."), "\\.") +
                                                          "\\.corrupt-[0-9]{8}-[0-9]{6}")))
                << aside;
            EXPECT_TRUE(readFile(aside) == original) << "the kept file differs from the broken one";
            EXPECT_EQ(log.find(LogLevel::Error, {path() + " ", aside}).size(), 1u);
            // A log left beside the broken file goes with it rather than into the new store.
            if (c.staleLog) {
                EXPECT_EQ(readFile(aside + "-wal"), "stale log bytes");
            }
            ASSERT_TRUE(store->isPersistent());
            store->setStringForKey("fresh", "start");
            store->flush();
        }
        auto reopened = open();
        // The new store has to be a valid one, so opening it a second time sets nothing aside.
        EXPECT_EQ(reopened->setAsidePath(), "");
        EXPECT_EQ(reopened->getStringForKey("fresh"), "start");
        // Nothing is carried over from the broken file, not even from the one that held real keys.
        EXPECT_FALSE(reopened->hasKey("key1"));
    }
}

TEST_F(StoreTest, AFailedWriteIsLoggedAndKeepsTheOldValue) {
    {
        auto store = open();
        store->setStringForKey("user_guest", "old");
    }
    int status = inChild([&] {
        SqliteKeyValueStore store(path());
        // No file of this process may grow past 256 KiB, as on a full disk.
        signal(SIGXFSZ, SIG_IGN);
        rlimit limit{256 * 1024, 256 * 1024};
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(2);
        LogCapture log;
        // At 1048576 bytes the text is within the store's own limit, so it is the file size limit
        // that makes this write fail.
        store.setStringForKey("user_guest", std::string(1 << 20, 'n'));
        store.flush();
        if (log.find(LogLevel::Error, {"cannot write \"user_guest\""}).size() != 1) _exit(3);
        // The failed write must leave the earlier value readable, in this process and, as checked
        // below, after reopening.
        if (store.getStringForKey("user_guest") != "old") _exit(4);
        store.setStringForKey("small", "fits");
        _exit(store.getStringForKey("small") == "fits" ? 0 : 5);
    });
    ASSERT_TRUE(WIFEXITED(status)) << "the child crashed: status " << status;
    EXPECT_EQ(WEXITSTATUS(status), 0);
    auto store = open();
    EXPECT_EQ(store->setAsidePath(), "");
    EXPECT_EQ(store->getStringForKey("user_guest"), "old");
    EXPECT_EQ(store->getStringForKey("small"), "fits");
}

TEST_F(StoreTest, WithNoUsableFolderValuesLiveInMemoryAndTheLogSaysSo) {
    // A plain file stands where the path needs a folder, so the store can neither create the
    // folder nor open its file.
    writeFile(h.dataFolder() + "plain-file", "x");
    const std::string impossible = h.dataFolder() + "plain-file/store.sqlite";
    LogCapture log;
    SqliteKeyValueStore store(impossible);
    EXPECT_FALSE(store.isPersistent());
    EXPECT_EQ(log.find(LogLevel::Error, {impossible, "will not be saved"}).size(), 1u);
    store.setIntegerForKey("life", 4);
    store.flush();
    EXPECT_EQ(store.getIntegerForKey("life"), 4);
    // The file that was in the way keeps its content.
    EXPECT_EQ(readFile(h.dataFolder() + "plain-file"), "x");
}

TEST(HarnessServices, EachHarnessInstallsItsOwnStoreAudioAndDataFolder) {
    // The call returns the path it replaces, which is used at the end of this block to check what
    // the harness put back and to restore the original.
    const std::string before = FileUtils::getInstance().setWritablePath("/tmp/kelvara-outer/");
    std::string folder;
    {
        Harness h;
        folder = h.dataFolder();
        EXPECT_EQ(FileUtils::getInstance().getWritablePath(), folder);
        EXPECT_EQ(&KeyValueStore::getInstance(), &h.store());
        EXPECT_EQ(h.get<KeyValueStore>(), &h.store());
        ASSERT_NE(h.get<MemoryKeyValueStore>(), nullptr);
        EXPECT_EQ(&AudioEngine::getInstance(), &h.audio());
        // The same object is found under its concrete type and under its interface.
        EXPECT_EQ(h.get<NullAudioEngine>(), &h.audio());
        EXPECT_EQ(h.get<AudioEngine>(), &h.audio());
        KeyValueStore::getInstance().setBoolForKey("user_issound", false);
        EXPECT_EQ(h.get<MemoryKeyValueStore>()->values().at("user_issound"), "false");
    }
    // The folder goes with its harness, so a test must read its files while the harness is alive.
    EXPECT_FALSE(fs::exists(folder));
    EXPECT_EQ(FileUtils::getInstance().setWritablePath(before), "/tmp/kelvara-outer/");

    std::string file;
    {
        Harness h(HarnessOptions{.store = StoreKind::Sqlite});
        auto* sqlite = h.get<SqliteKeyValueStore>();
        ASSERT_NE(sqlite, nullptr);
        file = h.dataFolder() + SqliteKeyValueStore::kDefaultFileName;
        EXPECT_EQ(sqlite->path(), file);
        EXPECT_EQ(&KeyValueStore::getInstance(), sqlite);
        h.store().setIntegerForKey("user_type", 1);
        h.store().flush();
        // A second store on the same file sees the value while the first is still open, because it
        // was committed.
        EXPECT_EQ(SqliteKeyValueStore(file).getIntegerForKey("user_type"), 1);
        // The newer harness takes over the global instances, and the 0 below shows that its store
        // is empty. Being declared later, it is destroyed first, which lets the services be put
        // back in reverse order.
        Harness next;
        EXPECT_NE(next.dataFolder(), h.dataFolder());
        EXPECT_EQ(KeyValueStore::getInstance().getIntegerForKey("user_type"), 0) << "a second harness shares the store";
    }
    EXPECT_FALSE(fs::exists(file));
}
