// Signed users.php and userscores.php requests against a real service over loopback, with 1 and
// 32 clients: requests per second and p99 latency, then a check that no upload was lost.
// Target: at least 2 000 score uploads per second with p99 under 20 ms at 32 clients. The clients
// first send as fast as they can (the capacity; there the latency is only the queue of 32 waiting
// clients), then at 2 000 uploads per second in all, the target's load, where each latency counts
// from the moment the request was due, so a stalled service cannot hide its delay.
#include <httplib.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <random>
#include <thread>
#include <vector>

#include "app/Global.h"
#include "app/JsonText.h"
#include "app/MD5.h"
#include "platform/base/Log.h"
#include "server/GameService.h"
#include "server/HttpService.h"
#include "server/SqliteServiceStore.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kPlayers = 64;
constexpr int kLevels = 40;
constexpr double kSeconds = 2.0;

std::string enc(const std::string& s) { return Global::urlEncode(s.c_str()); }

std::string playerId(int i) {
    char id[40];
    std::snprintf(id, sizeof id, "bench-%05d-aaaaa-bbbbb-ccccccccc", i);
    return id;
}

std::string syncBody(const std::string& salt, const std::string& fuid, const std::string& scores) {
    return "fuid=" + fuid + "&fname=Bench&lname=Player&name=Bench+Player&email=&gender=&platform=2&usertype=0&scores=" +
           enc(scores) + "&udid=bench&friends=" + enc("[]\n") + "&fbfriends=" + enc("[]\n") +
           "&hdata=" + MD5::hex(salt + fuid + salt);
}

std::string scoreBody(const std::string& salt, const std::string& fuid, int level, int score, int stars) {
    // Two friends and the player, as the game lists them.
    std::string friends = "[";
    for (const std::string& id : {playerId(0), playerId(1)})
        if (id != fuid) friends += "\"" + id + "\",";
    friends += "\"" + fuid + "\"]\n";
    return "fuid=" + fuid + "&scores=" + std::to_string(score) + "&level=" + std::to_string(level) +
           "&stars=" + std::to_string(stars) + "&fname=Bench&lname=Player&name=Bench+Player&friends=" + enc(friends) +
           "&hdata=" + MD5::hex(salt + fuid + friends + std::to_string(score) + std::to_string(level) +
                                std::to_string(stars) + salt);
}

struct Outcome {
    size_t requests = 0;
    size_t failures = 0;
    double seconds = 0;
    double p50 = 0, p99 = 0;  // milliseconds
};

// Best score per (player, level) that the clients had accepted.
using Bests = std::map<std::pair<int, int>, int>;

// `rate` 0: every client sends as soon as its answer arrives; otherwise the clients together send
// `rate` requests per second on a fixed schedule.
Outcome drive(int port, int clients, bool uploads, const std::string& salt, Bests* bests, double rate = 0) {
    std::vector<std::vector<double>> latencies(clients);
    std::vector<Bests> local(clients);
    std::atomic<size_t> failures{0};
    auto start = Clock::now();
    auto end = start + std::chrono::duration<double>(kSeconds);
    std::vector<std::thread> threads;
    for (int c = 0; c < clients; ++c) {
        threads.emplace_back([&, c] {
            httplib::Client client("127.0.0.1", port);
            client.set_keep_alive(true);
            client.set_tcp_nodelay(true);
            std::mt19937 rng(1234 + c);
            const auto interval = std::chrono::duration_cast<Clock::duration>(
                std::chrono::duration<double>(rate > 0 ? clients / rate : 0));
            auto due = start + interval * c / clients;
            while (Clock::now() < end) {
                int player = int(rng() % kPlayers);
                std::string fuid = playerId(player);
                std::string body;
                int level = 0, score = 0;
                if (uploads) {
                    level = 1 + int(rng() % kLevels);
                    score = int(rng() % 100000);
                    body = scoreBody(salt, fuid, level, score, int(rng() % 4));
                } else {
                    body = syncBody(salt, fuid, "[]\n");
                }
                if (rate > 0) std::this_thread::sleep_until(due);
                auto t0 = rate > 0 ? due : Clock::now();
                due += interval;
                auto res = client.Post(uploads ? "/userscores.php" : "/users.php", body,
                                       "application/x-www-form-urlencoded");
                latencies[c].push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
                if (!res || res->status != 200 || res->body.find("\"fuid\"") == std::string::npos) {
                    if (failures++ < 3)
                        std::fprintf(stderr, "failed: %s\n",
                                     res ? (std::to_string(res->status) + " " + res->body).c_str()
                                         : httplib::to_string(res.error()).c_str());
                    continue;
                }
                if (uploads) {
                    int& best = local[c][{player, level}];
                    best = std::max(best, score);
                }
            }
        });
    }
    for (std::thread& t : threads) t.join();
    Outcome o;
    o.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    std::vector<double> all;
    for (auto& l : latencies) all.insert(all.end(), l.begin(), l.end());
    std::sort(all.begin(), all.end());
    o.requests = all.size();
    o.failures = failures;
    if (!all.empty()) {
        o.p50 = all[all.size() / 2];
        o.p99 = all[std::min(all.size() - 1, size_t(all.size() * 0.99))];
    }
    if (bests)
        for (const Bests& b : local)
            for (const auto& [key, score] : b) (*bests)[key] = std::max((*bests)[key], score);
    return o;
}

