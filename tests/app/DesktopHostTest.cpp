#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "app/DesktopHostBinding.h"
#include "app/HostBridge.h"
#include "app/Settings.h"
#include "platform/base/Log.h"
#include "platform/host/DesktopHost.h"
#include "platform/system/FileUtils.h"
#include "tests/app/GameAppFixture.h"

using namespace kelvara::test;
namespace fs = std::filesystem;

namespace {

fs::path freshFolder(const char* name) {
    fs::path p = fs::temp_directory_path() / ("kelvara-host-" + std::to_string(::getpid()) + "-" + name);
    fs::remove_all(p);
    fs::create_directories(p);
    return p;
}

// Collects log lines while alive.
struct LogCapture {
    std::vector<std::string> lines;
    LogSink old = setLogSink([this](LogLevel, const std::string& line) { lines.push_back(line); });
    ~LogCapture() { setLogSink(old); }
    bool contains(const std::string& text) const {
        for (const auto& l : lines)
            if (l.find(text) != std::string::npos) return true;
        return false;
    }
};

}  // namespace

TEST(DesktopHost, DeviceIdIsMadeOnceAndKeptInTheDataFolder) {
    fs::path folder = freshFolder("id");
    std::string first = DesktopHost(folder.string()).getDeviceId();
    EXPECT_EQ(first.size(), 32u);
    EXPECT_EQ(first.find_first_not_of("0123456789abcdef"), std::string::npos) << first;
    EXPECT_EQ(DesktopHost(folder.string()).getDeviceId(), first);
    EXPECT_NE(DesktopHost(freshFolder("id2").string()).getDeviceId(), first);
    fs::remove_all(folder);
}

TEST(DesktopHost, ABrokenDeviceIdFileIsKeptAside) {
    fs::path folder = freshFolder("badid");
    std::ofstream(folder / "device_id") << "not an id; rm -rf ~\n";
    LogCapture log;
    std::string id = DesktopHost(folder.string()).getDeviceId();
    EXPECT_EQ(id.size(), 32u);
    std::string kept;
    ASSERT_TRUE(readWholeFile((folder / "device_id.invalid").string(), kept));
    EXPECT_EQ(kept, "not an id; rm -rf ~\n");
    EXPECT_TRUE(log.contains("device_id.invalid"));
    EXPECT_EQ(DesktopHost(folder.string()).getDeviceId(), id);
    fs::remove_all(folder);
}

TEST(DesktopHost, DeviceInfoNamesTheSystem) { EXPECT_EQ(DesktopHost("/tmp").getDeviceInfo().rfind("Linux ", 0), 0u); }

TEST(DesktopHost, OpenURLPassesOnlyHttpAddressesAsOneArgument) {
    DesktopHost host("/tmp");
    std::vector<std::vector<std::string>> launched;
    host.setOpener("xdg-open", [&](const std::vector<std::string>& argv) {
        launched.push_back(argv);
        return true;
    });
    LogCapture log;
    struct Case {
        const char* url;
        bool opens;
    } cases[] = {
        {"http://x/?a=1;rm -rf ~", true},
        {"HTTPS://example.org/page", true},
        {"https://example.org/a b", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"ftp://example.org/", false},
        {"httpx://example.org/", false},
        {"http:/one-slash", false},
        {"", false},
        {"--help", false},
        {"http://x/\nsecond", false},
    };
    for (const Case& c : cases) {
        launched.clear();
        EXPECT_EQ(host.openURL(c.url), c.opens) << c.url;
        if (c.opens) {
            EXPECT_EQ(launched, (std::vector<std::vector<std::string>>{{"xdg-open", c.url}})) << c.url;
        } else {
            EXPECT_TRUE(launched.empty()) << c.url;
        }
    }
    EXPECT_TRUE(log.contains("refusing"));
}

// The real launcher: no shell sees the argument, so its blanks and semicolon stay in one name.
TEST(DesktopHost, SpawnedProgramGetsTheArgumentUntouched) {
    fs::path folder = freshFolder("spawn");
    std::string name = (folder / "a=1;rm -rf ~ $(x)").string();
    int pid = spawnProgram({"touch", name});
    ASSERT_GT(pid, 0);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_TRUE(fs::exists(name));
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
    EXPECT_EQ(spawnProgram({"kelvara-no-such-program"}), -1);
    fs::remove_all(folder);
}

TEST(DesktopHost, VideoStandInReportsWatchedAfterTheWaitOrClosedWhenCancelled) {
    Harness harness;
    DesktopHost host("/tmp");
    std::vector<std::string> reports;
    HostCallbacks cb;
    cb.videoWatched = [&] { reports.push_back("watched"); };
    cb.videoClosed = [&] { reports.push_back("closed"); };
    host.setCallbacks(cb);
    LogCapture log;
    host.showVideoAds();
    EXPECT_TRUE(log.contains("stand-in"));
    harness.advance(DesktopHost::kVideoSeconds - 0.1);
    EXPECT_TRUE(reports.empty());
    harness.advance(0.1);
    EXPECT_EQ(reports, std::vector<std::string>{"watched"});
    host.showVideoAds();
    harness.advance(1);
    host.cancelVideo();
    harness.advance(DesktopHost::kVideoSeconds);
    EXPECT_EQ(reports, (std::vector<std::string>{"watched", "closed"}));
}

