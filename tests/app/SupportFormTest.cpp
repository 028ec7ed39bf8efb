// The title scene's support form and connection popup, on a scripted service: what the form
// refuses, what it sends, and how the connection popup follows the social login and the sync.
#include <gtest/gtest.h>

#include "app/Global.h"
#include "app/MainScene.h"
#include "app/LoadingScene.h"
#include "app/Settings.h"
#include "app/SplashScene.h"
#include "app/JsonText.h"
#include "platform/scene/Label.h"
#include "tests/app/GameAppFixture.h"
#include "ui/PopupConnection.h"
#include "ui/PopupInfo.h"
#include "ui/PopupSupport.h"

using namespace kelvara::test;

namespace {

const char* kSendPath = "api/soap/send.php";

// Brings the game to the title scene and keeps pointers to that scene, its support form and its
// connection popup. title() has to run before the other helpers, which use these pointers without
// a check. A fatal assertion inside a helper ends only the helper, so the tests ask
// HasFatalFailure after it and return themselves.
class SupportForm : public GameAppFixture {
protected:
    void SetUp() override {
        GameAppFixture::SetUp();
        SplashScene::registerScene();
        LoadingScene::registerScene();
        MainScene::registerScene();
    }
    // The title scene with its buttons in place.
    void title() {
        start();
        // Covers the wait on the splash scene and the fade, with 1.5 s more for the buttons to
        // come in. An earlier tap could miss a button that is still moving.
        harness->advance(SplashScene::kStartDelay + GameApp::kSceneFadeSeconds + 1.5);
        main = dynamic_cast<MainScene*>(app->currentLayer);
        ASSERT_TRUE(main);
        form = main->supportPopup;
        connection = dynamic_cast<PopupConnection*>(main->connectionPopup);
        ASSERT_TRUE(form && connection);
    }
    // Taps the middle of the node, converted to world space, so the tap follows the node wherever
    // the layout has put it.
    void press(Node* node) {
        const Size& s = node->getContentSize();
        harness->tap(node->convertToWorldSpace(Vec2(s.width / 2, s.height / 2)));
    }
    void openForm() {
        press(main->getChildByTag(MainScene::kTagSupport));
        harness->advance(1);
        ASSERT_TRUE(form->isOpen);
    }
    // Types into each field as the player would: a tap on the field, then the keys.
    void fill(const std::string& email, const std::string& message) {
        // The tap chooses the field that receives the keys, so it has to come before the typing.
        // For an empty text the field is tapped and left as it is.
        press(form->emailField);
        if (!email.empty()) {
            ASSERT_TRUE(harness->type(email));
        }
        press(form->messageField);
        if (!message.empty()) {
            ASSERT_TRUE(harness->type(message));
        }
    }
    // A missing child, or one that is not a label, gives a marker text. The comparison then fails
    // with a readable message and no null pointer is followed.
    std::string text(Node* parent, int tag) const {
        auto* label = dynamic_cast<Label*>(parent->getChildByTag(tag));
        return label ? label->getString() : "<no label>";
    }

    MainScene* main = nullptr;
    PopupSupport* form = nullptr;
    PopupConnection* connection = nullptr;
};

TEST_F(SupportForm, RefusesABadAddressOrAnEmptyMessageAndSendsNothing) {
    title();
    if (HasFatalFailure()) return;
    // Each case has one fault only: the address cases carry a good message, and the last one a
    // good address. The number in info selects the text the form must show, 8 for the address and
    // 7 for the message.
    const struct {
        const char *email, *message;
        int info;
    } cases[] = {
        {"", "My level will not start.", 8},
        {"1ann@example.org", "My level will not start.", 8},  // starts with a digit
        {"ann@example", "My level will not start.", 8},
        {"ann.example.org", "My level will not start.", 8},
        {"ann@example.org", "", 7},
    };
    // All rounds use the same form, so each opening also shows that the texts and the refusal of
    // the round before are gone.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.email) + " / " + c.message);
        openForm();
        if (HasFatalFailure()) return;
        EXPECT_EQ(form->emailField->getText(), "") << "every opening starts empty";
        EXPECT_EQ(form->messageField->getText(), "");
        // Text 6 is the line of a freshly opened form. A refusal left over from the last round
        // would show 7 or 8 here.
        EXPECT_EQ(text(form, PopupSupport::kTagInfo), Global::getLocationStr(6));
        fill(c.email, c.message);
        EXPECT_EQ(form->emailField->getText(), c.email);
        press(form->getChildByTag(PopupSupport::kTagSend));
        harness->advance(1);
        EXPECT_EQ(text(form, PopupSupport::kTagInfo), Global::getLocationStr(c.info));
        EXPECT_TRUE(form->isOpen) << "the form stays for a correction";
        EXPECT_TRUE(harness->transport().callsTo(kSendPath).empty());
        press(form->getChildByTag(PopupSupport::kTagClose));
        harness->advance(1.5);
        EXPECT_FALSE(form->isOpen);
    }
}

