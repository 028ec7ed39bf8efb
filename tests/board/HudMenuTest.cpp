// The footer's menu and its toggles, the gold and life bar, and the scene laid out again after
// the window turned, on the virtual clock.
#include <gtest/gtest.h>

#include "app/GameClock.h"
#include "platform/system/Director.h"
#include "tests/board/GoalsTestSupport.h"
#include "ui/PopupExitGame.h"
#include "ui/SoundManager.h"
#include "ui/TOVButton.h"

using namespace kelvara::test;

namespace {

class HudMenuTest : public GoalsFixture {
protected:
    TOVButton* footerButton(GameScene* g, int tag) { return g->footer->getChildByTag<TOVButton>(tag); }
    static std::string picture(TOVButton* b) { return b && b->normalFrame ? b->normalFrame : "<none>"; }
    // The window turns to `frame`, as the desktop reports it.
    void turn(Size frame) {
        harness->director().getOpenGLView().setFrameSize(frame);
        app->applicationScreenOrientationChange(frame.width >= frame.height ? "1" : "0", frame);
        harness->advance(0.05);
    }
};

// The menu opens in 0.3 s after the delays of its three buttons and closes the same way; the
// toggles flip and store the switches, but only while the board takes input.
TEST_F(HudMenuTest, MenuOpensAndItsTogglesAreStored) {
    GameScene* g = play(openBoard());
    g->canTouch = true;
    TOVButton* menu = footerButton(g, GameScene::kTagMenuButton);
    const GAME_FOOTER_DEF& f = GameLayout::get().footer;
    const int items[3] = {GameScene::kTagEffectButton, GameScene::kTagMusicButton, GameScene::kTagExitButton};
    for (int i = 0; i < 3; ++i) EXPECT_EQ(footerButton(g, items[i])->getPosition(), f.menuRestPositions[size_t(i)]);

    g->PressMenu(menu);
    EXPECT_FALSE(g->powerBarShown);
    EXPECT_EQ(picture(menu), "btn_menu_a.png");
    harness->advance(0.51);
    EXPECT_EQ(footerButton(g, GameScene::kTagExitButton)->getPosition(), f.menuButtons[2].position) << "0.2 + 0.3 s";
    EXPECT_NE(footerButton(g, GameScene::kTagEffectButton)->getPosition(), f.menuButtons[0].position) << "0.4 + 0.3 s";
    harness->advance(0.2);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(footerButton(g, items[i])->getPosition(), f.menuButtons[size_t(i)].position);

    TOVButton* effect = footerButton(g, GameScene::kTagEffectButton);
    TOVButton* music = footerButton(g, GameScene::kTagMusicButton);
    g->PressMenuEffect(effect);
    EXPECT_FALSE(app->isEffect);
    EXPECT_FALSE(store->getBoolForKey("user_iseffect"));
    EXPECT_EQ(picture(effect), "btn_menu_effectp.png");
    g->PressMenuMusic(music);
    EXPECT_FALSE(app->isSound);
    EXPECT_FALSE(store->getBoolForKey("user_issound"));
    EXPECT_EQ(picture(music), "btn_menu_soundp.png");
    EXPECT_EQ(audio->currentTrack(), "") << "the music stops";

    // During a cascade the buttons do nothing.
    g->canTouch = false;
    g->PressMenuMusic(music);
    g->PressMenuEffect(effect);
    g->PressMenu(menu);
    EXPECT_FALSE(app->isSound);
    EXPECT_FALSE(app->isEffect);
    EXPECT_FALSE(g->powerBarShown);

    g->canTouch = true;
    app->musicTrack = 2;
    g->PressMenuMusic(music);
    EXPECT_TRUE(app->isSound);
    EXPECT_TRUE(store->getBoolForKey("user_issound"));
    EXPECT_EQ(picture(music), "btn_menu_sound.png");
    EXPECT_EQ(audio->currentTrack(), SoundManager::trackFile(2)) << "the current track starts again";
    EXPECT_NEAR(audio->getBackgroundMusicVolume(), 0.6f, 1e-6);

    g->PressMenu(menu);
    EXPECT_TRUE(g->powerBarShown);
    EXPECT_EQ(picture(menu), "btn_menu.png");
    harness->advance(0.31);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(footerButton(g, items[i])->getPosition(), f.menuRestPositions[size_t(i)]);

    // While a power-up waits, the menu leaves the footer and comes back.
    g->hideMenu();
    harness->advance(0.31);
    EXPECT_EQ(menu->getPosition(), f.menuButton.position + g->footerAway());
    g->showMenu();
    harness->advance(0.31);
    EXPECT_EQ(menu->getPosition(), f.menuButton.position);

    g->PressMenuExitBtn(footerButton(g, GameScene::kTagExitButton));
    EXPECT_TRUE(g->exitPopup->isOpen);
}

TEST_F(HudMenuTest, LifeAndGoldBarShowsTheCountsAndTheTimeToTheNextLife) {
    GameScene* g = play(openBoard());
    app->user.gold = 250;
    app->user.life = 3;
    app->user.timeStamp = int(gameNow()) + 125;
    g->RefreshGold(false);
    g->RefreshLife();
    auto label = [&](int tag) { return g->lifeGold->getChildByTag<Label>(tag)->getString(); };
    EXPECT_EQ(label(GameScene::kTagGoldLabel), "250");
    EXPECT_EQ(label(GameScene::kTagLifeLabel), "3");
    EXPECT_EQ(label(GameScene::kTagLifeTime), "02:05");
    app->user.life = 5;
    app->user.timeStamp = 0;
    g->RefreshLife();
    EXPECT_EQ(label(GameScene::kTagLifeTime), "Full");

    const GAME_LIFEGOLD_DEF& bar = GameLayout::get().lifeGold;
    EXPECT_EQ(g->lifeGold->getPosition(), bar.closedPosition);
    g->OpenLifeGold();
    harness->advance(0.31);
    EXPECT_EQ(g->lifeGold->getPosition(), bar.openPosition);
    g->closeLockLayer();
    harness->advance(0.31);
    EXPECT_EQ(g->lifeGold->getPosition(), bar.closedPosition) << "it leaves with the dimmer";
}

// A scene built while nothing is drawn (a balancing run) has its header, footer and bar as bare
// layers: they still slide where a drawn scene's go, and what the HUD's refreshes keep right
// (the life and gold bounds, a new attempt without a power-up in use) is kept the same.
TEST_F(HudMenuTest, AnUndrawnSceneHasBareHudLayersThatSlideAndKeepTheirBounds) {
    harness->director().setDrawn(false);
    GameScene* g = play(openBoard());
    for (Node* layer : {g->header, g->footer, g->lifeGold}) {
        ASSERT_NE(layer, nullptr);
        EXPECT_EQ(layer->getChildrenCount(), 0u) << "tag " << layer->getTag();
    }

    app->user.life = 7;
    app->user.gold = -3;
    g->RefreshLife();
    g->RefreshGold(true);
    EXPECT_EQ(app->user.life, 5);
    EXPECT_EQ(app->user.gold, 0);

    g->powerUpCode = 3;
    g->powerUpSelecting = true;
    g->resetAttemptGoals();
    EXPECT_EQ(g->powerUpCode, -1);
    EXPECT_FALSE(g->powerUpSelecting);

    const GAME_DEF& layout = GameLayout::get();
    g->CloseHeaderFooter();
    harness->advance(0.31);
    EXPECT_EQ(g->header->getPosition(), layout.header.position + g->headerAway());
    EXPECT_EQ(g->footer->getPosition(), layout.footer.position + g->footerAway());
    EXPECT_EQ(g->lifeGold->getPosition(), layout.lifeGold.openPosition);
    harness->director().setDrawn(true);
}

// A window resized without turning keeps the pictures' shape, before any turn too.
TEST_F(HudMenuTest, AResizeThatKeepsTheOrientationKeepsTheAspect) {
    play(openBoard());
    View& view = harness->director().getOpenGLView();
    view.setFrameSize(Size(720, 320));
    EXPECT_FLOAT_EQ(view.getScaleX(), view.getScaleY());
    EXPECT_EQ(view.getVisibleSize(), Size(480, 320)) << "the whole design area shows";
}

// A turn keeps the board, the score and the stars the score earned, and puts the header, the
// footer and the board in the other orientation's places without stretching the pictures.
TEST_F(HudMenuTest, ATurnLaysTheSceneOutForTheOtherOrientation) {
    BoardPicture p = openBoard();
    p.targetpoint = 5000;
    GameScene* g = play(p);
    g->maxpoint = 1000;
    g->points = 500;  // two stars, though the display has not counted them yet
    GObject* corner = g->getObject(0, 0);
    const Vec2 cornerAt = corner->getPosition();

    for (Size frame : {Size(320, 480), Size(480, 320)}) {
        const bool landscape = frame.width > frame.height;
        SCOPED_TRACE(landscape ? "to landscape" : "to portrait");
        turn(frame);
        const View& view = harness->director().getOpenGLView();
        EXPECT_EQ(view.getDesignResolutionSize(), landscape ? Size(480, 320) : Size(320, 480));
        EXPECT_FLOAT_EQ(view.getScaleX(), view.getScaleY());
        EXPECT_EQ(app->screenType, landscape ? 2 : 3);
        const GAME_DEF& layout = GameLayout::get();
        EXPECT_EQ(g->header->getPosition(), layout.header.position);
        EXPECT_EQ(g->footer->getPosition(), layout.footer.position);
        EXPECT_EQ(g->boardClip->getPosition(), layout.boardOrigin);
        EXPECT_EQ(g->getContentSize(), app->designSize);
        EXPECT_EQ(g->getObject(0, 0), corner) << "the board keeps its objects";
        EXPECT_EQ(corner->getPosition(), cornerAt);
        EXPECT_EQ(labelText(g, GameScene::kTagScoreLabel), "500");
        EXPECT_EQ(labelText(g, GameScene::kTagScoreCaption), "Score");
        EXPECT_NE(g->header->getChildByTag(GameScene::kTagStar + 1), nullptr) << "the second star is earned";
        EXPECT_EQ(g->header->getChildByTag(GameScene::kTagStar + 2), nullptr);
    }

    // A resize that keeps the orientation keeps the pictures' shape.
    harness->director().getOpenGLView().setFrameSize(Size(600, 320));
    const View& view = harness->director().getOpenGLView();
    EXPECT_FLOAT_EQ(view.getScaleX(), view.getScaleY());
}

// A turn while a scene change holds the orientation is laid out once the change is over.
TEST_F(HudMenuTest, ATurnDuringASceneChangeWaitsForIt) {
    GameScene* g = play(openBoard());
    app->isBusy = true;
    turn(Size(320, 480));
    EXPECT_EQ(harness->director().getOpenGLView().getDesignResolutionSize(), Size(480, 320));
    app->isBusy = false;
    harness->advance(0.11);
    EXPECT_EQ(harness->director().getOpenGLView().getDesignResolutionSize(), Size(320, 480));
    EXPECT_EQ(g->header->getPosition(), GameLayout::get().header.position);
}

}  // namespace
