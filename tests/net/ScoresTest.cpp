// A scene's score upload and download: sent only while connected, answers kept in the scene's
// leaderboard, an older upload's answer ignored, and nothing heard once the scene is left.
#include <gtest/gtest.h>

#include "app/BaseLayer.h"
#include "tests/app/GameAppFixture.h"

using namespace kelvara::test;

namespace {

// Puts a bare layer in the level scene's place and tests the score requests it inherits from
// BaseLayer. Uploads and downloads wait in a scripted transport until a test answers them, and
// advancing the harness delivers the answer. The effects are read from the scene's arrayScores and
// from the app's guestScores, which keeps the best result per level and whether it is still
// unsent.
class ScoreScene : public BaseLayer {
public:
    void onEnterTransitionDidFinish() override {
        if (GameApp* app = GameApp::getInstance()) app->setLayerBusy(false);
        BaseLayer::onEnterTransitionDidFinish();
    }
};

class ScoresTest : public GameAppFixture {
protected:
    void SetUp() override {
        GameAppFixture::SetUp();
        start();
        SceneRegistry::registerScene(kLevelScene, [this] {
            RefPtr<ScoreScene> layer = makeRef<ScoreScene>();
            layer->init();
            // A plain pointer; the scene graph owns the layer, so it must not be used once another
            // scene has replaced this one.
            scene = layer.get();
            RefPtr<Scene> s = Scene::create();
            s->addChild(layer, 0, 0);
            return s;
        });
        showScene(kLevelScene);
        // The responder goes first, so that later requests stay open until answered. The
        // connection is set by hand only after the scene's own sync has failed, as that sync could
        // otherwise change it.
        service().setResponder(nullptr);
        service().answer("config.php", ScriptedTransport::failure());  // the scene's own sync
        harness->advance(0.01);
        app->isConnected = true;
        app->serviceBaseUrl = "http://game.test/";
        app->user.fuid = "ME";
    }
    ScriptedTransport& service() { return harness->transport(); }
    std::string uploadAnswer(const char* who) {
        // The level is fixed at 12, so this answer suits only uploads for that level; the name
        // tells the two answers apart.
        return std::string(R"({"fuid":"ME","level":12,"scores":[{"fuid":")") + who + R"(","fname":"A","score":5}]})";
    }
    ScoreScene* scene = nullptr;
};

TEST_F(ScoresTest, ASecondUploadBeforeTheFirstAnswerMakesTheFirstAnswerIgnored) {
    scene->httpSendScores(12, 900, 1);
    scene->httpSendScores(12, 1000, 2);
    ASSERT_EQ(service().callsTo("userscores.php").size(), 2u);
    EXPECT_EQ(service().calls().back().connectTimeout, 5);
    // Goes to the older of the two waiting uploads.
    service().answer("userscores.php", ScriptedTransport::ok(uploadAnswer("first")));
    harness->advance(0.01);
    EXPECT_TRUE(scene->arrayScores.empty());
    EXPECT_TRUE(app->guestScores.unsent(12)) << "the ignored answer confirms nothing";
    service().answer("userscores.php", ScriptedTransport::ok(uploadAnswer("second")));
    harness->advance(0.01);
    ASSERT_EQ(scene->arrayScores.size(), 1u);
    EXPECT_EQ(scene->arrayScores[0].fuid, "second");
    EXPECT_FALSE(app->guestScores.unsent(12));
    // The best result is the later, higher score of 1000, not the 5 in the answer's row.
    EXPECT_EQ(app->guestScores.best(12), 1000);
}

TEST_F(ScoresTest, UnconnectedNothingIsSentAndTheResultWaitsForTheNextSync) {
    app->isConnected = false;
    scene->httpSendScores(3, 400, 2);
    scene->httpGetScores(3);
    // The fragment matches both userscores.php and getscores.php, so one check covers the upload
    // and the download.
    EXPECT_TRUE(service().callsTo("scores.php").empty());
    EXPECT_TRUE(app->guestScores.unsent(3));
    EXPECT_EQ(app->guestScores.best(3), 400);
}

TEST_F(ScoresTest, DownloadFillsTheLeaderboardAndALeftSceneHearsNoAnswer) {
    scene->httpGetScores(7);
    EXPECT_EQ(ScriptedTransport::formField(service().calls().back().body, "level"), "7");
    service().answer("getscores.php",
                     ScriptedTransport::ok(R"({"scores":[{"fuid":"F1","fname":"A","score":50},{"fuid":"ME","score":40}]})"));
    harness->advance(0.01);
    ASSERT_EQ(scene->arrayScores.size(), 2u);
    // The second row has no fname and is kept all the same.
    EXPECT_EQ(scene->arrayScores[1].score, 40);

    scene->httpGetScores(7);
    service().answer("getscores.php", ScriptedTransport::failure());
    harness->advance(0.01);
    EXPECT_EQ(scene->arrayScores.size(), 2u) << "a failed answer keeps the rows";

    // Both requests are still open when the scene is replaced, and their answers arrive only
    // afterwards.
    scene->httpGetScores(8);
    scene->httpSendScores(8, 10, 1);
    app->ReplaceSceneWithAnim(kMainScene, true);
    service().answer("getscores.php", ScriptedTransport::ok(R"({"scores":[{"fuid":"F9"}]})"));
    service().answer("userscores.php", ScriptedTransport::ok(R"({"fuid":"ME","level":8})"));
    harness->advance(1);
    // Checked through the app, since the scene pointer may no longer be valid. Had the upload's
    // answer been heard, level 8 would count as sent, as level 12 does in the first test.
    EXPECT_TRUE(app->guestScores.unsent(8)) << "the left scene's upload answer changes nothing";
}

}  // namespace
