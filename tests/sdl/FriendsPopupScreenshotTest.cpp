// Screenshots of the messages popup with one message of each kind and of the life request popup
// with three friends (one unticked), over the level map, in both orientations of both size
// classes. The pictures go to the build's screenshot folder for a look; the checks say what each
// must show: the popup inside the window, its parts visible, and each row's parts apart inside it.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/scene/TableView.h"
#include "tests/sdl/ScreenshotSupport.h"
#include "tests/support/NodeBoxes.h"
#include "tests/ui/LevelMapFixture.h"
#include "ui/PopupHelpRequest.h"
#include "ui/PopupLifeRequest.h"
#include "ui/PopupMessages.h"

using namespace platform;
using namespace kelvara::test;

namespace {

// Checks three popups opened over a live level map, by node geometry and by what the rendered
// picture shows. Each test loops over the window sizes and starts a fresh app through openMapIn,
// which fills the friends and messages before the map is shown. It then opens its popup, lets it
// run for a while and renders one picture. Pixel checks read that picture, while position checks
// ask the node tree, so both must describe the same moment. The two list tests hand their table to
// expectRows for the checks inside each row.
class FriendsPopupScreenshotTest : public LevelMapFixture {
protected:
    // The map in window `w` of a connected player with friends and one message of each kind.
    bool openMapIn(const Window& w) {
        // Drops the app and harness of the previous window, so pointers taken from that round must
        // not be used after this.
        app.reset();
        harness.reset();
        startApp(w.frame);
        // A fatal assertion inside a helper only leaves that helper, so its failure has to be
        // asked for here. The callers return on false, which skips the remaining windows too.
        if (HasFatalFailure()) return false;
        app->isConnected = true;
        app->arrayRequestLife = {social::recordText("g-1", "Bea Berger")};
        app->arrayReceiveLife = {social::recordText("g-2", "Hugo Hansen")};
        app->arrayRequestHelp = {social::recordText("g-3", "Maximiliane Okafor-Petrov")};
        app->arrayReceiveHelp = {social::recordText("g-4", "Ivan Ilic")};
        app->messageCount = 4;
        // Only the first entry spells out std::pair: the list's element type is deduced from it
        // and the plain braces convert to it. The long third name is the hardest case for the
        // check that text is not cut.
        for (auto [id, name] : {std::pair{"g-1", "Bea Berger"}, {"g-2", "Hugo Hansen"}, {"g-5", "Konstantin Alexandrovich Petrov"}}) {
            GameFriendsDM f;
            f.fuid = id;
            f.fname = name;
            app->arrayGameFriends.push_back(f);
        }
        showMap();
        return !HasFatalFailure();
    }

    // Every row of `table` in view: its parts show and keep apart within the row.
    void expectRows(const Image& shot, TableView* table, int rows, int content, const std::vector<int>& parts) {
        const Rect list = windowBox(*harness, table);
        for (int i = 0; i < rows; ++i) {
            TableViewCell* cell = table->cellAtIndex(i);
            ASSERT_NE(cell, nullptr) << "row " << i << " is in view";
            // A content tag of 0 means the parts are direct children of the cell; otherwise they
            // hang under the child with that tag.
            Node* holder = content ? cell->getChildByTag(content) : cell;
            ASSERT_NE(holder, nullptr);
            const Rect row = windowBox(*harness, cell);
            // Only the row's centre has to lie in the list, so a row clipped a little at the edge
            // still passes.
            EXPECT_TRUE(list.containsPoint(Vec2(row.getMidX(), row.getMidY()))) << "row " << i;
            // Starts empty for each row, so parts are compared within their own row and never with
            // those of another.
            std::vector<std::pair<std::string, Rect>> boxes;
            for (int tag : parts) {
                Node* part = holder->getChildByTag(tag);
                ASSERT_NE(part, nullptr) << "row " << i << " part " << tag;
                Rect r = windowBox(*harness, part);
                if (auto* label = dynamic_cast<Label*>(part)) {
                    // A label's letters, not its box, must stay clear of the others.
                    const Rect inWindow = onScreen(label, letters(*label));
                    const View& view = harness->director().getOpenGLView();
                    const Vec2 a = view.designToWindow(inWindow.origin);
                    const Vec2 b = view.designToWindow(Vec2(inWindow.getMaxX(), inWindow.getMaxY()));
                    // Mapping to the window can swap which corner is the upper one, hence the
                    // minimum and absolute difference: corners (10, 90) and (60, 70) give origin
                    // (10, 70) and size 50 x 20.
                    r = Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y));
                    EXPECT_TRUE(inside(r, windowBox(*harness, part))) << "row " << i << " text " << tag << " is not cut";
                }
                EXPECT_GT(spread(shot, r), 12) << "row " << i << " part " << tag << " shows";
                EXPECT_TRUE(inside(r, row)) << "row " << i << " part " << tag << " " << show(r) << " in " << show(row);
                boxes.emplace_back("row " + std::to_string(i) + " part " + std::to_string(tag), r);
            }
            expectApart(boxes);
        }
    }
};

}  // namespace

