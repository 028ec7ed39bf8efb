// The service executable is killed (SIGKILL) at random moments while players send it signed
// requests at once (score uploads, rewards, purchases, life requests); after each restart every
// acknowledged write is there, nothing unsent appeared, and gold matches the purchases and rewards
// that may have been made.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>
#include <thread>

#include "app/JsonText.h"
#include "tests/reliability/ServiceModel.h"
#include "tests/reliability/ServiceProcess.h"

#ifndef KELVARA_SERVICE_KILLS
#define KELVARA_SERVICE_KILLS 20
#endif

using namespace kelvara::test;
namespace fs = std::filesystem;

namespace {

constexpr int kPlayers = 16;
constexpr int kLevels = 10;
constexpr unsigned kSeed = 20261224;

// What one player sent and what of it was acknowledged, over every run of the service.
struct Ledger {
    std::string fuid, fname;
    int nextScore = 1;
    std::map<int, int> bestAcked, bestSent;  // by level
    int rewardsAcked = 0, rewardsSent = 0;   // granted ones; a sent one may have been granted
    int boughtAcked = 0, buysUnanswered = 0;
    // Life requests to the next player: stored as acknowledged ("sent") since the last check, one
    // unanswered, and delivered over all runs. A request waits until a gift answers it, and none
    // does here, so the first one stored is the only one.
    int requestsStored = 0;
    bool requestUnanswered = false;
    int requestsDelivered = 0;
};

class PowerLossService : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = fs::temp_directory_path() / ("kelvara-powerloss-service-" + std::to_string(::getpid()));
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        const std::string run = "cut" + std::to_string(::getpid());
        for (int i = 0; i < kPlayers; ++i) {
            Ledger l;
            l.fuid = playerId(run, i);
            l.fname = "Player " + std::to_string(i);
            players_.push_back(l);
        }
    }
    void TearDown() override { fs::remove_all(folder_); }

    // Sends requests until the service stops answering.
    void play(int me, const std::string& root, unsigned seed);
    // The stored state of every player after a restart against the ledgers; clears the message
    // marks, as the check's sync hands the messages over.
    void check(const std::string& root, const std::string& at);

    fs::path folder_;
    std::vector<Ledger> players_;
    std::atomic<long> acknowledged_{0}, cutOff_{0};  // writes answered, and in flight at a kill
};

void PowerLossService::play(int me, const std::string& root, unsigned seed) {
    ServiceClient c(root, developmentSalt());
    Ledger& l = players_[size_t(me)];
    std::mt19937 random(seed);
    for (;;) {
        const unsigned op = random() % 10;
        if (op < 5) {
            net::ScoreUploadValues v;
            v.fuid = l.fuid;
            v.fname = l.fname;
            v.level = 1 + int(random() % kLevels);
            v.score = l.nextScore++;
            v.stars = 1;
            Json::Value friends(Json::arrayValue);
            friends.append(l.fuid);
            v.friendsJson = jsontext::write(friends);
            l.bestSent[v.level] = v.score;  // scores only grow
            ServiceReply r = c.post(c.requests().userScores(v));
            if (r.status == 0) {
                ++cutOff_;
                return;
            }
            ASSERT_EQ(r.status, 200) << r.error;
            ++acknowledged_;
            l.bestAcked[v.level] = v.score;
        } else if (op < 6) {
            const int type = int(random() % 2);
            ServiceReply r = c.post(c.requests().likeRate(l.fuid, type));
            if (r.status == 0) {
                ++cutOff_;
                l.rewardsSent = std::min(2, l.rewardsSent + 1);
                return;
            }
            ASSERT_EQ(r.status, 200) << r.error;
            ++acknowledged_;
            if (jsontext::intMember(r.json, "error") == 0) {
                ++l.rewardsAcked;
                l.rewardsSent = std::max(l.rewardsSent, l.rewardsAcked);
            }
        } else if (op < 8) {
            ServiceReply r = c.post(c.requests().buyEntity(l.fuid, 1, 4, 1));
            if (r.status == 0) {
                ++cutOff_;
                ++l.buysUnanswered;
                return;
            }
            ASSERT_EQ(r.status, 200) << r.error;
            ++acknowledged_;
            if (jsontext::intMember(r.json, "error") == 0) ++l.boughtAcked;
        } else {
            Json::Value to(Json::arrayValue);
            to.append(players_[size_t((me + 1) % kPlayers)].fuid);
            ServiceReply r = c.post(c.requests().sendLifeRequest(l.fuid, l.fname, jsontext::write(to)));
            if (r.status == 0) {
                ++cutOff_;
                l.requestUnanswered = true;
                return;
            }
            ASSERT_EQ(r.status, 200) << r.error;
            ++acknowledged_;
            l.requestsStored += jsontext::intMember(r.json, "sent");
        }
    }
}

