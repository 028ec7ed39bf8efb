#include "profile/RefusedText.h"

#include "platform/base/Log.h"
#include "platform/system/KeyValueStore.h"

void keepRefusedText(const std::string& key, const std::string& text, const char* why) {
    platform::KeyValueStore& store = platform::KeyValueStore::getInstance();
    store.setStringForKey(key + "_refused", text);
    store.flush();
    KWARN("stored \"%s\" refused (%s); kept as \"%s_refused\"", key.c_str(), why, key.c_str());
}
