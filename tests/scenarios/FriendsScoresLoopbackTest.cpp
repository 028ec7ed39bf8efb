// Two game friends against the service over loopback, each with a result on level 1: the level
// popup of either one brings the friends' scores of both, the viewer's own row marked.
#include <gtest/gtest.h>

#include <functional>

#include "app/Settings.h"
#include "platform/scene/Sprite.h"
#include "platform/system/FileUtils.h"
#include "platform/system/HttpClient.h"
#include "tests/scenarios/LoopbackMapFixture.h"
#include "tests/ui/PopupFixture.h"
#include "ui/LevelScene.h"
#include "ui/PopupSubScore.h"

using namespace kelvara::test;
using namespace platform;

namespace {

class FriendsScoresLoopback : public LoopbackMapFixture {
protected:
    void SetUp() override {
        LoopbackMapFixture::SetUp();
        service_ = std::make_unique<LoopbackService>("friends-scores");
        ASSERT_TRUE(service_->start());
    }
    // Starts the game on the service as `fuid` (empty: the device's own guest), shows the map
    // and waits for the user sync.
    LevelScene* playAs(const std::string& fuid) {
        app.reset();
        harness.reset();
        Settings::overrideServiceRoot(service_->root());
        start();
        Settings::overrideServiceRoot("");
        harness->useRealTransport();
        loadArt("480X320");
        if (!fuid.empty()) app->user.fuid = fuid;
        app->user.level = 3;
        showScene(kLevelScene);
        LevelScene* map = harness->find<LevelScene>({0});
        EXPECT_NE(map, nullptr);
        EXPECT_TRUE(map && runUntil([this] { return app->isConnected; })) << "the sync answers";
        return map;
    }
    void upload(LevelScene* map, int score) {
        map->httpSendScores(1, score, 2);
        EXPECT_TRUE(runUntil([map] { return !map->arrayScores.empty(); })) << "the upload is answered";
    }
    // The fuids of level 1's rows in the viewer's panel, the marked one with a star.
    std::vector<std::string> panelRows(LevelScene* map) {
        map->showLevel(1);
        auto* table = map->scorePanel->getChildByTag<TableView>(PopupSubScore::kTagTable);
        runUntil([&] { return table->numberOfCells() == 2; });
        std::vector<std::string> rows;
        for (int i = 0; i < table->numberOfCells(); ++i) {
            bool own = false;
            if (TableViewCell* cell = table->cellAtIndex(i))
                for (const RefPtr<Node>& child : cell->getChildren())
                    if (auto* s = dynamic_cast<Sprite*>(child.get()))
                        own = own || s->getSpriteFrameName() == "popup_score_avatar_select.png";
            rows.push_back(map->scorePanel->arrayScores[size_t(i)].fuid + (own ? "*" : ""));
        }
        return rows;
    }

};

TEST_F(FriendsScoresLoopback, EachFriendsPanelShowsBothResultsWithTheirOwnRowMarked) {
    LevelScene* map = playAs("");
    ASSERT_NE(map, nullptr);
    const std::string first = app->user.fuid;
    upload(map, 900);

    // The second player knows the first as a friend on the service.
    std::string second = first;
    second.back() = second.back() == '0' ? '1' : '0';
    service::SyncRequest seed;
    seed.fuid = second;
    seed.fbfriends = {first};
    service::SyncResult seeded;
    ASSERT_TRUE(service_->store().sync(seed, seeded));

    map = playAs(second);
    ASSERT_NE(map, nullptr);
    ASSERT_EQ(app->arrayGameFriends.size(), 1u);
    EXPECT_EQ(app->arrayGameFriends[0].fuid, first);
    upload(map, 700);
    EXPECT_EQ(panelRows(map), (std::vector<std::string>{first, second + "*"}));

    map = playAs(first);
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(panelRows(map), (std::vector<std::string>{first + "*", second}));
}

}  // namespace