void PowerLossService::check(const std::string& root, const std::string& at) {
    ServiceClient c(root, developmentSalt());
    for (int i = 0; i < kPlayers; ++i) {
        Ledger& l = players_[size_t(i)];
        net::UserSyncValues v;
        v.fuid = l.fuid;
        v.fname = l.fname;
        ServiceReply r = c.post(c.requests().users(v));
        ASSERT_EQ(r.status, 200) << at << ": " << r.error;
        std::map<int, int> best;
        for (const Json::Value& e : jsontext::member(r.json, "scores"))
            best[jsontext::intMember(e, "level")] = jsontext::intMember(e, "scores");
        for (int level = 1; level <= kLevels; ++level) {
            EXPECT_GE(best[level], l.bestAcked[level]) << at << ": " << l.fuid << " lost an acknowledged result on level " << level;
            EXPECT_LE(best[level], l.bestSent[level]) << at << ": " << l.fuid << " has a result never sent on level " << level;
        }
        // Gold: the start, the rewards granted, the purchases made; each between what was
        // acknowledged and what was sent.
        const int gold = jsontext::intMember(r.json, "gold");
        bool explained = false;
        for (int rewards = l.rewardsAcked; rewards <= l.rewardsSent; ++rewards)
            for (int bought = l.boughtAcked; bought <= l.boughtAcked + l.buysUnanswered; ++bought)
                explained = explained || gold == 10 + 10 * rewards - 4 * bought;
        EXPECT_TRUE(explained) << at << ": " << l.fuid << " has " << gold << " gold after " << l.rewardsAcked << " to "
                               << l.rewardsSent << " rewards and " << l.boughtAcked << " to "
                               << l.boughtAcked + l.buysUnanswered << " purchases";
        // Known exactly from here on: the unanswered purchases and rewards are settled.
        for (int rewards = l.rewardsAcked; rewards <= l.rewardsSent; ++rewards)
            for (int bought = l.boughtAcked; bought <= l.boughtAcked + l.buysUnanswered; ++bought)
                if (gold == 10 + 10 * rewards - 4 * bought) {
                    l.rewardsAcked = l.rewardsSent = rewards;
                    l.boughtAcked = bought;
                }
        l.buysUnanswered = 0;
        for (int level = 1; level <= kLevels; ++level) l.bestAcked[level] = l.bestSent[level] = best[level];

        // The life requests handed to this player: those the previous player was told were
        // stored, perhaps one whose answer the kill cut off, and never a second one.
        Ledger& asker = players_[size_t((i + kPlayers - 1) % kPlayers)];
        int fromAsker = 0, others = 0;
        for (const Json::Value& e : jsontext::member(r.json, "lrequests"))
            (jsontext::stringMember(e, "fuid") == asker.fuid ? fromAsker : others) += 1;
        EXPECT_EQ(others, 0) << at;
        EXPECT_GE(fromAsker, asker.requestsStored) << at << ": an acknowledged request of " << asker.fuid << " is lost";
        EXPECT_LE(fromAsker, asker.requestsStored + int(asker.requestUnanswered)) << at << ": a request never sent";
        asker.requestsDelivered += fromAsker;
        EXPECT_LE(asker.requestsDelivered, 1) << at << ": a waiting request of " << asker.fuid << " was stored twice";
    }
    for (Ledger& l : players_) {
        l.requestsStored = 0;
        l.requestUnanswered = false;
    }
}

}  // namespace

TEST_F(PowerLossService, EveryAcknowledgedWriteOutlivesAKill) {
    std::mt19937 random(kSeed);
    std::uniform_int_distribution<int> runMillis(50, 600);
    for (int kill = 0; kill < KELVARA_SERVICE_KILLS; ++kill) {
        ServiceProcess service(folder_.string());
        ASSERT_TRUE(service.start()) << "start " << kill;
        if (kill == 0) {
            // The players are made by their first sync.
            ServiceClient c(service.root(), developmentSalt());
            for (const Ledger& l : players_) {
                net::UserSyncValues v;
                v.fuid = l.fuid;
                v.fname = l.fname;
                ASSERT_EQ(c.post(c.requests().users(v)).status, 200);
            }
        }
        const int millis = runMillis(random);
        {
            std::vector<std::thread> clients;
            for (int i = 0; i < kPlayers; ++i)
                clients.emplace_back([&, i, seed = unsigned(random())] { play(i, service.root(), seed); });
            std::this_thread::sleep_for(std::chrono::milliseconds(millis));
            const int status = service.kill();
            ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;
            for (std::thread& t : clients) t.join();
        }
        ASSERT_FALSE(HasFatalFailure());
        ServiceProcess restarted(folder_.string());
        ASSERT_TRUE(restarted.start()) << "restart after kill " << kill;
        check(restarted.root(), "kill " + std::to_string(kill) + " after " + std::to_string(millis) + " ms");
        ASSERT_FALSE(HasFailure());
        restarted.stop();
    }
    std::printf("service kills %d with %d players at once: %ld writes acknowledged, all kept; %ld cut off by the kills\n",
                KELVARA_SERVICE_KILLS, kPlayers, acknowledged_.load(), cutOff_.load());
    EXPECT_GE(cutOff_.load(), KELVARA_SERVICE_KILLS) << "the kills came while writes were in flight";
}
