/*
 * Runs a started GameApp through its own calls and the host entry points, then compares what
 * reached the outside: the probe scenes' `events`, the recorded `hostCalls`, and the in-memory
 * store and audio. An event for a scene arrives only with an update, so the tests act, advance the
 * harness clock and then read `events`. Start and scene changes leave the busy lock taken, and the
 * lock drops most events. A test that wants delivery therefore calls showScene first and
 * setLayerBusy(false) after it. The empty fixture subclasses only group the cases by subject.
 */
#include <gtest/gtest.h>

#include "app/HostEntries.h"
#include "platform/base/Log.h"
#include "platform/scene/Texture.h"
#include "platform/system/FileUtils.h"
#include "tests/app/GameAppFixture.h"

using namespace kelvara::test;

class GameAppStart : public GameAppFixture {};

// The host is told "0" when the busy lock is taken and "1" when it is released, so the single "0"
// here is the lock taken by the start itself. The application finds its layer by tag 0, the tag
// under which probeScene adds it.
TEST_F(GameAppStart, FirstSceneIsTheSplashWithoutTransitionUnderTheBusyLock) {
    start();
    EXPECT_EQ(app->sceneKind, kSplashScene);
    EXPECT_FALSE(app->isFirstScene);
    EXPECT_FALSE(harness->director().isInTransition());
    EXPECT_EQ(harness->scene()->getChildByTag(0), app->currentLayer);
    EXPECT_TRUE(app->isBusy);
    EXPECT_EQ(hostCalls, std::vector<std::string>{"setLockOrientation 0"});
    EXPECT_EQ(app->selectedLevel, -1);
    EXPECT_EQ(app->musicTrack, 1);
}

// Builds the application by hand because start() asserts that the launch succeeds.
TEST_F(GameAppStart, MissingSettingsFileFailsTheStartNamingIt) {
    std::vector<std::string> lines;
    auto old = setLogSink([&](LogLevel, const std::string& line) { lines.push_back(line); });
    makeHarness();
    LaunchOptions o;
    o.settingsPath = "/nonexistent/kelvara-settings.json";
    app = std::make_unique<GameApp>(o);
    EXPECT_FALSE(app->applicationDidFinishLaunching());
    // Put back before the first ASSERT, which would leave the function early; the sink's lambda
    // refers to the local `lines`.
    setLogSink(old);
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines[0].find("/nonexistent/kelvara-settings.json"), std::string::npos) << lines[0];
    EXPECT_EQ(harness->scene(), nullptr);
}

// With `false` the change goes through the loading scene, yet sceneKind already names the target.
// The probe log tells them apart: the event comes from "loading", not "map". The two steps put the
// end of the fade after 0.1 s and no later than 0.15 s.
TEST_F(GameAppStart, LaterScenesCrossFadeAndTheLoadingSceneStandsForItsTarget) {
    start();
    app->ReplaceSceneWithAnim(kLevelScene, false);
    EXPECT_EQ(app->sceneKind, kLevelScene);
    EXPECT_TRUE(harness->director().isInTransition());
    harness->advance(0.1);
    EXPECT_TRUE(harness->director().isInTransition());
    harness->advance(0.05);
    EXPECT_FALSE(harness->director().isInTransition());
    app->GetUsersComplate(true);  // busy: dropped
    app->setLayerBusy(false);
    app->GetUsersComplate(true);
    harness->advance(0.01);
    EXPECT_EQ(events, std::vector<std::string>{"loading:GetUsersComplate ok"});
}

// Only the sound switch is stored beforehand. The effect switch has no entry, so it defaults to
// on, and the start also writes that default back as "true".
TEST_F(GameAppStart, SoundSwitchesComeFromTheStoreOrDefaultToOn) {
    store->setBoolForKey("user_issound", false);
    start();
    EXPECT_FALSE(app->isSound);
    EXPECT_TRUE(app->isEffect);
    EXPECT_EQ(store->getStringForKey("user_iseffect"), "true");
}

