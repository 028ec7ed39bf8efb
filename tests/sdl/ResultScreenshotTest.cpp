// Screenshots of what ends an attempt and of the HUD around the board, rendered off-screen with the
// generated art of each size class in both orientations: the end banner in its two looks, the
// result popup in its three, the buy popup for a life, moves and a power-up pack, the footer with
// its power-up buttons, with a power-up waiting for its cell and with the menu open, and the game
// scene after a turn. The
// pictures go to the build's screenshot folder for a look; the checks say what each must show.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "board/GameScene.h"
#include "platform/scene/Label.h"
#include "tests/sdl/ScreenshotSupport.h"
#include "tests/support/BoardPicture.h"
#include "tests/support/LogCapture.h"
#include "tests/ui/PopupFixture.h"
#include "ui/PopupGameEnd.h"
#include "ui/PopupGameFinish.h"
#include "ui/PopupLevelBuyEntity.h"
#include "ui/TOVButton.h"

using namespace platform;
using namespace kelvara::test;

namespace {


// Plays the game scene into the states that end or interrupt an attempt, saves a picture of each
// and checks that the expected nodes lie inside the window and are drawn. Each test walks the
// window sizes in kWindows and calls showGame first, which opens a window and leaves game pointing
// at a board ready for input. Most tests then run a table of looks: put the popup in a state, show
// it, advance the harness until it has settled, render, check, and close it before the next one.
// Checks go through windowBox, which relates a node to the pixels of the picture. Tests that turn
// the window or change the footer drop the app and the harness after each window.
class ResultScreenshotTest : public PopupFixture {
protected:
    void showGame(Size frame) {
        open(frame);
        // A failed ASSERT inside open() only leaves open() itself, so the failure has to be asked
        // for here. The tests do the same after showGame, as game could otherwise be null.
        if (HasFatalFailure()) return;
        BoardPicture p;
        // The 1s and 2s alternate like a chessboard, so no two cells side by side or one above the
        // other are equal.
        p.rows = {"12121212", "21212121", "12121212", "21212121", "12121212", "21212121", "12121212", "21212121"};
        p.genp = p.botp = {{1, 1}, {2, 1}};
        p.leveltype = 3;
        p.targetpoint = 100;
        p.extra["powupp"] = R"([{"i":"2"},{"i":"4"},{"i":"6"},{"i":"0"}])";
        app->playMode = 1;
        // The level text and the scene's registration both come before showScene, which needs them
        // in place to bring up this board.
        app->testLevelText = p.levelText();
        GameScene::registerScene();
        showScene(kGameScene);
        game = harness->find<GameScene>({0});
        ASSERT_NE(game, nullptr);
        // The start banner comes and goes; then the board takes input.
        harness->advance(4);
    }
    Image render(const std::string& name) { return renderScreenshot(*harness, name); }
    Rect windowBox(const Node* n) const { return kelvara::test::windowBox(*harness, n); }
    // The qualified name is needed, since the method hides the namespace function of the same
    // name. Half a pixel of slack allows for rounding when a box is turned into window pixels.
    void expectInside(const Rect& box, Size frame, const std::string& what) { kelvara::test::expectInside(box, frame, what, 0.5f); }
    void expectShows(const Image& img, const Node* n, const std::string& what) {
        // Guards the calls below against a missing child. The assertion leaves only this helper,
        // so the caller goes on and reports its remaining nodes.
        ASSERT_NE(n, nullptr) << what;
        EXPECT_TRUE(n->isVisible()) << what;
        // A visible flag does not prove that anything reached the picture, so the pixels inside
        // the node's box are tested as well.
        EXPECT_GT(spread(img, windowBox(n)), 15) << what << " is drawn";
    }

