// The friends' scores beside the level popup of the map: what it asks for, what it lists and how
// it marks and scrolls to the player's row, a late answer for an earlier level, and the panel
// without a connection.
#include <gtest/gtest.h>

#include <optional>

#include "platform/scene/Label.h"
#include "platform/scene/Sprite.h"
#include "tests/ui/LevelMapFixture.h"
#include "ui/PopupSubScore.h"

using namespace platform;
using namespace kelvara::test;

namespace {

class PopupSubScoreTest : public LevelMapFixture {
protected:
    // The map in a window of `frame`, connected, with every call but the leaderboard failing.
    void openConnected(Size frame = {480, 320}) {
        openMap(frame);
        if (HasFatalFailure()) return;
        service().setResponder([](const HttpCall& c) -> std::optional<HttpResponse> {
            if (c.url.find("getscores.php") != std::string::npos) return std::nullopt;
            return ScriptedTransport::failure();
        });
        app->user.fuid = "ME";
        app->user.level = 10;
        app->isConnected = true;
        app->serviceBaseUrl = "http://service.test/";
    }
    ScriptedTransport& service() { return harness->transport(); }
    PopupSubScore* panel() const { return map->scorePanel; }
    Node* spinner() const { return panel()->getChildByTag(PopupSubScore::kTagSpinner); }
    TableView* table() const { return panel()->getChildByTag<TableView>(PopupSubScore::kTagTable); }

