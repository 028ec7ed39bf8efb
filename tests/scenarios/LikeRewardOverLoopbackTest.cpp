// The like reward against the real game service on loopback: the game's signed request over
// libcurl, the grant recorded in the service's storage, and the gold on both sides after.
#include <gtest/gtest.h>

#include "app/JsonText.h"
#include "app/Settings.h"
#include "net/ServiceRequests.h"
#include "tests/board/GoalsTestSupport.h"
#include "tests/scenarios/LoopbackService.h"
#include "ui/PopupLevelBuyGold.h"

namespace kelvara::test {
namespace {

constexpr const char* kPlayer = "abcde-fghij-klmno-pqrst-uvwxyz5678";
constexpr double kAnswerSeconds = 10;

class LikeRewardOverLoopbackTest : public GoalsFixture {
protected:
    void SetUp() override {
        GoalsFixture::SetUp();
        service_ = std::make_unique<LoopbackService>("like-loopback");
        service_->settings.startingGold = 20;
        service_->settings.likeReward = 12;
        ASSERT_TRUE(service_->start(0, 2));
        Settings s;
        s.signingSalt = service_->settings.signingSalt;
        Settings::setCurrent(s);
        app->serviceBaseUrl = service_->root();
        app->user.fuid = kPlayer;
        app->user.gold = serviceGold();
        app->likeReward = service_->settings.likeReward;
        app->showLikeRate = true;
        app->isConnected = true;
        harness->useRealTransport();
    }
    void TearDown() override {
        service_->stop();
        GoalsFixture::TearDown();
        Settings::setCurrent(Settings());
        service_.reset();
    }
    // The player's gold as the service holds it, through its own sync (in process).
    int serviceGold() {
        net::UserSyncValues v;
        v.fuid = kPlayer;
        v.udid = "device-1";
        net::ServiceRequests r(service_->settings.signingSalt, "", "", "", "", "");
        service::ServiceAnswer a = service_->game().post("users.php", r.users(v).body);
        Json::Value out;
        EXPECT_TRUE(jsontext::parse(a.body, out)) << a.body;
        return out["gold"].asInt();
    }
    // Opens the gold popup in a level and presses like on its first row.
    void pressLike(GameScene* g) {
        g->showBuyGold(nullptr);
        harness->advance(1);
        PopupLevelBuyGold* gold = g->buyGoldPopup;
        ASSERT_TRUE(gold->isOpen);
        ASSERT_FALSE(gold->rows.empty());
        ASSERT_EQ(gold->rows[0].kind, BuyMoldelDM::kLike);
        gold->pressLike(nullptr);
        EXPECT_TRUE(harness->awaitAnswers(kAnswerSeconds));
        harness->advance(1);
    }

    std::unique_ptr<LoopbackService> service_;
};

// The first like adds the reward on the service and on the device; a second one (a device that
// still offers the row) is refused by the service and adds nothing anywhere.
TEST_F(LikeRewardOverLoopbackTest, TheLikeRewardIsGrantedOnce) {
    GameScene* g = play(openBoard());
    ASSERT_NE(g, nullptr);
    ASSERT_EQ(app->user.gold, 20);
    pressLike(g);
    EXPECT_EQ(serviceGold(), 32);
    EXPECT_EQ(app->user.gold, 32);
    EXPECT_TRUE(app->isLiked);

    app->isLiked = false;
    pressLike(g);
    EXPECT_EQ(serviceGold(), 32);
    EXPECT_EQ(app->user.gold, 32);
    EXPECT_FALSE(app->isLiked) << "a refused answer sets nothing";
}

}  // namespace
}  // namespace kelvara::test
