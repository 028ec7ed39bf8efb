/*
 * Keeps the process's one store pointer, turns stored texts into typed values, and implements the
 * store that lives in maps. The typed getters go through the virtual `readText` and give the
 * caller's default unless a text was found and can be converted. In the memory store, lookups see
 * the open batch before the stored values; writes land in one or the other by batch depth, and the
 * outermost commit moves the batch across.
 */
#include "platform/system/KeyValueStore.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <utility>

#include "platform/base/Log.h"

namespace platform {

namespace {
std::shared_ptr<KeyValueStore> g_store;
}

KeyValueStore& KeyValueStore::getInstance() {
    if (!g_store) {
        KWARN("no key-value store installed; using a memory store");
        g_store = std::make_shared<MemoryKeyValueStore>();
    }
    return *g_store;
}

std::shared_ptr<KeyValueStore> KeyValueStore::setInstance(std::shared_ptr<KeyValueStore> store) {
    // After the swap the parameter holds the previous store. A reference taken earlier from
    // `getInstance` is valid only while something still owns that store.
    std::swap(g_store, store);
    return store;
}

int storedTextToInt(const std::string& text, int def) {
    if (text.empty()) return def;
    // `strtol` sets errno on overflow but never clears it, so an old error would make a good
    // number read as `def`.
    errno = 0;
    char* end = nullptr;
    long v = std::strtol(text.c_str(), &end, 10);
    // `end` at the start means no digits were found. Text after the number is ignored: "12abc"
    // gives 12, "abc" gives `def`, and "3000000000" gives `def` because it does not fit an int.
    if (errno || end == text.c_str() || v < INT_MIN || v > INT_MAX) return def;
    return int(v);
}

bool storedTextToBool(const std::string& text, bool def) {
    if (text == "true") return true;
    if (text == "false") return false;
    return def;
}

std::string KeyValueStore::getStringForKey(const std::string& key, const std::string& def) {
    std::string text;
    return readText(key, text) == TextRead::Found ? text : def;
}

int KeyValueStore::getIntegerForKey(const std::string& key, int def) {
    std::string text;
    return readText(key, text) == TextRead::Found ? storedTextToInt(text, def) : def;
}

bool KeyValueStore::getBoolForKey(const std::string& key, bool def) {
    std::string text;
    return readText(key, text) == TextRead::Found ? storedTextToBool(text, def) : def;
}

void KeyValueStore::logTooLong(const char* where, const std::string& key, size_t bytes) {
    KERROR("key-value store %s: the stored \"%s\" has %zu bytes, above the limit of %zu bytes; it is not read and stays "
           "stored as it is",
           where, key.c_str(), bytes, kMaxTextBytes);
}

const SharedText* MemoryKeyValueStore::current(const std::string& key) const {
    // A null staged entry is a deletion, so it must answer absent here and not fall through to the
    // value still in `values_`.
    if (auto staged = batch_.find(key); staged != batch_.end()) return staged->second ? &staged->second : nullptr;
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

// The player's save writes texts of tens of kilobytes that mostly have not changed: an equal
// value writes nothing.
void MemoryKeyValueStore::setStringForKey(const std::string& key, const std::string& value) {
    if (const SharedText* now = current(key); now && **now == value) return;
    write(key, std::make_shared<const std::string>(value));
}

// The same shared text again is equal without a look at its bytes.
void MemoryKeyValueStore::setSharedStringForKey(const std::string& key, const SharedText& value) {
    if (const SharedText* now = current(key); now && (*now == value || **now == *value)) return;
    write(key, value);
}

void MemoryKeyValueStore::write(const std::string& key, SharedText value) {
    if (depth_ > 0) batch_[key] = std::move(value);
    else store(key, std::move(value));
}

void MemoryKeyValueStore::store(const std::string& key, SharedText&& value) {
    if (value) values_[key] = std::move(value);
    else values_.erase(key);
}

TextRead MemoryKeyValueStore::readText(const std::string& key, std::string& out) {
    out.clear();
    const SharedText* value = current(key);
    if (!value) return TextRead::Absent;
    // The limit itself is allowed: 1048576 bytes are read, 1048577 are refused.
    if ((*value)->size() > kMaxTextBytes) {
        logTooLong("in memory", key, (*value)->size());
        return TextRead::TooLong;
    }
    out = **value;
    return TextRead::Found;
}

void MemoryKeyValueStore::copyValueForKey(const std::string& from, const std::string& to) {
    if (const SharedText* value = current(from)) write(to, *value);
}

std::map<std::string, std::string> MemoryKeyValueStore::values() const {
    std::map<std::string, std::string> copy;
    // `values_` is walked in key order, so the end is the right hint for each insert.
    for (const auto& [key, text] : values_) copy.emplace_hint(copy.end(), key, *text);
    return copy;
}

void MemoryKeyValueStore::flush() {
    if (depth_ > 0) flushInBatch_ = true;
    else ++flushes_;
}

bool MemoryKeyValueStore::commitBatch() {
    if (depth_ == 0) {
        KERROR("key-value store in memory: a batch is committed that was never begun");
        return false;
    }
    // With two nested begins, the first commit only lowers the depth to 1 and the second one
    // stores.
    if (--depth_ > 0) return true;
    // The staged texts move into place as they are: a shared text is never copied.
    for (auto& [key, value] : batch_) store(key, std::move(value));
    batch_.clear();
    // Counts once however often `flush` was called in the batch, and clears the flag for the next
    // batch.
    if (std::exchange(flushInBatch_, false)) ++flushes_;
    return true;
}

}  // namespace platform