    // Row `index` as shown: its name and whether it wears the player's look; "" when not in view.
    std::string rowName(int index, bool& own) const {
        TableViewCell* cell = table()->cellAtIndex(index);
        own = false;
        if (!cell) return "";
        std::string name;
        for (const RefPtr<Node>& child : cell->getChildren()) {
            if (auto* s = dynamic_cast<Sprite*>(child.get()))
                if (s->getSpriteFrameName() == "popup_score_avatar_select.png") own = true;
            if (auto* l = dynamic_cast<Label*>(child.get()))
                if (l->getBMFontFilePath().empty()) name = l->getString();
        }
        return name;
    }
    static std::string rows(std::initializer_list<const char*> ids) {
        std::string body = R"({"scores":[)";
        int score = 1000;
        for (const char* id : ids) {
            if (body.back() == '}') body += ",";
            body += std::string(R"({"fuid":")") + id + R"(","fname":"N)" + id + R"(","score":)" +
                    std::to_string(score) + "}";
            score -= 10;
        }
        return body + "]}";
    }
};

TEST_F(PopupSubScoreTest, TheLevelPopupAsksForItsLevelAndTheRowsComeInTheAnswersOrder) {
    openConnected();
    map->showLevel(4);
    harness->advance(1);
    ASSERT_TRUE(levelPopup()->isOpen);
    ASSERT_EQ(service().callsTo("getscores.php").size(), 1u);
    EXPECT_EQ(ScriptedTransport::formField(service().callsTo("getscores.php")[0].body, "level"), "4");
    EXPECT_TRUE(panel()->isOpen);
    EXPECT_TRUE(panel()->isVisible());
    EXPECT_TRUE(spinner()->isVisible()) << "waiting for the answer";

    // The answer's order stands, even where a lower score comes first.
    service().answer("getscores.php", ScriptedTransport::ok(
        R"({"scores":[{"fuid":"F1","fname":"Ann","score":5},{"fuid":"ME","fname":"Me","score":900},)"
        R"({"fuid":"F2","fname":"Bob","score":70}]})"));
    harness->advance(0.1);
    EXPECT_FALSE(spinner()->isVisible());
    ASSERT_EQ(table()->numberOfCells(), 3);
    bool own = false;
    EXPECT_EQ(rowName(0, own), "Ann");
    EXPECT_FALSE(own);
    EXPECT_EQ(rowName(1, own), "Me");
    EXPECT_TRUE(own) << "the player's own row";
    EXPECT_EQ(rowName(2, own), "Bob");
    EXPECT_FALSE(own);

    // Closing the level popup takes the panel with it.
    levelPopup()->pressClosePopup(nullptr);
    harness->advance(1);
    EXPECT_FALSE(panel()->isOpen);
    EXPECT_FALSE(panel()->isVisible());
}

TEST_F(PopupSubScoreTest, ALateAnswerForTheLevelOpenedBeforeIsHeardByNobody) {
    openConnected();
    map->showLevel(3);
    harness->advance(1);
    levelPopup()->pressClosePopup(nullptr);
    harness->advance(1);
    map->showLevel(5);
    harness->advance(1);
    ASSERT_EQ(service().callsTo("getscores.php").size(), 2u);
    service().answer("getscores.php", ScriptedTransport::ok(rows({"OLD1", "OLD2", "OLD3"})));
    harness->advance(0.1);
    EXPECT_EQ(table()->numberOfCells(), 0) << "level 3's answer came after level 5 was asked for";
    EXPECT_TRUE(spinner()->isVisible());
    service().answer("getscores.php", ScriptedTransport::ok(rows({"NEW", "ME"})));
    harness->advance(0.1);
    ASSERT_EQ(table()->numberOfCells(), 2);
    bool own = false;
    EXPECT_EQ(rowName(0, own), "NNEW");
}

TEST_F(PopupSubScoreTest, UnconnectedNothingIsAskedAndThePanelWaitsWithoutRows) {
    openMap();
    app->user.level = 10;
    app->isConnected = false;
    map->showLevel(2);
    harness->advance(1);
    EXPECT_TRUE(harness->transport().callsTo("getscores.php").empty());
    EXPECT_TRUE(panel()->isOpen);
    EXPECT_TRUE(spinner()->isVisible());
    EXPECT_EQ(table()->numberOfCells(), 0);
    // A failed answer leaves the rows and the spinner as they were.
    map->onhttpGetScoresCompleted(nullptr, ScriptedTransport::failure());
    EXPECT_TRUE(spinner()->isVisible());
}

// Ten rows: in portrait the player's row leads unless it is among the first four; in landscape
// the list ends three rows below it.
TEST_F(PopupSubScoreTest, ThePlayersRowIsScrolledIntoView) {
    struct Case {
        Size frame;
        int k;
        int cells;  // the offset in cells
    };
    for (const Case& c : {Case{{320, 480}, 6, 6}, Case{{320, 480}, 2, 0}, Case{{480, 320}, 6, 1},
                          Case{{480, 320}, 8, 0}}) {
        SCOPED_TRACE(testing::Message() << c.frame.width << "x" << c.frame.height << " k=" << c.k);
        app.reset();
        harness.reset();
        openConnected(c.frame);
        map->showLevel(1);
        harness->advance(1);
        std::vector<ScoresDM> list(10);
        for (int i = 0; i < 10; ++i) list[size_t(i)].fuid = i == c.k ? "ME" : "F" + std::to_string(i);
        panel()->refreshScores(list);
        const PSUBSCORE_DEF& def = PopupSubScoreLayout::get();
        const Vec2 offset = table()->getContentOffset();
        if (def.landscape) {
            EXPECT_FLOAT_EQ(offset.y, -c.cells * def.cellSize.height);
        } else {
            EXPECT_FLOAT_EQ(offset.x, -c.cells * def.cellSize.width);
        }
        bool own = false;
        rowName(c.k, own);
        EXPECT_TRUE(own) << "the player's row is in view and marked";
    }
}

// A turn to portrait gives the open panel the wide background and the sideways list, under the
// level popup's place and inside the window, with its rows kept.
TEST_F(PopupSubScoreTest, ATurnGivesTheOpenPanelTheOtherShape) {
    openConnected({480, 320});
    map->showLevel(1);
    harness->advance(1);
    std::vector<ScoresDM> list(3);
    list[1].fuid = "ME";
    panel()->refreshScores(list);
    ASSERT_LT(panel()->backgroundSize.width, panel()->backgroundSize.height);
    EXPECT_EQ(table()->getDirection(), TableView::Direction::Vertical);

    app->screenType = 3;
    app->designSize = Size(320, 480);
    map->setContentSize(app->designSize);
    panel()->applicationScreenSizeChanged();
    EXPECT_GT(panel()->backgroundSize.width, panel()->backgroundSize.height);
    EXPECT_EQ(table()->getDirection(), TableView::Direction::Horizontal);
    EXPECT_EQ(table()->numberOfCells(), 3);
    const Size size = panel()->getContentSize();
    const Vec2 low = panel()->convertToWorldSpace(Vec2(0, 0));
    const Vec2 high = panel()->convertToWorldSpace(Vec2(size.width, size.height));
    EXPECT_GE(low.x, 0);
    EXPECT_GE(low.y, 0);
    EXPECT_LE(high.x, 320);
    // Under the level popup, which rests in the upper part of a portrait screen.
    const PLEVELPLAY_DEF& level = PopupLevelPlayLayout::get();
    const float popupBottom = (480 - 320 * level.scale) / 2 + level.centreOffset.y;
    EXPECT_LE(high.y, popupBottom);
}

}  // namespace