TEST_F(FriendsPopupScreenshotTest, MessagesPopupListsEachKindOfMessage) {
    for (const Window& w : kWindows) {
        SCOPED_TRACE(w.name);
        if (!openMapIn(w)) return;
        map->PressMessages(nullptr);
        harness->advance(1.5);
        // Rendered ahead of the checks, so the picture is there to look at even when one of them
        // fails.
        const Image shot = renderScreenshot(*harness, std::string("messages_popup_") + w.name);
        PopupMessages* popup = map->messagesPopup;
        ASSERT_TRUE(popup->isOpen);
        expectInside(windowBox(*harness, popup), w.frame);
        for (int tag : {int(PopupMessages::kTagTitle), int(PopupMessages::kTagClose)})
            EXPECT_GT(spread(shot, windowBox(*harness, popup->getChildByTag(tag))), 15) << "child " << tag << " shows";
        EXPECT_FALSE(popup->getChildByTag(PopupMessages::kTagEmpty)->isVisible());
        auto* table = popup->getChildByTag<TableView>(PopupMessages::kTagTable);
        ASSERT_NE(table, nullptr);
        // One row for each of the four one-entry lists filled in openMapIn; a message added there
        // changes this count.
        ASSERT_EQ(table->numberOfCells(), 4);
        expectRows(shot, table, 4, PopupMessages::kTagRowContent,
                   {PopupMessages::kTagRowName, PopupMessages::kTagRowText, PopupMessages::kTagRowButton});
    }
}

TEST_F(FriendsPopupScreenshotTest, LifeRequestPopupListsTheFriendsWithTheirTicks) {
    for (const Window& w : kWindows) {
        SCOPED_TRACE(w.name);
        if (!openMapIn(w)) return;
        map->showRequestLife(nullptr);
        // Changes only the popup's data, after it has opened; the reload below brings the rows in
        // line with it.
        map->lifeRequestPopup->selected[1] = false;
        harness->advance(1.5);
        PopupLifeRequest* popup = map->lifeRequestPopup;
        auto* table = popup->getChildByTag<TableView>(PopupFriendRequest::kTagTable);
        ASSERT_NE(table, nullptr);
        // Has to come before the picture and the cell lookups, which would otherwise be able to
        // show the second row still ticked.
        table->reloadData();
        const Image shot = renderScreenshot(*harness, std::string("life_request_popup_") + w.name);
        ASSERT_TRUE(popup->isOpen);
        expectInside(windowBox(*harness, popup), w.frame);
        for (int tag : {int(PopupFriendRequest::kTagTitle), int(PopupFriendRequest::kTagClose),
                        int(PopupFriendRequest::kTagSend), int(PopupFriendRequest::kTagInfo)})
            EXPECT_GT(spread(shot, windowBox(*harness, popup->getChildByTag(tag))), 15) << "child " << tag << " shows";
        expectApart({{"title", windowBox(*harness, popup->getChildByTag(PopupFriendRequest::kTagTitle))},
                     {"info", windowBox(*harness, popup->getChildByTag(PopupFriendRequest::kTagInfo))},
                     {"close", windowBox(*harness, popup->getChildByTag(PopupFriendRequest::kTagClose))},
                     {"list", windowBox(*harness, table)},
                     {"send", windowBox(*harness, popup->getChildByTag(PopupFriendRequest::kTagSend))}});
        ASSERT_EQ(table->numberOfCells(), 3);
        // The tick box stands in for the tick here, because the tick of row 1 is hidden and could
        // not pass a check that it shows.
        expectRows(shot, table, 3, 0,
                   {PopupFriendRequest::kTagRowAvatar, PopupFriendRequest::kTagRowName,
                    PopupFriendRequest::kTagRowTickBox});
        EXPECT_TRUE(table->cellAtIndex(0)->getChildByTag(PopupFriendRequest::kTagRowTick)->isVisible());
        EXPECT_FALSE(table->cellAtIndex(1)->getChildByTag(PopupFriendRequest::kTagRowTick)->isVisible());
    }
}

TEST_F(FriendsPopupScreenshotTest, EmptyHelpRequestPopupSaysWhy) {
    for (const Window& w : kWindows) {
        SCOPED_TRACE(w.name);
        if (!openMapIn(w)) return;
        // Must happen before the popup is opened, so that it opens with no friends to list.
        app->arrayGameFriends.clear();
        map->showRequestHelp(nullptr);
        harness->advance(1.5);
        const Image shot = renderScreenshot(*harness, std::string("help_request_empty_") + w.name);
        PopupFriendRequest* popup = map->helpRequestPopup;
        auto* notice = popup->getChildByTag<Label>(PopupFriendRequest::kTagEmpty);
        ASSERT_TRUE(notice && notice->isVisible());
        EXPECT_FALSE(popup->getChildByTag(PopupFriendRequest::kTagSend)->isVisible());
        // These boxes stay in design coordinates, so they compare directly with box(); the pixel
        // check below needs windowBox, as the picture is in window pixels.
        const Rect text = onScreen(notice, letters(*notice));
        EXPECT_TRUE(inside(text, box(notice))) << "the notice is not cut";
        EXPECT_TRUE(inside(text, box(popup->getChildByTag(PopupFriendRequest::kTagArea)))) << "on its panel";
        EXPECT_GT(spread(shot, windowBox(*harness, notice)), 15);
    }
}
