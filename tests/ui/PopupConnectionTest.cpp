// The connection popup's six states on a scene of the base layer with the generated art: the
// header, the OK button, the texts and the pictures of each, and which of them need the popup
// open (and waiting for a login).
#include <gtest/gtest.h>

#include <functional>

#include "app/Global.h"
#include "platform/scene/Label.h"
#include "platform/scene/Sprite.h"
#include "tests/ui/PopupFixture.h"
#include "ui/PopupConnection.h"

using namespace kelvara::test;

namespace {

// Drives the connection popup that the base-layer host owns through its setters and compares what
// its children then show: header frame, OK button, title, message, pictures, reward and light. The
// same popup object serves a whole test, so a later step starts from the state an earlier one
// left. Opening goes through the host's show methods, while results are put straight into the
// popup. Virtual time has to be advanced before motion or rotation is judged.
class PopupConnectionTest : public PopupFixture {
protected:
    void SetUp() override {
        PopupFixture::SetUp();
        open();
        // A fatal assertion inside open() leaves just that function, so without this check the
        // next line would go on to use a host that may not have been made.
        if (HasFatalFailure()) return;
        popup = dynamic_cast<PopupConnection*>(host->connectionPopup);
        ASSERT_NE(popup, nullptr) << "every base-layer scene has one";
    }
    std::string text(int tag) const { return dynamic_cast<Label*>(popup->getChildByTag(tag))->getString(); }
    std::string header() const {
        auto* h = dynamic_cast<Sprite*>(popup->getChildByTag(2));
        return h ? h->getSpriteFrameName() : "<none>";
    }
    PopupConnection* popup = nullptr;
};

// The rows are a sequence, not independent cases. The first one opens the popup and none closes
// it; "g1.png" is named just in "reward waiting", yet the two reward results after it must still
// show it. The last row returns to connecting to prove that the reward is taken away again.
// Picture 0 stands for none of the three connection pictures.
TEST_F(PopupConnectionTest, EachStateShowsItsHeaderTextsAndPictures) {
    const struct {
        const char* name;
        // Captures by reference and runs inside the loop, so building the table does not touch the
        // popup.
        std::function<void()> set;
        int header;
        bool ok;
        int title, message, picture;
        bool reward;
    } states[] = {
        {"connecting", [&] { host->showConnectionPopup(nullptr, true); }, 1, false, 10, 11,
         PopupConnection::kTagConnecting, false},
        {"connected", [&] { popup->setConnectSuccess(); }, 2, true, 10, 12, PopupConnection::kTagWifi, false},
        {"failed", [&] { popup->setConnectFail(); }, 5, true, 10, 13, PopupConnection::kTagNoWifi, false},
        {"reward waiting", [&] { popup->setConnectRewardWait("g1.png"); }, 1, false, 105, 106, 0, true},
        {"reward given", [&] { popup->setConnectRewardSuccess(); }, 2, true, 109, 107, 0, true},
        {"reward not given", [&] { popup->setConnectRewardFail(); }, 5, true, 110, 108, 0, true},
        {"connecting again", [&] { popup->setConnecting(); }, 1, false, 10, 11, PopupConnection::kTagConnecting,
         false},
    };
    for (const auto& s : states) {
        SCOPED_TRACE(s.name);
        s.set();
        harness->advance(1);
        EXPECT_TRUE(popup->isOpen);
        EXPECT_EQ(header(), "pop_h" + std::to_string(s.header) + ".png");
        EXPECT_EQ(popup->getChildByTag(PopupConnection::kTagOk)->isVisible(), s.ok);
        EXPECT_EQ(text(PopupConnection::kTagTitle), Global::getLocationStr(s.title));
        EXPECT_EQ(text(PopupConnection::kTagMessage), Global::getLocationStr(s.message));
        for (int tag : {PopupConnection::kTagWifi, PopupConnection::kTagConnecting, PopupConnection::kTagNoWifi})
            EXPECT_EQ(popup->getChildByTag(tag)->isVisible(), tag == s.picture) << "picture " << tag;
        Node* reward = popup->getChildByTag(PopupConnection::kTagReward);
        // The reward sprite must be absent outside the reward states, not merely hidden, whereas
        // the light stays a child and changes its visibility.
        EXPECT_EQ(reward != nullptr, s.reward);
        if (reward) {
            EXPECT_EQ(dynamic_cast<Sprite*>(reward)->getSpriteFrameName(), "g1.png");
            EXPECT_EQ(reward->getLocalZOrder(), PopupConnection::kRewardZ);
        }
        EXPECT_EQ(popup->getChildByTag(PopupConnection::kTagLight)->isVisible(), s.reward);
    }
}

TEST_F(PopupConnectionTest, TheLightTurnsWhileARewardIsAwaited) {
    host->showConnectionWaitPopup(nullptr, true, "g1.png");
    Node* light = popup->getChildByTag(PopupConnection::kTagLight);
    harness->advance(PopupConnection::kLightTurnSeconds / 4);
    EXPECT_NEAR(light->getRotation(), PopupConnection::kLightTurnDegrees / 4, 1);
    // A quarter turn plus a whole one gives 1.25 turns. A rotation that ran once and stopped would
    // read 1.0 here, so this value proves the repeat.
    harness->advance(PopupConnection::kLightTurnSeconds);
    EXPECT_NEAR(light->getRotation(), PopupConnection::kLightTurnDegrees * 1.25, 1) << "and keeps turning";
}

// The login results need the popup open and waiting for that login; the reward results show
// whenever they come.
TEST_F(PopupConnectionTest, LoginResultsNeedTheOpenWaitingPopup) {
    // Nothing has opened the popup in this test yet, so the failure must change neither its
    // visibility nor its picture.
    popup->setConnecting();
    popup->setConnectFail();
    EXPECT_FALSE(popup->isVisible()) << "closed: nothing opens";
    EXPECT_FALSE(popup->getChildByTag(PopupConnection::kTagNoWifi)->isVisible());

    host->showConnectionWaitPopup(nullptr, true, "g1.png");
    harness->advance(1);
    // Had the login result been taken, the message would be text 12 instead of 106.
    popup->setConnectSuccess();
    EXPECT_EQ(text(PopupConnection::kTagMessage), Global::getLocationStr(106))
        << "a late login result does not replace the reward";

    popup->closePopup(true, false);
    harness->advance(1.5);
    // The message changes to 108 although the popup has been closed, and it must not open again
    // because of that.
    popup->setConnectRewardFail();
    EXPECT_EQ(text(PopupConnection::kTagMessage), Global::getLocationStr(108));
    EXPECT_FALSE(popup->isOpen);
}

TEST_F(PopupConnectionTest, OkClosesBackToTheScene) {
    host->showConnectionPopup(nullptr, true);
    harness->advance(1);
    // OK is hidden while connecting, so a result has to come in before there is a button to tap.
    popup->setConnectFail();
    // Drops what opening recorded, so that the comparison below sees the calls made by closing and
    // no others.
    host->calls.clear();
    const Node* ok = popup->getChildByTag(PopupConnection::kTagOk);
    harness->tap(middleOf(ok));
    harness->advance(1.5);
    EXPECT_FALSE(popup->isOpen);
    EXPECT_EQ(host->calls, std::vector<std::string>{"closeLockLayer"});
}

}  // namespace
