// Screenshots of the information popup and the exit popup over the game scene, rendered off-screen
// with the generated art of each size class in both orientations. The pictures are written to the
// build's screenshot folder for a look; the checks say what every one of them must show.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "board/GameScene.h"
#include "platform/scene/Label.h"
#include "platform/sdl/OffscreenRenderer.h"
#include "tests/support/BoardPicture.h"
#include "tests/sdl/ImageMean.h"
#include "tests/support/LogCapture.h"
#include "tests/ui/PopupFixture.h"

using namespace platform;
using namespace kelvara::test;

namespace {

// How far the pixels of a window box stray from its mean: plain panels are near 0, text is not.
double spread(const Image& img, const Rect& r) {
    const Mean m = meanOf(img, int(r.getMinX()), int(r.getMinY()), int(r.getMaxX()), int(r.getMaxY()));
    double sum = 0;
    int n = 0;
    for (int y = std::max(0, int(r.getMinY())); y < std::min(img.height, int(r.getMaxY())); ++y)
        for (int x = std::max(0, int(r.getMinX())); x < std::min(img.width, int(r.getMaxX())); ++x) {
            const uint8_t* p = &img.rgba[(size_t(y) * size_t(img.width) + size_t(x)) * 4];
            sum += std::abs(p[0] - m.r) + std::abs(p[1] - m.g) + std::abs(p[2] - m.b);
            ++n;
        }
    return n ? sum / n : 0;
}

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
    Image render(const std::string& name) {
        const Size frame = harness->director().getOpenGLView().getFrameSize();
        OffscreenRenderer picture(int(frame.width), int(frame.height));
        EXPECT_TRUE(picture.isReady());
        picture.drawFrame(harness->director());
        std::filesystem::create_directories(KELVARA_SCREENSHOT_DIR);
        EXPECT_TRUE(picture.savePng(std::string(KELVARA_SCREENSHOT_DIR) + "/" + name + ".png"));
        return picture.readImage();
    }
    // A node's content box in window pixels (rows from the top).
    Rect windowBox(const Node* n) const {
        const Size& s = n->getContentSize();
        const View& view = harness->director().getOpenGLView();
        const Vec2 a = view.designToWindow(n->convertToWorldSpace(Vec2(0, 0)));
        const Vec2 b = view.designToWindow(n->convertToWorldSpace(Vec2(s.width, s.height)));
        return Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y));
    }

    LogCapture log;
    GameScene* game = nullptr;
};

struct Window {
    const char* name;
    Size frame;
};
const Window kWindows[] = {
    {"480x320", {480, 320}}, {"320x480", {320, 480}}, {"1280x720", {1280, 720}}, {"720x1280", {720, 1280}}};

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
