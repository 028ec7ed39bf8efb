// The start banner over a game scene with the generated art: it rises with the level's goals,
// stays 1.5 s, leaves over the top, and then play begins.
#include <gtest/gtest.h>

#include "board/GameScene.h"
#include "platform/scene/Label.h"
#include "tests/support/BoardPicture.h"
#include "tests/support/LogCapture.h"
#include "tests/ui/PopupFixture.h"
#include "ui/PopupGameStart.h"

using namespace platform;
using namespace kelvara::test;

namespace {

// Plays the opening of a level in a real game scene and follows the start banner by its position,
// its child tags and the sounds it plays. showGame() sets up the window and art, hands the
// application a level written as text, and fetches the scene and its banner by tag; both tests
// start with it. One test then moves the harness clock through the banner's whole life up to the
// first accepted tap. The other feeds the same banner goals of several level types and reads its
// labels back.
class PopupGameStartTest : public PopupFixture {
protected:
    // A collect level of 12 balloons of colour 1 and 9 of colour 2 on a board without lines.
    void showGame() {
        // A fatal assertion inside a helper ends only that helper, so the failure is checked here
        // and again by each test after showGame(); otherwise the null pointers would be used.
        open();
        if (HasFatalFailure()) return;
        BoardPicture p;
        p.rows = {"121212", "212121", "121212", "212121", "121212", "212121"};
        p.genp = p.botp = {{1, 1}, {2, 1}};
        p.leveltype = 2;
        p.collect = {{1, 12}, {2, 9}};
        // The play mode and level text are set before the scene is shown, because the scene builds
        // its board on creation.
        app->playMode = 1;
        app->testLevelText = p.levelText();
        GameScene::registerScene();
        showScene(kGameScene);
        game = harness->find<GameScene>({0});
        ASSERT_NE(game, nullptr);
        banner = game->getChildByTag<PopupGameStart>(GameScene::kTagStartPopup);
        ASSERT_NE(banner, nullptr);
    }
    std::string text(int tag) const {
        const auto* label = banner->getChildByTag<Label>(tag);
        return label ? label->getString() : "(none)";
    }
    // The banner's place at rest: the lower left corner that centres it in the scene, moved by the
    // layout's own offset. For a host 480 wide and a banner 300 wide, x is 90 before the offset.
    Vec2 resting() const {
        const Size host = game->getContentSize(), own = banner->getContentSize();
        return Vec2((host.width - own.width) / 2, (host.height - own.height) / 2) +
               PopupGameStartLayout::get().centreOffset;
    }
    // Counts how often a sound was played, so that a test can tell one play from a repeated one.
    int played(const std::string& file) const {
        int n = 0;
        for (const std::string& f : audio->played()) n += f == file;
        return n;
    }

    LogCapture log;
    GameScene* game = nullptr;
    PopupGameStart* banner = nullptr;
};

}  // namespace

TEST_F(PopupGameStartTest, RisesWithTheGoalsStaysOneAndAHalfSecondsLeavesAndThenPlayBegins) {
    showGame();
    if (HasFatalFailure()) return;
    ASSERT_EQ(game->startPopup, static_cast<GameStartBanner*>(banner));
    EXPECT_FALSE(banner->isVisible());
    // The board is built at creation; the banner comes 0.35 s later, from below the screen.
    harness->advance(GameScene::kStartBannerDelay - GameApp::kSceneFadeSeconds + 0.01);
    ASSERT_TRUE(banner->isOpen);
    EXPECT_TRUE(banner->isVisible());
    // The origin is at the bottom of the scene, so a negative y means that the banner starts below
    // the edge.
    EXPECT_LT(banner->getPosition().y, 0);
    EXPECT_EQ(played("game_start_end_pop_up_opening_effect.mp3"), 1);
    EXPECT_EQ(text(PopupGameStart::kTagSentence), "Collect balloons!");
    EXPECT_EQ(text(PopupGameStart::kTagTitle), "Targets");
    EXPECT_TRUE(banner->getChildByTag(100) && banner->getChildByTag(102)) << "a picture for each goal";
    // Goals take tags in pairs from 100: the picture on the even tag, the amount on the odd one
    // after it. Two goals fill 100 to 103, so 104 must be free.
    EXPECT_EQ(text(101), "12");
    EXPECT_EQ(text(103), "9");
    EXPECT_EQ(banner->getChildByTag(104), nullptr);

    harness->advance(0.8);  // the rise with its bounce
    EXPECT_EQ(banner->getPosition(), resting());
    EXPECT_FALSE(banner->isAnimating);
    // The checks just before and just after the end of the stay lie 0.02 s apart, so a stay that
    // is noticeably shorter or longer fails one of them.
    harness->advance(VerticalPopup::kStay - 0.02);
    EXPECT_TRUE(banner->isOpen) << "it stays 1.5 s";
    EXPECT_FALSE(game->canTouch);
    harness->advance(0.02);
    EXPECT_FALSE(banner->isOpen) << "then it leaves by itself";
    EXPECT_EQ(played("game_start_end_pop_up_closing_effect.mp3"), 1);
    harness->advance(0.8);
    EXPECT_FALSE(banner->isVisible());
    EXPECT_GT(banner->getPosition().y, game->getContentSize().height) << "over the top edge";

    // Waits in steps of 0.1 s for at most 5 s, so a board that never opens for input fails the
    // assertion below instead of hanging the test.
    for (int i = 0; i < 50 && !game->canTouch; ++i) harness->advance(0.1);
    ASSERT_TRUE(game->canTouch) << "the first gravity pass has run and the board accepts input";
    harness->tap(game->boardNode->convertToWorldSpace(game->getBalloonPosCenter(2, 3)));
    EXPECT_EQ(game->selectedCell, Vec2(2, 3));
}

// The goals are set on the hidden banner directly, without waiting for it to open. Level types 3
// and 7 show the 4500 points as their single row, even when type 7 is given a kind and a goal.
TEST_F(PopupGameStartTest, TheGoalIsSaidInWordsAndPicturesForEveryLevelType) {
    showGame();
    if (HasFatalFailure()) return;
    struct Case {
        int levelType;
        std::vector<int> kinds, goals;
        const char* sentence;
        std::vector<std::pair<int, std::string>> labels;  // tag, text
        // The tag after the last row, 100 plus two for each row. Going from two rows to one, as
        // from type 1 to type 2, shows whether tags 102 and 103 of the earlier call were removed.
        int firstFreeTag;
    } cases[] = {
        {0, {101, 103}, {3, 1}, "Move targets on the top of the line!", {{101, "3"}, {103, "1"}}, 104},
        {1, {4, 102}, {20, 2}, "Collect balloons! \nMove targets on the top of the line!", {{101, "20"}, {103, "2"}}, 104},
        {2, {5}, {30}, "Collect balloons!", {{101, "30"}}, 102},
        {3, {}, {}, "Collect points!", {{101, "4500"}}, 102},
        {7, {1}, {4}, "Collect points!", {{101, "4500"}}, 102},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.levelType);
        banner->setFirstValue(c.kinds, c.goals, c.levelType, 4500, 25);
        EXPECT_EQ(text(PopupGameStart::kTagSentence), c.sentence);
        for (const auto& [tag, expected] : c.labels) EXPECT_EQ(text(tag), expected) << tag;
        EXPECT_TRUE(banner->getChildByTag(100));
        EXPECT_EQ(banner->getChildByTag(c.firstFreeTag), nullptr) << "the row of the earlier call is gone";
    }
}
