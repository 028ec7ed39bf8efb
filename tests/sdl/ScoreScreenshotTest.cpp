// Screenshots of the level popup with the friends' scores beside it, in both orientations of both
// size classes: the panel stands inside the window, clear of the popup, and its rows, the
// player's among them, show their names and scores.
#include <gtest/gtest.h>

#include <string>

#include "platform/scene/Label.h"
#include "tests/sdl/ScreenshotSupport.h"
#include "tests/ui/LevelMapFixture.h"
#include "ui/PopupSubScore.h"

using namespace platform;
using namespace kelvara::test;

namespace {

// Opens the level popup in each of the four windows, feeds the panel beside it six made-up scores
// and checks the rendered picture. Each pass builds its own app and map, so no layout carries over
// between window sizes. Boxes come from the scene's nodes and are then measured in the picture, so
// a label that is placed but not drawn fails too.
class ScoreScreenshotTest : public LevelMapFixture {};

TEST_F(ScoreScreenshotTest, LevelPopupWithTheFriendsScores) {
    for (const Window& w : kWindows) {
        SCOPED_TRACE(w.name);
        // The app of the previous window goes before the harness it ran on.
        app.reset();
        harness.reset();
        startApp(w.frame);
        // A failed ASSERT inside a helper leaves only that helper, so the test has to stop itself
        // here.
        if (HasFatalFailure()) return;
        app->user.level = 6;
        app->user.fuid = "AB12C-9D3F1-00000-11111-2222233333";
        showMap();
        if (HasFatalFailure()) return;
        map->showLevel(4);
        harness->advance(1.5);
        const char* names[] = {"Kathleen", "Mo", "Ravi", "Me", "Jonathan", "Lu"};
        std::vector<ScoresDM> rows;
        for (int i = 0; i < 6; ++i) {
            ScoresDM s;
            // Row 3 carries the player's own fuid, which ties it to the user set above; the others
            // differ in their first characters.
            s.fuid = i == 3 ? app->user.fuid : "K" + std::to_string(i) + "P4X-9D3F1-00000-11111-2222233333";
            s.fname = names[i];
            // Scores fall down the list, from 98765 in row 0 through 77396 in row 3 to 63150 in
            // row 5.
            s.score = 98765 - 7123 * i;
            rows.push_back(s);
        }
        PopupSubScore* panel = map->scorePanel;
        panel->refreshScores(rows);
        harness->advance(0.5);
        const Image shot = renderScreenshot(*harness, std::string("map_popup_scores_") + w.name);

        const Rect box = windowBox(*harness, panel);
        const Rect popup = windowBox(*harness, levelPopup());
        expectInside(box, w.frame, "panel");
        EXPECT_FALSE(box.intersectsRect(popup)) << "the panel stands beside the popup";
        auto* table = panel->getChildByTag<TableView>(PopupSubScore::kTagTable);
        // Index 3 is the player's place in the rows built above.
        TableViewCell* own = table->cellAtIndex(3);
        ASSERT_NE(own, nullptr) << "the player's row is in view";
        for (const RefPtr<Node>& child : own->getChildren())
            if (auto* label = dynamic_cast<Label*>(child.get())) {
                const Rect text = windowBox(*harness, label);
                EXPECT_GT(spread(shot, text), 10) << label->getString() << " shows";
            }
        EXPECT_GT(spread(shot, windowBox(*harness, panel->getChildByTag(PopupSubScore::kTagTitle))), 15);
    }
}

}  // namespace
