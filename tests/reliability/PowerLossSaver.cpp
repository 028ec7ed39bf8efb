// kelvara-powerloss-saver STORE SETTINGS ROUNDS together|apart: starts the game's stored player
// from the SQLite store file STORE as the game does, then saves round after round of changed
// values through the game's save operations (all in one batch, or each save on its own as the
// game does). It prints "start ROUND FUID" after loading and each round's number once its saves
// have returned. ROUNDS 0: until killed.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "app/GameApp.h"
#include "app/Settings.h"
#include "platform/system/SqliteKeyValueStore.h"
#include "tests/reliability/PlayerRounds.h"
#include "tests/reliability/StoredPlayer.h"

using namespace kelvara::test;

int main(int argc, char** argv) {
    if (argc != 5 || (std::strcmp(argv[4], "together") != 0 && std::strcmp(argv[4], "apart") != 0)) {
        std::fprintf(stderr, "usage: kelvara-powerloss-saver STORE SETTINGS ROUNDS together|apart\n");
        return 2;
    }
    std::string error;
    Settings settings;
    if (!Settings::load(argv[2], settings, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 2;
    }
    Settings::setCurrent(settings);
    const long rounds = std::atol(argv[3]);
    const bool together = std::strcmp(argv[4], "together") == 0;

    platform::KeyValueStore::setInstance(std::make_shared<platform::SqliteKeyValueStore>(argv[1]));
    GameApp app;
    loadStoredPlayer(app);
    int round = app.user.gold - rounds::kGoldBase;
    if (round < 0) round = 0;  // a new guest
    std::printf("start %d %s\n", round, app.user.fuid.c_str());
    std::fflush(stdout);
    for (long i = 0; rounds == 0 || i < rounds; ++i) {
        ++round;
        rounds::applyRound(app, round);
        if (!rounds::saveRound(app, together)) {
            std::printf("refused %d\n", round);
            return 1;
        }
        std::printf("%d\n", round);
        std::fflush(stdout);
    }
    platform::KeyValueStore::setInstance(nullptr);
    return 0;
}
