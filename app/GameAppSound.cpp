// GameApp: the music and effect switches, kept in the key-value store.
#include "app/GameApp.h"
#include "platform/system/KeyValueStore.h"

void GameApp::setIsSound(bool on) {
    isSound = on;
    platform::KeyValueStore& store = platform::KeyValueStore::getInstance();
    store.setBoolForKey(kSoundKey, on);
    store.flush();
}

void GameApp::setIsEffect(bool on) {
    isEffect = on;
    platform::KeyValueStore& store = platform::KeyValueStore::getInstance();
    store.setBoolForKey(kEffectKey, on);
    store.flush();
}
