#include "platform/system/KeyValueStore.h"

#include <cerrno>
#include <climits>
#include <cstdlib>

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
    std::swap(g_store, store);
    return store;
}

int storedTextToInt(const std::string& text, int def) {
    if (text.empty()) return def;
    errno = 0;
    char* end = nullptr;
    long v = std::strtol(text.c_str(), &end, 10);
    if (errno || end == text.c_str() || v < INT_MIN || v > INT_MAX) return def;
    return int(v);
}

bool storedTextToBool(const std::string& text, bool def) {
    if (text == "true") return true;
    if (text == "false") return false;
    return def;
}

std::string MemoryKeyValueStore::getStringForKey(const std::string& key, const std::string& def) {
    auto it = values_.find(key);
    return it == values_.end() ? def : it->second;
}

int MemoryKeyValueStore::getIntegerForKey(const std::string& key, int def) {
    auto it = values_.find(key);
    return it == values_.end() ? def : storedTextToInt(it->second, def);
}

bool MemoryKeyValueStore::getBoolForKey(const std::string& key, bool def) {
    auto it = values_.find(key);
    return it == values_.end() ? def : storedTextToBool(it->second, def);
}

}  // namespace platform
