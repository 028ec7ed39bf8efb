// The end of an attempt, buying and using power-ups against the real game service on loopback: the
// game's own requests over libcurl, the service's transactions in its SQLite storage, and what
// each side holds after.
#include <gtest/gtest.h>
#include <httplib.h>
#include <unistd.h>

#include <atomic>

#include <thread>

#include "app/Global.h"
#include "app/JsonText.h"
#include "app/Settings.h"
#include "net/ServiceRequests.h"
#include "platform/scene/Label.h"
#include "tests/board/GoalsTestSupport.h"
#include "tests/scenarios/LoopbackService.h"
#include "ui/PopupGameEnd.h"
#include "ui/PopupGameFinish.h"
#include "ui/PopupInfo.h"
#include "ui/PopupLevelBuyEntity.h"

namespace kelvara::test {
namespace {

constexpr const char* kPlayer = "abcde-fghij-klmno-pqrst-uvwxyz1234";
constexpr double kAnswerSeconds = 10;

class GoldOverLoopbackTest : public GoalsFixture {
protected:
    void SetUp() override {
        GoalsFixture::SetUp();
        service_ = std::make_unique<LoopbackService>("gold-loopback");
        // Enough for one extension in a level (15) and not for the second (30); two pins.
        service_->settings.startingGold = 20;
        service_->settings.startingPowerUps = {2, 0, 0, 0, 0, 0, 0};
        ASSERT_TRUE(service_->start(0, 2));

        Settings s;
        s.signingSalt = service_->settings.signingSalt;
        Settings::setCurrent(s);
        app->serviceBaseUrl = service_->root();
        // The player as the service knows it after a guest sync.
        const Json::Value synced = serviceRecord();
        app->user.fuid = kPlayer;
        app->user.gold = synced["gold"].asInt();
        for (int i = 0; i < 7; ++i) app->user.powerUps[size_t(i)] = synced["pow" + std::to_string(i + 1)].asInt();
        app->user.life = 4;
        app->selectedLevel = 3;
        app->isConnected = true;
        harness->useRealTransport();
    }
    void TearDown() override {
        service_->stop();
        GoalsFixture::TearDown();
        Settings::setCurrent(Settings());
        service_.reset();
    }
    // The service's record of the player, through its own sync (in process).
    Json::Value serviceRecord() {
        net::UserSyncValues v;
        v.fuid = kPlayer;
        v.udid = "device-1";
        net::ServiceRequests r(service_->settings.signingSalt, "", "", "", "", "");
        service::ServiceAnswer a = service_->game().post("users.php", r.users(v).body);
        Json::Value out;
        EXPECT_TRUE(jsontext::parse(a.body, out)) << a.body;
        return out;
    }
    // A move level whose moves ran out, with its failure look open.
    GameScene* lostAttempt() {
        BoardPicture p = openBoard();
        p.targetpoint = 5000;
        p.extra["powupp"] = R"([{"i":"2"},{"i":"0"}])";
        GameScene* g = play(p);
        g->finishPopup = g->gameFinishPopup;
        failAgain(g);
        return g;
    }
    void failAgain(GameScene* g) {
        g->gameCounter = g->budgetLeft = 0;
        g->canTouch = false;
        g->CloseHeaderFooter();
        g->gameFinishPopup->setLevelFail(3, g->continueCount, 0);
        g->gameFinishPopup->showPopup(static_cast<PopupBase*>(nullptr), true);
        harness->advance(1);
    }
    void buyMoves(GameScene* g) {
        PopupGameFinish* finish = g->gameFinishPopup;
        finish->pressPlusLife(finish->getChildByTag(PopupGameFinish::kTagPlusMoves));
        harness->advance(1);
        g->buyPopup->pressBuy(g->buyPopup->getChildByTag(PopupLevelBuyEntity::kTagBuy));
        EXPECT_TRUE(harness->awaitAnswers(kAnswerSeconds));
        harness->advance(0.01);
    }
    std::string infoMessage(GameScene* g) const {
        auto* l = g->infoPopup->getChildByTag<Label>(PopupInfo::kTagMessage);
        return g->infoPopup->isOpen && l ? l->getString() : "<closed>";
    }

    std::unique_ptr<LoopbackService> service_;
};

// A won attempt played from its level file: the success look shows the stars earned, and the
// result is recorded on the device and, through its upload, on the service.
TEST_F(GoldOverLoopbackTest, AWonAttemptIsRecordedOnTheDeviceAndOnTheService) {
    app->user.level = 3;
    GameScene* g = play(openBoard());
    g->endBanner = g->gameEndPopup;
    g->finishPopup = g->gameFinishPopup;
    g->scorePanel = nullptr;
    g->playMode = 0;
    g->budgetLeft = g->gameCounter = 0;
    g->points = 750;  // all three stars of the level's 1000
    g->maxpoint = 1000;
    g->endMoveEvaluation();
    harness->advance(4);    // the end banner comes, rests and leaves
    g->endMoveEvaluation();  // the leftover bonus: nothing left to convert
    g->endMoveEvaluation();
    EXPECT_EQ(g->gameFinishPopup->resultMode, PopupGameFinish::kModeCompleted);
    EXPECT_EQ(g->gameFinishPopup->stars, 3);
    EXPECT_EQ(app->activeScores().best(3), 750);
    EXPECT_TRUE(harness->awaitAnswers(kAnswerSeconds));
    harness->advance(0.01);
    EXPECT_FALSE(app->activeScores().unsent(3)) << "the service confirmed the result";
    std::vector<service::LeaderRow> rows;
    ASSERT_TRUE(service_->store().leaderboard(3, {kPlayer}, rows));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].score, 750);
}

