// The stored social lists. The input holds the stored texts of the eight lists, one after another
// separated by 0x1E (game friends, life and help requests, life and help gifts, today's life and
// help requests, help gates). Whatever is stored loads; what is then saved loads back the same.
#include <memory>

#include "app/GameApp.h"
#include "platform/system/KeyValueStore.h"
#include "profile/SocialRecords.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {

// Puts the input's texts into a fresh in-memory store, loads them into the game, takes a copy of
// the eight lists, saves, loads again and compares. The first load may drop or tidy what it reads,
// since the copy is taken after it; only what it kept has to survive the round trip. One GameApp
// serves all inputs while the store is replaced for each, so the store must be installed before
// the first load.
struct Lists {
    std::vector<GameFriendsDM> friends;
    std::vector<std::string> requestLife, requestHelp, receiveLife, receiveHelp, dailyLife, dailyHelp;
    std::vector<HelpMoldelDM> help;
};

Lists listsOf(const GameApp& a) {
    return {a.arrayGameFriends, a.arrayRequestLife, a.arrayRequestHelp, a.arrayReceiveLife, a.arrayReceiveHelp,
            a.arrayDailyRequestLife, a.arrayDailyRequestHelp, a.arrayHelp};
}

bool same(const Lists& a, const Lists& b) {
    auto sameFriends = [](const GameFriendsDM& x, const GameFriendsDM& y) {
        return x.fuid == y.fuid && x.fname == y.fname && x.level == y.level;
    };
    auto sameGates = [](const HelpMoldelDM& x, const HelpMoldelDM& y) {
        return x.isp == y.isp && x.level == y.level && x.usercount == y.usercount && x.users == y.users;
    };
    // std::equal with both end iterators also compares lengths, so a record lost or added by the
    // round trip fails, as does a changed order.
    return std::equal(a.friends.begin(), a.friends.end(), b.friends.begin(), b.friends.end(), sameFriends) &&
           a.requestLife == b.requestLife && a.requestHelp == b.requestHelp && a.receiveLife == b.receiveLife &&
           a.receiveHelp == b.receiveHelp && a.dailyLife == b.dailyLife && a.dailyHelp == b.dailyHelp &&
           std::equal(a.help.begin(), a.help.end(), b.help.begin(), b.help.end(), sameGates);
}

void loadAll(GameApp& a) {
    a.loadFriendsData();
    a.loadRequestLifeData();
    a.loadRequestHelpData();
    a.loadReceiveLifeData();
    a.loadReceiveHelpData();
    a.loadDailyRequestLifeData();
    a.loadDailyRequestHelpData();
    a.loadHelpData();
}

GameApp& app() {
    // Built on the first input and never deleted, so no GameApp destructor runs while the process
    // exits.
    static GameApp* instance = [] {
        fuzz::quietLog();
        return new GameApp();
    }();
    return *instance;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    GameApp& game = app();
    const std::vector<std::string> parts = fuzz::split(fuzz::text(data, size), "\x1e");
    // A part's position picks its key, so reordering this array changes what existing inputs mean.
    const char* keys[] = {social::kFriendsKey,       social::kRequestLifeKey,      social::kRequestHelpKey,
                          social::kReceiveLifeKey,   social::kReceiveHelpKey,      social::kDailyRequestLifeKey,
                          social::kDailyRequestHelpKey, social::kHelpKey};
    auto store = std::make_shared<platform::MemoryKeyValueStore>();
    platform::KeyValueStore::setInstance(store);
    // An empty part leaves its key unset, so a list that was never stored is tried too. Parts
    // after the eighth are ignored.
    for (size_t i = 0; i < parts.size() && i < std::size(keys); ++i)
        if (!parts[i].empty()) store->setStringForKey(keys[i], parts[i]);

    loadAll(game);
    // Copies by value, because the second load writes to the same arrays in the game.
    const Lists loaded = listsOf(game);
    game.saveFriendsData();
    game.saveRequestLifeData();
    game.saveRequestHelpData();
    game.saveReceiveLifeData();
    game.saveReceiveHelpData();
    game.saveDailyRequestLifeData();
    game.saveDailyRequestHelpData();
    game.saveHelpData();
    loadAll(game);
    FUZZ_CHECK(same(listsOf(game), loaded));
    // The count is not among the compared lists and would otherwise carry over to the next input
    // in the shared GameApp.
    game.messageCount = 0;

    return 0;
}
