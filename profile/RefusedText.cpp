/*
 * Reads stored texts and sets aside, under a second key, those that cannot be used.
 */
#include "profile/RefusedText.h"

#include "platform/base/Log.h"
#include "platform/system/KeyValueStore.h"

void keepRefusedText(const std::string& key, const std::string& text, const char* why) {
    platform::KeyValueStore& store = platform::KeyValueStore::getInstance();
    // The key is not read again, so `text` must be the whole stored value.
    store.setStringForKey(key + "_refused", text);
    store.flush();
    KWARN("stored \"%s\" refused (%s); kept as \"%s_refused\"", key.c_str(), why, key.c_str());
}

std::string readStoredText(const std::string& key) {
    platform::KeyValueStore& store = platform::KeyValueStore::getInstance();
    std::string text;
    if (store.readText(key, text) == platform::TextRead::TooLong) {
        // The copy has to exist before this returns: loadHelpData(), for one, answers an empty
        // text by overwriting the key.
        store.copyValueForKey(key, key + "_refused");
        store.flush();
        KWARN("stored \"%s\" refused (too long to read); kept as \"%s_refused\"", key.c_str(), key.c_str());
    }
    return text;
}
