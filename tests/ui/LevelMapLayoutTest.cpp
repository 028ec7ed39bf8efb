// The level map's fixed controls and its level popup laid out with the generated art in both
// orientations of every size class: everything stays inside the window, every text fits its box
// and the parts keep apart.
#include <gtest/gtest.h>

#include "platform/scene/Label.h"
#include "platform/scene/ProgressTimer.h"
#include "tests/support/NodeBoxes.h"
#include "tests/ui/LevelMapFixture.h"

using namespace kelvara::test;

namespace {

// Every label among the children of `parent` shows its whole text inside its box.
void expectLabelsFit(const Node* parent) {
    // Only direct children are looked at, so the caption on a button's sprite needs a call of its
    // own with that sprite as the parent.
    for (const RefPtr<Node>& child : parent->getChildren()) {
        const auto* label = dynamic_cast<const Label*>(child.get());
        if (!label || label->getString().empty()) continue;
        // Both boxes are in the label's own space, so its place and scale on the screen do not
        // matter here.
        EXPECT_TRUE(inside(letters(*label), Rect(Vec2(), label->getContentSize())))
            << "\"" << label->getString() << "\" " << show(letters(*label)) << " fits its box "
            << show(Rect(Vec2(), label->getContentSize()));
    }
}

class LevelMapLayoutTest : public LevelMapFixture {};

// Three window sizes, each followed by the same size with its sides swapped.
const Size kWindows[] = {{320, 240}, {240, 320}, {480, 320}, {320, 480}, {1280, 720}, {720, 1280}};

}  // namespace

TEST_F(LevelMapLayoutTest, StatusBarMessagesAndMenuFitEveryScreen) {
    for (Size frame : kWindows) {
        SCOPED_TRACE(std::to_string(int(frame.width)) + "x" + std::to_string(int(frame.height)));
        // SetUp runs once for the whole test, so each window has to drop the application and
        // harness of the one before; startApp then makes new ones.
        app.reset();
        harness.reset();
        startApp(frame);
        ASSERT_FALSE(HasFatalFailure());
        // Set before the map is built, so the bar and the badge are measured with six digits of
        // gold and a two-digit message count.
        app->user.life = 2;
        app->user.timeStamp = int(harness->now()) + 3000;
        app->user.gold = 123456;
        app->messageCount = 42;
        showMap();
        ASSERT_FALSE(HasFatalFailure());
        // The menu has to be open, with a second to settle, before the effects, music and exit
        // buttons are measured.
        map->PressMenu(nullptr);
        harness->advance(1);
        // The window in design units, the space that box() measures in, and not in the pixels of
        // the frame.
        const Rect window(0, 0, app->designSize.width, app->designSize.height);
        Node* bar = map->getChildByTag(LevelScene::kTagStatusBar);
        expectLabelsFit(bar);
        std::vector<std::pair<std::string, Rect>> parts;
        for (const RefPtr<Node>& child : bar->getChildren()) parts.push_back({"status bar part", box(child.get())});
        // Starts from the first part's own box, so the union holds nothing but parts; the bar must
        // have at least one child.
        Rect barArea = parts.front().second;
        for (auto& [name, r] : parts) {
            EXPECT_TRUE(inside(r, window)) << name << " " << show(r);
            barArea = barArea.unionWithRect(r);
        }
        // The order matters: the loop at the end takes the entries from index 3 on as the buttons
        // on the menu bar. The bar itself is left out, since it overlaps them and expectApart
        // would fail.
        std::vector<std::pair<std::string, Rect>> controls = {
            {"status bar", barArea},
            {"messages", box(map->getChildByTag(LevelScene::kTagMessages))},
            {"menu", box(map->getChildByTag(LevelScene::kTagMenu))},
            {"effects", box(map->getChildByTag(LevelScene::kTagMenuEffect))},
            {"music", box(map->getChildByTag(LevelScene::kTagMenuMusic))},
            {"exit", box(map->getChildByTag(LevelScene::kTagMenuExit))},
        };
        for (auto& [name, r] : controls) EXPECT_TRUE(inside(r, window)) << name << " " << show(r);
        expectApart(controls);
        auto* messages = map->getChildByTag<TOVButton>(LevelScene::kTagMessages);
        expectLabelsFit(messages->getButtonSprite());
        // The bar stands behind the three buttons it carries.
        const Rect menuBar = box(map->getChildByTag(LevelScene::kTagMenuBar));
        for (size_t i = 3; i < controls.size(); ++i)
            EXPECT_TRUE(overlaps(controls[i].second, menuBar)) << controls[i].first << " on the menu bar";
    }
}