TEST_F(SupportForm, SendsEveryFieldEncodedThenSaysSentWhileTheDimmerStays) {
    title();
    if (HasFatalFailure()) return;
    // The names and the typed texts contain an apostrophe, a plus, an at sign, an ampersand, a
    // percent sign and spaces, characters that would be changed or misread if the form body were
    // not encoded.
    app->user.fname = "Ann";
    app->user.lname = "O'Lee";
    app->user.fuid = "1001";
    openForm();
    if (HasFatalFailure()) return;
    fill("ann+1@example.org", "Tea & biscuits = 100%");
    press(form->getChildByTag(PopupSupport::kTagSend));

    const auto calls = harness->transport().callsTo(kSendPath);
    ASSERT_EQ(calls.size(), 1u);
    const HttpCall& call = calls[0];
    EXPECT_EQ(call.url, Settings::current().supportBaseUrl + kSendPath);
    EXPECT_EQ(call.connectTimeout, 15);
    EXPECT_EQ(call.readTimeout, 15);
    // Returns the value still encoded, as the comparisons below need it. The marker tells a
    // missing field from an empty one, which matters for the subject: it must be there and be
    // empty.
    auto field = [&](const char* name) { return ScriptedTransport::formField(call.body, name).value_or("<none>"); };
    EXPECT_EQ(field("name"), "Ann+O%27Lee");
    EXPECT_EQ(field("email"), "ann%2B1%40example.org");
    EXPECT_EQ(field("origin"), "Mobil");
    EXPECT_EQ(field("topicId"), "1");
    EXPECT_EQ(field("subject"), "") << "a desktop is none of the named devices";
    EXPECT_EQ(field("user"), "1001");
    EXPECT_EQ(field("kdata"), Global::urlEncode(Settings::current().supportKey.c_str()));
    const std::string message = Global::urlDecode(field("message"));
    EXPECT_EQ(field("message").find('&'), std::string::npos);
    // A raw ampersand would end the field in the form body, so the one in the typed text has to
    // travel as %26.
    EXPECT_NE(field("message").find("%26"), std::string::npos);
    const Size win = harness->director().getWinSize();
    // The sent text puts the device, the versions, the sizes and the player before the typed
    // message. The frame size is a fixed 480X320 here, while the window size is read from the
    // director and cut to whole numbers.
    const std::string expected = " " + app->GetDeviceInfo() + " Game Vers:" + Global::getVersion() +
                                 " File Vers:" + Global::getFileVersion() + " <br>Screen Size " +
                                 std::to_string(int(win.width)) + "X" + std::to_string(int(win.height)) +
                                 "<br>Frame Size 480X320<br>Facebook ID :1001<br>Name LastName :Ann O'Lee<br><br>"
                                 "Tea & biscuits = 100%<br><br>";
    // Spaces travel as plus signs, and those still there after decoding are turned back here. The
    // typed message has no plus of its own that this could change.
    EXPECT_EQ(Global::ReplaceString(message, "+", " "), expected);

    // Sent at once, without the answer: the information says so and the form gives way to it.
    harness->advance(1.5);
    EXPECT_FALSE(form->isOpen);
    ASSERT_TRUE(main->infoPopup->isOpen);
    EXPECT_EQ(text(main->infoPopup, PopupInfo::kTagMessage), Global::getLocationStr(20));
    EXPECT_EQ(main->lockLayer->getLocalZOrder(), BaseLayer::kLockShownZ)
        << "the dimmer stays behind the information";
    // Only closing the information takes the dimmer away, so its depth is checked once before this
    // tap and once after it.
    press(main->infoPopup->getChildByTag(PopupInfo::kTagOk));
    harness->advance(1.5);
    EXPECT_EQ(main->lockLayer->getLocalZOrder(), BaseLayer::kLockHiddenZ);
}

