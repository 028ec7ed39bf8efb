// Several service instances on one storage, each with its own connections as separate processes
// have, under concurrent requests; and the database URL's password kept out of every message.
#include <algorithm>
#include <map>
#include <mutex>
#include <random>
#include <thread>

#include "platform/base/Log.h"
#include "server/DatabaseUrl.h"
#include "server/OpenServiceStore.h"
#include "tests/server/ServiceFixture.h"

// libpqxx 6.4 does not free the result of the statement that finds its connection broken (a few
// hundred bytes per dead connection, freed by no one); the service never calls libpq itself, so
// leaks allocated inside libpq are that and are not reported by the leak checker.
extern "C" __attribute__((used, visibility("default"))) const char* __lsan_default_suppressions() {
    return "leak:libpq.so\n";
}

namespace kelvara::test {
namespace {

TEST(ServiceDatabaseUrl, ThePasswordIsNeverShown) {
    const std::pair<const char*, const char*> cases[] = {
        {"postgres://kel:s3cret@db.example:5432/kelvara", "postgres://kel:***@db.example:5432/kelvara"},
        {"postgresql://kel:p@s/s?@db/k", "postgresql://kel:***@db/k"},
        {"postgresql://kel@db/k?sslmode=require&password=s3cret", "postgresql://kel@db/k?sslmode=require&password=***"},
        {"postgresql://db/k?password=s3cret&sslmode=require", "postgresql://db/k?password=***&sslmode=require"},
        {"postgresql://kel@db:5432/k", "postgresql://kel@db:5432/k"},
        {"postgresql://db/k?x=1@2:3", "postgresql://db/k?x=1@2:3"},
    };
    for (const auto& [url, shown] : cases) EXPECT_EQ(service::redactedUrl(url), shown) << url;

    std::vector<std::string> logged;
    auto previous = platform::setLogSink([&](platform::LogLevel, const std::string& line) { logged.push_back(line); });
    std::string error;
    EXPECT_EQ(service::openServiceStore("postgresql://kel:s3cret@127.0.0.1:1/kelvara", "", error), nullptr);
    EXPECT_EQ(service::openServiceStore("mysql://kel:s3cret@127.0.0.1/kelvara", "", error), nullptr);
    platform::setLogSink(previous);
    logged.push_back(error);
    for (const std::string& line : logged) EXPECT_EQ(line.find("s3cret"), std::string::npos) << line;
    EXPECT_NE(error.find("postgres://"), std::string::npos) << error;
}

// One player's gold and stock, the best scores of shared levels and a stream of requests and gifts,
// all hit at once through three instances: every accepted change is stored exactly once.
class ServiceSharedStorage : public ServiceFixture {
protected:
    static constexpr int kInstances = 3;

    void SetUp() override {
        ServiceFixture::SetUp();
        if (stopped()) return;
        settings_.startingGold = 300;
        for (int i = 0; i < kInstances; ++i) {
            std::string error;
            stores_.push_back(openStore(error));
            ASSERT_TRUE(stores_.back()) << error;
            games_.push_back(
                std::make_unique<service::GameService>(settings_, *stores_.back(), [this] { return now_; }));
        }
        for (const std::string& id : players()) {
            SyncBody p;
            p.fuid = id;
            p.usertype = 1;
            post(0, "users.php", p.body(salt_));
        }
    }
    void TearDown() override {
        games_.clear();
        stores_.clear();
        ServiceFixture::TearDown();
    }
    static std::vector<std::string> players() {
        std::vector<std::string> ids = {kBuyer, kReceiver};
        for (int s = 0; s < kSenders; ++s) ids.push_back(sender(s));
        return ids;
    }
    static std::string sender(int s) { return std::to_string(8100 + s); }

