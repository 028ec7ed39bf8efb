// The service executable under 64 players at once, each on its own connection, for a minute of
// mixed signed requests: syncs, score uploads, rewards, purchases and power-ups, requests and gifts
// between players, message polls. Every answer is checked against a model of what the service
// acknowledged; at the end every player's gold, stock and scores and every message are accounted
// for, and the service's memory has stayed flat.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <random>
#include <thread>

#include "app/JsonText.h"
#include "tests/reliability/ChildProcess.h"
#include "tests/reliability/ServiceModel.h"
#include "tests/reliability/ServiceProcess.h"

#ifndef KELVARA_LOAD_SECONDS
// A build may set another length. The warm memory sample is taken after a sixth of it, by
// whole-number division, so 60 puts that sample at 10 seconds.
#define KELVARA_LOAD_SECONDS 60
#endif

using namespace kelvara::test;
namespace fs = std::filesystem;

namespace {

constexpr int kClients = 64;
// The model's copy of the service's rules. The stock limit is tested before a purchase, not after
// it, so packs take a stock through 0, 3, 6 and 9, and the next pack is refused at 9.
constexpr int kStartingGold = 10, kReward = 10, kPack = 3, kStockLimit = 7;
constexpr int kPowerUpPrice[7] = {9, 9, 15, 21, 27, 21, 21};  // the first price of modes 12 to 18

std::string idList(std::initializer_list<std::string> ids) {
    Json::Value a(Json::arrayValue);
    for (const std::string& id : ids) a.append(id);
    return jsontext::write(a);
}

class ServiceLoad : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = fs::temp_directory_path() / ("kelvara-service-load-" + std::to_string(::getpid()));
        // A process id can come round again, so storage left under this name is cleared first;
        // players from an earlier run have no place in the fresh models.
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }

    // One player's requests until `end`; every unexpected answer is noted in `problems`.
    void play(int me, std::chrono::steady_clock::time_point end, const std::string& root);
    // Runs on the client threads, so the lock covers the list and the count together. Only the
    // first 20 texts are kept, while errors_ goes on counting, so a broken service cannot flood
    // the report.
    void problem(const std::string& what, const ServiceReply& r) {
        std::lock_guard<std::mutex> lock(mutex_);
        if (problems_.size() < 20)
            problems_.push_back(what + ": status " + std::to_string(r.status) + " " + r.error + " " +
                                jsontext::write(r.json).substr(0, 200));
        ++errors_;
    }
    bool sync(ServiceClient& c, int me, PlayerModel& p);

    fs::path folder_;
    // Filled before the client threads start and not resized afterwards, so references into it
    // stay valid. During the load a thread changes only its own entry and reads just the fuid of
    // others, which stays fixed; that is why no lock is needed.
    std::vector<PlayerModel> players_;
    std::map<std::string, int> indexOf_;
    std::unique_ptr<MessageLedger> ledger_;
    std::atomic<long> requests_{0};
    std::mutex mutex_;
    std::vector<std::string> problems_;
    long errors_ = 0;
};

// A sync with no results to hand over: the answer must be the model's player.
bool ServiceLoad::sync(ServiceClient& c, int me, PlayerModel& p) {
    net::UserSyncValues v;
    v.fuid = p.fuid;
    v.fname = p.fname;
    v.udid = "udid-" + std::to_string(me);
    ServiceReply r = c.post(c.requests().users(v));
    ++requests_;
    // The id is compared too, so an answer that belongs to another player is reported as such
    // before its gold and scores are looked at.
    if (r.status != 200 || !r.object || jsontext::stringMember(r.json, "fuid") != p.fuid) {
        problem("sync of " + p.fuid, r);
        return false;
    }
    // A sync answer can carry mail as well. Messages handed over here but left uncounted would
    // show up at the end as stored and not delivered.
    if (!deliverMail(r.json, me, indexOf_, *ledger_)) problem("sync of " + p.fuid + ": mail from a stranger", r);
    bool same = jsontext::intMember(r.json, "gold") == p.gold;
    // Members pow1 to pow7 match stock indexes 0 to 6.
    for (int i = 0; i < 7; ++i) same = same && jsontext::intMember(r.json, ("pow" + std::to_string(i + 1)).c_str()) == p.stock[size_t(i)];
    std::map<int, int> best, stars;
    for (const Json::Value& e : jsontext::member(r.json, "scores")) {
        best[jsontext::intMember(e, "level")] = jsontext::intMember(e, "scores");
        stars[jsontext::intMember(e, "level")] = jsontext::intMember(e, "stars");
    }
    // Comparing whole maps catches a missing level and a level this player did not upload, as well
    // as a wrong score.
    same = same && best == p.best;
    if (!same) problem("sync of " + p.fuid + ": gold " + std::to_string(p.gold) + " and stock or scores differ from the model", r);
    return same;
}

