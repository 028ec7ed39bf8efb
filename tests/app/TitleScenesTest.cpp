// The game from its start: the splash scene, the loading scene with its music change, and the
// title scene with its buttons, on the virtual clock. The level map and the game scene are probes.
#include <gtest/gtest.h>

#include "app/LoadingScene.h"
#include "app/LogoScreen.h"
#include "app/MainScene.h"
#include "app/SplashScene.h"
#include "tests/app/GameAppFixture.h"
#include "tests/support/LogCapture.h"
#include "ui/PopupConnection.h"
#include "ui/PopupInfo.h"
#include "ui/ScreenMain.h"

using namespace platform;
using namespace kelvara::test;

namespace {

// Starts the application with the splash, loading and title scenes registered. The log capture is
// a member, so it already listens before SetUp and holds the messages of the whole test.
class TitleScenes : public GameAppFixture {
protected:
    void SetUp() override {
        GameAppFixture::SetUp();
        SplashScene::registerScene();
        LoadingScene::registerScene();
        MainScene::registerScene();
    }
    // Starts the application and waits until the title's buttons have come in.
    MainScene* title() {
        // Gives null when another scene is current after the wait, so the tests assert the result
        // before they use it.
        start();
        harness->advance(SplashScene::kStartDelay + GameApp::kSceneFadeSeconds + 1.5);
        return dynamic_cast<MainScene*>(app->currentLayer);
    }
    void press(Node* node) {
        const Size& s = node->getContentSize();
        harness->tap(node->convertToWorldSpace(Vec2(s.width / 2, s.height / 2)));
    }
    // The music volumes set, in order, since the audio record was last cleared.
    std::vector<float> volumes() const {
        // Keeps only the volume calls of the audio record. A test that clears the record first
        // sees just the volumes set by the step it looks at.
        std::vector<float> out;
        for (const auto& c : audio->calls())
            if (c.op == "setBackgroundMusicVolume") out.push_back(c.value);
        return out;
    }
    LogCapture log;
};

}  // namespace

TEST_F(TitleScenes, StartShowsTheSplashWhileTheMusicStartsThenTheTitleWithoutALoadingScene) {
    start();
    EXPECT_EQ(app->sceneKind, kSplashScene);
    ASSERT_TRUE(dynamic_cast<SplashScene*>(app->currentLayer));
    EXPECT_TRUE(app->isBusy);
    // Stops 0.01 s before the end of the delay, and the next step of 0.02 s goes 0.01 s past it.
    // The change to the title is thus tied to the delay itself, and the music must not start
    // earlier.
    harness->advance(SplashScene::kStartDelay - 0.01);
    EXPECT_EQ(app->sceneKind, kSplashScene);
    EXPECT_TRUE(audio->played("playBackgroundMusic").empty());

    harness->advance(0.02);
    EXPECT_EQ(app->sceneKind, kMainScene);
    EXPECT_TRUE(dynamic_cast<MainScene*>(app->currentLayer)) << "straight to the title";
    // The record holds the names as they were passed: both tracks are preloaded under .ogg names,
    // while playing uses the .mp3 name.
    EXPECT_EQ(audio->played("preloadBackgroundMusic"),
              (std::vector<std::string>{"happy1_loop_mp3.ogg", "happy2_loop_mp3.ogg"}));
    EXPECT_EQ(audio->played("playBackgroundMusic"), std::vector<std::string>{"happy1_loop_mp3.mp3"});
    EXPECT_FLOAT_EQ(audio->getBackgroundMusicVolume(), 0.8f);
    EXPECT_TRUE(app->isBusy) << "until the title's fade has ended";
    harness->advance(GameApp::kSceneFadeSeconds);
    EXPECT_FALSE(app->isBusy);
    EXPECT_EQ(hostCalls.back(), "setLockOrientation 1");
}

