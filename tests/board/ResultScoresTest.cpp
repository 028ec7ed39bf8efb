// A won level on the virtual clock: the result goes up, and the friends' leaderboard of its answer
// shows beside the result popup with the player's row marked.
#include <gtest/gtest.h>

#include <optional>

#include "platform/scene/Sprite.h"
#include "tests/board/GoalsTestSupport.h"
#include "ui/PopupGameEnd.h"
#include "ui/PopupGameFinish.h"
#include "ui/PopupSubScore.h"

using namespace kelvara::test;

namespace {

// The board comes from openBoard with the scene's own popups hooked in, so the upload, the answer
// and the panel meet as they do in play.
class ResultScoresTest : public GoalsFixture {};

TEST_F(ResultScoresTest, AWonLevelGoesUpAndTheResultPopupShowsTheLeaderboardOfTheAnswer) {
    app->user.level = 4;
    app->selectedLevel = 4;
    app->user.fuid = "ME";
    app->isConnected = true;
    app->serviceBaseUrl = "http://service.test/";
    ScriptedTransport& service = harness->transport();
    // "scores.php" is part of both userscores.php and getscores.php, so both calls stay open until
    // the test answers them. Other calls fail at once.
    service.setResponder([](const HttpCall& c) -> std::optional<HttpResponse> {
        if (c.url.find("scores.php") != std::string::npos) return std::nullopt;
        return ScriptedTransport::failure();
    });
    GameScene* g = play(openBoard());
    g->endBanner = g->gameEndPopup;
    g->finishPopup = g->gameFinishPopup;
    g->scorePanel = g->subScorePopup;
    g->playMode = 0;
    // With no budget left the next evaluation ends the attempt, and there is nothing to convert
    // into bonus points, so 750 is also the score uploaded.
    g->budgetLeft = g->gameCounter = 0;
    g->points = 750;
    g->maxpoint = 1000;
    g->endMoveEvaluation();
    // The rise takes up to 0.8 s, the rest 1.5 s and the leaving about 0.8 s, together about 3.1
    // s, so 3.2 s is past the whole banner.
    harness->advance(3.2);  // the end banner comes and goes
    g->endMoveEvaluation();
    g->endMoveEvaluation();
    harness->advance(1);

    const auto uploads = service.callsTo("userscores.php");
    ASSERT_EQ(uploads.size(), 1u);
    EXPECT_EQ(ScriptedTransport::formField(uploads[0].body, "level"), "4");
    EXPECT_EQ(ScriptedTransport::formField(uploads[0].body, "scores"), "750");
    PopupSubScore* panel = g->subScorePopup;
    ASSERT_TRUE(g->gameFinishPopup->isOpen);
    EXPECT_TRUE(panel->isOpen) << "the panel comes with the result popup";
    ASSERT_EQ(service.callsTo("getscores.php").size(), 1u);

    // Only the upload is answered and the getscores.php call stays open, so the rows checked below
    // can come from this answer alone.
    service.answer("userscores.php", ScriptedTransport::ok(
        R"({"fuid":"ME","level":4,"scores":[{"fuid":"F1","fname":"Ann","score":990},)"
        R"({"fuid":"ME","fname":"Me","score":750}]})"));
    harness->advance(0.1);
    auto* table = panel->getChildByTag<TableView>(PopupSubScore::kTagTable);
    ASSERT_EQ(table->numberOfCells(), 2);
    EXPECT_FALSE(panel->getChildByTag(PopupSubScore::kTagSpinner)->isVisible());
    EXPECT_FALSE(app->activeScores().unsent(4)) << "the upload is confirmed";
    std::vector<bool> marked;
    for (int i = 0; i < 2; ++i) {
        bool own = false;
        // The mark is an extra sprite known by its frame name. Ann's 990 stands above the player's
        // 750, so only row 1 may carry it.
        for (const RefPtr<Node>& child : table->cellAtIndex(i)->getChildren())
            if (auto* s = dynamic_cast<Sprite*>(child.get()))
                own = own || s->getSpriteFrameName() == "popup_score_avatar_select.png";
        marked.push_back(own);
    }
    EXPECT_EQ(marked, (std::vector<bool>{false, true}));
    g->scorePanel = nullptr;
}

}  // namespace
