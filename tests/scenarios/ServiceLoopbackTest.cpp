// The game against its own service over loopback, on the real HTTP client: the first guest run,
// the first social login handing the guest's results over, a game whose signatures the service
// does not accept, the service gone and back, and a restarted service keeping the players.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <optional>

#include "app/BaseLayer.h"
#include "app/DesktopHostBinding.h"
#include "tests/scenarios/LoopbackGameFixture.h"

using namespace kelvara::test;

namespace {

class ServiceLoopback : public LoopbackGameFixture {
protected:
    // What the service's storage file holds, read beside the running service.
    int count(const std::string& sql, const std::string& param) const {
        sqlite3* db = nullptr;
        int n = -1;
        if (sqlite3_open_v2(service_->storageFile().c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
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
        if (!service_->store().leaderboard(level, {fuid}, rows) || rows.empty()) return -1;
        return rows[0].score;
    }

};

TEST_F(ServiceLoopback, AFirstGuestRunConfiguresSyncsAndIsStoredOnTheService) {
    startGame();
    const std::string fuid = app->user.fuid;
    ASSERT_EQ(fuid.size(), 34u);
    showScene(kMainScene);  // the first scene base to appear starts the sync
    ASSERT_TRUE(connect());
    EXPECT_EQ(app->serviceBaseUrl, root());
    EXPECT_EQ(players(fuid), 1);
    EXPECT_EQ(app->user.gold, service_->settings.startingGold);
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
        EXPECT_EQ(app->socialScores.best(level), 1000 * level) << level;
        EXPECT_FALSE(app->socialScores.unsent(level)) << level;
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
    const int port = service_->port();
    service_->stop();
    startGame();
    showScene(kMainScene);
    runUntil([] { return false; }, 1);
    EXPECT_FALSE(app->isConnected);
    EXPECT_EQ(app->sceneKind, kMainScene);

    ASSERT_TRUE(service_->start(port));  // back while the scene waits for its retry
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
    const int port = service_->port();

    // The service goes away mid-game: the won level's upload fails and stays unsent.
    service_->stop();
    app->guestScores.recordResult(2, 4321, 2);
    app->saveUserData();
    auto* layer = dynamic_cast<BaseLayer*>(app->currentLayer);
    ASSERT_TRUE(layer);
    layer->httpSendScores(2, 4321, 2);
    runUntil([] { return false; }, 1);
    EXPECT_TRUE(app->guestScores.unsent(2));
    EXPECT_EQ(app->sceneKind, kMainScene);

    // A restarted service has the player still; the next run's sync hands the result over.
    ASSERT_TRUE(service_->start(port));
    EXPECT_EQ(players(fuid), 1);
    app.reset();
    harness.reset();
    startGame();
    ASSERT_EQ(app->user.fuid, fuid);
    showScene(kMainScene);
    ASSERT_TRUE(connect());
    EXPECT_EQ(bestScore(fuid, 2), 4321);
    EXPECT_FALSE(app->guestScores.unsent(2));
}

}  // namespace
