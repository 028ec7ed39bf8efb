// The stand-in splash scene of the desktop executable: it opens the game scene in test play, and
// stays with a plain notice when that scene is not built.
#include <gtest/gtest.h>

#include "app/StandInSplash.h"
#include "platform/scene/Label.h"
#include "platform/scene/SpriteFrameCache.h"
#include "tests/app/GameAppFixture.h"
#include "tests/platform/PictureFixtures.h"

using namespace platform;
using namespace kelvara::test;

namespace {

class StandIn : public GameAppFixture {
protected:
    void SetUp() override {
        GameAppFixture::SetUp();
        SceneRegistry::registerScene(kSplashScene, nullptr);
        StandInSplash::registerIfMissing();
    }

    void launch(int mode) {
        HarnessOptions o;
        o.frame = o.design = Size(1280, 720);
        makeHarness(o);
        LaunchOptions options;
        options.playMode = mode;
        // Only test play gets a level text; mode 0 starts with an empty one.
        options.testLevelText = mode ? R"({"totx":3,"toty":2,"lo":[[1,999],[0,2],[0,0]]})" : "";
        app = std::make_unique<GameApp>(std::move(options));
        ASSERT_TRUE(app->applicationDidFinishLaunching());
    }

    // The texts the shown scene's layer displays.
    std::vector<std::string> texts() const {
        std::vector<std::string> out;
        for (const auto& child : harness->scene()->getChildByTag(0)->getChildren())
            if (auto* l = dynamic_cast<Label*>(child.get())) out.push_back(l->getString());
        return out;
    }
};

}  // namespace

TEST_F(StandIn, OpensTheGameSceneInTestPlay) {
    // One single picture and one of the large sheets are there; the rest is missing.
    AssetFolder assets;
    // The pixel list must match the size: 2 x 2 takes 4 colours, the 4 x 4 sheet below takes 16.
    assets.writePng("p1.png", 2, 2, std::vector<Color4B>(4, Color4B{}));
    assets.writePng("1280X720_1.png", 4, 4, std::vector<Color4B>(16, Color4B{}));
    // The sheet names one frame, o1.png, cut from a 2 x 2 corner of the picture.
    assets.write("1280X720_1.plist",
                 "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>frames</key><dict><key>o1.png</key><dict>"
                 "<key>frame</key><string>{{0,0},{2,2}}</string><key>rotated</key><false/></dict></dict>"
                 "<key>metadata</key><dict><key>format</key><integer>2</integer></dict></dict></plist>");
    // The capture has to stand before the launch to hear the warnings given on the way.
    LogCapture log;
    launch(1);
    EXPECT_EQ(app->sceneKind, kSplashScene);
    harness->advance(0.2 + GameApp::kSceneFadeSeconds);
    EXPECT_EQ(app->sceneKind, kGameScene);
    EXPECT_TRUE(SpriteFrameCache::getInstance().getSpriteFrameByName("p1.png"));
    EXPECT_TRUE(SpriteFrameCache::getInstance().getSpriteFrameByName("o1.png"));
    // An ASSERT, since the next line indexes the second warning.
    ASSERT_EQ(log.warnings().size(), 2u) << "the stand-in says what it is, and what is missing, once each";
    // Two of the 32 pieces of art were written above, which leaves 30 missing.
    EXPECT_NE(log.warnings()[1].find("30 of 32"), std::string::npos) << log.warnings()[1];
    EXPECT_EQ(audio->played("playBackgroundMusic"), std::vector<std::string>{"happy1_loop_mp3.mp3"});
}

TEST_F(StandIn, StaysWithANoticeWhenTheNextSceneIsMissing) {
    // A null factory takes the scene out of the registry, so neither play mode has a scene to go
    // to.
    SceneRegistry::registerScene(kGameScene, nullptr);
    SceneRegistry::registerScene(kMainScene, nullptr);
    // Mode 1 looks for the game scene, mode 0 for the main scene; each pass has its own log, so
    // the error counts don't mix.
    for (int mode : {1, 0}) {
        LogCapture log;
        launch(mode);
        harness->advance(1);
        EXPECT_EQ(app->sceneKind, kSplashScene);
        const std::vector<std::string> shown = texts();
        ASSERT_GE(shown.size(), 2u);
        EXPECT_EQ(shown[1], mode ? "Scene kind 4 (the game scene) is not part of this build yet."
                                 : "Scene kind 2 (the main scene) is not part of this build yet.");
        // One error for the whole second that passed, not one per frame.
        EXPECT_EQ(log.errorsWith(mode ? "scene kind 4" : "scene kind 2"), 1);
        app.reset();
        harness.reset();
    }
}

TEST_F(StandIn, GivesWayToARealSplashScene) {
    SceneRegistry::registerScene(kSplashScene, [this] { return probeScene("splash"); });
    StandInSplash::registerIfMissing();
    RefPtr<Scene> splash = SceneRegistry::create(kSplashScene);
    EXPECT_TRUE(dynamic_cast<ProbeLayer*>(splash->getChildByTag(0)));
}