    LogCapture log;
    GameScene* game = nullptr;
};

TEST_F(ResultScreenshotTest, EndBannerInItsTwoLooks) {
    for (const Window& w : kWindows) {
        SCOPED_TRACE(w.name);
        showGame(w.frame);
        if (HasFatalFailure()) return;
        PopupGameEnd* banner = game->gameEndPopup;
        ASSERT_NE(banner, nullptr);
        struct Look {
            const char* name;
            // A pointer to the method that selects the look, so that one loop can run both setters
            // on the same banner.
            void (PopupGameEnd::*set)();
            int title, picture;
        } looks[] = {{"completed", &PopupGameEnd::setLevelComp, PopupGameEnd::kTagCompleted,
                      PopupGameEnd::kTagPictureCompleted},
                     {"failed", &PopupGameEnd::setLevelFail, PopupGameEnd::kTagFailed, PopupGameEnd::kTagPictureFailed}};
        for (const Look& l : looks) {
            SCOPED_TRACE(l.name);
            (banner->*l.set)();
            // The cast gives the null pointer a type and so settles which overload of showPopup is
            // called.
            banner->showPopup(static_cast<PopupBase*>(nullptr), true);
            harness->advance(1);
            const Image img = render(std::string("end_") + l.name + "_" + w.name);
            expectInside(windowBox(banner), w.frame, "the banner");
            expectShows(img, banner->getChildByTag(l.title), "the title");
            expectShows(img, banner->getChildByTag(l.picture), "the picture");
            // Nothing closes the banner here: 3.2 s after it was shown it must have hidden by
            // itself, which also leaves the scene free for the next look.
            harness->advance(2.2);
            EXPECT_FALSE(banner->isVisible()) << "gone by itself";
        }
    }
}

TEST_F(ResultScreenshotTest, ResultPopupInItsThreeLooks) {
    for (const Window& w : kWindows) {
        SCOPED_TRACE(w.name);
        showGame(w.frame);
        if (HasFatalFailure()) return;
        PopupGameFinish* finish = game->gameFinishPopup;
        ASSERT_NE(finish, nullptr);
        struct Look {
            const char* name;
            std::function<void()> set;
            // Tags that must show; children that should be hidden are not checked. For a result of
            // 2 stars these are kTagStar and kTagStar + 1, then kTagStarBack + 2 for the third
            // place, which stays unfilled.
            std::vector<int> shown;
        } looks[] = {
            {"success", [&] { finish->setLevelComplate(1234, 2); },
             {PopupGameFinish::kTagTitle, PopupGameFinish::kTagScore, PopupGameFinish::kTagNext,
              PopupGameFinish::kTagClose, PopupGameFinish::kTagStar, PopupGameFinish::kTagStar + 1,
              PopupGameFinish::kTagStarBack + 2}},
            // As the scene ends a failed attempt: the header and footer leave, the bar comes in.
            {"failure", [&] {
                 game->CloseHeaderFooter();
                 // The last argument selects the offer: 0 goes with the button for more moves, 1
                 // in the next entry with the one for more time.
                 finish->setLevelFail(3, 1, 0);
             },
             {PopupGameFinish::kTagFailTitle, PopupGameFinish::kTagHeart, PopupGameFinish::kTagLifeLost,
              PopupGameFinish::kTagRetry, PopupGameFinish::kTagPlusMoves, PopupGameFinish::kTagClose}},
            {"failure_time", [&] { finish->setLevelFail(3, 1, 1); }, {PopupGameFinish::kTagPlusTime}},
            {"continue", [&] { finish->setLevelResume(); },
             {PopupGameFinish::kTagTitle, PopupGameFinish::kTagContinue}},
        };
        for (const Look& l : looks) {
            SCOPED_TRACE(l.name);
            // The look is set before the popup is shown, as the same popup object is used for
            // every entry.
            l.set();
            finish->showPopup(static_cast<PopupBase*>(nullptr), true);
            harness->advance(2.5);
            const Image img = render(std::string("finish_") + l.name + "_" + w.name);
            expectInside(windowBox(finish), w.frame, "the popup");
            for (int tag : l.shown) expectShows(img, finish->getChildByTag(tag), "child " + std::to_string(tag));
            // The bar is up only after a look that closed the header and footer. They are opened
            // again here so that the following look starts from the usual scene.
            if (game->lifeGoldShown) {
                expectInside(windowBox(game->lifeGold), w.frame, "the gold and life bar");
                for (int tag : {GameScene::kTagLifeTime, GameScene::kTagGoldLabel, GameScene::kTagLifeLabel})
                    expectShows(img, game->lifeGold->getChildByTag(tag), "bar label " + std::to_string(tag));
                game->OpenHeaderFooter();
            }
            // Cleared before closing, because the next look needs the same game scene and must not
            // be taken to the map.
            finish->returnToMap = false;
            finish->closePopup(true, false);
            harness->advance(1.5);
        }
    }
}

TEST_F(ResultScreenshotTest, FooterMenuOpenAndTheSceneAfterATurn) {
    for (const Window& w : kWindows) {
        SCOPED_TRACE(w.name);
        showGame(w.frame);
        if (HasFatalFailure()) return;
        // Set by hand because the test calls the press handler directly and does not depend on the
        // board having just become ready.
        game->canTouch = true;
        game->PressMenu(game->footer->getChildByTag(GameScene::kTagMenuButton));
        harness->advance(1);
        Image img = render(std::string("hud_menu_") + w.name);
        for (int tag : {GameScene::kTagMenuButton, GameScene::kTagEffectButton, GameScene::kTagMusicButton,
                        GameScene::kTagExitButton}) {
            const Node* button = game->footer->getChildByTag(tag);
            expectInside(windowBox(button), w.frame, "menu button " + std::to_string(tag));
            expectShows(img, button, "menu button " + std::to_string(tag));
        }

        // The window turns: the scene is laid out for the other orientation.
        const Size turned(w.frame.height, w.frame.width);
        // The view gets its new size before the app is told about the turn, so that the layout
        // works with the turned window. The message is "1" for a window wider than high and "0"
        // otherwise.
        harness->director().getOpenGLView().setFrameSize(turned);
        app->applicationScreenOrientationChange(turned.width > turned.height ? "1" : "0", turned);
        harness->advance(0.5);
        img = render(std::string("turned_") + w.name);
        const View& view = harness->director().getOpenGLView();
        EXPECT_FLOAT_EQ(view.getScaleX(), view.getScaleY()) << "pictures keep their shape";
        expectInside(windowBox(game->header), turned, "the header");
        expectInside(windowBox(game->footer), turned, "the footer");
        const Rect board = windowBox(game->boardClip);
        // The board has 8 rows of 8 cells, so a box with equal sides means square cells; 1 pixel
        // is left for rounding.
        EXPECT_NEAR(board.size.width, board.size.height, 1) << "square cells";
        expectShows(img, game->header->getChildByTag(GameScene::kTagScoreLabel), "the score");
        // This window has been turned, so the next one starts afresh. The app goes first, while
        // the harness still exists, and game is stale until showGame finds the new scene.
        app.reset();
        harness.reset();
    }
}

TEST_F(ResultScreenshotTest, BuyPopupForALifeMovesAndAPowerUpPack) {
    for (const Window& w : kWindows) {
        SCOPED_TRACE(w.name);
        showGame(w.frame);
        if (HasFatalFailure()) return;
        app->user.gold = 120;
        app->user.life = 2;
        // Changing the user's numbers does not redraw anything, so the gold and life displays are
        // refreshed by hand.
        game->RefreshGold(false);
        game->RefreshLife();
        PopupLevelBuyEntity* buy = game->buyPopup;
        ASSERT_NE(buy, nullptr);
        struct Offer {
            const char* name;
            std::function<void()> open;
            // The second argument of showGivePowerUp picks the picture: 0 shows kTagItem itself
            // and 6 shows kTagItem + 6. Only the pack is expected to carry a badge as well.
            std::vector<int> shown;
        } offers[] = {
            {"life", [&] { game->showGiveLife(nullptr); }, {PopupLevelBuyEntity::kTagVideo}},
            {"moves", [&] { game->showGivePowerUp(nullptr, 0, 3, 2); },
             {PopupLevelBuyEntity::kTagItem, PopupLevelBuyEntity::kTagLight}},
            {"pack", [&] { game->showGivePowerUp(nullptr, 6, 3, 1); },
             {PopupLevelBuyEntity::kTagItem + 6, PopupLevelBuyEntity::kTagBadge, PopupLevelBuyEntity::kTagLight}},
        };
        for (const Offer& o : offers) {
            SCOPED_TRACE(o.name);
            o.open();
            harness->advance(1);
            const Image img = render(std::string("buy_") + o.name + "_" + w.name);
            expectInside(windowBox(buy), w.frame, "the popup");
            for (int tag : {PopupLevelBuyEntity::kTagTitle, PopupLevelBuyEntity::kTagExplanation,
                            PopupLevelBuyEntity::kTagBuy, PopupLevelBuyEntity::kTagClose})
                expectShows(img, buy->getChildByTag(tag), "child " + std::to_string(tag));
            for (int tag : o.shown) expectShows(img, buy->getChildByTag(tag), "child " + std::to_string(tag));
            // The price is a child of the button's sprite, not of the popup, so a search by tag in
            // the popup itself would not reach it.
            auto* price = buy->getChildByTag<TOVButton>(PopupLevelBuyEntity::kTagBuy)->getButtonSprite()->getChildByTag(
                PopupLevelBuyEntity::kTagPrice);
            expectShows(img, price, "the price");
            buy->pressClosePopup(nullptr);
            // Time for the popup to close; the next offer opens the same popup object.
            harness->advance(1.5);
        }
    }
}

TEST_F(ResultScreenshotTest, FooterWithPowerUpButtonsAndAPowerUpWaitingForItsCell) {
    for (const Window& w : kWindows) {
        SCOPED_TRACE(w.name);
        showGame(w.frame);
        if (HasFatalFailure()) return;
        // Several counts are zero on purpose: a slot must be drawn whether or not the player owns
        // its power-up, and the loop below checks every slot.
        app->user.powerUps = {3, 0, 1, 0, 0, 0, 0};
        app->isConnected = true;
        // Carries the counts and the connection state set above over to the footer before the
        // picture is taken.
        game->refreshScene();
        game->canTouch = true;
        Image img = render(std::string("hud_powerups_") + w.name);
        for (int i = 0; i < GameScene::kPowerUpSlots; ++i) {
            const Node* slot = game->footer->getChildByTag(GameScene::kTagPowerUpSlot + i);
            expectInside(windowBox(slot), w.frame, "slot " + std::to_string(i));
            expectShows(img, slot, "slot " + std::to_string(i));
        }
        game->PressPowerup(game->footer->getChildByTag(GameScene::kTagPowerUpSlot));
        game->setPointer(Vec2(3, 3), Vec2(3, 3));
        harness->advance(1);
        img = render(std::string("hud_powerup_use_") + w.name);
        // The casts give the braced list a single element type, which the loop needs to deduce
        // what it runs over.
        for (int tag : {int(GameScene::kTagPowerUpPicture), int(GameScene::kTagPowerUpOk),
                        int(GameScene::kTagPowerUpCancel)}) {
            const Node* n = game->footer->getChildByTag(tag);
            expectInside(windowBox(n), w.frame, "use " + std::to_string(tag));
            expectShows(img, n, "use " + std::to_string(tag));
        }
        // Ends the waiting state before the app and the harness are dropped, in the same order as
        // after the turned window.
        game->PressPowerUpCancel(nullptr);
        app.reset();
        harness.reset();
    }
}

}  // namespace