// 5 more moves after a lost attempt: the service takes 15 of the 20 gold, the device shows the 5
// left and play resumes with 5 moves. The second extension (30) is more than is left: the
// service refuses it and nothing changes on either side.
TEST_F(GoldOverLoopbackTest, FiveMovesAreBoughtOnceAndTheSecondIsRefused) {
    GameScene* g = lostAttempt();
    buyMoves(g);
    EXPECT_EQ(serviceRecord()["gold"].asInt(), 5);
    EXPECT_EQ(app->user.gold, 5);
    EXPECT_EQ(g->gameCounter, 5);
    harness->advance(1);
    PopupGameFinish* finish = g->gameFinishPopup;
    ASSERT_EQ(finish->resultMode, PopupGameFinish::kModeContinue);
    finish->pressResume(finish->getChildByTag(PopupGameFinish::kTagContinue));
    EXPECT_TRUE(g->canTouch);

    failAgain(g);
    buyMoves(g);
    EXPECT_EQ(serviceRecord()["gold"].asInt(), 5);
    EXPECT_EQ(app->user.gold, 5);
    EXPECT_EQ(g->gameCounter, 0);
    EXPECT_EQ(app->user.extraStep, 0);
    EXPECT_EQ(finish->resultMode, PopupGameFinish::kModeFailed);
}

// A pin on a balloon: the cell bursts once the service has taken one pin from its stock, and the
// device's stock follows.
TEST_F(GoldOverLoopbackTest, APinIsTakenFromTheServicesStockBeforeItBursts) {
    BoardPicture p = openBoard();
    p.extra["powupp"] = R"([{"i":"2"}])";
    GameScene* g = play(p);
    g->canTouch = true;
    g->PressPowerup(g->footer->getChildByTag(GameScene::kTagPowerUpSlot));
    ASSERT_TRUE(g->powerUpSelecting);
    GObject* balloon = g->getObject(2, 2);
    g->setPointer(Vec2(2, 2), Vec2(2, 2));
    g->PressPowerUpOk(nullptr);
    EXPECT_TRUE(engine.booms.empty());
    EXPECT_TRUE(harness->awaitAnswers(kAnswerSeconds));
    harness->advance(0.01);
    ASSERT_EQ(engine.booms.size(), 1u);
    EXPECT_EQ(engine.booms[0].object, balloon);
    EXPECT_EQ(app->user.powerUps[0], 1);
    EXPECT_EQ(serviceRecord()["pow1"].asInt(), 1);
}

// Two purchases at once that together cost more than the 20 gold: the service sells exactly one.
TEST_F(GoldOverLoopbackTest, OfTwoPurchasesAtOnceBeyondTheGoldExactlyOneIsSold) {
    net::ServiceRequests r(service_->settings.signingSalt, "", "", "", "", "");
    const std::string body = r.buyEntity(kPlayer, 10, 15, 3).body;
    std::atomic<int> sold{0}, refused{0};
    auto buy = [&] {
        httplib::Client client("127.0.0.1", service_->port());
        auto res = client.Post("/buyentity.php", body, "application/x-www-form-urlencoded");
        Json::Value a;
        if (!res || res->status != 200 || !jsontext::parse(res->body, a)) return;
        (a["error"].asInt() == 0 ? sold : refused)++;
    };
    std::thread first(buy), second(buy);
    first.join();
    second.join();
    EXPECT_EQ(sold.load(), 1);
    EXPECT_EQ(refused.load(), 1);
    EXPECT_EQ(serviceRecord()["gold"].asInt(), 5);
}

// The service gone: the purchase and the power-up both end in the no-connection information, and
// nothing is spent.
TEST_F(GoldOverLoopbackTest, WithTheServiceDownNothingIsSpent) {
    service_->stop();
    GameScene* g = lostAttempt();
    buyMoves(g);
    harness->advance(1);
    EXPECT_EQ(infoMessage(g), Global::getLocationStr(18));
    EXPECT_EQ(app->user.gold, 20);
    EXPECT_EQ(g->gameCounter, 0);
    g->infoPopup->pressOk(nullptr);
    harness->advance(1);
    g->buyPopup->pressClosePopup(nullptr);
    harness->advance(1);

    BoardPicture p = openBoard();
    p.extra["powupp"] = R"([{"i":"2"}])";
    g = play(p);
    g->canTouch = true;
    g->PressPowerup(g->footer->getChildByTag(GameScene::kTagPowerUpSlot));
    g->setPointer(Vec2(2, 2), Vec2(2, 2));
    g->PressPowerUpOk(nullptr);
    EXPECT_TRUE(harness->awaitAnswers(kAnswerSeconds));
    harness->advance(1);
    EXPECT_TRUE(engine.booms.empty());
    EXPECT_EQ(app->user.powerUps[0], 2);
    EXPECT_EQ(infoMessage(g), Global::getLocationStr(18));
    EXPECT_TRUE(g->canTouch);
}

}  // namespace
}  // namespace kelvara::test
