// Screenshots of the information popup and the exit popup over the game scene, rendered off-screen
// with the generated art of each size class in both orientations. The pictures are written to the
// build's screenshot folder for a look; the checks say what every one of them must show.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "board/GameScene.h"
#include "platform/scene/Label.h"
#include "tests/support/BoardPicture.h"
#include "tests/sdl/ScreenshotSupport.h"
#include "tests/support/LogCapture.h"
#include "tests/ui/PopupFixture.h"

using namespace platform;
using namespace kelvara::test;

namespace {


class PopupScreenshotTest : public PopupFixture {
protected:
    // The game scene of a small level in a window of `frame` pixels, with the art of its class.
    void showGame(Size frame) {
        open(frame);
        if (HasFatalFailure()) return;
        BoardPicture p;
        p.rows = {"12121212", "21212121", "12121212", "21212121", "12121212", "21212121", "12121212", "21212121"};
        p.genp = p.botp = {{1, 1}, {2, 1}};
        app->playMode = 1;
        app->testLevelText = p.levelText();
        GameScene::registerScene();
        showScene(kGameScene);
        game = harness->find<GameScene>({0});
        ASSERT_NE(game, nullptr);
    }
    Image render(const std::string& name) { return renderScreenshot(*harness, name); }
    Rect windowBox(const Node* n) const { return kelvara::test::windowBox(*harness, n); }

    LogCapture log;
    GameScene* game = nullptr;
};

}  // namespace

// The popup stands in the middle over the dimmed scene; its message and title are drawn where
// their labels are, and its buttons show.
TEST_F(PopupScreenshotTest, InformationAndExitPopupsOverTheGameScene) {
    for (const Window& w : kWindows) {
        SCOPED_TRACE(w.name);
        showGame(w.frame);
        if (HasFatalFailure()) return;
        const Image plain = render(std::string("game_") + w.name);

        struct Shown {
            const char* name;
            HorizontalPopup* popup;
            std::function<void()> open;
            std::vector<int> texts;    // tags of the labels that must show their text
            std::vector<int> buttons;  // tags of the buttons that must show
        } shown[] = {
            {"info", game->infoPopup, [&] { game->showNotMoreStep(nullptr); },
             {PopupInfo::kTagTitle, PopupInfo::kTagMessage}, {PopupInfo::kTagOk}},
            {"info_question", game->infoPopup,
             [&] {
                 game->infoPopup->showPopup(nullptr, true);
                 game->infoPopup->setFacebookLogout();
             },
             {PopupInfo::kTagTitle, PopupInfo::kTagMessage}, {PopupInfo::kTagYes, PopupInfo::kTagNo}},
            {"exit", game->exitPopup, [&] { game->exitPopup->showPopup(nullptr, true); },
             {PopupExitGame::kTagTitle, PopupExitGame::kTagMessage},
             {PopupExitGame::kTagYes, PopupExitGame::kTagNo, PopupExitGame::kTagClose}},
        };
        for (const Shown& s : shown) {
            SCOPED_TRACE(s.name);
            s.open();
            harness->advance(1);
            const Image img = render(std::string(s.name) + "_" + w.name);
            const Rect popup = windowBox(s.popup);
            EXPECT_GE(popup.getMinX(), 0);
            EXPECT_LE(popup.getMaxX(), w.frame.width);
            EXPECT_GE(popup.getMinY(), 0);
            EXPECT_LE(popup.getMaxY(), w.frame.height);
            // The dimmer darkens the scene beside the popup (left of it in landscape, below it in
            // portrait).
            const bool landscape = w.frame.width > w.frame.height;
            const int x1 = landscape ? int(popup.getMinX()) - 4 : int(w.frame.width);
            const int y0 = landscape ? 0 : int(popup.getMaxY()) + 4;
            const Mean before = meanOf(plain, 0, y0, x1, int(w.frame.height));
            const Mean after = meanOf(img, 0, y0, x1, int(w.frame.height));
            EXPECT_LT(after.brightness(), before.brightness() * 0.8);
            for (int tag : s.texts) {
                const Rect box = windowBox(s.popup->getChildByTag(tag));
                EXPECT_GT(spread(img, box), 15) << "label " << tag << " shows its text";
            }
            for (int tag : s.buttons) {
                const Rect box = windowBox(s.popup->getChildByTag(tag));
                EXPECT_GT(spread(img, box), 15) << "button " << tag << " shows";
            }
            s.popup->closePopup(true, false);
            harness->advance(1.5);
        }
    }
}