TEST_F(GameAppStart, SwitchesAreStoredUnderTheirKeysAndFlushed) {
    start();
    // Compared as a difference, since the start may have flushed already.
    int flushes = store->flushCount();
    app->setIsSound(false);
    EXPECT_EQ(store->getStringForKey("user_issound"), "false");
    EXPECT_EQ(store->flushCount(), flushes + 1);
    app->setIsEffect(false);
    EXPECT_EQ(store->getStringForKey("user_iseffect"), "false");
    EXPECT_FALSE(app->isEffect);
    app->setIsSound(true);
    EXPECT_TRUE(store->getBoolForKey("user_issound"));
}

// A new player is a guest, so the save goes to "user_guest". The music call is checked as the last
// one made, and with sound off a return to the foreground must make no audio call.
TEST_F(GameAppStart, BackgroundSavesThePlayerAndPausesForegroundResumes) {
    start();
    app->user.gold = 77;
    app->applicationDidEnterBackground();
    EXPECT_NE(store->getStringForKey("user_guest").find("\"gold\":77"), std::string::npos);
    EXPECT_FALSE(harness->director().isAnimating());
    EXPECT_EQ(audio->calls().back().op, "pauseBackgroundMusic");
    app->applicationWillEnterForeground();
    EXPECT_TRUE(harness->director().isAnimating());
    EXPECT_EQ(audio->calls().back().op, "resumeBackgroundMusic");
    app->setIsSound(false);
    audio->clear();
    app->applicationWillEnterForeground();
    EXPECT_TRUE(audio->calls().empty());
}

// EXPECT_EXIT runs its statement in a child process, so the exit leaves this process and its `app`
// alive for the second case. The first case has no maker registered for the kind; the second has
// one whose scene lacks the layer with tag 0.
TEST_F(GameAppStart, SceneThatCannotBeMadeIsFatal) {
    start();
    SceneRegistry::registerScene(kGameScene, nullptr);
    EXPECT_EXIT(app->ReplaceSceneWithAnim(kGameScene, true), ::testing::ExitedWithCode(EXIT_FAILURE),
                "no scene class is registered");
    SceneRegistry::registerScene(kGameScene, [] { return Scene::create(); });
    EXPECT_EXIT(app->ReplaceSceneWithAnim(kGameScene, true), ::testing::ExitedWithCode(EXIT_FAILURE),
                "no scene layer with tag 0");
}

class BusyLock : public GameAppFixture {};

TEST_F(BusyLock, AsksTheHostToLockAndReleaseTheOrientation) {
    start();
    hostCalls.clear();
    app->setLayerBusy(false);
    app->setLayerBusy(true);
    app->setLayerBusy(false);
    EXPECT_EQ(hostCalls,
              (std::vector<std::string>{"setLockOrientation 1", "setLockOrientation 0", "setLockOrientation 1"}));
    // The lock was released just before, so the last "0" shows that changing scenes takes it
    // again.
    showScene(kMainScene);
    EXPECT_EQ(hostCalls.back(), "setLockOrientation 0");
}

class BackKey : public GameAppFixture {};

// Only the unlocked main scene answers "1". The map and game scenes answer "0" but still get the
// key, so the answer does not tell whether it was forwarded. The splash gets nothing even when
// unlocked.
TEST_F(BackKey, AnswersAndForwardsByScene) {
    struct Case {
        int kind;
        bool busy;
        const char* answer;
        std::vector<std::string> forwarded;
    } cases[] = {
        {kSplashScene, false, "0", {}},
        {kMainScene, false, "1", {"main:pressBackSimulate"}},
        {kMainScene, true, "0", {}},
        {kLevelScene, false, "0", {"map:pressBackSimulate"}},
        {kGameScene, false, "0", {"game:pressBackSimulate"}},
        {kGameScene, true, "0", {}},
    };
    start();
    for (const Case& c : cases) {
        // Rows are ordered so that a busy row follows its unlocked twin and reuses the scene. The
        // lock is set after showScene, because the change itself takes it.
        if (c.kind != app->sceneKind) showScene(c.kind);
        app->setLayerBusy(c.busy);
        events.clear();
        EXPECT_EQ(host::pressBackSimulate(), c.answer) << c.kind << " busy " << c.busy;
        EXPECT_TRUE(events.empty()) << "forwarded inside the call";
        harness->advance(0.01);
        EXPECT_EQ(events, c.forwarded) << c.kind << " busy " << c.busy;
    }
}