// The connection popup follows the social login, then the sync after it: a failure shows the
// failed state, the sync retried 30 s later and accepted shows the connected state.
TEST_F(SupportForm, TheConnectionPopupFollowsTheLoginAndTheSync) {
    // The responder below holds this flag by reference and reads it at every call, so changing it
    // later turns the same service from failing to answering.
    bool serviceUp = false;
    title();
    if (HasFatalFailure()) return;
    // While the flag is false every request fails. After that, config.php names the game host, and
    // any other request gets its own fuid back with user type 1, so the answer fits whichever
    // player is being synced.
    harness->transport().setResponder([&](const HttpCall& call) -> std::optional<HttpResponse> {
        if (!serviceUp) return ScriptedTransport::failure();
        if (call.url.ends_with("config.php")) return ScriptedTransport::ok(R"({"host":"http://game.test/"})");
        const std::string fuid = Global::urlDecode(ScriptedTransport::formField(call.body, "fuid").value_or(""));
        return ScriptedTransport::ok("{\"fuid\":\"" + fuid + "\",\"usertype\":1}");
    });
    // Title and message are numbers of location texts: 11 while connecting, 12 when connected and
    // 13 after a failure. Of the three pictures exactly the given one may be visible, so a picture
    // left on from an earlier state fails the check.
    auto shows = [&](int title, int message, int picture) {
        EXPECT_TRUE(connection->isOpen);
        EXPECT_EQ(text(connection, PopupConnection::kTagTitle), Global::getLocationStr(title));
        EXPECT_EQ(text(connection, PopupConnection::kTagMessage), Global::getLocationStr(message));
        for (int tag : {PopupConnection::kTagWifi, PopupConnection::kTagConnecting, PopupConnection::kTagNoWifi})
            EXPECT_EQ(connection->getChildByTag(tag)->isVisible(), tag == picture) << "picture " << tag;
    };

    // A refused login.
    press(main->getChildByTag(MainScene::kTagConnect));
    harness->advance(1);
    shows(10, 11, PopupConnection::kTagConnecting);
    // While the login is pending the popup offers no OK button. It is needed again in the failed
    // state, where the test closes the popup with it.
    EXPECT_FALSE(connection->getChildByTag(PopupConnection::kTagOk)->isVisible());
    app->FBLoginFailed();
    harness->advance(0.1);
    shows(10, 13, PopupConnection::kTagNoWifi);
    press(connection->getChildByTag(PopupConnection::kTagOk));
    harness->advance(1.5);
    EXPECT_FALSE(connection->isOpen);

    // An accepted login whose sync fails, then succeeds when retried.
    press(main->getChildByTag(MainScene::kTagConnect));
    harness->advance(1);
    // The login itself succeeds, but the service is still down, so the sync that follows fails and
    // the popup must show the same failed state as after a refused login.
    app->FBLoginSuccess("", "1001", "Ann Lee", "Ann", "Lee", "", "ann@example.org", "female", "[]");
    harness->advance(0.1);
    shows(10, 13, PopupConnection::kTagNoWifi);
    // The service comes back before the wait starts, so the retry at the end of the wait finds it
    // answering. The short step after the wait leaves time for the result to reach the popup.
    serviceUp = true;
    harness->advance(BaseLayer::kServerRetrySeconds);
    harness->advance(0.1);
    EXPECT_TRUE(app->isConnected);
    shows(10, 12, PopupConnection::kTagWifi);
    EXPECT_TRUE(connection->getChildByTag(PopupConnection::kTagOk)->isVisible());
}

// A login result that comes after the player closed the popup leaves it closed and unchanged.
TEST_F(SupportForm, ALoginResultAfterTheConnectionPopupClosedChangesNothing) {
    title();
    if (HasFatalFailure()) return;
    main->showConnectionPopup(nullptr, true);
    harness->advance(1);
    // The OK button is hidden while the login is pending, so the popup is closed by a direct call
    // here.
    connection->closePopup(true, false);
    harness->advance(1.5);
    app->FBLoginFailed();
    harness->advance(0.1);
    EXPECT_FALSE(connection->isOpen);
    EXPECT_FALSE(connection->isVisible());
    // Text 11 is the connecting message the popup had when it closed. A late failure that still
    // reached it would have put 13 there and shown the no-wifi picture.
    EXPECT_EQ(text(connection, PopupConnection::kTagMessage), Global::getLocationStr(11));
    EXPECT_FALSE(connection->getChildByTag(PopupConnection::kTagNoWifi)->isVisible());
}

}  // namespace
