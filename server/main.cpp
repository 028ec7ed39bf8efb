// kelvara-service: the reference game service, and its admin commands.
#include <CLI/CLI.hpp>

#include <csignal>
#include <cstdio>
#include <ctime>
#include <pthread.h>
#include <thread>
#include <vector>

#include "platform/base/Log.h"
#include "server/DataFolder.h"
#include "server/FriendSeeding.h"
#include "server/GameService.h"
#include "server/HttpService.h"
#include "server/RequestValues.h"
#include "server/SocialIdentities.h"
#include "server/OpenServiceStore.h"

namespace {

// `database` empty: the SQLite file in `folder`; else a postgres:// URL.
std::unique_ptr<service::ServiceStore> openStore(const std::string& folder, const std::string& database) {
    std::string error;
    auto store = service::openServiceStore(database, folder, error);
    if (!store) KERROR("%s", error.c_str());
    return store;
}

int addFriends(const std::string& folder, const std::string& database, const std::string& a,
               const std::string& b) {
    if (!service::isSocialId(a) || !service::isSocialId(b) || a == b) {
        KERROR("friends add: two different social ids of letters, digits, '_' or '.' are needed");
        return 2;
    }
    auto store = openStore(folder, database);
    if (!store) return 1;
    if (!store->addSocialFriendship(service::generatedIdentity(a), service::generatedIdentity(b))) {
        KERROR("friends add: the storage refused the change");
        return 1;
    }
    std::printf("%s and %s are friends\n", a.c_str(), b.c_str());
    return 0;
}

// The kept support messages, oldest first: a header line (time in UTC, player id, name, e-mail,
// subject) and the message as written, each block ended by a blank line.
int listSupportMessages(const std::string& folder, const std::string& database) {
    auto store = openStore(folder, database);
    if (!store) return 1;
    std::vector<service::SupportMessage> messages;
    if (!store->supportMessages(messages)) {
        KERROR("support list: the storage could not be read");
        return 1;
    }
    for (const service::SupportMessage& m : messages) {
        char when[32] = "";
        const std::time_t t = std::time_t(m.now);
        if (std::tm tm{}; gmtime_r(&t, &tm)) std::strftime(when, sizeof when, "%Y-%m-%d %H:%M:%S UTC", &tm);
        std::printf("%s  %s  %s <%s>  %s\n%s\n\n", when, m.user.c_str(), m.name.c_str(), m.email.c_str(),
                    m.subject.c_str(), m.message.c_str());
    }
    std::printf("%zu support message%s\n", messages.size(), messages.size() == 1 ? "" : "s");
    return 0;
}

// The storage of an operator's command when neither --db nor $KELVARA_SERVICE_DB names one: the
// settings' "database", as when serving, so that a command never edits storage the service does not use.
bool databaseOfSettings(const std::string& settingsPath, std::string& database) {
    service::ServiceSettings settings;
    std::string error;
    if (!service::ServiceSettings::load(settingsPath, settings, error)) {
        KERROR("%s", error.c_str());
        return false;
    }
    database = settings.database;
    return true;
}

int serve(const std::string& folder, const std::string& database, const std::string& settingsPath,
          const std::string& address, int port, const std::string& publicUrl, int threads) {
    // SIGINT and SIGTERM are taken by one waiting thread, so a stop never runs inside a handler.
    // They are blocked before any thread starts (the storage has one), as threads inherit the mask.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    service::ServiceSettings settings;
    std::string error;
    if (!service::ServiceSettings::load(settingsPath, settings, error)) {
        KERROR("%s", error.c_str());
        return 1;
    }
    auto store = openStore(folder, database.empty() ? settings.database : database);
    if (!store) return 1;

    service::GameService game(settings, *store);
    service::HttpService http(game, threads);
    int bound = http.bind(address, port);
    if (bound < 0) {
        KERROR("cannot listen on %s port %d", address.c_str(), port);
        return 1;
    }
    std::string url = "http://" + address + ":" + std::to_string(bound) + "/";
    game.setPublicUrl(publicUrl.empty() ? url : publicUrl);
    std::thread stopper([&] {
        int signal = 0;
        sigwait(&stopSignals, &signal);
        KLOG("stopping on signal %d", signal);
        http.stop();
    });
    std::printf("listening on %s\n", url.c_str());
    std::fflush(stdout);
    bool ok = http.run();
    // Wakes the waiting thread when the server stopped for another reason.
    pthread_kill(stopper.native_handle(), SIGTERM);
    stopper.join();
    return ok ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"kelvara-service: the Kelvara game service (game endpoints and a social stand-in)"};
    int port = 8080;
    std::string folder = service::defaultDataFolder();
    std::string settingsPath = service::ServiceSettings::defaultPath();
    std::string address = "127.0.0.1";
    std::string publicUrl;
    int threads = 64;
    app.add_option("--port", port, "port to listen on; 0 picks a free one (printed on start)")
        ->check(CLI::Range(0, 65535))
        ->capture_default_str();
    app.add_option("--data", folder, "storage folder")->capture_default_str();
    std::string database;
    app.add_option("--db", database,
                   "postgres://user:password@host:port/name: PostgreSQL instead of SQLite in the storage folder "
                   "(when this is not given, the settings' \"database\")")
        ->envname("KELVARA_SERVICE_DB");
    app.add_option("--settings", settingsPath, "settings file (signing salt, prices, rewards)")
        ->capture_default_str();
    app.add_option("--bind", address, "address to listen on")->capture_default_str();
    app.add_option("--public-url", publicUrl, "base URL handed to the game (default http://<bind>:<port>/)");
    app.add_option("--threads", threads, "request threads (one per kept-alive client)")
        ->check(CLI::Range(1, 1024))
        ->capture_default_str();

    CLI::App* friends = app.add_subcommand("friends", "edit the social stand-in's friend graph: add two friends, seed N of them");
    CLI::App* add = friends->add_subcommand("add", "make two social ids friends");
    std::string first, second;
    add->add_option("ID1", first)->required();
    add->add_option("ID2", second)->required();
    CLI::App* seed = friends->add_subcommand("seed", "make N new social ids, all friends of each other; prints them");
    int seedCount = 0;
    seed->add_option("N", seedCount)->required()->check(CLI::Range(1, service::kMaxSeededFriends));
    seed->fallthrough();
    friends->require_subcommand(1);
    // --data and the other options may follow the subcommand.
    friends->fallthrough();
    add->fallthrough();

    CLI::App* support = app.add_subcommand("support", "read what players wrote to support");
    CLI::App* list = support->add_subcommand("list", "print every kept support message, oldest first");
    support->require_subcommand(1);
    support->fallthrough();
    list->fallthrough();

    CLI11_PARSE(app, argc, argv);
    if ((*add || *list || *seed) && database.empty() && !databaseOfSettings(settingsPath, database)) return 1;
    if (*add) return addFriends(folder, database, first, second);
    if (*list) return listSupportMessages(folder, database);
    if (*seed) {
        auto store = openStore(folder, database);
        return store ? service::printSeededFriends(*store, seedCount) : 1;
    }
    return serve(folder, database, settingsPath, address, port, publicUrl, threads);
}