TEST_F(TitleScenes, TheLoadingLabelStandsBelowTheLogoByScreenClass) {
    // The full offset and scale belong to 480x320 and 1280x720. The narrow 320x480 and the small
    // 320x240 get half of both, 50 and 0.5.
    struct Case {
        Size frame;
        float offset, scale;
    } cases[] = {{{480, 320}, 100, 1.0f}, {{320, 480}, 50, 0.5f}, {{320, 240}, 50, 0.5f}, {{1280, 720}, 100, 1.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.frame.width << "x" << c.frame.height);
        // The clock is not advanced after the start, so the current layer is still the splash
        // scene with its logo and label.
        start(c.frame);
        Node* splash = app->currentLayer;
        Node* logo = splash->getChildByTag(LogoScreen::kTagLogo);
        Node* label = splash->getChildByTag(LogoScreen::kTagLabel);
        ASSERT_TRUE(logo && label);
        EXPECT_FLOAT_EQ(logo->getPosition().x, label->getPosition().x);
        EXPECT_FLOAT_EQ(logo->getPosition().y - label->getPosition().y, c.offset);
        EXPECT_FLOAT_EQ(label->getScale(), c.scale);
        // The application goes before the harness it runs on. With both gone, the next round
        // starts afresh with its own frame size.
        app.reset();
        harness.reset();
    }
}

TEST_F(TitleScenes, PlayGoesThroughTheLoadingSceneToTheMapKeepingTrackOne) {
    MainScene* main = title();
    ASSERT_TRUE(main);
    // Forgets the music calls made by the start, so the record below holds only what the play
    // button causes.
    audio->clear();
    press(main->getChildByTag(MainScene::kTagPlay));
    // The scene kind already names the destination while the loading scene is still the one on
    // screen.
    EXPECT_EQ(app->sceneKind, kLevelScene);
    ASSERT_TRUE(dynamic_cast<LoadingScene*>(app->currentLayer)) << "the loading scene comes first";
    // Waits until 0.01 s before the end of the fade and the plain wait together. The step after it
    // crosses that moment, so the map may come neither earlier nor much later.
    harness->advance(GameApp::kSceneFadeSeconds + LoadingScene::kPlainWait - 0.01);
    EXPECT_TRUE(dynamic_cast<LoadingScene*>(app->currentLayer));
    harness->advance(0.02);
    EXPECT_TRUE(dynamic_cast<ProbeLayer*>(app->currentLayer)) << "then the map";
    EXPECT_EQ(volumes(), std::vector<float>{0.8f}) << "track 1 plays on; only its volume is set";
    EXPECT_TRUE(audio->played("playBackgroundMusic").empty());
}

TEST_F(TitleScenes, LevelStartsAlternateTheTracksAndTheMapAlwaysEndsOnTrackOne) {
    ASSERT_TRUE(title());
    // Eight steps of 0.1 bring 0.8 down to 0.0, and the ninth sets 0.0 once more.
    const std::vector<float> fadeFrom08 = {0.7f, 0.6f, 0.5f, 0.4f, 0.3f, 0.2f, 0.1f, 0.0f, 0.0f};
    // Each step goes on from the track the one before it left. Three level starts give tracks 2, 1
    // and 2, the map then changes back to track 1, and a second change to the map finds track 1
    // playing and keeps it.
    struct Step {
        int kind;
        const char* track;  // the track that starts, or null
        float volume;       // the volume it ends on
    } steps[] = {{kGameScene, "happy2_loop_mp3.mp3", 0.5f},
                 {kGameScene, "happy1_loop_mp3.mp3", 0.5f},
                 {kGameScene, "happy2_loop_mp3.mp3", 0.5f},
                 {kLevelScene, "happy1_loop_mp3.mp3", 0.8f},
                 {kLevelScene, nullptr, 0.8f}};
    int expectedTrack = 1;
    for (const Step& s : steps) {
        SCOPED_TRACE(testing::Message() << "to kind " << s.kind << ", track " << (s.track ? s.track : "kept"));
        // A level leaves the volume at 0.5, so it is put back to 0.8 to make each fade match the
        // list above. The record is cleared afterwards, or this call would be counted as part of
        // the fade.
        audio->setBackgroundMusicVolume(0.8f);
        audio->clear();
        app->ReplaceSceneWithAnim(s.kind, false);
        harness->advance(GameApp::kSceneFadeSeconds);
        if (s.track) {
            // Nine steps of a tenth of a second down to silence, then the new track.
            harness->advance(0.79);
            EXPECT_TRUE(audio->played("playBackgroundMusic").empty());
            harness->advance(0.02);
            EXPECT_EQ(audio->played("playBackgroundMusic"), std::vector<std::string>{s.track});
            std::vector<float> expected = fadeFrom08;
            expected.push_back(s.volume);
            const std::vector<float> got = volumes();
            // Stops the test when the counts differ, since the loop below reads both lists at the
            // same index. The values are compared with a tolerance because tenths are not exact in
            // floating point.
            ASSERT_EQ(got.size(), expected.size());
            for (size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], expected[i], 1e-4) << i;
            // The clock is already 0.01 s past the start of the track, so this wait ends 0.01 s
            // before the loading scene is due to leave.
            harness->advance(LoadingScene::kAfterTrackStart - 0.02);
            EXPECT_TRUE(dynamic_cast<LoadingScene*>(app->currentLayer));
            harness->advance(0.02);
            expectedTrack = std::string(s.track) == "happy1_loop_mp3.mp3" ? 1 : 2;
        } else {
            // With the track kept there is no fade to wait for: one volume is set and the plain
            // wait alone decides when the scene changes.
            harness->advance(LoadingScene::kPlainWait + 0.01);
            EXPECT_EQ(volumes(), std::vector<float>{s.volume});
        }
        EXPECT_TRUE(dynamic_cast<ProbeLayer*>(app->currentLayer)) << "the scene it leads to is up";
        EXPECT_EQ(app->musicTrack, expectedTrack);
    }
}

