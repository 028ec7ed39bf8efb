// Screenshots of the gold popup over the level map with both reward rows, rendered off-screen
// with the generated art of each size class in both orientations. The pictures are written to the
// build's screenshot folder for a look; the checks say what each must show.
#include <gtest/gtest.h>

#include <string>

#include "platform/scene/TableView.h"
#include "tests/sdl/ScreenshotSupport.h"
#include "tests/ui/LevelMapFixture.h"
#include "ui/PopupLevelBuyGold.h"

using namespace platform;
using namespace kelvara::test;

namespace {

class GoldPopupScreenshotTest : public LevelMapFixture {};

}  // namespace

// The popup lies inside the window, its title, close button and both rows show, and each row's
// picture, reward and button stand apart inside the row's background.
TEST_F(GoldPopupScreenshotTest, BothRewardRowsShow) {
    for (const Window& w : kWindows) {
        SCOPED_TRACE(w.name);
        app.reset();
        harness.reset();
        startApp(w.frame);
        if (HasFatalFailure()) return;
        app->user.gold = 1250;
        app->showLikeRate = true;
        app->likeReward = 10;
        app->rateReward = 25;
        showMap();
        if (HasFatalFailure()) return;
        map->showBuyGold(nullptr);
        harness->advance(1.5);
        const Image shot = renderScreenshot(*harness, std::string("gold_popup_") + w.name);
        PopupLevelBuyGold* gold = map->buyGoldPopup;
        ASSERT_TRUE(gold->isOpen);
        expectInside(windowBox(*harness, gold), w.frame);
        for (int tag : {int(PopupLevelBuyGold::kTagTitle), int(PopupLevelBuyGold::kTagClose)})
            EXPECT_GT(spread(shot, windowBox(*harness, gold->getChildByTag(tag))), 15) << "child " << tag << " shows";
        auto* table = gold->getChildByTag<TableView>(PopupLevelBuyGold::kTagTable);
        ASSERT_NE(table, nullptr);
        const Rect list = windowBox(*harness, table);
        for (int i = 0; i < 2; ++i) {
            TableViewCell* cell = table->cellAtIndex(i);
            ASSERT_NE(cell, nullptr) << "row " << i << " is in view";
            const Rect row = windowBox(*harness, cell->getChildByTag(PopupLevelBuyGold::kTagRowBackground));
            EXPECT_TRUE(list.containsPoint(Vec2(row.getMidX(), row.getMidY()))) << "row " << i;
            Rect parts[3];
            int k = 0;
            for (int tag : {int(PopupLevelBuyGold::kTagRowPicture), int(PopupLevelBuyGold::kTagRowReward),
                            int(PopupLevelBuyGold::kTagRowButton)}) {
                parts[k] = windowBox(*harness, cell->getChildByTag(tag));
                EXPECT_GT(spread(shot, parts[k]), 15) << "row " << i << " part " << tag << " shows";
                EXPECT_GE(parts[k].getMinX(), row.getMinX() - 1) << "row " << i << " part " << tag;
                EXPECT_LE(parts[k].getMaxX(), row.getMaxX() + 1) << "row " << i << " part " << tag;
                ++k;
            }
            EXPECT_LE(parts[0].getMaxX(), parts[1].getMinX()) << "picture and reward stand apart";
            EXPECT_LE(parts[1].getMaxX(), parts[2].getMinX()) << "reward and button stand apart";
        }
    }
}