TEST(DesktopHost, SocialLoginStandInAnswersFromTheConfiguredIdentity) {
    Harness harness;
    DesktopHost host("/tmp");
    std::vector<std::string> reports;
    HostCallbacks cb;
    cb.loginSucceeded = [&](const SocialIdentity& who) { reports.push_back("ok " + who.id + " " + who.email); };
    cb.loginFailed = [&] { reports.push_back("failed"); };
    host.setCallbacks(cb);
    LogCapture log;
    host.login();
    harness.advance(DesktopHost::kLoginSeconds);
    EXPECT_EQ(reports, std::vector<std::string>{"failed"});
    EXPECT_FALSE(host.isSessionValid());
    EXPECT_TRUE(log.contains("stand-in"));

    SocialIdentity who;
    who.id = "S-7";
    who.email = "s7@example.org";
    host.setSocialIdentity(who);
    host.login();
    harness.advance(DesktopHost::kLoginSeconds);
    EXPECT_EQ(reports.back(), "ok S-7 s7@example.org");
    EXPECT_TRUE(host.isSessionValid());
    host.logout();
    EXPECT_FALSE(host.isSessionValid());
}

TEST(DesktopHost, LockedWindowReportsItsTurnOnlyWhenUnlocked) {
    DesktopHost host("/tmp");
    std::vector<std::string> turns;
    HostCallbacks cb;
    cb.orientationChanged = [&](const std::string& flag, int w, int h) {
        turns.push_back(flag + " " + std::to_string(w) + "x" + std::to_string(h));
    };
    host.setCallbacks(cb);
    host.windowResized(480, 320);  // the size the game started with
    host.windowResized(500, 320);
    EXPECT_TRUE(turns.empty());
    host.setOrientationLocked(true);
    host.windowResized(320, 480);
    EXPECT_TRUE(turns.empty());
    host.setOrientationLocked(false);
    EXPECT_EQ(turns, std::vector<std::string>{"0 320x480"});
    host.setOrientationLocked(true);
    host.windowResized(480, 320);
    host.windowResized(320, 480);  // back where it was before the lock ends
    host.setOrientationLocked(false);
    EXPECT_EQ(turns, std::vector<std::string>{"0 320x480"});
    host.windowResized(480, 320);
    EXPECT_EQ(turns, (std::vector<std::string>{"0 320x480", "1 480x320"}));
}

// The login stand-in asks the service's social stand-in for the identity of the configured id;
// an answer it cannot use, or none, is a failed login.
TEST(DesktopHost, SocialLoginStandInAsksTheSocialServiceForTheIdentity) {
    Harness harness;
    Settings settings;
    settings.useServiceRoot("http://service.test/");
    Settings::setCurrent(settings);
    DesktopHost host("/tmp");
    std::vector<std::string> reports;
    HostCallbacks cb;
    cb.loginSucceeded = [&](const SocialIdentity& who) {
        reports.push_back("ok " + who.id + " " + who.fullName + " " + who.email + " " + who.friendsJson);
    };
    cb.loginFailed = [&] { reports.push_back("failed"); };
    host.setCallbacks(cb);
    host.setIdentitySource(host::socialLoginThroughService("S-9"));
    ScriptedTransport& social = harness.transport();
    social.setResponder(nullptr);

    struct Case {
        const char* what;
        HttpResponse answer;
        const char* report;
    } cases[] = {
        {"a full identity",
         ScriptedTransport::ok(R"({"token":"t","id":"S-9","name":"Al Bo","firstName":"Al","lastName":"Bo",)"
                               R"("email":"a@b.c","gender":"m","friends":[{"id":"F1"}]})"),
         R"(ok S-9 Al Bo a@b.c [{"id":"F1"}])"},
        {"an answer without an id", ScriptedTransport::ok("[1,2]"), "failed"},
        {"no answer", ScriptedTransport::failure(), "failed"},
    };
    for (const Case& c : cases) {
        LogCapture log;
        host.login();
        host.login();  // a second press while the first is out asks nothing more
        ASSERT_EQ(social.waitingCount(), 1u) << c.what;
        EXPECT_EQ(social.calls().back().url, "http://service.test/social/login");
        EXPECT_EQ(social.calls().back().body, "id=S-9");
        social.answer("login", c.answer);
        harness.advance(0.01);
        EXPECT_EQ(reports.back(), c.report) << c.what;
        EXPECT_TRUE(log.contains("stand-in")) << c.what;
    }

    // A log-out before the answer: the late answer logs nobody in.
    host.login();
    host.logout();
    social.answer("login", cases[0].answer);
    harness.advance(0.01);
    EXPECT_EQ(reports.size(), 3u);
    EXPECT_FALSE(host.isSessionValid());
}