// The key pressed during the change is dropped, not kept for later: a full second, well past the
// fade, brings no event.
TEST_F(BackKey, DuringASceneChangeItDoesNothing) {
    start();
    showScene(kMainScene);
    app->setLayerBusy(false);
    app->ReplaceSceneWithAnim(kLevelScene, false);
    events.clear();
    EXPECT_EQ(host::pressBackSimulate(), "0");
    harness->advance(1);
    EXPECT_TRUE(events.empty());
}

class Orientation : public GameAppFixture {};

// Each row starts in one orientation and turns to the other, with the sides of the window swapped.
// Flag "1" means landscape and gives an even type, "0" portrait and an odd one. For example, a
// 320x480 window turned with "1" becomes type 2 with a 480x320 design. Types pair up by size class
// (0/1, 2/3, 4/5), so the scale and the resource folders must stay exactly as they were.
TEST_F(Orientation, TurningKeepsTheSizeClassScaleAndFolders) {
    struct Case {
        Size window;
        const char* flag;
        int type;
        Size design;
    } cases[] = {
        {{320, 480}, "1", 2, {480, 320}},  {{480, 320}, "0", 3, {320, 480}},   {{240, 320}, "1", 0, {320, 240}},
        {{320, 240}, "0", 1, {240, 320}},  {{720, 1280}, "1", 4, {1280, 720}}, {{1280, 720}, "0", 5, {720, 1280}},
    };
    for (const Case& c : cases) {
        start(c.window);
        float scale = app->scaleFactor;
        auto folders = FileUtils::getInstance().getSearchResolutionsOrder();
        events.clear();
        app->applicationScreenOrientationChange(c.flag, Size(c.window.height, c.window.width));
        EXPECT_EQ(app->screenType, c.type);
        EXPECT_EQ(app->designSize, c.design);
        EXPECT_EQ(app->scaleFactor, scale);
        EXPECT_EQ(app->isLandscape, std::string(c.flag) == "1");
        EXPECT_EQ(app->frameSize, Size(c.window.height, c.window.width));
        EXPECT_EQ(FileUtils::getInstance().getSearchResolutionsOrder(), folders);
        // The splash scene holds the busy lock, yet the relayout is forwarded.
        harness->advance(0.01);
        EXPECT_EQ(events, std::vector<std::string>{"splash:screenSizeChanged"});
        // Same order as TearDown: the application goes before the harness it runs on, and the next
        // row builds both anew.
        app.reset();
        harness.reset();
    }
}

// The start is portrait, type 3, so "0" repeats the current state and the others are not valid
// flags; "1x" shows that trailing characters are refused. The size passed is a real turn, so only
// the flag can stop it. The cast gives the list a single element type.
TEST_F(Orientation, SameOrBadFlagChangesNothing) {
    start({320, 480});
    for (const char* flag : {"0", "7", "x", "", "1x", static_cast<const char*>(nullptr)}) {
        app->applicationScreenOrientationChange(flag, Size(480, 320));
        EXPECT_EQ(app->screenType, 3) << (flag ? flag : "null");
    }
    harness->advance(0.01);
    EXPECT_TRUE(events.empty());
}