TEST_F(TitleScenes, WithMusicOffSceneChangesLeaveTheMusicAloneAndTakeHalfASecond) {
    ASSERT_TRUE(title());
    // The sound is switched off before the record is cleared, so calls made by the switch itself
    // do not count.
    app->setIsSound(false);
    audio->clear();
    // Level starts would change the track with the music on. Here they take the same plain wait as
    // the map, and not even a volume is set.
    for (int kind : {kGameScene, kLevelScene, kGameScene}) {
        app->ReplaceSceneWithAnim(kind, false);
        harness->advance(GameApp::kSceneFadeSeconds + LoadingScene::kPlainWait - 0.01);
        EXPECT_TRUE(dynamic_cast<LoadingScene*>(app->currentLayer));
        harness->advance(0.02);
        EXPECT_TRUE(dynamic_cast<ProbeLayer*>(app->currentLayer));
    }
    EXPECT_TRUE(audio->calls().empty());
    EXPECT_EQ(app->musicTrack, 1);
}

TEST_F(TitleScenes, ConnectLogsInAndTheButtonsSwapUntilLogOutReturnsToTheGuest) {
    MainScene* main = title();
    ASSERT_TRUE(main);
    Node* connect = main->getChildByTag(MainScene::kTagConnect);
    Node* logout = main->getChildByTag(MainScene::kTagLogout);
    EXPECT_TRUE(connect->isVisible());
    EXPECT_FALSE(logout->isVisible()) << "a guest sees connect only";
    const std::string guestId = app->user.fuid;

    // Emptied just before the tap, so the comparison below shows that the tap causes this one host
    // call and no other.
    hostCalls.clear();
    press(connect);
    EXPECT_EQ(hostCalls, std::vector<std::string>{"Login"}) << "the host is asked for the social login";
    auto* connection = dynamic_cast<PopupConnection*>(main->connectionPopup);
    ASSERT_TRUE(connection && connection->isOpen) << "the connection popup reports the login";
    // The test answers in place of the host, which only recorded the request, so the login result
    // comes exactly when the test gives it.
    app->FBLoginSuccess("", "1001", "Ann Lee", "Ann", "Lee", "", "ann@example.org", "female", "[]");
    harness->advance(0.05);
    EXPECT_EQ(app->user.userType, 1);
    EXPECT_FALSE(connect->isVisible());
    EXPECT_TRUE(logout->isVisible()) << "a social player sees log-out only";
    harness->advance(1);
    press(connection->getChildByTag(PopupConnection::kTagOk));
    harness->advance(1.5);
    ASSERT_FALSE(connection->isOpen);

    press(logout);
    ASSERT_TRUE(main->infoPopup->isOpen) << "the log-out question";
    harness->advance(1);
    // Opening the question is left out of the record, so the first entry is the first thing the
    // answer causes. Only that one is compared, and other host calls may follow it.
    hostCalls.clear();
    press(main->infoPopup->getChildByTag(PopupInfo::kTagYes));
    EXPECT_EQ(app->user.userType, 0);
    EXPECT_EQ(app->user.fuid, guestId) << "the guest record is active again";
    EXPECT_EQ(hostCalls.front(), "Logout");
    EXPECT_TRUE(connect->isVisible());
    EXPECT_FALSE(logout->isVisible());
}