// The desktop host bound to a running game: the game's host calls reach it, its reports reach
// the game.
class BoundDesktopHost : public GameAppFixture {
protected:
    void SetUp() override {
        GameAppFixture::SetUp();
        host::clearMethods();
        folder = freshFolder("bound");
        desktop = std::make_unique<DesktopHost>(folder.string());
        desktop->setOpener("xdg-open", [this](const std::vector<std::string>& argv) {
            opened.push_back(argv);
            return true;
        });
        host::bindDesktopHost(*desktop);
    }
    void TearDown() override {
        GameAppFixture::TearDown();
        desktop.reset();
        fs::remove_all(folder);
    }
    fs::path folder;
    std::unique_ptr<DesktopHost> desktop;
    std::vector<std::vector<std::string>> opened;
};

TEST_F(BoundDesktopHost, BusyLockLocksTheWindowOrientation) {
    start();
    EXPECT_TRUE(desktop->isOrientationLocked());
    app->setLayerBusy(false);
    EXPECT_FALSE(desktop->isOrientationLocked());
}

TEST_F(BoundDesktopHost, DeviceBrowserVideoAndLoginGoThroughTheHost) {
    start();
    showScene(kLevelScene);
    app->setLayerBusy(false);
    EXPECT_EQ(app->GetDeviceIDD(), desktop->getDeviceId());
    EXPECT_EQ(app->GetDeviceInfo(), desktop->getDeviceInfo());
    app->showBrowser("http://x/?a=1;rm -rf ~");
    app->showBrowser("file:///etc/passwd");
    EXPECT_EQ(opened, (std::vector<std::vector<std::string>>{{"xdg-open", "http://x/?a=1;rm -rf ~"}}));

    app->user.life = 2;
    app->showVideoAds();
    harness->advance(DesktopHost::kVideoSeconds);
    EXPECT_EQ(app->user.life, 3);
    app->user.life = 0;
    app->loadUserData(true);
    EXPECT_EQ(app->user.life, 3) << "the life a video gave is stored at once";
    harness->advance(0.01);
    EXPECT_EQ(events, std::vector<std::string>{"map:GiveLifeVideo"});

    SocialIdentity who;
    who.id = "S-42";
    who.firstName = "Eve";
    desktop->setSocialIdentity(who);
    app->FBLogin();
    EXPECT_FALSE(app->isFBSessionValids());
    harness->advance(DesktopHost::kLoginSeconds);
    EXPECT_TRUE(app->isFBSessionValids());
    EXPECT_EQ(app->user.fuid, "S-42");
    EXPECT_EQ(app->user.fname, "Eve");
    EXPECT_EQ(app->user.userType, 1);
    harness->advance(0.01);

    events.clear();
    desktop->pressBack();
    EXPECT_EQ(desktop->pressBack(), "0");
    harness->advance(0.01);
    EXPECT_EQ(events, (std::vector<std::string>{"map:pressBackSimulate", "map:pressBackSimulate"}));
}

TEST_F(BoundDesktopHost, WindowTurnReachesTheGameAfterTheLockEnds) {
    start({480, 320});
    desktop->windowResized(480, 320);
    desktop->windowResized(320, 480);
    EXPECT_EQ(app->screenType, 2) << "locked while the splash scene is up";
    app->setLayerBusy(false);
    EXPECT_EQ(app->screenType, 3);
}

// A method is found by its class path, name and signature together; one no host offers answers
// nothing and is reported once.
TEST(HostBridge, MethodsAreFoundByAllThreeNamesAndAMissingOneIsReportedOnce) {
    host::registerMethod("test/Bridge", "echo", host::kTakesString, [](const std::string& a) { return "<" + a + ">"; });
    host::registerMethod("test/Bridge", "echo", host::kReturnsString, [](const std::string&) { return std::string("e"); });
    host::registerMethod("test/Other", "echo", host::kReturnsBool, [](const std::string&) { return std::string("1"); });
    EXPECT_EQ(host::callString("test/Bridge", "echo", host::kReturnsString), "e");
    EXPECT_TRUE(host::callBool("test/Other", "echo", host::kReturnsBool));
    EXPECT_FALSE(host::callBool("test/Bridge", "echo", host::kReturnsBool));
    host::registerMethod("test/Bridge", "echo", host::kReturnsString, nullptr);
    LogCapture log;
    EXPECT_EQ(host::callString("test/Bridge", "echo", host::kReturnsString), "");
    EXPECT_EQ(host::callString("test/Bridge", "echo", host::kReturnsString), "");
    EXPECT_EQ(std::count_if(log.lines.begin(), log.lines.end(),
                            [](const std::string& l) {
                                return l.find("host method test/Bridge.echo()Ljava/lang/String; is not offered") !=
                                       std::string::npos;
                            }),
              1);
    for (const char* signature : {host::kTakesString, host::kReturnsString})
        host::registerMethod("test/Bridge", "echo", signature, nullptr);
    host::registerMethod("test/Other", "echo", host::kReturnsBool, nullptr);
}
