// Every service answer the game parses, on a started game: the first byte picks the answer kind
// (config, user sync, message poll, score upload, friends' scores, social login, purchase, like or
// rate reward), the rest is the answer body. Whatever the body, the player stays a guest or a social player, and what the
// answer left stored loads back as the same player.
#include <cstdlib>
#include <memory>

#include "app/BaseLayer.h"
#include "app/DesktopHostBinding.h"
#include "app/GameApp.h"
#include "app/SceneRegistry.h"
#include "net/MessageLoader.h"
#include "net/UserLoader.h"
#include "ui/PopupLevelBuyEntity.h"
#include "ui/PopupLevelBuyGold.h"
#include "platform/system/KeyValueStore.h"
#include "tests/fuzz/FuzzSupport.h"
#include "tests/support/Harness.h"

using namespace platform;

namespace {

struct StartedGame {
    std::unique_ptr<kelvara::test::Harness> harness;
    std::unique_ptr<GameApp> app;
};

// The scenes are bare layers: the answers' own effects are under test, not a screen.
StartedGame& game() {
    static StartedGame started;
    // Torn down at exit before the engine's singletons (made after `started`) go: the game, then
    // its harness with the data folder.
    static const bool ready = [] {
        fuzz::quietLog();
        StartedGame* g = &started;
        for (int kind = 1; kind <= 4; ++kind)
            SceneRegistry::registerScene(kind, [] {
                auto scene = Scene::create();
                scene->addChild(makeRef<SceneLayer>(), 0, 0);
                return scene;
            });
        SceneRegistry::registerLoadingScene([] { return Scene::create(); });
        g->harness = std::make_unique<kelvara::test::Harness>();
        g->app = std::make_unique<GameApp>();
        FUZZ_CHECK(g->app->applicationDidFinishLaunching());
        g->harness->advance(1);
        std::atexit([] {
            started.app.reset();
            started.harness.reset();
        });
        return true;
    }();
    (void)ready;
    return started;
}

bool samePlayer(const UserDM& a, const UserDM& b) {
    return a.fuid == b.fuid && a.fname == b.fname && a.lname == b.lname && a.name == b.name && a.mail == b.mail &&
           a.gender == b.gender && a.userType == b.userType && a.level == b.level && a.gold == b.gold &&
           a.life == b.life && a.timeStamp == b.timeStamp && a.extraStep == b.extraStep && a.extraTime == b.extraTime;
}

// A fresh guest on an empty store, no request waiting, the service base known.
void resetPlayer(GameApp& app) {
    KeyValueStore::setInstance(std::make_shared<MemoryKeyValueStore>());
    app.loadUserData(true);
    app.arrayRequestLife.clear();
    app.arrayRequestHelp.clear();
    app.arrayReceiveLife.clear();
    app.arrayReceiveHelp.clear();
    app.arrayFBFriends.clear();
    app.messageCount = 0;
    app.loadHelpData();
    app.serviceBaseUrl = "http://127.0.0.1:9/";
}

constexpr int kKinds = 8;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    StartedGame& g = game();
    GameApp& app = *g.app;
    resetPlayer(app);
    HttpResponse response;
    response.succeeded = true;
    response.status = 200;
    response.body = fuzz::text(data + 1, size - 1);

    switch (data[0] % kKinds) {
    case 0: {
        app.serviceBaseUrl.clear();
        RefPtr<UserLoader> loader = UserLoader::create();
        loader->onConfigCompleted(nullptr, response);
        FUZZ_CHECK(app.serviceBaseUrl.empty() || app.serviceBaseUrl.back() == '/');
        break;
    }
    case 1: UserLoader::create()->onFacebookUserCompleted(nullptr, response); break;
    case 2: MessageLoader::create()->onhttpgetMessages(nullptr, response); break;
    case 3:
    case 4: {
        RefPtr<BaseLayer> layer = makeRef<BaseLayer>();
        FUZZ_CHECK(layer->init());
        if (data[0] % kKinds == 3) layer->onhttpSendScoresCompleted(nullptr, response);
        else layer->onhttpGetScoresCompleted(nullptr, response);
        break;
    }
    case 6: {
        // The popup as the level map leaves it while it waits: its mode chosen, no screen around it.
        RefPtr<PopupLevelBuyEntity> popup = PopupLevelBuyEntity::create();
        popup->buyMode = data[0] / kKinds % 19;
        popup->onHttphttpBuyEntity(nullptr, response);
        break;
    }
    case 7: PopupLevelBuyGold::create()->onHttphttpLikeRate(nullptr, response); break;
    default:
        if (auto who = host::socialIdentityOf(response.body))
            app.FBLoginSuccess(who->token.c_str(), who->id.c_str(), who->fullName.c_str(), who->firstName.c_str(),
                               who->lastName.c_str(), who->unused.c_str(), who->email.c_str(), who->gender.c_str(),
                               who->friendsJson.c_str());
    }
    g.harness->advance(0.1);
    g.harness->transport().cancelAll();

    FUZZ_CHECK(app.user.userType == 0 || app.user.userType == 1);
    app.saveUserData();
    const UserDM kept = app.user;
    // The score texts (5000 levels each, slow to read under the sanitizers) have a target of their
    // own; the reload checks the record.
    KeyValueStore::getInstance().deleteValueForKey("user_guest_scores");
    KeyValueStore::getInstance().deleteValueForKey("user_fb_scores");
    app.user = UserDM();
    app.loadUserData(true);
    FUZZ_CHECK(samePlayer(app.user, kept));
    return 0;
}
