// Screenshots of the title scene's support form and connection popup with the generated art,
// off-screen, in both orientations of both size classes. The pictures go to the build's
// screenshot folder for a look; the checks say what every one of them must show.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "app/LoadingScene.h"
#include "app/MainScene.h"
#include "app/SplashScene.h"
#include "platform/scene/Label.h"
#include "platform/system/FileUtils.h"
#include "tests/app/GameAppFixture.h"
#include "tests/sdl/ScreenshotSupport.h"
#include "tests/support/LogCapture.h"
#include "ui/PopupConnection.h"
#include "ui/PopupSupport.h"

using namespace platform;
using namespace kelvara::test;

namespace {

class SupportScreenshotTest : public GameAppFixture {
protected:
    // The title scene with its buttons in place, in a window of `frame` pixels.
    void title(Size frame) {
        app.reset();
        harness.reset();
        HarnessOptions o;
        o.frame = o.design = frame;
        makeHarness(o);
        FileUtils::getInstance().setSearchPaths({KELVARA_ASSET_DIR});
        SplashScene::registerScene();
        LoadingScene::registerScene();
        MainScene::registerScene();
        app = std::make_unique<GameApp>();
        ASSERT_TRUE(app->applicationDidFinishLaunching());
        harness->advance(SplashScene::kStartDelay + GameApp::kSceneFadeSeconds + 1.5);
        main = dynamic_cast<MainScene*>(app->currentLayer);
        ASSERT_TRUE(main && main->supportPopup && main->connectionPopup);
    }
    void TearDown() override {
        FileUtils::getInstance().setSearchPaths({});
        GameAppFixture::TearDown();
    }
    Image render(const std::string& name) { return renderScreenshot(*harness, name); }
    Rect windowBox(const Node* n) const { return kelvara::test::windowBox(*harness, n); }
    void expectInside(const Rect& inner, const Rect& outer) {
        EXPECT_GE(inner.getMinX(), outer.getMinX() - 1);
        EXPECT_LE(inner.getMaxX(), outer.getMaxX() + 1);
        EXPECT_GE(inner.getMinY(), outer.getMinY() - 1);
        EXPECT_LE(inner.getMaxY(), outer.getMaxY() + 1);
    }
    void press(Node* node) {
        const Size& s = node->getContentSize();
        harness->tap(node->convertToWorldSpace(Vec2(s.width / 2, s.height / 2)));
    }

    LogCapture log;
    MainScene* main = nullptr;
};

}  // namespace

// The form stands inside the window; its title, information line, fields and send button show
// and none of them covers another; typed text shows in its field.
TEST_F(SupportScreenshotTest, TheSupportFormWithTypedText) {
    for (const Window& w : kWindows) {
        SCOPED_TRACE(w.name);
        title(w.frame);
        if (HasFatalFailure()) return;
        PopupSupport* form = main->supportPopup;
        press(main->getChildByTag(MainScene::kTagSupport));
        harness->advance(1);
        press(form->emailField);
        ASSERT_TRUE(harness->type("ann@example.org"));
        press(form->messageField);
        ASSERT_TRUE(harness->type("The seventh level does not open after I won the sixth one. Can you help?"));
        press(form->getChildByTag(PopupSupport::kTagInfo));  // the caret goes; the text stays
        const Image img = render(std::string("support_") + w.name);
        const Rect popup = windowBox(form);
        expectInside(popup, Rect(0, 0, w.frame.width, w.frame.height));
        const int parts[] = {PopupSupport::kTagTitle, PopupSupport::kTagInfo, PopupSupport::kTagEmail,
                             PopupSupport::kTagMessage, PopupSupport::kTagSend, PopupSupport::kTagClose};
        for (int tag : parts) {
            const Rect box = windowBox(form->getChildByTag(tag));
            expectInside(box, popup);
            EXPECT_GT(spread(img, box), 10) << "part " << tag << " shows";
        }
        for (size_t i = 0; i < std::size(parts); ++i)
            for (size_t j = i + 1; j < std::size(parts); ++j)
                EXPECT_FALSE(overlaps(windowBox(form->getChildByTag(parts[i])), windowBox(form->getChildByTag(parts[j]))))
                    << parts[i] << " and " << parts[j];
        // A refused address says so on the information line.
        form->emailField->setText("1ann@example.org");
        press(form->getChildByTag(PopupSupport::kTagSend));
        render(std::string("support_refused_") + w.name);
        EXPECT_FALSE(log.find(LogLevel::Warning, {"no picture"}).size());
    }
}

// The connection popup in a login state and in a reward state: the title, the message, the
// picture of the state and, where the player may close it, OK.
TEST_F(SupportScreenshotTest, TheConnectionPopupStates) {
    for (const Window& w : kWindows) {
        SCOPED_TRACE(w.name);
        title(w.frame);
        if (HasFatalFailure()) return;
        auto* popup = dynamic_cast<PopupConnection*>(main->connectionPopup);
        ASSERT_TRUE(popup);
        const struct {
            const char* name;
            std::function<void()> set;
            std::vector<int> shown;
        } states[] = {
            {"connecting", [&] { main->showConnectionPopup(nullptr, true); },
             {PopupConnection::kTagTitle, PopupConnection::kTagMessage, PopupConnection::kTagConnecting}},
            {"failed", [&] { popup->setConnectFail(); },
             {PopupConnection::kTagTitle, PopupConnection::kTagMessage, PopupConnection::kTagNoWifi,
              PopupConnection::kTagOk}},
            {"connected", [&] { popup->setConnectSuccess(); },
             {PopupConnection::kTagTitle, PopupConnection::kTagMessage, PopupConnection::kTagWifi,
              PopupConnection::kTagOk}},
            {"reward", [&] {
                 popup->closePopup(true, false);
                 harness->advance(1.5);
                 main->showConnectionWaitPopup(nullptr, true, "popup_buy_button_like.png");
             },
             {PopupConnection::kTagTitle, PopupConnection::kTagMessage, PopupConnection::kTagReward}},
            {"reward_given", [&] { popup->setConnectRewardSuccess(); },
             {PopupConnection::kTagTitle, PopupConnection::kTagMessage, PopupConnection::kTagOk}},
        };
        for (const auto& s : states) {
            SCOPED_TRACE(s.name);
            s.set();
            harness->advance(1);
            const Image img = render(std::string("connection_") + s.name + "_" + w.name);
            const Rect box = windowBox(popup);
            expectInside(box, Rect(0, 0, w.frame.width, w.frame.height));
            for (int tag : s.shown) {
                const Rect part = windowBox(popup->getChildByTag(tag));
                expectInside(part, box);
                EXPECT_GT(spread(img, part), 10) << "part " << tag << " shows";
            }
            for (size_t i = 0; i < s.shown.size(); ++i)
                for (size_t j = i + 1; j < s.shown.size(); ++j)
                    EXPECT_FALSE(overlaps(windowBox(popup->getChildByTag(s.shown[i])),
                                         windowBox(popup->getChildByTag(s.shown[j]))))
                        << s.shown[i] << " and " << s.shown[j];
        }
    }
}
