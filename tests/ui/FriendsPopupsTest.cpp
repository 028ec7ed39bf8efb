// The messages popup and the life and help request popups on the level map, with a scripted
// service: what they list, what each press changes and sends, and what a lost send leaves.
#include <gtest/gtest.h>

#include "app/Global.h"
#include "platform/scene/Label.h"
#include "platform/system/KeyValueStore.h"
#include "tests/ui/LevelMapFixture.h"
#include "ui/PopupHelpRequest.h"
#include "ui/PopupInfo.h"
#include "ui/PopupLifeRequest.h"
#include "ui/PopupMessages.h"

using namespace platform;
using namespace kelvara::test;

namespace {

// One friend's message as the app's arrays hold it. The name follows from the id, so two records
// of the same id are equal and whole records can be compared.
std::string record(const std::string& id) { return social::recordText(id, "Name of " + id); }

// An answer with an error status. ScriptedTransport::failure sets only the error text, so the
// tests can tell a service that refused from one that was never reached.
HttpResponse refused(long status) {
    HttpResponse r;
    r.status = status;
    r.error = "status " + std::to_string(status);
    return r;
}

class FriendsPopupsTest : public LevelMapFixture {
protected:
    // The map of a connected player; every call waits for the test's answer.
    void openConnectedMap() {
        openMap();
        // A fatal assertion returns only from the function it stands in, so every caller has to
        // check for itself before it touches app or map.
        if (HasFatalFailure()) return;
        harness->transport().setResponder([](const HttpCall&) { return std::nullopt; });
        app->user.fuid = "own-id";
        app->user.fname = "Own";
        app->isConnected = true;
        app->serviceBaseUrl = "http://service.test/";
    }
    PopupMessages* openMessages() {
        // The tests write messageCount and the message arrays straight into app, so the badge is
        // brought up to date by hand before the popup opens.
        map->refreshMessageCounter();
        map->PressMessages(nullptr);
        harness->advance(1);
        return map->messagesPopup;
    }
    // The button of row `row` of the messages list.
    TOVButton* messageButton(int row) {
        // Follows table, cell, row content and button by their tags. A missing table, cell or
        // content gives nullptr, but the popup itself must already exist, so call openMessages()
        // first.
        auto* table = map->messagesPopup->getChildByTag<TableView>(PopupMessages::kTagTable);
        TableViewCell* cell = table ? table->cellAtIndex(row) : nullptr;
        Node* content = cell ? cell->getChildByTag(PopupMessages::kTagRowContent) : nullptr;
        return content ? content->getChildByTag<TOVButton>(PopupMessages::kTagRowButton) : nullptr;
    }
    // Each row as "kind:fuid", from the top. Kind 0 is a request for a life, 1 a life received, 2
    // a request for help and 3 a help received.
    std::vector<std::string> itemsOf(const PopupMessages* popup) const {
        std::vector<std::string> out;
        for (const MessagesDM& m : popup->items) out.push_back(std::to_string(m.kind) + ":" + m.fuid);
        return out;
    }
    std::string badge() {
        auto* button = map->getChildByTag<TOVButton>(LevelScene::kTagMessages);
        // Visibility decides, not the caption: a hidden badge reads "none" whatever text its label
        // still holds.
        const bool shown = button->getButtonSprite()->getChildByTag(LevelScene::kTagMessageBadge)->isVisible();
        return shown ? button->getButtonSprite()->getChildByTag<Label>(TOVButton::kTagCaption)->getString() : "none";
    }
    std::string stored(const char* key) { return KeyValueStore::getInstance().getStringForKey(key); }
    std::string infoMessage() {
        auto* text = map->infoPopup->getChildByTag<Label>(PopupInfo::kTagMessage);
        // Empty while the popup is closed, so a text left from an earlier opening is not taken for
        // a new message.
        return map->infoPopup->isOpen && text ? text->getString() : "";
    }
    GameFriendsDM friendOf(const std::string& id) {
        GameFriendsDM f;
        f.fuid = id;
        f.fname = "Name of " + id;
        return f;
    }
    // The friends JSON a request carried, decoded.
    static std::string friendsOf(const HttpCall& call) {
        // formField returns the value still URL-encoded, so it is decoded here. A missing field
        // becomes "", which equals none of the expected JSON lists.
        return Global::urlDecode(ScriptedTransport::formField(call.body, "friends").value_or(""));
    }
};

TEST_F(FriendsPopupsTest, APolledRequestAndTwoLivesShowAsThreeMessagesGiftsFirst) {
    openConnectedMap();
    if (HasFatalFailure()) return;
    // One life short of full: the first gift makes 5 and the second adds none, yet both count as
    // messages, so the count is 1 request + 2 lives = 3.
    app->user.life = 4;
    app->httpgetMessages();
    ASSERT_TRUE(harness->transport().answer(
        "getmessages.php",
        ScriptedTransport::ok(R"({"fuid":"own-id","lrequests":[{"fuid":"R1","fname":"Ro"}],)"
                              R"("lifes":[{"fuid":"L1","fname":"Li"},{"fuid":"L2","fname":"Lu"}]})")));
    harness->advance(0.2);
    EXPECT_EQ(app->messageCount, 3);
    EXPECT_EQ(app->user.life, 5) << "the second life finds the lives full";
    EXPECT_EQ(badge(), "3");
    PopupMessages* popup = openMessages();
    ASSERT_TRUE(popup->isOpen);
    // The service listed L1 before L2, and the popup reads each group from its end, with the gifts
    // above the requests.
    EXPECT_EQ(itemsOf(popup), (std::vector<std::string>{"1:L2", "1:L1", "0:R1"})) << "newest gift first";
    EXPECT_FALSE(popup->getChildByTag(PopupMessages::kTagEmpty)->isVisible());

    // The next poll's help joins the open list at its top.
    app->httpgetMessages();
    // This answer names only the new help. The three earlier messages stay, because a poll adds to
    // the lists and does not replace them: 3 + 1 = 4.
    ASSERT_TRUE(harness->transport().answer(
        "getmessages.php", ScriptedTransport::ok(R"({"fuid":"own-id","helps":[{"fuid":"H1","fname":"He"}]})")));
    harness->advance(0.2);
    EXPECT_EQ(itemsOf(popup), (std::vector<std::string>{"3:H1", "1:L2", "1:L1", "0:R1"}));
    EXPECT_EQ(badge(), "4");
}

TEST_F(FriendsPopupsTest, SendLifeGivesOneGiftAndALostGiftLeavesTheRequestToAnswer) {
    openConnectedMap();
    if (HasFatalFailure()) return;
    // B stands last in the array and is therefore the newest, which puts it in row 0.
    app->arrayRequestLife = {record("A"), record("B")};
    app->messageCount = 2;
    PopupMessages* popup = openMessages();
    ASSERT_EQ(itemsOf(popup), (std::vector<std::string>{"0:B", "0:A"}));

    // A second quick press on the sliding row is not a second gift.
    TOVButton* row = messageButton(0);
    ASSERT_NE(row, nullptr);
    popup->pressSendLife(row);
    popup->pressSendLife(row);
    // Fatal, because the next check indexes the first call.
    ASSERT_EQ(harness->transport().callsTo("sendlife.php").size(), 1u);
    EXPECT_EQ(ScriptedTransport::formField(harness->transport().callsTo("sendlife.php")[0].body, "tfuid"), "B");
    // Count, badge, array and store all change at the press, while the call is still waiting for
    // its answer. That is why a lost send has something to put back.
    EXPECT_EQ(app->messageCount, 1);
    EXPECT_EQ(badge(), "1");
    EXPECT_EQ(app->arrayRequestLife, std::vector<std::string>{record("A")});
    // The store keeps the array as JSON text that ends in a newline, so the newline belongs to the
    // expected value.
    EXPECT_EQ(stored(social::kRequestLifeKey), "[\"" + record("A") + "\"]\n");
    // Time for the row to slide out; only then does the list show A alone and the popup report
    // itself ready for the next press.
    harness->advance(0.4);
    EXPECT_TRUE(popup->ready);
    EXPECT_EQ(itemsOf(popup), std::vector<std::string>{"0:A"});

    // The gift never reached the service: B's request is back where it was.
    ASSERT_TRUE(harness->transport().answer("sendlife.php", ScriptedTransport::failure()));
    harness->advance(0.1);
    EXPECT_EQ(app->arrayRequestLife, (std::vector<std::string>{record("A"), record("B")}));
    EXPECT_EQ(app->messageCount, 2);
    EXPECT_EQ(badge(), "2");
    EXPECT_EQ(itemsOf(popup), (std::vector<std::string>{"0:B", "0:A"}));

    // Refused by the service (no request open there): nothing left to answer.
    popup->pressSendLife(messageButton(0));
    // A 409 is an answer from the service, so unlike the failure above it does not bring the
    // request back: B is gone and the count goes from 2 to 1.
    ASSERT_TRUE(harness->transport().answer("sendlife.php", refused(409)));
    harness->advance(0.4);
    EXPECT_EQ(app->arrayRequestLife, std::vector<std::string>{record("A")});
    EXPECT_EQ(app->messageCount, 1);

    popup->pressSendLife(messageButton(0));
    // answer() takes the oldest waiting call to this path. Both earlier gifts were answered and so
    // left the waiting list, which makes this the answer to A's.
    ASSERT_TRUE(harness->transport().answer("sendlife.php", ScriptedTransport::ok(R"({"fuid":"own-id","tfuid":"A"})")));
    harness->advance(0.4);
    EXPECT_TRUE(app->arrayRequestLife.empty());
    EXPECT_EQ(app->messageCount, 0);
    EXPECT_EQ(badge(), "none");
    EXPECT_TRUE(popup->getChildByTag(PopupMessages::kTagEmpty)->isVisible()) << "No new message.";
}

TEST_F(FriendsPopupsTest, OkClearsAGiftAndRowsWithoutTheirMessageChangeNothing) {
    openConnectedMap();
    if (HasFatalFailure()) return;
    app->arrayReceiveLife = {record("X")};
    app->arrayReceiveHelp = {record("Y")};
    // Two equal records from one friend, so removing by value could take both; the presses below
    // check that one goes at a time.
    app->arrayRequestHelp = {record("Z"), record("Z")};
    app->messageCount = 4;
    PopupMessages* popup = openMessages();
    // Received helps come first, then received lives, then requests, so row 0 is Y and row 1 is X.
    ASSERT_EQ(itemsOf(popup), (std::vector<std::string>{"3:Y", "1:X", "2:Z", "2:Z"}));

    popup->pressOkLife(messageButton(1));
    harness->advance(0.4);
    EXPECT_TRUE(app->arrayReceiveLife.empty());
    EXPECT_EQ(app->messageCount, 3);
    EXPECT_TRUE(harness->transport().callsTo("sendlife.php").empty()) << "the life came when it arrived";

    // Handled elsewhere since the list was read: the row goes, the count stays true.
    app->arrayReceiveHelp.clear();
    // The count is set to the two requests that remain. Pressing Y's stale row must not take one
    // off again, or the badge would show 1 for two messages.
    app->messageCount = 2;
    popup->pressOkHelp(messageButton(0));
    harness->advance(0.4);
    EXPECT_EQ(app->messageCount, 2);
    EXPECT_EQ(itemsOf(popup), (std::vector<std::string>{"2:Z", "2:Z"}));

    // A friend asking twice is answered once per press.
    popup->pressSendHelp(messageButton(0));
    harness->advance(0.4);
    EXPECT_EQ(app->arrayRequestHelp, std::vector<std::string>{record("Z")});
    EXPECT_EQ(app->messageCount, 1);
    // The call is left unanswered: the request went at the press, without waiting for the service.
    EXPECT_EQ(harness->transport().callsTo("sendhelp.php").size(), 1u);

    // Offline the popup closes and says why; the request stays.
    app->isConnected = false;
    // The last Z is still in the list, but without a connection the press neither sends nor
    // removes it, so the number of sendhelp calls stays at 1.
    popup->pressSendHelp(messageButton(0));
    harness->advance(1);
    EXPECT_FALSE(popup->isOpen);
    EXPECT_EQ(infoMessage(), Global::getLocationStr(18));
    EXPECT_EQ(app->arrayRequestHelp, std::vector<std::string>{record("Z")});
    EXPECT_EQ(harness->transport().callsTo("sendhelp.php").size(), 1u);
}

TEST_F(FriendsPopupsTest, ALifeRequestAsksTheTickedFriendsOnceADayUnlessTheServiceMissedIt) {
    openConnectedMap();
    if (HasFatalFailure()) return;
    app->arrayGameFBFriends = {friendOf("S1")};
    // The lists cover each reason to skip a friend: S1 is in both, G2 is in today's asked list and
    // own-id is the player. S1, G1 and G3 remain.
    app->arrayGameFriends = {friendOf("G1"), friendOf("S1"), friendOf("G2"), friendOf("own-id"), friendOf("G3")};
    app->arrayDailyRequestLife = {"G2"};
    map->showRequestLife(nullptr);
    harness->advance(1);
    PopupLifeRequest* popup = map->lifeRequestPopup;
    ASSERT_TRUE(popup->isOpen);
    std::vector<std::string> ids;
    // Friends from the social list carry userType 1 and come before the other game friends.
    for (const UserDM& c : popup->candidates) ids.push_back(c.fuid + (c.userType == 1 ? "(social)" : ""));
    EXPECT_EQ(ids, (std::vector<std::string>{"S1(social)", "G1", "G3"})) << "asked today, twice listed and own left out";
    EXPECT_EQ(popup->selected, (std::vector<bool>{true, true, true}));

    auto* table = popup->getChildByTag<TableView>(PopupFriendRequest::kTagTable);
    // Table rows, candidates and selected share one index: row 1 is G1, and its tick clears
    // selected[1].
    popup->pressTick(table->cellAtIndex(1)->getChildByTag(PopupFriendRequest::kTagRowButton));
    EXPECT_EQ(popup->selected, (std::vector<bool>{true, false, true}));
    EXPECT_FALSE(table->cellAtIndex(1)->getChildByTag(PopupFriendRequest::kTagRowTick)->isVisible());
    popup->pressRequest(nullptr);
    harness->advance(1);
    EXPECT_FALSE(popup->isOpen);
    ASSERT_EQ(harness->transport().callsTo("sendliferequest.php").size(), 1u);
    EXPECT_EQ(friendsOf(harness->transport().callsTo("sendliferequest.php")[0]), "[\"S1\",\"G3\"]\n");
    // The ids sent are appended behind G2 at the press, before the service has answered. G1 was
    // not ticked and so is not marked as asked.
    EXPECT_EQ(app->arrayDailyRequestLife, (std::vector<std::string>{"G2", "S1", "G3"}));
    EXPECT_EQ(stored(social::kDailyRequestLifeKey), "[\"G2\",\"S1\",\"G3\"]\n");
    ASSERT_TRUE(harness->transport().answer("sendliferequest.php",
                                            ScriptedTransport::ok(R"({"fuid":"own-id","sent":2})")));
    harness->advance(0.1);

    // The one friend left is asked, but the request is lost: G1 stays askable.
    map->showRequestLife(nullptr);
    harness->advance(1);
    // The same popup object is shown again and builds its candidates anew: with G2, S1 and G3
    // asked, only G1 is left.
    ASSERT_EQ(popup->candidates.size(), 1u);
    EXPECT_EQ(popup->candidates[0].fuid, "G1");
    popup->pressRequest(nullptr);
    harness->advance(1);
    EXPECT_EQ(app->arrayDailyRequestLife, (std::vector<std::string>{"G2", "S1", "G3", "G1"}));
    ASSERT_TRUE(harness->transport().answer("sendliferequest.php", ScriptedTransport::failure()));
    harness->advance(0.1);
    // The failure takes back only the id of the lost request; the three asked before it stay, in
    // the array and in the store.
    EXPECT_EQ(app->arrayDailyRequestLife, (std::vector<std::string>{"G2", "S1", "G3"}));
    EXPECT_EQ(stored(social::kDailyRequestLifeKey), "[\"G2\",\"S1\",\"G3\"]\n");

    // Asked again and taken: nobody is left until the service's reset.
    map->showRequestLife(nullptr);
    harness->advance(1);
    popup->pressRequest(nullptr);
    // Answered before the clock advances, so the answer and the closing of the popup fall into the
    // same second. G1 now stays marked.
    ASSERT_TRUE(harness->transport().answer("sendliferequest.php", ScriptedTransport::ok(R"({"fuid":"own-id"})")));
    harness->advance(1);
    map->showRequestLife(nullptr);
    harness->advance(1);
    EXPECT_TRUE(popup->candidates.empty());
    EXPECT_TRUE(popup->getChildByTag(PopupFriendRequest::kTagEmpty)->isVisible());
    // With no candidates there is nobody to send to, so the send button is hidden and the empty
    // text takes the list's place.
    EXPECT_FALSE(popup->getChildByTag(PopupFriendRequest::kTagSend)->isVisible());
}

TEST_F(FriendsPopupsTest, AHelpRequestOfflineClosesAndAsksNobody) {
    openConnectedMap();
    if (HasFatalFailure()) return;
    app->arrayGameFriends = {friendOf("G1")};
    map->showRequestHelp(nullptr);
    harness->advance(1);
    PopupHelpRequest* popup = map->helpRequestPopup;
    ASSERT_TRUE(popup->isOpen);
    // The connection goes after the popup has opened, so it is the press, not the opening, that
    // has to notice it.
    app->isConnected = false;
    popup->pressRequest(nullptr);
    harness->advance(1);
    EXPECT_FALSE(popup->isOpen);
    EXPECT_EQ(infoMessage(), Global::getLocationStr(18));
    EXPECT_TRUE(harness->transport().callsTo("sendhelprequest.php").empty());
    // Nothing was sent, so G1 must not be marked as asked; otherwise the second opening below
    // would have no candidate.
    EXPECT_TRUE(app->arrayDailyRequestHelp.empty());

    // Online, the help list is its own: asking for help leaves the life list alone.
    app->isConnected = true;
    map->showRequestHelp(nullptr);
    harness->advance(1);
    popup->pressRequest(nullptr);
    harness->advance(1);
    ASSERT_EQ(harness->transport().callsTo("sendhelprequest.php").size(), 1u);
    EXPECT_EQ(app->arrayDailyRequestHelp, std::vector<std::string>{"G1"});
    EXPECT_TRUE(app->arrayDailyRequestLife.empty());
}

// Two friends' helps polled at the gate of level 20 open it, on the map too.
TEST_F(FriendsPopupsTest, PolledHelpsOpenTheGateOfTheOpenLevelOnTheMap) {
    openConnectedMap();
    if (HasFatalFailure()) return;
    app->user.level = 20;
    // Sums up the gate of level 20 as its number of helpers and its state, for example "2 open",
    // or "none" without a record for that level.
    auto gate = [](const std::vector<HelpMoldelDM>& gates) {
        for (const HelpMoldelDM& g : gates)
            if (g.level == 20) return std::to_string(g.users.size()) + (g.isp ? " open" : " closed");
        return std::string("none");
    };
    // The map holds its own helpRecords beside app->arrayHelp, so both are checked at the end.
    ASSERT_EQ(gate(map->helpRecords), "0 closed");
    // Two polls with different ids, so the gate collects two helpers over separate answers.
    for (const char* helper : {"H1", "H2"}) {
        app->httpgetMessages();
        ASSERT_TRUE(harness->transport().answer(
            "getmessages.php", ScriptedTransport::ok(std::string(R"({"fuid":"own-id","helps":[{"fuid":")") + helper +
                                                     R"(","fname":"He"}]})")));
        harness->advance(0.2);
    }
    EXPECT_EQ(gate(app->arrayHelp), "2 open");
    EXPECT_EQ(gate(map->helpRecords), "2 open") << "the map drew the gate again";
    // Each help opens the gate and is a message as well, so the badge counts both.
    EXPECT_EQ(app->messageCount, 2);
    EXPECT_EQ(badge(), "2");
}

}  // namespace
