/*
 * Rebuilds the app's player from the process's key-value store, starting from a fresh UserDM so
 * that no earlier user values carry over.
 */
#include "tests/reliability/StoredPlayer.h"

#include "app/GameApp.h"
#include "platform/system/KeyValueStore.h"

namespace kelvara::test {

void loadStoredPlayer(GameApp& app) {
    app.user = UserDM();
    app.loadUserData(true);
    app.loadFriendsData();
    app.loadDailyRequestLifeData();
    app.loadDailyRequestHelpData();
    app.loadRequestLifeData();
    app.loadReceiveLifeData();
    app.loadRequestHelpData();
    app.loadReceiveHelpData();
    app.loadHelpData();
    platform::KeyValueStore& store = platform::KeyValueStore::getInstance();
    // A switch that was never stored reads as empty text and counts as on; only a stored false
    // turns it off.
    app.isSound = store.getStringForKey("user_issound").empty() || store.getBoolForKey("user_issound");
    app.isEffect = store.getStringForKey("user_iseffect").empty() || store.getBoolForKey("user_iseffect");
}

}  // namespace kelvara::test