// The turn itself still takes effect, from type 2 to type 3; only the forward is left out while
// the loading scene stands in.
TEST_F(Orientation, TheLoadingSceneIsNotAskedToRelayout) {
    start({480, 320});
    app->ReplaceSceneWithAnim(kGameScene, false);
    events.clear();
    app->applicationScreenOrientationChange("0", Size(320, 480));
    harness->advance(0.2);
    EXPECT_EQ(app->screenType, 3);
    EXPECT_TRUE(events.empty());
}

class Delivery : public GameAppFixture {};

// Four calls give seven events in call order: the three refreshes come after onhttpgetMessages and
// before the picture's event.
TEST_F(Delivery, EventsArriveInTheNextUpdateAndAreDroppedWhileBusy) {
    start();
    showScene(kMainScene);
    app->setLayerBusy(false);
    app->GetUsersComplate(false);
    app->httpNewUserAndLoginReconnect();
    app->onhttpgetMessages(true);
    app->FbPictureCompleted("f1", Sprite::createWithTexture(Texture::createEmpty(4, 4)).get(), nullptr);
    EXPECT_TRUE(events.empty());
    harness->advance(0.01);
    EXPECT_EQ(events, (std::vector<std::string>{"main:GetUsersComplate failed", "main:httpNewUserAndLoginReconnect",
                                                "main:onhttpgetMessages", "main:refreshScene", "main:RefreshGold",
                                                "main:RefreshLife", "main:FBImageLoaded f1"}));
    EXPECT_EQ(app->arrayFBPictures.count("f1"), 1u);

    events.clear();
    app->setLayerBusy(true);
    app->GetUsersComplate(true);
    app->GiveLifeVideo();
    app->onhttpgetMessages(false);
    app->FbPictureCompleted("f2", Sprite::createWithTexture(Texture::createEmpty(4, 4)).get(), nullptr);
    app->FBLoginFailed();  // the one forward that passes the lock
    // A full second shows that the dropped events do not turn up late.
    harness->advance(1);
    EXPECT_EQ(events, std::vector<std::string>{"main:FBLoginFailed"});
    EXPECT_EQ(app->arrayFBPictures.count("f2"), 1u) << "cached even while busy";
}

// The application is built but never launched, so it has no current layer. Even FBLoginFailed,
// which passes the busy lock, then has nowhere to go.
TEST_F(Delivery, WithoutALayerNothingIsForwarded) {
    makeHarness();
    app = std::make_unique<GameApp>();
    app->FBLoginFailed();
    app->GetUsersComplate(true);
    EXPECT_FALSE(host::pressBackSimulate() == "1");
    harness->advance(1);
    EXPECT_TRUE(events.empty());
}

class Video : public GameAppFixture {};

// GiveLifeVideo adds the life (3 to 4) and tells the scene. CloseVideo sends the scene the same
// event without adding a life, hence two events for one life. It resumes the music only while
// sound is on.
TEST_F(Video, WatchedGivesALifeClosedResumesMusic) {
    start();
    showScene(kLevelScene);
    app->setLayerBusy(false);
    app->user.life = 3;
    app->GiveLifeVideo();
    EXPECT_EQ(app->user.life, 4);
    audio->clear();
    app->CloseVideo();
    EXPECT_EQ(audio->played("resumeBackgroundMusic").size(), 1u);
    EXPECT_EQ(app->user.life, 4);
    harness->advance(0.01);
    EXPECT_EQ(events, (std::vector<std::string>{"map:GiveLifeVideo", "map:GiveLifeVideo"}));
    app->setIsSound(false);
    audio->clear();
    app->CloseVideo();
    EXPECT_TRUE(audio->calls().empty());
}

class SocialLogin : public GameAppFixture {};

// The pending flag makes the second FBLogin do nothing, and a failure clears it so that a new
// login reaches the host. isConnected starts true so that its reset by FBLogin is visible.
TEST_F(SocialLogin, LoginAsksTheHostOnceUntilAnAnswer) {
    start();
    app->isConnected = true;
    hostCalls.clear();
    app->FBLogin();
    app->FBLogin();
    EXPECT_EQ(hostCalls, std::vector<std::string>{"Login"});
    EXPECT_TRUE(app->socialLoginPending);
    EXPECT_FALSE(app->isConnected);
    app->FBLoginFailed();
    EXPECT_FALSE(app->socialLoginPending);
    app->FBLogin();
    EXPECT_EQ(hostCalls, (std::vector<std::string>{"Login", "Login"}));
}

