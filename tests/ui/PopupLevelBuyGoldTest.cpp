// The gold popup on the level map with a scripted service: which rows it offers, what the like
// and rate buttons open and ask, and that only a granting answer adds gold.
#include <gtest/gtest.h>

#include "app/Global.h"
#include "app/JsonText.h"
#include "app/MD5.h"
#include "app/Settings.h"
#include "platform/scene/Label.h"
#include "platform/system/KeyValueStore.h"
#include "tests/ui/LevelMapFixture.h"
#include "ui/PopupInfo.h"
#include "ui/PopupLevelBuyGold.h"

using namespace platform;
using namespace kelvara::test;

namespace {

constexpr const char* kSalt = "gold-test-signing-salt-27ch";

class PopupLevelBuyGoldTest : public LevelMapFixture {
protected:
    void TearDown() override {
        Settings::setCurrent(Settings());
        LevelMapFixture::TearDown();
    }
    // The map with a connected player holding `gold`, the gold popup opened by the plus button
    // beside the gold counter; the rewards wait for the test's answer and the pages the host is
    // asked to open are kept.
    PopupLevelBuyGold* openGold(int gold) {
        openMap();
        if (HasFatalFailure()) return nullptr;
        // After the start, which loads the settings of its own.
        Settings s;
        s.signingSalt = kSalt;
        s.socialBaseUrl = "http://social.test/";
        s.socialPagePath = "kelvara";
        s.iosStoreUrl = "https://store.test/ios/kelvara";
        s.androidStoreUrl = "https://store.test/android/kelvara";
        Settings::setCurrent(s);
        harness->transport().setResponder([](const HttpCall& c) -> std::optional<HttpResponse> {
            if (c.url.find("likerate.php") != std::string::npos) return std::nullopt;
            return ScriptedTransport::failure();
        });
        host::registerMethod(host::kAppActivity, "openURL", host::kTakesString, [this](const std::string& url) {
            opened.push_back(url);
            return std::string();
        });
        app->user.fuid = "abcde-fghij";
        app->user.gold = gold;
        app->isConnected = true;
        app->showLikeRate = true;
        app->likeReward = 10;
        app->rateReward = 15;
        app->serviceBaseUrl = "http://service.test/";
        map->PressGiveGold(nullptr);
        harness->advance(1);
        return map->buyGoldPopup;
    }
    std::vector<int> kinds(const PopupLevelBuyGold* gold) const {
        std::vector<int> k;
        for (const BuyMoldelDM& r : gold->rows) k.push_back(r.kind);
        return k;
    }
    // The button of the shown row `index`.
    TOVButton* rowButton(PopupLevelBuyGold* gold, int index) const {
        auto* table = gold->getChildByTag<TableView>(PopupLevelBuyGold::kTagTable);
        TableViewCell* cell = table ? table->cellAtIndex(index) : nullptr;
        return cell ? cell->getChildByTag<TOVButton>(PopupLevelBuyGold::kTagRowButton) : nullptr;
    }
    static std::string reward(int type, int error, int gold) {
        Json::Value a(Json::objectValue);
        a["fuid"] = "abcde-fghij";
        a["type"] = type;
        a["error"] = error;
        a["gold"] = gold;
        return jsontext::write(a);
    }
    std::string infoMessage() const {
        auto* l = map->infoPopup ? map->infoPopup->getChildByTag<Label>(PopupInfo::kTagMessage) : nullptr;
        return map->infoPopup && map->infoPopup->isOpen && l ? l->getString() : "<closed>";
    }
    std::vector<std::string> opened;
};

}  // namespace

// The rows follow the flags: none where the platform does not offer them, a taken reward leaves
// its row out, and each shown row carries its reward and a "FREE" button.
TEST_F(PopupLevelBuyGoldTest, RowsFollowTheOfferAndTheTakenRewards) {
    PopupLevelBuyGold* gold = openGold(0);
    ASSERT_NE(gold, nullptr);
    ASSERT_TRUE(gold->isOpen);
    auto* title = gold->getChildByTag<Label>(PopupLevelBuyGold::kTagTitle);
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->getString(), "Buy Gold");
    struct Case {
        bool offered, liked, rated;
        std::vector<int> rows;
    };
    const Case cases[] = {
        {true, false, false, {BuyMoldelDM::kLike, BuyMoldelDM::kRate}},
        {true, true, false, {BuyMoldelDM::kRate}},
        {true, false, true, {BuyMoldelDM::kLike}},
        {true, true, true, {}},
        {false, false, false, {}},
    };
    for (const Case& c : cases) {
        gold->closePopup(true, false);
        harness->advance(1);
        app->showLikeRate = c.offered;
        app->isLiked = c.liked;
        app->isRated = c.rated;
        map->showBuyGold(nullptr);
        harness->advance(1);
        const std::string what = std::to_string(c.offered) + std::to_string(c.liked) + std::to_string(c.rated);
        EXPECT_EQ(kinds(gold), c.rows) << what;
        auto* table = gold->getChildByTag<TableView>(PopupLevelBuyGold::kTagTable);
        ASSERT_NE(table, nullptr);
        ASSERT_EQ(table->numberOfCells(), int(c.rows.size())) << what;
        for (size_t i = 0; i < c.rows.size(); ++i) {
            TableViewCell* cell = table->cellAtIndex(int(i));
            ASSERT_NE(cell, nullptr) << what;
            auto* label = cell->getChildByTag<Label>(PopupLevelBuyGold::kTagRowReward);
            ASSERT_NE(label, nullptr);
            EXPECT_EQ(label->getString(), c.rows[i] == BuyMoldelDM::kLike ? "10" : "15") << what;
            TOVButton* button = rowButton(gold, int(i));
            ASSERT_NE(button, nullptr);
            auto* caption = button->getButtonSprite()->getChildByTag<Label>(TOVButton::kTagCaption);
            ASSERT_NE(caption, nullptr);
            EXPECT_EQ(caption->getString(), "FREE");
        }
    }
}

