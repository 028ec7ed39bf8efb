#pragma once
// The persistent key-value store: strings, integers and booleans by key. An absent key reads as
// the default ("" / 0 / false). Writes are durable once `flush` returns.
//
// Writes that only make sense together (one save of the player, one switch of accounts) go into
// a batch: between `beginBatch` and the matching `commitBatch` every write is visible to this
// process's reads, but the stored state takes them all at the commit or none of them, whatever
// stops the process in between. Batches nest; only the outermost commit stores, and a `flush`
// inside a batch waits for that commit.
#include <cstddef>
#include <map>
#include <memory>
#include <string>

namespace platform {

// How a read of a stored text ended.
enum class TextRead {
    Found,
    Absent,
    // Longer than KeyValueStore::kMaxTextBytes: not read (logged), and still stored as it is.
    TooLong,
};

// A text its writer shares and never changes again, so that a store may keep it without a copy.
using SharedText = std::shared_ptr<const std::string>;

class KeyValueStore {
public:
    // The longest text a read hands out, in bytes. Far above anything the game writes (a score
    // text is about 30 KB), so a longer stored text is damage or a hand edit: it reads as
    // TooLong, stays stored as it is, and is never copied out to the caller.
    static constexpr size_t kMaxTextBytes = size_t(1) << 20;

    virtual ~KeyValueStore() = default;

    // The stored text of `key` into `out` ("" unless Found).
    virtual TextRead readText(const std::string& key, std::string& out) = 0;
    virtual void setStringForKey(const std::string& key, const std::string& value) = 0;
    // As setStringForKey with `*value` (never null). A store that keeps its texts in memory keeps
    // this one itself: a large text written again and again is not copied each time.
    virtual void setSharedStringForKey(const std::string& key, const SharedText& value) { setStringForKey(key, *value); }
    virtual void deleteValueForKey(const std::string& key) = 0;
    // Copies the stored value of `from` (of any length) under `to` without handing it to the
    // caller; nothing happens when `from` is absent.
    virtual void copyValueForKey(const std::string& from, const std::string& to) = 0;
    virtual bool hasKey(const std::string& key) = 0;
    virtual void flush() = 0;
    virtual void beginBatch() = 0;
    // Ends the innermost batch; the outermost one stores its writes. False when they could not be
    // stored: then none of them is (logged) and reads give the values from before the batch.
    virtual bool commitBatch() = 0;

    // Typed reads and writes in the text forms of every store (below).
    std::string getStringForKey(const std::string& key, const std::string& def = "");
    int getIntegerForKey(const std::string& key, int def = 0);
    bool getBoolForKey(const std::string& key, bool def = false);
    void setIntegerForKey(const std::string& key, int value) { setStringForKey(key, std::to_string(value)); }
    void setBoolForKey(const std::string& key, bool value) { setStringForKey(key, value ? "true" : "false"); }

    // The store the game uses; tests install their own.
    static KeyValueStore& getInstance();
    // Installs `store` as the process's store; returns the one it replaces (possibly null).
    static std::shared_ptr<KeyValueStore> setInstance(std::shared_ptr<KeyValueStore> store);

protected:
    // The log line of a text refused for its length.
    static void logTooLong(const char* where, const std::string& key, size_t bytes);
};

// One batch for the lifetime of the object.
class StoreBatch {
public:
    explicit StoreBatch(KeyValueStore& store) : store_(store) { store_.beginBatch(); }
    ~StoreBatch() { store_.commitBatch(); }
    StoreBatch(const StoreBatch&) = delete;
    StoreBatch& operator=(const StoreBatch&) = delete;

private:
    KeyValueStore& store_;
};

// A store that lives in memory only: for tests whose subject is not persistence, and for the
// balancing runs. `values()` is a copy of what it has stored, which is what a process stopped at
// that moment would leave behind: the writes of an open batch are not in it. Texts are kept as
// shared texts: a copy of a key, a batch and its commit pass them on without copying them.
class MemoryKeyValueStore : public KeyValueStore {
public:
    TextRead readText(const std::string& key, std::string& out) override;
    void setStringForKey(const std::string& key, const std::string& value) override;
    void setSharedStringForKey(const std::string& key, const SharedText& value) override;
    void deleteValueForKey(const std::string& key) override { write(key, nullptr); }
    void copyValueForKey(const std::string& from, const std::string& to) override;
    bool hasKey(const std::string& key) override { return current(key) != nullptr; }
    void flush() override;
    void beginBatch() override { ++depth_; }
    bool commitBatch() override;
    int flushCount() const { return flushes_; }
    std::map<std::string, std::string> values() const;

private:
    // The text `key` reads as now, with the open batch's writes; null when absent.
    const SharedText* current(const std::string& key) const;
    // Sets (or, with null, deletes) `key`: in the open batch, or stored at once.
    void write(const std::string& key, SharedText value);
    void store(const std::string& key, SharedText&& value);

    std::map<std::string, SharedText> values_;
    std::map<std::string, SharedText> batch_;  // null: deleted in the batch
    int depth_ = 0;
    bool flushInBatch_ = false;
    int flushes_ = 0;
};

// Text forms shared by the stores: integers as decimal text, booleans as "true"/"false".
int storedTextToInt(const std::string& text, int def);
bool storedTextToBool(const std::string& text, bool def);

}  // namespace platform