TEST_F(LevelMapLayoutTest, LevelPopupFitsEveryScreen) {
    for (Size frame : kWindows) {
        SCOPED_TRACE(std::to_string(int(frame.width)) + "x" + std::to_string(int(frame.height)));
        app.reset();
        harness.reset();
        startApp(frame);
        ASSERT_FALSE(HasFatalFailure());
        // Above the three levels shown below, so the player has already reached each of them.
        app->user.level = 10;
        showMap();
        ASSERT_FALSE(HasFatalFailure());
        for (int level : {9, 2, 4}) {
            SCOPED_TRACE(level);
            map->showLevel(level);
            harness->advance(1);
            PopupLevelPlay* p = levelPopup();
            const Rect window(0, 0, app->designSize.width, app->designSize.height);
            const Rect background = box(p->getChildByTag(p->backgroundTag));
            const Rect header = box(p->getChildByTag(PopupBase::kTagHeader));
            // The union is checked, so a header that stands out above the background must be
            // inside the window too.
            EXPECT_TRUE(inside(background.unionWithRect(header), window)) << show(background.unionWithRect(header));
            expectLabelsFit(p);
            const Rect panel = box(p->getChildByTag(PopupLevelPlay::kTagArea));
            Rect stars = box(p->getChildByTag(PopupLevelPlay::kTagStarBack));
            for (int i = 1; i < 3; ++i) stars = stars.unionWithRect(box(p->getChildByTag(PopupLevelPlay::kTagStarBack + i)));
            Rect row = box(p->getChildByTag(PopupLevelPlay::kTagGoalRow));
            // Levels differ in how many goal parts they have, so tags without a node are skipped.
            // The first tag is read without a check and must exist.
            for (int tag = PopupLevelPlay::kTagGoalRow + 1; tag < PopupLevelPlay::kTagGoalRow + 50; ++tag)
                if (Node* n = p->getChildByTag(tag)) row = row.unionWithRect(box(n));
            // Slot tags run on from kTagSlot, and each of the kSlots nodes must exist, since box()
            // uses its node unchecked.
            Rect slots = box(p->getChildByTag(PopupLevelPlay::kTagSlot));
            for (int i = 1; i < PopupLevelPlay::kSlots; ++i)
                slots = slots.unionWithRect(box(p->getChildByTag(PopupLevelPlay::kTagSlot + i)));
            const auto* title = p->getChildByTag<Label>(PopupLevelPlay::kTagTitle);
            // The title counts by what its letters cover and not by its whole box, whose empty
            // margins may reach over a neighbour.
            expectApart({{"header", header},
                         {"title", onScreen(title, letters(*title))},
                         {"stars", stars},
                         {"panel", panel},
                         {"play", box(p->getChildByTag(PopupLevelPlay::kTagPlay))}});
            expectApart({{"header", header}, {"close", box(p->getChildByTag(PopupLevelPlay::kTagClose))}});
            // Kept out of the list with the panel, because both lie on the panel and would overlap
            // it; the two checks below require just that.
            expectApart({{"goal row", row}, {"slots", slots}});
            EXPECT_TRUE(inside(row, panel)) << "goals " << show(row) << " on the panel " << show(panel);
            EXPECT_TRUE(inside(slots, panel)) << "slots " << show(slots) << " on the panel " << show(panel);
            // Closed and given time to finish, so the next level opens from a closed popup.
            p->closePopup(true, false);
            harness->advance(1.5);
        }
    }
}
