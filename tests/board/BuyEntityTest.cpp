// Buying with gold in a level, with the scene's own popups and a scripted service: what is asked
// and signed, and that only the service's answer changes the player record.
#include <gtest/gtest.h>

#include "app/Global.h"
#include "app/HostBridge.h"
#include "app/JsonText.h"
#include "app/MD5.h"
#include "app/Settings.h"
#include "platform/scene/Label.h"
#include "tests/board/ScriptedEndpointFixture.h"
#include "ui/PopupGameFinish.h"
#include "ui/PopupInfo.h"
#include "ui/PopupLevelBuyEntity.h"
#include "ui/PopupLevelBuyGold.h"

using namespace kelvara::test;

namespace {

constexpr const char* kSalt = "buy-test-signing-salt-27chr";

class BuyEntityTest : public ScriptedEndpointFixture {
protected:
    // The purchases wait for the test's answer; every other call fails.
    void SetUp() override {
        ScriptedEndpointFixture::SetUp();
        awaitOnly("buyentity.php", kSalt);
    }
    // An attempt of a move level whose moves ran out, its failure look open; connected, with `gold`.
    GameScene* lostAttempt(int gold) {
        app->user.fuid = "abcde-fghij";
        app->user.gold = gold;
        app->selectedLevel = 7;
        app->isConnected = true;
        app->serviceBaseUrl = "http://service.test/";
        BoardPicture p = openBoard();
        p.targetpoint = 5000;
        GameScene* g = play(p);
        g->finishPopup = g->gameFinishPopup;
        g->gameCounter = g->budgetLeft = 0;
        g->CloseHeaderFooter();
        g->gameFinishPopup->setLevelFail(7, g->continueCount, 0);
        g->gameFinishPopup->showPopup(static_cast<PopupBase*>(nullptr), true);
        harness->advance(1);
        return g;
    }
    // "+5 Moves" on the failure look, then the buy button once the offer is at rest.
    PopupLevelBuyEntity* buyMoves(GameScene* g) {
        PopupGameFinish* finish = g->gameFinishPopup;
        finish->pressPlusLife(finish->getChildByTag(PopupGameFinish::kTagPlusMoves));
        harness->advance(1);
        PopupLevelBuyEntity* buy = g->buyPopup;
        EXPECT_TRUE(buy->isOpen);
        buy->pressBuy(buy->getChildByTag(PopupLevelBuyEntity::kTagBuy));
        return buy;
    }
    std::vector<HttpCall> buyCalls() const { return harness->transport().callsTo("buyentity.php"); }
    static std::string answer(const std::string& fuid, int error, int mode, int gold, std::array<int, 7> pows = {}) {
        Json::Value a(Json::objectValue);
        a["fuid"] = fuid;
        a["error"] = error;
        a["mode"] = mode;
        a["gold"] = gold;
        for (int i = 0; i < 7; ++i) a["pow" + std::to_string(i + 1)] = pows[size_t(i)];
        return jsontext::write(a);
    }
    static std::string field(const HttpCall& c, const char* name) {
        return ScriptedTransport::formField(c.body, name).value_or("<none>");
    }
    std::string infoMessage(GameScene* g) const {
        auto* l = g->infoPopup ? g->infoPopup->getChildByTag<Label>(PopupInfo::kTagMessage) : nullptr;
        return g->infoPopup && g->infoPopup->isOpen && l ? l->getString() : "<closed>";
    }
};

// After a lost attempt "+5 Moves" asks 15 gold; nothing changes until the service answers, then
// the record takes its gold (stored), the popup turns to its continue look and play resumes with
// 5 more moves. The next offer in the attempt asks twice as much.
TEST_F(BuyEntityTest, FiveMovesBoughtAfterALostAttemptResumePlay) {
    GameScene* g = lostAttempt(100);
    PopupLevelBuyEntity* buy = buyMoves(g);
    ASSERT_EQ(buyCalls().size(), 1u);
    const HttpCall call = buyCalls()[0];
    EXPECT_EQ(call.url, "http://service.test/buyentity.php");
    EXPECT_EQ(call.body, "fuid=abcde-fghij&mode=10&gold=15&level=7&hdata=" +
                             MD5::hex(std::string(kSalt) + "abcde-fghij" + "10" + "15" + "7" + kSalt));
    EXPECT_FALSE(buy->getChildByTag(PopupLevelBuyEntity::kTagBuy)->isVisible());
    EXPECT_FALSE(buy->getChildByTag(PopupLevelBuyEntity::kTagClose)->isVisible());
    EXPECT_TRUE(buy->getChildByTag(PopupLevelBuyEntity::kTagSpinner)->isVisible());
    harness->advance(5);
    EXPECT_EQ(app->user.gold, 100) << "nothing is spent before the answer";
    EXPECT_EQ(g->gameCounter, 0);

    ASSERT_TRUE(harness->transport().answer("buyentity.php", ScriptedTransport::ok(answer("abcde-fghij", 0, 10, 85))));
    harness->advance(0.01);
    EXPECT_EQ(app->user.gold, 85);
    Json::Value stored;
    ASSERT_TRUE(jsontext::parse(store->getStringForKey("user_guest"), stored)) << "the record is stored";
    EXPECT_EQ(jsontext::intMember(stored, "gold"), 85);
    EXPECT_EQ(g->gameCounter, 5);
    EXPECT_EQ(app->user.extraStep, 0) << "the moves went into the attempt";
    EXPECT_FALSE(buy->isOpen);
    harness->advance(1);
    PopupGameFinish* finish = g->gameFinishPopup;
    ASSERT_TRUE(finish->isOpen) << "the result popup comes back";
    EXPECT_EQ(finish->resultMode, PopupGameFinish::kModeContinue);
    finish->pressResume(finish->getChildByTag(PopupGameFinish::kTagContinue));
    EXPECT_TRUE(g->canTouch);
    EXPECT_EQ(g->continueCount, 2);

    g->gameCounter = 0;
    g->gameFinishPopup->setLevelFail(7, g->continueCount, 0);
    g->gameFinishPopup->showPopup(static_cast<PopupBase*>(nullptr), true);
    harness->advance(1);
    buyMoves(g);
    ASSERT_EQ(buyCalls().size(), 2u);
    EXPECT_EQ(field(buyCalls()[1], "gold"), "30") << "the second extension costs twice as much";
    auto* price = buy->getChildByTag<TOVButton>(PopupLevelBuyEntity::kTagBuy)->getButtonSprite()->getChildByTag<Label>(
        PopupLevelBuyEntity::kTagPrice);
    EXPECT_EQ(price->getString(), "30");
}

// Not enough gold: the service's balance is shown and the gold popup opens over the offer, which
// comes back when it closes; moves, stock and the attempt stay as they were.
TEST_F(BuyEntityTest, NotEnoughGoldChangesNothingAndAsksForTheGoldPopup) {
    GameScene* g = lostAttempt(4);
    PopupLevelBuyEntity* buy = buyMoves(g);
    ASSERT_TRUE(harness->transport().answer("buyentity.php", ScriptedTransport::ok(answer("abcde-fghij", 1, 10, 4))));
    harness->advance(0.01);
    EXPECT_EQ(app->user.gold, 4);
    EXPECT_EQ(app->user.extraStep, 0);
    EXPECT_EQ(g->gameCounter, 0);
    EXPECT_EQ(g->gameFinishPopup->resultMode, PopupGameFinish::kModeFailed);
    harness->advance(1);
    PopupLevelBuyGold* gold = g->buyGoldPopup;
    ASSERT_TRUE(gold->isOpen) << "the gold popup opens in its place";
    EXPECT_FALSE(buy->isOpen);
    gold->pressClosePopup(gold->getChildByTag(PopupLevelBuyGold::kTagClose));
    harness->advance(1);
    EXPECT_TRUE(buy->isOpen) << "closing it brings the offer back, to be closed";
    EXPECT_TRUE(buy->getChildByTag(PopupLevelBuyEntity::kTagClose)->isVisible());
}

// Offline, a failed call and an answer that is no purchase answer: the information popup says a
// connection is needed, and nothing is spent.
TEST_F(BuyEntityTest, WithoutAServiceNothingIsSpent) {
    struct Case {
        const char* name;
        bool connected;
        std::optional<HttpResponse> response;
    };
    const Case cases[] = {
        {"offline", false, std::nullopt},
        {"service down", true, ScriptedTransport::failure()},
        {"no fuid", true, ScriptedTransport::ok("{\"error\":0,\"mode\":10,\"gold\":1}\n")},
        {"not JSON", true, ScriptedTransport::ok("<html>")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameScene* g = lostAttempt(100);
        app->isConnected = c.connected;
        const size_t before = buyCalls().size();
        buyMoves(g);
        if (c.response) {
            ASSERT_TRUE(harness->transport().answer("buyentity.php", *c.response));
        }
        EXPECT_EQ(buyCalls().size(), before + (c.connected ? 1 : 0));
        harness->advance(1);
        EXPECT_EQ(infoMessage(g), Global::getLocationStr(18));
        EXPECT_EQ(app->user.gold, 100);
        EXPECT_EQ(g->gameCounter, 0);
        EXPECT_FALSE(g->buyPopup->isOpen);
    }
}

// The device refuses what would go over a limit without asking: more than 25 bought moves, more
// than 124 bought seconds, a power-up stock of 7. One below the limit is asked.
TEST_F(BuyEntityTest, LimitsAreRefusedOnTheDevice) {
    struct Case {
        int mode, held, message;
        bool asked;
    };
    const Case cases[] = {{10, 25, 19, false}, {10, 20, 0, true}, {11, 125, 21, false}, {11, 124, 0, true},
                          {17, 7, 23, false},  {17, 6, 0, true}};
    GameScene* g = lostAttempt(100);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.mode) + " with " + std::to_string(c.held));
        app->user.extraStep = c.mode == 10 ? c.held : 0;
        app->user.extraTime = c.mode == 11 ? c.held : 0;
        app->user.powerUps = {};
        if (c.mode == 17) app->user.powerUps[5] = c.held;
        const size_t before = buyCalls().size();
        g->showGivePowerUp(nullptr, c.mode - 10, 7, 1);
        harness->advance(1);
        g->buyPopup->pressBuy(nullptr);
        EXPECT_EQ(buyCalls().size(), before + (c.asked ? 1 : 0));
        if (c.asked) harness->transport().answer("buyentity.php", ScriptedTransport::failure());
        harness->advance(1);
        EXPECT_EQ(infoMessage(g), Global::getLocationStr(c.asked ? 18 : c.message));
        g->infoPopup->pressOk(nullptr);
        harness->advance(1);
        EXPECT_TRUE(g->buyPopup->isOpen) << "the message goes back to the offer";
        g->buyPopup->pressClosePopup(nullptr);
        harness->advance(1.5);
    }
}

