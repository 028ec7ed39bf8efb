// Signed users.php and userscores.php requests against real kelvara-service processes over
// loopback, with 1 and 32 clients: requests per second and p99 latency, then a check that no upload
// was lost. Run on SQLite and on PostgreSQL, each with 1 and with 3 service processes on one storage
// (the clients spread over the processes), PostgreSQL also with commits answered before their flush
// to disk, and summed up in one table.
// Target: at least 2 000 score uploads per second with p99 under 20 ms at 32 clients. The clients
// first send as fast as they can (the capacity; there the latency is only the queue of 32 waiting
// clients), then at 2 000 uploads per second in all, the target's load, where each latency counts
// from the moment the request was due, so a stalled service cannot hide its delay.
// PostgreSQL runs on a throw-away cluster of the installed server (fsync on, as deployed), or on
// the empty database that $KELVARA_BENCH_POSTGRES names (the bench's own players, ids "bench-...",
// are removed from it before each run).
#include <fcntl.h>
#include <httplib.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "app/Global.h"
#include "app/JsonText.h"
#include "app/MD5.h"
#include "platform/base/Log.h"
#include "server/ServiceSettings.h"
#include "tests/server/PgTestCluster.h"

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
Outcome drive(const std::vector<int>& ports, int clients, bool uploads, const std::string& salt, Bests* bests, double rate = 0) {
    std::vector<std::vector<double>> latencies(clients);
    std::vector<Bests> local(clients);
    std::atomic<size_t> failures{0};
    auto start = Clock::now();
    auto end = start + std::chrono::duration<double>(kSeconds);
    std::vector<std::thread> threads;
    for (int c = 0; c < clients; ++c) {
        threads.emplace_back([&, c] {
            httplib::Client client("127.0.0.1", ports[size_t(c) % ports.size()]);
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
    std::printf("  %-15s %2d clients: %8.0f requests/s  p50 %6.2f ms  p99 %6.2f ms  (%zu requests, %zu failed)\n", what,
                clients, o.requests / o.seconds, o.p50, o.p99, o.requests, o.failures);
}

// kelvara-service processes on one storage, each on an ephemeral port that its first line names.
class ServiceProcesses {
public:
    ServiceProcesses(int count, const std::vector<std::string>& args) {
        for (int i = 0; i < count; ++i) {
            int out[2];
            if (pipe(out) != 0) return;
            pid_t pid = fork();
            if (pid == 0) {
                dup2(out[1], 1);
                close(out[0]);
                // Their log (a line per stop) would break up the figures.
                int null = ::open("/dev/null", O_WRONLY);
                if (null >= 0) dup2(null, 2);
                std::vector<std::string> copy = {KELVARA_SERVICE_EXECUTABLE, "--port", "0"};
                copy.insert(copy.end(), args.begin(), args.end());
                std::vector<char*> argv;
                for (std::string& a : copy) argv.push_back(a.data());
                argv.push_back(nullptr);
                execv(argv[0], argv.data());
                _exit(127);
            }
            close(out[1]);
            pids_.push_back(pid);
            FILE* in = fdopen(out[0], "r");
            char line[256] = {};
            const std::string prefix = "listening on http://127.0.0.1:";
            if (in && fgets(line, sizeof line, in) && std::string(line).rfind(prefix, 0) == 0)
                ports_.push_back(std::atoi(line + prefix.size()));
            if (in) fclose(in);
        }
    }
    ~ServiceProcesses() {
        for (pid_t pid : pids_) kill(pid, SIGTERM);
        for (pid_t pid : pids_) waitpid(pid, nullptr, 0);
    }
    bool started(int count) const { return int(ports_.size()) == count; }
    const std::vector<int>& ports() const { return ports_; }

private:
    std::vector<pid_t> pids_;
    std::vector<int> ports_;
};

struct RunResult {
    std::string storage;
    int processes = 0;
    Outcome capacity, atTarget;
    size_t mismatches = 0, failures = 0;
    bool ran = false;
};

constexpr double kTargetRate = 2000;

// The whole sequence on one storage: every player synced, users.php and userscores.php at 1 and
// 32 clients, uploads at the target's rate, then every stored best compared with the accepted ones.
RunResult runOn(const std::string& storage, int processes, const std::vector<std::string>& storageArgs,
                const service::ServiceSettings& settings) {
    RunResult r;
    r.storage = storage;
    r.processes = processes;
    std::vector<std::string> args = storageArgs;
    args.insert(args.end(), {"--settings", KELVARA_SOURCE_DIR "/content/service.json"});
    ServiceProcesses services(processes, args);
    if (!services.started(processes)) {
        std::fprintf(stderr, "%s: the service processes did not start\n", storage.c_str());
        return r;
    }
    const std::vector<int>& ports = services.ports();
    const std::string& salt = settings.signingSalt;
    std::printf("%s, %d service process%s:\n", storage.c_str(), processes, processes == 1 ? "" : "es");
    {
        httplib::Client client("127.0.0.1", ports[0]);
        for (int p = 0; p < kPlayers; ++p)
            client.Post("/users.php", syncBody(salt, playerId(p), "[]\n"), "application/x-www-form-urlencoded");
    }
    Bests bests;
    for (int clients : {1, 32}) {
        Outcome sync = drive(ports, clients, false, salt, nullptr);
        print("users.php", clients, sync);
        Outcome up = drive(ports, clients, true, salt, &bests);
        print("userscores.php", clients, up);
        r.failures += sync.failures + up.failures;
        if (clients == 32) r.capacity = up;
    }
    r.atTarget = drive(ports, 32, true, salt, &bests, kTargetRate);
    print("userscores.php", 32, r.atTarget);
    std::printf("                  (the last line at %.0f uploads/s offered)\n", kTargetRate);
    r.failures += r.atTarget.failures;

    // Every accepted upload must be in the store: each stored best equals the best accepted.
    httplib::Client client("127.0.0.1", ports.back());
    long long expectedSum = 0, storedSum = 0;
    for (int p = 0; p < kPlayers; ++p) {
        auto res = client.Post("/users.php", syncBody(salt, playerId(p), "[]\n"), "application/x-www-form-urlencoded");
        Json::Value a;
        if (!res || !jsontext::parse(res->body, a)) {
            ++r.mismatches;
            continue;
        }
        std::map<int, int> stored;
        for (const Json::Value& s : a["scores"]) stored[s["level"].asInt()] = s["scores"].asInt();
        for (int level = 1; level <= kLevels; ++level) {
            auto it = bests.find({p, level});
            int expected = it == bests.end() ? 0 : it->second;
            expectedSum += expected;
            storedSum += stored[level];
            if (stored[level] != expected) ++r.mismatches;
        }
    }
    std::printf("  no lost update: sum of best accepted uploads %lld, sum stored %lld, %zu mismatched levels\n\n",
                expectedSum, storedSum, r.mismatches);
    r.ran = true;
    return r;
}

bool targetMet(const RunResult& r) {
    return r.atTarget.requests / r.atTarget.seconds >= 0.98 * kTargetRate && r.atTarget.p99 < 20.0;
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
    std::vector<RunResult> results;
    for (int processes : {1, 3}) {
        const std::string data = (dir / ("sqlite-" + std::to_string(processes))).string();
        results.push_back(runOn("SQLite", processes, {"--data", data}, settings));
    }

    kelvara::test::PgTestCluster cluster;
    const char* given = std::getenv("KELVARA_BENCH_POSTGRES");
    std::string pgProblem;
    if (!given || !*given) cluster.start(true, pgProblem);
    // Each commit waits for its flush to disk, as deployed; the second pass lets commits return
    // before the flush (synchronous_commit off), which shows what the disk's flushes cost.
    for (bool flushed : {true, false})
        for (int processes : {1, 3}) {
            const std::string storage = flushed ? "PostgreSQL" : "PostgreSQL*";
            std::string url;
            if (given && *given) {
                url = given;
                const char* clear =
                    "DELETE FROM scores WHERE fuid LIKE 'bench-%'; DELETE FROM players WHERE fuid LIKE 'bench-%'";
                std::string ignored;  // a database without the tables yet has nothing to remove
                kelvara::test::execPgSql(url, clear, ignored);
            } else if (cluster.running()) {
                url = cluster.createDatabase(
                    "bench_" + std::to_string(processes) + (flushed ? "_flushed" : "_unflushed"), pgProblem);
            }
            if (url.empty()) {
                std::printf("%s, %d service process%s: not run (%s)\n\n", storage.c_str(), processes,
                            processes == 1 ? "" : "es", pgProblem.c_str());
                continue;
            }
            if (!flushed)
                url += std::string(url.find('?') == std::string::npos ? "?" : "&") +
                       "options=-c%20synchronous_commit%3Doff";
            results.push_back(runOn(storage, processes, {"--db", url}, settings));
        }
    std::filesystem::remove_all(dir);

    std::printf("signed score uploads, 32 clients:\n");
    std::printf("  %-11s %9s %12s %10s %16s %9s %7s\n", "storage", "processes", "uploads/s", "p99 ms",
                "p99 ms at 2000/s", "lost", "target");
    bool ok = true;
    for (const RunResult& r : results) {
        if (!r.ran) {
            ok = false;
            continue;
        }
        std::printf("  %-11s %9d %12.0f %10.2f %16.2f %9zu %7s\n", r.storage.c_str(), r.processes,
                    r.capacity.requests / r.capacity.seconds, r.capacity.p99, r.atTarget.p99, r.mismatches,
                    targetMet(r) ? "met" : "MISSED");
        ok = ok && r.mismatches == 0 && r.failures == 0;
    }
    std::printf("  (PostgreSQL*: commits answered before their flush to disk)\n");
    std::printf("target (>= 2000 uploads/s, p99 < 20 ms at 32 clients) on SQLite with one process: %s\n",
                !results.empty() && results[0].ran && targetMet(results[0]) ? "met" : "MISSED");
    return ok && !results.empty() && targetMet(results[0]) ? 0 : 1;
}