// The social player is saved under "user_fb", so the guest's record must stay byte for byte the
// same. Score 9 belongs to whoever used the social tables before, not to "S-1", and is wiped; the
// guest's 500 stays. One argument is null on purpose.
TEST_F(SocialLogin, SuccessTurnsThePlayerIntoTheSocialAccountAndSaves) {
    start();
    showScene(kMainScene);
    app->setLayerBusy(false);
    std::string guestRecord = store->getStringForKey("user_guest");
    app->guestScores.recordResult(3, 500, 2);
    app->socialScores.recordResult(9, 100, 1);
    host::LoginSuccess("tok", "S-1", "Ann Bee", "Ann", "Bee", nullptr, "ann@x.org", "f", "[]");
    EXPECT_EQ(app->user.userType, 1);
    EXPECT_EQ(app->user.fuid, "S-1");
    EXPECT_EQ(app->user.level, 1);
    EXPECT_EQ(app->user.socialValue, "tok");
    EXPECT_EQ(app->socialScores.best(9), 0) << "another account's tables are cleared";
    EXPECT_EQ(app->guestScores.best(3), 500);
    EXPECT_TRUE(app->socialSessionValid);
    EXPECT_EQ(store->getIntegerForKey("user_type"), 1);
    EXPECT_NE(store->getStringForKey("user_fb").find("\"fuid\":\"S-1\""), std::string::npos);
    EXPECT_EQ(store->getStringForKey("user_guest"), guestRecord);
    harness->advance(0.01);
    EXPECT_EQ(events, std::vector<std::string>{"main:FBLoginSuccess"});
}

// The flags are set by hand, so no login call precedes the "Logout" in `hostCalls`.
TEST_F(SocialLogin, LogoutEndsBothFlags) {
    start();
    app->socialSessionValid = true;
    app->socialLoginPending = true;
    app->isConnected = true;
    hostCalls.clear();
    app->FBLogout();
    EXPECT_EQ(hostCalls, std::vector<std::string>{"Logout"});
    EXPECT_FALSE(app->socialSessionValid);
    EXPECT_FALSE(app->socialLoginPending);
    EXPECT_FALSE(app->isConnected);
}

// The game's application is the running one only while it is: another application taking its
// place, or its end, leaves no stale game application behind.
TEST(GameAppInstance, IsTheRunningApplicationOnlyWhileItRunsAndIsAGameApplication) {
    // Does the least an application must, so that only its construction and end matter. It is not
    // a GameApp, so getInstance gives null while it runs.
    struct OtherApplication : platform::Application {
        bool applicationDidFinishLaunching() override { return true; }
        void applicationDidEnterBackground() override {}
        void applicationWillEnterForeground() override {}
    };
    std::vector<std::string> lines;
    auto old = setLogSink([&](LogLevel, const std::string& line) { lines.push_back(line); });
    {
        auto game = std::make_unique<GameApp>();
        EXPECT_EQ(GameApp::getInstance(), game.get());
        {
            OtherApplication other;
            EXPECT_EQ(GameApp::getInstance(), nullptr);
        }
        EXPECT_EQ(GameApp::getInstance(), nullptr) << "the other one's end leaves no application running";
        auto second = std::make_unique<GameApp>();
        EXPECT_EQ(GameApp::getInstance(), second.get());
        // Ending an application that is no longer the running one must not unseat the one that is.
        game.reset();
        EXPECT_EQ(GameApp::getInstance(), second.get());
    }
    EXPECT_EQ(GameApp::getInstance(), nullptr);
    setLogSink(old);
}