TEST_F(TitleScenes, ButtonsOfPartsNotBuiltSayOnceWhatIsMissingAndTheTitleStays) {
    // Takes the level map's entry away by registering null for its kind, so play has no scene to
    // lead to.
    SceneRegistry::registerScene(kLevelScene, nullptr);
    MainScene* main = title();
    ASSERT_TRUE(main);
    // Each button is pressed twice while the log is expected to hold one warning for each missing
    // part, so the second press has to stay silent.
    for (int tag : {MainScene::kTagPlay, MainScene::kTagShare}) {
        press(main->getChildByTag(tag));
        press(main->getChildByTag(tag));
    }
    harness->advance(1);
    EXPECT_EQ(app->currentLayer, main);
    EXPECT_EQ(app->sceneKind, kMainScene);
    for (const char* what : {"level map", "sharing"})
        EXPECT_EQ(log.find(LogLevel::Warning, {what}).size(), 1u) << what;
}

TEST_F(TitleScenes, TheTitleComesInThenPulses) {
    start();
    // Stops right after the title has appeared, without the usual wait for the buttons, because
    // their way in is what is measured here.
    harness->advance(SplashScene::kStartDelay + 0.01);
    auto* main = dynamic_cast<MainScene*>(app->currentLayer);
    ASSERT_TRUE(main);
    const MAIN_DEF& def = MainLayout::get();
    Node* play = main->getChildByTag(MainScene::kTagPlay);
    Node* connect = main->getChildByTag(MainScene::kTagConnect);
    EXPECT_EQ(play->getPosition(), def.playStart) << "the buttons start outside the screen";
    harness->advance(MainScene::kAnimStartDelay + MainScene::kMoveInSeconds);
    EXPECT_EQ(play->getPosition(), def.playButton.position);
    EXPECT_EQ(main->getChildByTag(MainScene::kTagC1)->getPosition(), def.c1Position);
    EXPECT_NE(connect->getPosition(), def.connectButton.position) << "connect comes 0.2 s later";
    harness->advance(MainScene::kConnectLater);
    EXPECT_EQ(connect->getPosition(), def.connectButton.position);
    // Half a second after the start of the entry the play button squeezes around its scale.
    harness->advance(0.5 + MainScene::kPulseHalf - MainScene::kMoveInSeconds - MainScene::kConnectLater);
    EXPECT_NEAR(play->getScaleX(), def.playButton.scale + def.pulse, 1e-3);
    EXPECT_NEAR(play->getScaleY(), def.playButton.scale - def.pulse, 1e-3);
}

TEST_F(TitleScenes, TurningTheTitleLaysItOutForTheOtherOrientation) {
    MainScene* main = title();
    ASSERT_TRUE(main);
    // Copied before the turn, because MainLayout::get() gives the layout of the current
    // orientation and is asked again after it.
    const Vec2 landscapePlay = MainLayout::get().playButton.position;
    app->applicationScreenOrientationChange("0", Size(320, 480));
    harness->advance(0.05);
    EXPECT_EQ(main->getContentSize(), Size(320, 480));
    const MAIN_DEF& def = MainLayout::get();
    EXPECT_NE(def.playButton.position, landscapePlay);
    EXPECT_EQ(main->getChildByTag(MainScene::kTagPlay)->getPosition(), def.playButton.position);
    EXPECT_EQ(main->getChildByTag(MainScene::kTagCluster)->getPosition(), def.clusterPosition);
    EXPECT_EQ(main->getChildByTag(MainScene::kTagBackground)->getPosition(), def.backgroundPosition);
    EXPECT_TRUE(main->getChildByTag(MainScene::kTagPlay)->getNumberOfRunningActions() > 0) << "it pulses on";
}