// Like: the social page opens through the host, the signed request goes out and the popup gives
// way; the granted gold is added to what the player holds and stored, and the like row is gone.
// A second grant of the same reward cannot come: the row that asks for it is not offered again.
TEST_F(PopupLevelBuyGoldTest, LikeOpensThePageAsksSignedAndAddsTheGrantedGold) {
    PopupLevelBuyGold* gold = openGold(30);
    ASSERT_NE(gold, nullptr);
    TOVButton* like = rowButton(gold, 0);
    ASSERT_NE(like, nullptr);
    harness->tap(middleOf(like));
    EXPECT_EQ(opened, (std::vector<std::string>{"http://social.test/kelvara"}));
    std::vector<HttpCall> calls = harness->transport().callsTo("likerate.php");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].url, "http://service.test/likerate.php");
    EXPECT_EQ(calls[0].body, "hdata=" + MD5::hex(std::string(kSalt) + "abcde-fghij" + "1") +
                                 "&fuid=abcde-fghij&type=1");
    EXPECT_FALSE(gold->isOpen);
    harness->advance(5);
    EXPECT_EQ(app->user.gold, 30) << "nothing is given before the answer";

    ASSERT_TRUE(harness->transport().answer("likerate.php", ScriptedTransport::ok(reward(1, 0, 10))));
    harness->advance(1);
    EXPECT_EQ(app->user.gold, 40) << "the reward is added, not set";
    EXPECT_TRUE(app->isLiked);
    EXPECT_FALSE(app->isRated);
    Json::Value stored;
    ASSERT_TRUE(jsontext::parse(store->getStringForKey("user_guest"), stored));
    EXPECT_EQ(jsontext::intMember(stored, "gold"), 40);
    EXPECT_EQ(kinds(gold), (std::vector<int>{BuyMoldelDM::kRate}));
    map->showBuyGold(nullptr);
    harness->advance(1);
    EXPECT_EQ(kinds(gold), (std::vector<int>{BuyMoldelDM::kRate})) << "the like row stays away";
}

// Rate asks with type 0 and opens the store; an answer saying the reward was taken before, a
// broken one, an unknown error and a grant of negative gold change nothing, and the row stays.
TEST_F(PopupLevelBuyGoldTest, RefusedOrBrokenRateAnswersGiveNothing) {
    PopupLevelBuyGold* gold = openGold(30);
    ASSERT_NE(gold, nullptr);
    const HttpResponse answers[] = {ScriptedTransport::ok(reward(0, 1, 15)), ScriptedTransport::ok("not json"),
                                    ScriptedTransport::ok("{\"type\":0,\"error\":0,\"gold\":15}"),
                                    ScriptedTransport::ok(reward(0, 7, 15)), ScriptedTransport::ok(reward(0, 0, -5)),
                                    ScriptedTransport::failure()};
    for (const HttpResponse& a : answers) {
        if (!gold->isOpen) {
            map->showBuyGold(nullptr);
            harness->advance(1);
        }
        opened.clear();
        gold->pressRate(rowButton(gold, 1));
        ASSERT_EQ(opened.size(), 1u);
        EXPECT_EQ(opened[0], "https://store.test/android/kelvara") << "the store page of the settings";
        const std::vector<HttpCall> calls = harness->transport().callsTo("likerate.php");
        ASSERT_FALSE(calls.empty());
        EXPECT_EQ(ScriptedTransport::formField(calls.back().body, "type"), "0");
        ASSERT_TRUE(harness->transport().answer("likerate.php", a));
        harness->advance(1);
        EXPECT_EQ(app->user.gold, 30) << a.body;
        EXPECT_FALSE(app->isRated) << a.body;
        EXPECT_EQ(kinds(gold), (std::vector<int>{BuyMoldelDM::kLike, BuyMoldelDM::kRate})) << a.body;
    }
}

// Offline the buttons only say that a connection is needed: no page, no request.
TEST_F(PopupLevelBuyGoldTest, OfflineSaysAConnectionIsNeededAndSendsNothing) {
    PopupLevelBuyGold* gold = openGold(30);
    ASSERT_NE(gold, nullptr);
    app->isConnected = false;
    gold->pressLike(rowButton(gold, 0));
    harness->advance(1);
    EXPECT_FALSE(gold->isOpen);
    EXPECT_EQ(infoMessage(), Global::getLocationStr(18));
    EXPECT_TRUE(opened.empty());
    EXPECT_TRUE(harness->transport().callsTo("likerate.php").empty());
    EXPECT_EQ(app->user.gold, 30);
}
