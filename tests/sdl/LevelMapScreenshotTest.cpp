// Screenshots of the level map (its first page and a middle page), of the level popup and of the
// buy popup for a gate over it, rendered off-screen with the generated art of each size class in
// both orientations. The pictures are written to the build's screenshot folder for a look; the
// checks say what every one of them must show.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/sdl/ScreenshotSupport.h"
#include "tests/ui/LevelMapFixture.h"
#include "ui/PopupLevelBuyEntity.h"

using namespace platform;
using namespace kelvara::test;

namespace {


class LevelMapScreenshotTest : public LevelMapFixture {
protected:
    Image render(const std::string& name) { return renderScreenshot(*harness, name); }
    Rect windowBox(const Node* n) const { return kelvara::test::windowBox(*harness, n); }
    // A player at level 6 with stars behind them and friends around them.
    void fillPlayer() {
        app->user.level = 6;
        app->user.life = 3;
        app->user.timeStamp = int(harness->now()) + 2 * 1800 + 425;
        app->user.gold = 1250;
        app->messageCount = 3;
        for (int level = 1; level < 6; ++level) app->guestScores.setConfirmedResult(level, 0, 1 + level % 3);
        const char* ids[] = {"AB12C-9D3F1-00000-11111-2222233333", "ZZ19C-9D3F1-00000-11111-2222233333",
                             "K2P4X-9D3F1-00000-11111-2222233333", "1000042"};
        int levels[] = {6, 6, 3, 6};
        for (int i = 0; i < 4; ++i) {
            GameFriendsDM f;
            f.fuid = ids[i];
            f.fname = "Friend";
            f.level = levels[i];
            app->arrayGameFriends.push_back(f);
        }
    }
};

}  // namespace

// The first page with the current level centred, a middle page, and the level popup; the status
// bar's counters, the messages button and the menu show on every one, inside the window.
TEST_F(LevelMapScreenshotTest, MapPagesAndLevelPopup) {
    for (const Window& w : kWindows) {
        SCOPED_TRACE(w.name);
        app.reset();
        harness.reset();
        startApp(w.frame);
        if (HasFatalFailure()) return;
        fillPlayer();
        showMap();
        if (HasFatalFailure()) return;
        harness->advance(2);
        const Image first = render(std::string("map_first_") + w.name);
        Node* bar = map->getChildByTag(LevelScene::kTagStatusBar);
        for (int tag : {int(LevelScene::kTagTimer), int(LevelScene::kTagGold), int(LevelScene::kTagLives)}) {
            expectInside(windowBox(bar->getChildByTag(tag)), w.frame);
            EXPECT_GT(spread(first, windowBox(bar->getChildByTag(tag))), 15) << "counter " << tag << " shows";
        }
        for (int tag : {int(LevelScene::kTagMessages), int(LevelScene::kTagMenu)})
            expectInside(windowBox(map->getChildByTag(tag)), w.frame);
        TOVButton* current = levelButton(6);
        ASSERT_NE(current, nullptr);
        expectInside(windowBox(current), w.frame);
        EXPECT_GT(spread(first, windowBox(current)), 15) << "the current level shows";

        map->PressMenu(nullptr);
        harness->advance(1);
        render(std::string("map_menu_") + w.name);
        for (int tag : {int(LevelScene::kTagMenuEffect), int(LevelScene::kTagMenuMusic), int(LevelScene::kTagMenuExit)})
            expectInside(windowBox(map->getChildByTag(tag)), w.frame);
        map->PressMenu(nullptr);

        map->showLevel(4);
        harness->advance(1.5);
        const Image popup = render(std::string("map_popup_") + w.name);
        PopupLevelPlay* p = levelPopup();
        expectInside(windowBox(p), w.frame);
        for (int tag : {int(PopupLevelPlay::kTagTitle), int(PopupLevelPlay::kTagPlay), PopupLevelPlay::kTagGoalRow + 2,
                        int(PopupLevelPlay::kTagSlot), PopupLevelPlay::kTagSlot + 4})
            EXPECT_GT(spread(popup, windowBox(p->getChildByTag(tag))), 15) << "popup child " << tag << " shows";
        p->closePopup(true, false);
        harness->advance(1.5);

        // A gate bought with gold, offered over the map at the map's price.
        map->showGiveLock(nullptr, 4);
        harness->advance(1.5);
        const Image gate = render(std::string("map_buy_gate_") + w.name);
        PopupLevelBuyEntity* buy = map->buyPopup;
        expectInside(windowBox(buy), w.frame);
        for (int tag : {int(PopupLevelBuyEntity::kTagTitle), int(PopupLevelBuyEntity::kTagHelpLock),
                        int(PopupLevelBuyEntity::kTagBuy), int(PopupLevelBuyEntity::kTagExplanation)})
            EXPECT_GT(spread(gate, windowBox(buy->getChildByTag(tag))), 15) << "buy popup child " << tag << " shows";
        buy->pressClosePopup(nullptr);
        harness->advance(1.5);

        map->floatLevel(70);
        harness->advance(2);
        const Image middle = render(std::string("map_middle_") + w.name);
        TOVButton* far = levelButton(70);
        ASSERT_NE(far, nullptr);
        expectInside(windowBox(far), w.frame);
        EXPECT_GT(spread(middle, windowBox(far)), 15) << "a middle level shows";
    }
}