    Json::Value post(int instance, const std::string& path, const std::string& body, int* status = nullptr) {
        service::ServiceAnswer a = games_[size_t(instance)]->post(path, body);
        if (status) *status = a.status;
        Json::Value v;
        EXPECT_TRUE(jsontext::parse(a.body, v)) << a.body;
        return v;
    }
    Json::Value buy(int instance, int mode, int gold) {
        const std::string m = std::to_string(mode), g = std::to_string(gold);
        return post(instance, "buyentity.php",
                    "fuid=" + kBuyer + "&mode=" + m + "&gold=" + g + "&level=3&hdata=" +
                        MD5::hex(salt_ + kBuyer + m + g + "3" + salt_));
    }
    int usePowerUp(int instance) {
        int status = 0;
        post(instance, "powerups.php",
             "fuid=" + kBuyer + "&level=3&mode=12&hdata=" + MD5::hex(salt_ + kBuyer + "123" + salt_), &status);
        return status;
    }
    Json::Value poll(int instance, const std::string& fuid) {
        return post(instance, "getmessages.php", "fuid=" + fuid + "&hdata=" + MD5::hex(salt_ + fuid + salt_));
    }

    static constexpr int kSenders = 6;
    inline static const std::string kBuyer = "8001", kReceiver = "8002";
    std::vector<std::unique_ptr<service::ServiceStore>> stores_;
    std::vector<std::unique_ptr<service::GameService>> games_;
};

TEST_P(ServiceSharedStorage, ConcurrentRequestsThroughSeveralInstancesLoseNoUpdate) {
    std::mutex mutex;
    int lives = 0, packs = 0, used = 0, likes = 0;
    std::map<std::pair<std::string, int>, int> bestAccepted;
    int requestsSent = 0, requestsSeen = 0, giftsAccepted = 0, livesSeen = 0;
    std::atomic<bool> sendersDone{false};
    std::vector<std::thread> threads;

    // Gold and stock of one player: lives, packs of power-up 1, using them, and the like reward.
    for (int t = 0; t < 6; ++t)
        threads.emplace_back([&, t] {
            for (int k = 0; k < 40; ++k) {
                const int instance = (t + k) % kInstances;
                if (k == 7) {
                    const std::string body = "hdata=" + MD5::hex(salt_ + kBuyer + "1") + "&fuid=" + kBuyer + "&type=1";
                    Json::Value a = post(instance, "likerate.php", body);
                    std::lock_guard<std::mutex> lock(mutex);
                    likes += a["error"].asInt() == 0 ? 1 : 0;
                } else if (k % 3 == 0) {
                    Json::Value a = buy(instance, 12, 9);
                    std::lock_guard<std::mutex> lock(mutex);
                    packs += a.isMember("fuid") && a["error"].asInt() == 0 ? 1 : 0;
                } else if (k % 3 == 1) {
                    Json::Value a = buy(instance, 1, 4);
                    std::lock_guard<std::mutex> lock(mutex);
                    lives += a["error"].asInt() == 0 ? 1 : 0;
                } else {
                    const bool ok = usePowerUp(instance) == 200;
                    std::lock_guard<std::mutex> lock(mutex);
                    used += ok ? 1 : 0;
                }
            }
        });
    // Results of the same levels from every sender, on every instance.
    for (int t = 0; t < 3; ++t)
        threads.emplace_back([&, t] {
            std::mt19937 rng(77 + t);
            for (int k = 0; k < 60; ++k) {
                const std::string fuid = sender(int(rng() % kSenders));
                const int level = 1 + int(rng() % 3), score = int(rng() % 100000);
                int status = 0;
                post(k % kInstances, "userscores.php", scoreBody(salt_, fuid, level, score, 1, "[]\n"), &status);
                EXPECT_EQ(status, 200);
                std::lock_guard<std::mutex> lock(mutex);
                int& best = bestAccepted[{fuid, level}];
                best = std::max(best, score);
            }
        });
    // Senders ask the receiver for a life again and again and collect the lives sent back.
    std::vector<std::thread> senders;
    for (int s = 0; s < kSenders; ++s)
        senders.emplace_back([&, s] {
            const std::string fuid = sender(s), friends = "[\"" + kReceiver + "\"]\n";
            for (int k = 0; k < 30; ++k) {
                const int instance = (s + k) % kInstances;
                Json::Value a = post(instance, "sendliferequest.php",
                                     "fuid=" + fuid + "&fname=S&friends=" + enc(friends) + "&hdata=" +
                                         MD5::hex(salt_ + friends + fuid + "S" + salt_));
                const int got = int(poll(instance, fuid)["lifes"].size());
                std::lock_guard<std::mutex> lock(mutex);
                requestsSent += a["sent"].asInt();
                livesSeen += got;
            }
        });
    // The receiver's devices poll on every instance and answer each request they are handed.
    for (int t = 0; t < kInstances; ++t)
        threads.emplace_back([&, t] {
            for (int k = 0; !sendersDone || k < 5; ++k) {
                Json::Value mail = poll((t + k) % kInstances, kReceiver);
                for (const Json::Value& request : mail["lrequests"]) {
                    const std::string to = request["fuid"].asString();
                    int status = 0;
                    post(k % kInstances, "sendlife.php",
                         "fuid=" + kReceiver + "&tfuid=" + to + "&fname=R&hdata=" +
                             MD5::hex(salt_ + to + kReceiver + "R" + salt_),
                         &status);
                    EXPECT_EQ(status, 200) << to;
                    std::lock_guard<std::mutex> lock(mutex);
                    ++requestsSeen;
                    giftsAccepted += status == 200 ? 1 : 0;
                }
            }
        });
    for (std::thread& t : senders) t.join();
    sendersDone = true;
    for (std::thread& t : threads) t.join();

    requestsSeen += int(poll(0, kReceiver)["lrequests"].size());
    for (int s = 0; s < kSenders; ++s) livesSeen += int(poll(s % kInstances, sender(s))["lifes"].size());
    EXPECT_EQ(requestsSeen, requestsSent);
    EXPECT_EQ(livesSeen, giftsAccepted);
    EXPECT_GT(giftsAccepted, 0);

    SyncBody buyer;
    buyer.fuid = kBuyer;
    buyer.usertype = 1;
    Json::Value state = post(2, "users.php", buyer.body(salt_));
    EXPECT_EQ(likes, 1);
    EXPECT_GT(lives, 0);
    EXPECT_GT(used, 0);
    EXPECT_EQ(state["gold"].asInt(), settings_.startingGold + settings_.likeReward * likes - 4 * lives - 9 * packs);
    EXPECT_EQ(state["pow1"].asInt(), settings_.powerUpPack * packs - used);
    EXPECT_GE(state["gold"].asInt(), 0);

    for (int s = 0; s < kSenders; ++s) {
        SyncBody p;
        p.fuid = sender(s);
        p.usertype = 1;
        Json::Value a = post(1, "users.php", p.body(salt_));
        for (const Json::Value& e : a["scores"])
            EXPECT_EQ(e["scores"].asInt(), (bestAccepted[{p.fuid, e["level"].asInt()}])) << p.fuid;
        for (int level = 1; level <= 3; ++level)
            if (bestAccepted.count({p.fuid, level})) {
                bool found = false;
                for (const Json::Value& e : a["scores"]) found = found || e["level"].asInt() == level;
                EXPECT_TRUE(found) << p.fuid << " level " << level;
            }
    }
}

KELVARA_ON_EVERY_STORAGE(ServiceSharedStorage);

using ServicePostgres = ServiceFixture;

// A restarted or failed-over database server ends every pooled connection: the next requests
// connect again instead of failing.
TEST_P(ServicePostgres, RequestsAfterTheServerDroppedTheConnectionsAreServed) {
    SyncBody p;
    p.scores = scoresJson({{1, 100, 1}});
    sync(p);
    // Requests at once open several connections, which then wait in the pool.
    std::vector<std::thread> players;
    for (int i = 0; i < 8; ++i)
        players.emplace_back([&, i] {
            SyncBody other;
            other.fuid = std::to_string(9100 + i);
            for (int k = 0; k < 5; ++k) EXPECT_TRUE(game_->post("users.php", other.body(salt_)).status == 200);
        });
    for (std::thread& t : players) t.join();
    std::string error;
    ASSERT_TRUE(execSql("SELECT pg_terminate_backend(pid) FROM pg_stat_activity "
                        "WHERE datname = current_database() AND pid <> pg_backend_pid()",
                        error))
        << error;
    int status = 0;
    p.scores = scoresJson({{2, 50, 1}});
    Json::Value a = sync(p, &status);
    EXPECT_EQ(status, 200);
    EXPECT_EQ(a["scores"].size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(, ServicePostgres, ::testing::Values(Backend::Postgres), backendName);

}  // namespace
}  // namespace kelvara::test