// A pack bought in a level: the level price is asked, and the stock becomes the service's.
TEST_F(BuyEntityTest, APowerUpPackTakesTheStockOfTheAnswer) {
    GameScene* g = lostAttempt(100);
    g->showGivePowerUp(nullptr, 2, 7, 1);
    EXPECT_TRUE(g->lifeGoldShown) << "the gold shows while the offer is open";
    harness->advance(1);
    g->buyPopup->pressBuy(nullptr);
    ASSERT_EQ(buyCalls().size(), 1u);
    EXPECT_EQ(field(buyCalls()[0], "mode"), "12");
    EXPECT_EQ(field(buyCalls()[0], "gold"), "15") << "the pin in a level";
    harness->transport().answer("buyentity.php",
                                ScriptedTransport::ok(answer("abcde-fghij", 0, 12, 85, {3, 1, 0, 0, 0, 0, 2})));
    harness->advance(0.01);
    EXPECT_EQ(app->user.powerUps, (std::array<int, 7>{3, 1, 0, 0, 0, 0, 2}));
    EXPECT_EQ(app->user.gold, 85);
}

// A life: the video button asks the host for a video (offline it says a connection is needed);
// once watched the life is there and the offer gives way to the result popup it came from.
TEST_F(BuyEntityTest, AWatchedVideoGivesALifeAndTheOfferCloses) {
    std::vector<std::string> asked;
    host::registerMethod(host::kAppActivity, "showVideoAds", host::kNoArguments, [&](const std::string&) {
        asked.push_back("video");
        return std::string();
    });
    GameScene* g = lostAttempt(100);
    app->user.life = 0;
    PopupGameFinish* finish = g->gameFinishPopup;
    finish->pressRetry(finish->getChildByTag(PopupGameFinish::kTagRetry));
    harness->advance(1);
    PopupLevelBuyEntity* buy = g->buyPopup;
    ASSERT_TRUE(buy->isOpen);
    EXPECT_EQ(buy->price, 4);

    app->isConnected = false;
    buy->pressShowVideo(buy->getChildByTag(PopupLevelBuyEntity::kTagVideo));
    harness->advance(1);
    EXPECT_EQ(infoMessage(g), Global::getLocationStr(18));
    EXPECT_TRUE(asked.empty());
    g->infoPopup->pressOk(nullptr);
    harness->advance(1);
    ASSERT_TRUE(buy->isOpen);

    app->isConnected = true;
    buy->pressShowVideo(buy->getChildByTag(PopupLevelBuyEntity::kTagVideo));
    EXPECT_EQ(asked.size(), 1u);
    EXPECT_TRUE(buy->getChildByTag(PopupLevelBuyEntity::kTagSpinner)->isVisible());
    EXPECT_FALSE(buy->getChildByTag(PopupLevelBuyEntity::kTagVideo)->isVisible());
    app->GiveLifeVideo();
    harness->advance(1);
    EXPECT_EQ(app->user.life, 1);
    EXPECT_FALSE(buy->isOpen);
    EXPECT_TRUE(finish->isOpen) << "back to the result popup, now with a life for the retry";
    EXPECT_TRUE(buyCalls().empty()) << "a video costs no gold";
}

}  // namespace
