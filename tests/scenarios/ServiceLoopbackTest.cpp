// The game against its own service over loopback, on the real HTTP client: the first guest run,
// the first social login handing the guest's results over, a game whose signatures the service
// does not accept, the service gone and back, and a restarted service keeping the players.
// Game time is virtual; the answers come in real time and are handed over as the clock moves.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <thread>

#include "app/DesktopHostBinding.h"
#include "app/BaseLayer.h"
#include "app/MainScene.h"
#include "app/Settings.h"
#include "platform/system/HttpClient.h"
#include "server/GameService.h"
#include "server/HttpService.h"
#include "server/ServiceSettings.h"
#include "server/SqliteServiceStore.h"
#include "tests/app/GameAppFixture.h"

using namespace kelvara::test;

namespace {

class ServiceLoopback : public GameAppFixture {
protected:
    void SetUp() override {
        GameAppFixture::SetUp();
        MainScene::registerScene();  // a real scene base: it syncs when it appears and retries
        dir_ = std::filesystem::temp_directory_path() / ("kelvara-loopback-" + std::to_string(::getpid()) + "-" +
                                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        std::string error;
        ASSERT_TRUE(service::ServiceSettings::load(KELVARA_SOURCE_DIR "/content/service.json", settings_, error)) << error;
        startService(0);
    }
    void TearDown() override {
        platform::HttpClient::getInstance().shutdown();
        stopService();
        GameAppFixture::TearDown();
        Settings::setCurrent(Settings());
        std::filesystem::remove_all(dir_);
    }

    // Starts the service on `port` (0: a free one) over the test's storage file.
    void startService(int port) {
        std::string error;
        store_ = service::SqliteServiceStore::open((dir_ / "service.sqlite").string(), error);
        ASSERT_TRUE(store_) << error;
        game_ = std::make_unique<service::GameService>(settings_, *store_);
        http_ = std::make_unique<service::HttpService>(*game_, 4);
        port_ = http_->bind("127.0.0.1", port);
        ASSERT_GT(port_, 0);
        game_->setPublicUrl(root());
        listener_ = std::thread([this] { http_->run(); });
    }
    void stopService() {
        if (!http_) return;
        http_->stop();
        listener_.join();
        http_.reset();
        game_.reset();
        store_.reset();
    }
    std::string root() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }

    // Starts the game pointed at the service, with requests going out over libcurl.
    void startGame() {
        Settings::overrideServiceRoot(root());
        start();
        Settings::overrideServiceRoot("");
        harness->useRealTransport();
    }
    // Moves game time on in small steps, handing over the answers as they come, until `done`
    // or `seconds` of game time have passed.
    bool runUntil(const std::function<bool()>& done, double seconds = 2) {
        for (double t = 0; t < seconds && !done(); t += 0.05) {
            harness->awaitAnswers(5);
            harness->advance(0.05);
        }
        return done();
    }
    bool connect() {
        return runUntil([this] { return app->isConnected; });
    }

    // What the service's storage file holds, read beside the running service.
    int count(const std::string& sql, const std::string& param) const {
        sqlite3* db = nullptr;
        int n = -1;
        if (sqlite3_open_v2((dir_ / "service.sqlite").c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
            sqlite3_stmt* st = nullptr;
            if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) == SQLITE_OK) {
                sqlite3_bind_text(st, 1, param.c_str(), -1, SQLITE_TRANSIENT);
                if (sqlite3_step(st) == SQLITE_ROW) n = sqlite3_column_int(st, 0);
            }
            sqlite3_finalize(st);
        }
        sqlite3_close(db);
        return n;
    }
    int players(const std::string& fuid) const { return count("SELECT count(*) FROM players WHERE fuid = ?", fuid); }
    // The service's best score of `fuid` on `level`, or -1.
    int bestScore(const std::string& fuid, int level) {
        std::vector<service::LeaderRow> rows;
        if (!store_->leaderboard(level, {fuid}, rows) || rows.empty()) return -1;
        return rows[0].score;
    }

    std::filesystem::path dir_;
    service::ServiceSettings settings_;
    std::unique_ptr<service::SqliteServiceStore> store_;
    std::unique_ptr<service::GameService> game_;
    std::unique_ptr<service::HttpService> http_;
    std::thread listener_;
    int port_ = 0;
};