void ServiceLoad::play(int me, std::chrono::steady_clock::time_point end, const std::string& root) {
    ServiceClient c(root, developmentSalt());
    PlayerModel& p = players_[size_t(me)];
    // A fixed seed per player gives each one the same sequence of actions in every run; only the
    // interleaving and the point where time runs out differ.
    std::mt19937 random(unsigned(1000 + me));
    auto pick = [&](int n) { return int(random() % unsigned(n)); };
    // Counts the request and accepts it only with the wanted status. A 200 must also carry a JSON
    // object, because the callers go on to read members from it; a refusal needs no body.
    auto expect = [&](const char* what, const ServiceReply& r, int status) {
        ++requests_;
        if (r.status == status && (status != 200 || r.object)) return true;
        problem(std::string(what) + " by " + p.fuid, r);
        return false;
    };
    while (std::chrono::steady_clock::now() < end) {
        // One draw from 0 to 99 picks the action by the upper bounds below: 0 to 19 is a score
        // upload (20 in 100), 20 to 25 a reward (6 in 100), and 96 to 99 a full sync (4 in 100).
        const int op = pick(100);
        if (op < 20) {  // a level result
            net::ScoreUploadValues v;
            v.fuid = p.fuid;
            v.fname = p.fname;
            v.level = 1 + pick(30);
            v.score = 1 + pick(100000);
            v.stars = 1 + pick(3);
            v.friendsJson = idList({p.fuid});
            if (expect("score upload", c.post(c.requests().userScores(v)), 200)) {
                // A level without a result starts at 0 here and scores are at least 1, so the
                // first upload is taken as it is. After 300, an upload of 200 leaves the best at
                // 300.
                p.best[v.level] = std::max(p.best[v.level], v.score);
                p.stars[v.level] = std::max(p.stars[v.level], v.stars);
            }
        } else if (op < 26) {  // the like or the rate reward
            const int type = pick(2);
            // A reference, so setting it below marks the right reward as taken for the rest of the
            // run.
            bool& taken = type == 1 ? p.liked : p.rated;
            ServiceReply r = c.post(c.requests().likeRate(p.fuid, type));
            if (!expect("reward", r, 200)) continue;
            // In this answer "gold" is the amount granted, 10 the first time and 0 with error 1
            // after that. In the purchase answers it is the balance.
            const int granted = jsontext::intMember(r.json, "gold");
            if (jsontext::intMember(r.json, "error") != (taken ? 1 : 0) || granted != (taken ? 0 : kReward))
                problem("reward " + std::to_string(type) + (taken ? " taken twice" : " not granted"), r);
            if (!taken) p.gold += kReward;
            taken = true;
        } else if (op < 36) {  // an extension of moves: gold only
            ServiceReply r = c.post(c.requests().buyEntity(p.fuid, 1, 4, 1));
            if (!expect("purchase", r, 200)) continue;
            // The model decides first and the answer must agree: 10 gold goes to 6, then 2, and
            // the third purchase must come back with status 200, error 1 and the balance still 2.
            const bool enough = p.gold >= 4;
            if (enough) p.gold -= 4;
            if (jsontext::intMember(r.json, "error") != (enough ? 0 : 1) || jsontext::intMember(r.json, "gold") != p.gold)
                problem("purchase with " + std::to_string(p.gold) + " gold in the model", r);
        } else if (op < 44) {  // a power-up pack
            const int i = pick(7);
            const bool full = p.stock[size_t(i)] >= kStockLimit;
            ServiceReply r = c.post(c.requests().buyEntity(p.fuid, 12 + i, kPowerUpPrice[i], 1));
            // A full stock is refused with 409 and changes nothing, so there is nothing more to
            // compare. Too little gold is still a 200, with gold and stock as they were.
            if (!expect("power-up purchase", r, full ? 409 : 200) || full) continue;
            const bool enough = p.gold >= kPowerUpPrice[i];
            if (enough) {
                p.gold -= kPowerUpPrice[i];
                p.stock[size_t(i)] += kPack;
            }
            if (jsontext::intMember(r.json, "gold") != p.gold ||
                jsontext::intMember(r.json, ("pow" + std::to_string(i + 1)).c_str()) != p.stock[size_t(i)])
                problem("power-up purchase against the model", r);
        } else if (op < 50) {  // a power-up used in a level
            const int i = pick(7);
            // Using a power-up that is out of stock must be refused with 409; the early exit below
            // also keeps the model's stock from going under zero.
            const bool none = p.stock[size_t(i)] == 0;
            ServiceReply r = c.post(c.requests().powerUps(p.fuid, 1 + pick(30), 12 + i));
            if (!expect("power-up use", r, none ? 409 : 200) || none) continue;
            --p.stock[size_t(i)];
            if (jsontext::intMember(r.json, ("pow" + std::to_string(i + 1)).c_str()) != p.stock[size_t(i)])
                problem("power-up use against the model", r);
        } else if (op < 65) {  // asking a friend for a life or for help
            // The offset runs from 1 to 63, so players never pick themselves: player 63 reaches 0
            // with the smallest draw and 62 with the largest.
            const int to = (me + 1 + pick(kClients - 1)) % kClients;
            const bool life = pick(2) == 0;
            const std::string friends = idList({players_[size_t(to)].fuid});
            ServiceReply r = c.post(life ? c.requests().sendLifeRequest(p.fuid, p.fname, friends)
                                         : c.requests().sendHelpRequest(p.fuid, p.fname, friends));
            // The ledger takes the service's own count from "sent", so an answer of 0 adds nothing
            // that would be missed later.
            if (expect("request", r, 200)) ledger_->stored(me, to, life ? kLifeRequests : kHelpRequests, jsontext::intMember(r.json, "sent"));
        } else if (op < 80) {  // a gift: an answer to a request, if the friend made one
            const int to = (me + 1 + pick(kClients - 1)) % kClients;
            const bool life = pick(2) == 0;
            const std::string& tfuid = players_[size_t(to)].fuid;
            ServiceReply r = c.post(life ? c.requests().sendLife(p.fuid, tfuid, p.fname)
                                         : c.requests().sendHelp(p.fuid, tfuid, p.fname));
            ++requests_;
            // Whether the friend has asked depends on other threads, so the model cannot foresee
            // the answer and both 200 and 409 are accepted. The receiver may even poll the gift
            // before it is entered here, which is harmless because the two counts are compared
            // only after the load.
            if (r.status == 200 && r.object) ledger_->stored(me, to, life ? kLives : kHelps);
            else if (r.status != 409) problem("gift by " + p.fuid, r);
        } else if (op < 96) {  // the message poll
            ServiceReply r = c.post(c.requests().getMessages(p.fuid));
            if (expect("message poll", r, 200) && !deliverMail(r.json, me, indexOf_, *ledger_))
                problem("mail from a stranger", r);
        } else {
            sync(c, me, p);
        }
    }
}

}  // namespace

