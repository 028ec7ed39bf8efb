// Asking friends for a life from a level: the popup is built the first time the scene asks for it,
// lists the friends not asked today, and its send asks the ticked ones.
#include <gtest/gtest.h>

#include "app/Global.h"
#include "tests/board/ScriptedEndpointFixture.h"
#include "ui/PopupLifeRequest.h"

using namespace kelvara::test;

namespace {

// The name is derived from the id, so "G1" gets "Name of G1"; the expectations below compare ids
// only.
GameFriendsDM gameFriend(const std::string& id) {
    GameFriendsDM f;
    f.fuid = id;
    f.fname = "Name of " + id;
    return f;
}

class GameLifeRequestTest : public ScriptedEndpointFixture {
protected:
    void SetUp() override {
        ScriptedEndpointFixture::SetUp();
        awaitOnly("sendliferequest.php", "life-request-test-salt");
    }
    // Copies the ids in the popup's own order, so one comparison checks both which friends are
    // listed and how they are ordered.
    std::vector<std::string> candidates(const PopupLifeRequest* popup) const {
        std::vector<std::string> ids;
        for (const UserDM& c : popup->candidates) ids.push_back(c.fuid);
        return ids;
    }
};

TEST_F(GameLifeRequestTest, TheSceneBuildsThePopupOnceAndAsksTheFriendsNotAskedToday) {
    app->user.fuid = "own-id";
    app->user.fname = "Own";
    app->isConnected = true;
    app->serviceBaseUrl = "http://service.test/";
    app->arrayGameFriends = {gameFriend("G1"), gameFriend("G2"), gameFriend("G3")};
    // G2 counts as asked today, which leaves G1 and G3 of the three friends as candidates.
    app->arrayDailyRequestLife = {"G2"};
    GameScene* g = play(openBoard());
    EXPECT_EQ(g->getChildByTag(GameScene::kTagLifeRequestPopup), nullptr) << "not built before it is asked for";

    g->showRequestLife(nullptr);
    harness->advance(1);
    PopupLifeRequest* popup = g->lifeRequestPopup;
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(g->getChildByTag(GameScene::kTagLifeRequestPopup), popup);
    EXPECT_TRUE(popup->isOpen);
    EXPECT_EQ(candidates(popup), (std::vector<std::string>{"G1", "G3"}));

    // No tick is touched before sending, so both ids in the request show that listed friends start
    // out ticked.
    popup->pressRequest(nullptr);
    harness->advance(1);
    EXPECT_FALSE(popup->isOpen);
    const std::vector<HttpCall> calls = harness->transport().callsTo("sendliferequest.php");
    ASSERT_EQ(calls.size(), 1u);
    // The field travels URL-encoded and holds a JSON array with a closing newline. An absent field
    // becomes "" and fails the comparison instead of throwing.
    EXPECT_EQ(Global::urlDecode(ScriptedTransport::formField(calls[0].body, "friends").value_or("")),
              "[\"G1\",\"G3\"]\n");
    // The ids just asked are appended behind G2, which was already stored.
    EXPECT_EQ(app->arrayDailyRequestLife, (std::vector<std::string>{"G2", "G1", "G3"}));

    g->showRequestLife(nullptr);
    harness->advance(1);
    EXPECT_EQ(g->lifeRequestPopup, popup) << "the same popup opens again";
    // All three friends are now in the daily list, so reopening the kept popup has to work out its
    // candidates afresh and finds none.
    EXPECT_TRUE(candidates(popup).empty());
}

}  // namespace