TEST_F(ServiceLoopback, AFirstGuestRunConfiguresSyncsAndIsStoredOnTheService) {
    startGame();
    const std::string fuid = app->user.fuid;
    ASSERT_EQ(fuid.size(), 34u);
    showScene(kMainScene);  // the first scene base to appear starts the sync
    ASSERT_TRUE(connect());
    EXPECT_EQ(app->serviceBaseUrl, root());
    EXPECT_EQ(players(fuid), 1);
    EXPECT_EQ(app->user.gold, settings_.startingGold);
}

TEST_F(ServiceLoopback, TheFirstSocialLoginCarriesTheGuestResultsAndRefillsTheLives) {
    startGame();
    showScene(kMainScene);
    ASSERT_TRUE(connect());
    for (int level = 1; level <= 3; ++level) app->guestScores.recordResult(level, 1000 * level, level);
    app->user.life = 1;

    // The desktop login stand-in asks the service's social stand-in for the identity.
    std::optional<platform::SocialIdentity> identity;
    bool answered = false;
    host::socialLoginThroughService("7001")([&](std::optional<platform::SocialIdentity> id) {
        identity = std::move(id);
        answered = true;
    });
    ASSERT_TRUE(runUntil([&] { return answered; }));
    ASSERT_TRUE(identity);
    const auto& i = *identity;
    app->FBLoginSuccess(i.token.c_str(), i.id.c_str(), i.fullName.c_str(), i.firstName.c_str(), i.lastName.c_str(),
                        i.unused.c_str(), i.email.c_str(), i.gender.c_str(), i.friendsJson.c_str());
    EXPECT_FALSE(app->isConnected);
    ASSERT_TRUE(connect()) << "the scene syncs the social account at once";

    EXPECT_EQ(app->user.fuid, "7001");
    EXPECT_EQ(app->user.life, 5);
    EXPECT_EQ(app->isFirstSocialLogin, 0);
    for (int level = 1; level <= 3; ++level) {
        EXPECT_EQ(bestScore("7001", level), 1000 * level) << level;
        EXPECT_EQ(app->socialScores.best[level], 1000 * level) << level;
        EXPECT_FALSE(app->socialScores.unsent[level]) << level;
    }
}

TEST_F(ServiceLoopback, AGameSigningWithAnotherSaltIsRefusedAndNothingIsStored) {
    startGame();
    Settings wrong = Settings::current();
    wrong.signingSalt = std::string(Settings::kSigningSaltLength, 'x');
    Settings::setCurrent(wrong);
    showScene(kMainScene);
    runUntil([] { return false; }, 1);
    EXPECT_FALSE(app->isConnected);
    EXPECT_EQ(players(app->user.fuid), 0);
    EXPECT_EQ(app->user.gold, 10) << "the device keeps its own values";
}

TEST_F(ServiceLoopback, WithTheServiceGoneTheGamePlaysUnconnectedRetriesEvery30SecondsAndReconnects) {
    const int port = port_;
    stopService();
    startGame();
    showScene(kMainScene);
    runUntil([] { return false; }, 1);
    EXPECT_FALSE(app->isConnected);
    EXPECT_EQ(app->sceneKind, kMainScene);

    startService(port);  // back while the scene waits for its retry
    runUntil([this] { return app->isConnected; }, 27);
    EXPECT_FALSE(app->isConnected) << "no retry before 30 s";
    EXPECT_TRUE(runUntil([this] { return app->isConnected; }, 4));
    EXPECT_EQ(players(app->user.fuid), 1);
}

TEST_F(ServiceLoopback, AResultTheServiceMissedGoesUpWithTheNextSyncAfterARestart) {
    startGame();
    showScene(kMainScene);
    ASSERT_TRUE(connect());
    const std::string fuid = app->user.fuid;
    const int port = port_;

    // The service goes away mid-game: the won level's upload fails and stays unsent.
    stopService();
    app->guestScores.recordResult(2, 4321, 2);
    app->saveUserData();
    auto* layer = dynamic_cast<BaseLayer*>(app->currentLayer);
    ASSERT_TRUE(layer);
    layer->httpSendScores(2, 4321, 2);
    runUntil([] { return false; }, 1);
    EXPECT_TRUE(app->guestScores.unsent[2]);
    EXPECT_EQ(app->sceneKind, kMainScene);

    // A restarted service has the player still; the next run's sync hands the result over.
    startService(port);
    EXPECT_EQ(players(fuid), 1);
    app.reset();
    harness.reset();
    startGame();
    ASSERT_EQ(app->user.fuid, fuid);
    showScene(kMainScene);
    ASSERT_TRUE(connect());
    EXPECT_EQ(bestScore(fuid, 2), 4321);
    EXPECT_FALSE(app->guestScores.unsent[2]);
}

}  // namespace