TEST_F(ServiceLoad, SixtyFourPlayersForAMinuteLoseAndDoubleNothing) {
    ServiceProcess service(folder_.string());
    ASSERT_TRUE(service.start());
    const std::string run = "load" + std::to_string(::getpid());
    // The ledger and the id map must exist before the first sync, which already looks for mail.
    ledger_ = std::make_unique<MessageLedger>(kClients);
    for (int i = 0; i < kClients; ++i) {
        PlayerModel p;
        p.fuid = playerId(run, i);
        // The ampersand separates fields in a form body, so these names also exercise the escaping
        // of values.
        p.fname = "Player & " + std::to_string(i);
        p.gold = kStartingGold;
        indexOf_[p.fuid] = i;
        players_.push_back(p);
    }
    {
        ServiceClient c(service.root(), developmentSalt());
        // Before the load, each player must answer with exactly the starting model: 10 gold, no
        // stock and no scores. A false result has always noted a problem, so back() has an entry
        // to show.
        for (int i = 0; i < kClients; ++i) ASSERT_TRUE(sync(c, i, players_[size_t(i)])) << problems_.back();
    }
    const long rssAtStart = residentKiB(service.process()->pid());

    const auto begin = std::chrono::steady_clock::now();
    const auto end = begin + std::chrono::seconds(KELVARA_LOAD_SECONDS);
    long rssWarm = 0;
    {
        std::vector<std::thread> clients;
        // The index is captured by value because the loop goes on changing it while the threads
        // start.
        for (int i = 0; i < kClients; ++i) clients.emplace_back([&, i] { play(i, end, service.root()); });
        // The memory once every connection is open and the storage has taken its first writes.
        std::this_thread::sleep_until(begin + std::chrono::seconds(KELVARA_LOAD_SECONDS / 6));
        rssWarm = residentKiB(service.process()->pid());
        for (std::thread& t : clients) t.join();
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    const long rssAtEnd = residentKiB(service.process()->pid());

    // Every message still waiting is handed over, then every player is as the model says.
    {
        ServiceClient c(service.root(), developmentSalt());
        for (int i = 0; i < kClients; ++i) {
            // All senders have been joined, so no new messages appear while the mailboxes are
            // emptied one after another.
            ServiceReply r = c.post(c.requests().getMessages(players_[size_t(i)].fuid));
            ASSERT_EQ(r.status, 200);
            EXPECT_TRUE(deliverMail(r.json, i, indexOf_, *ledger_));
        }
        for (int i = 0; i < kClients; ++i) EXPECT_TRUE(sync(c, i, players_[size_t(i)]));
    }
    // Read without the lock, since no client thread is left.
    EXPECT_EQ(errors_, 0) << ::testing::PrintToString(problems_);
    EXPECT_EQ(ledger_->differences(players_), std::vector<std::string>{}) << "every message stored once, delivered once";
    long gold = 0, purchases = 0, results = 0;
    for (const PlayerModel& p : players_) {
        gold += p.gold;
        results += long(p.best.size());
        for (int s : p.stock) purchases += s;
    }
    std::printf("%d clients, %.1f s, %ld requests, %ld errors; %ld messages stored, %ld delivered; gold left %ld, "
                "power-ups held %ld, levels with results %ld; service memory %ld KiB at start, %ld warm, %ld at end\n",
                kClients, seconds, requests_.load(), errors_, ledger_->total(false), ledger_->total(true), gold,
                purchases, results, rssAtStart, rssWarm, rssAtEnd);
    EXPECT_GT(ledger_->total(true), 0) << "messages went between players";
    // With 64 players this asks for more than 1280 requests, so a run that hardly reached the
    // service cannot pass.
    EXPECT_GT(requests_.load(), 20L * kClients) << "the load was a load";
    // A leak of even a hundred bytes a request would show over this many requests.
    if (kResidentMemoryTells) {
        EXPECT_LT(rssAtEnd - rssWarm, kAllowedGrowthKiB) << "the service's memory stayed flat";
    }
    // Stopped only after the last memory reading and the last sync, which both need the running
    // process.
    const int status = service.stop();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the service ended cleanly: " << status;
}