void print(const char* what, int clients, const Outcome& o) {
    std::printf("%-15s %2d clients: %8.0f requests/s  p50 %6.2f ms  p99 %6.2f ms  (%zu requests, %zu failed)\n", what,
                clients, o.requests / o.seconds, o.p50, o.p99, o.requests, o.failures);
}

}  // namespace

int main() {
    platform::setLogQuiet(true);
    service::ServiceSettings settings;
    std::string error;
    if (!service::ServiceSettings::load(KELVARA_SOURCE_DIR "/content/service.json", settings, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    auto dir = std::filesystem::temp_directory_path() / ("kelvara-service-bench-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    auto store = service::SqliteServiceStore::open((dir / "service.sqlite").string(), error);
    if (!store) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    service::GameService game(settings, *store);
    service::HttpService http(game, 64);
    int port = http.bind("127.0.0.1", 0);
    std::thread server([&] { http.run(); });
    game.setPublicUrl("http://127.0.0.1:" + std::to_string(port) + "/");

    {
        httplib::Client client("127.0.0.1", port);
        for (int p = 0; p < kPlayers; ++p)
            client.Post("/users.php", syncBody(settings.signingSalt, playerId(p), "[]\n"),
                        "application/x-www-form-urlencoded");
    }

    Bests bests;
    Outcome uploads32;
    size_t failures = 0;
    for (int clients : {1, 32}) {
        Outcome sync = drive(port, clients, false, settings.signingSalt, nullptr);
        print("users.php", clients, sync);
        Outcome up = drive(port, clients, true, settings.signingSalt, &bests);
        print("userscores.php", clients, up);
        failures += sync.failures + up.failures;
    }
    const double targetRate = 2000;
    uploads32 = drive(port, 32, true, settings.signingSalt, &bests, targetRate);
    print("userscores.php", 32, uploads32);
    std::printf("               (the last line at %.0f uploads/s offered)\n", targetRate);
    failures += uploads32.failures;

    // Every accepted upload must be in the store: each stored best equals the best accepted.
    httplib::Client client("127.0.0.1", port);
    long long expectedSum = 0, storedSum = 0;
    size_t mismatches = 0;
    for (int p = 0; p < kPlayers; ++p) {
        auto res = client.Post("/users.php", syncBody(settings.signingSalt, playerId(p), "[]\n"),
                               "application/x-www-form-urlencoded");
        Json::Value a;
        if (!res || !jsontext::parse(res->body, a)) {
            ++mismatches;
            continue;
        }
        std::map<int, int> stored;
        for (const Json::Value& s : a["scores"]) stored[s["level"].asInt()] = s["scores"].asInt();
        for (int level = 1; level <= kLevels; ++level) {
            auto it = bests.find({p, level});
            int expected = it == bests.end() ? 0 : it->second;
            expectedSum += expected;
            storedSum += stored[level];
            if (stored[level] != expected) ++mismatches;
        }
    }
    http.stop();
    server.join();
    store.reset();
    std::filesystem::remove_all(dir);

    std::printf("no lost update: sum of best accepted uploads %lld, sum stored %lld, %zu mismatched levels\n",
                expectedSum, storedSum, mismatches);
    bool targetMet = uploads32.requests / uploads32.seconds >= 0.98 * targetRate && uploads32.p99 < 20.0;
    std::printf("target (>= 2000 uploads/s, p99 < 20 ms at 32 clients): %s\n", targetMet ? "met" : "MISSED");
    return targetMet && mismatches == 0 && failures == 0 ? 0 : 1;
}
