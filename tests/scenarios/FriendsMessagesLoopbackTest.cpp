// Two friends on two devices against one service over loopback: A asks B for a life, B's next
// message poll brings the request, B answers it from the messages popup, A's next poll brings the
// life; and each sees both results of the level they both played, their own row marked.
//
// A device is a whole game in its own process: the test forks while it is still one thread
// (before the service and either game start), the child plays B, the parent A, and the one service
// runs in the parent. The two take turns through a pipe each way; the child reports what it saw
// in one line, which the parent checks.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/DesktopHostBinding.h"
#include "app/Settings.h"
#include "platform/scene/Sprite.h"
#include "platform/system/FileUtils.h"
#include "platform/system/HttpClient.h"
#include "server/FriendSeeding.h"
#include "tests/scenarios/LoopbackMapFixture.h"
#include "tests/ui/PopupFixture.h"
#include "ui/LevelScene.h"
#include "ui/PopupLifeRequest.h"
#include "ui/PopupMessages.h"
#include "ui/PopupSubScore.h"
#include "ui/TOVButton.h"

using namespace kelvara::test;
using namespace platform;

namespace {

constexpr int kTurnSeconds = 120;  // real time a device may take for its turn

// One direction of the turn-taking: lines of text.
class Line {
public:
    explicit Line(int fd) : fd_(fd) {}
    void say(const std::string& text) const {
        const std::string line = text + "\n";
        for (size_t done = 0; done < line.size();) {
            const ssize_t n = ::write(fd_, line.data() + done, line.size() - done);
            if (n <= 0) return;
            done += size_t(n);
        }
    }
    // The next line, or nullopt when the other side is gone or silent for kTurnSeconds.
    std::optional<std::string> hear() {
        for (;;) {
            if (const size_t end = buffer_.find('\n'); end != std::string::npos) {
                std::string line = buffer_.substr(0, end);
                buffer_.erase(0, end + 1);
                return line;
            }
            pollfd p{fd_, POLLIN, 0};
            if (::poll(&p, 1, kTurnSeconds * 1000) <= 0) return std::nullopt;
            char chunk[512];
            const ssize_t n = ::read(fd_, chunk, sizeof chunk);
            if (n <= 0) return std::nullopt;
            buffer_.append(chunk, size_t(n));
        }
    }

private:
    int fd_;
    std::string buffer_;
};

class FriendsMessagesLoopback : public LoopbackMapFixture {
protected:
    void SetUp() override {
        LoopbackMapFixture::SetUp();
        // Started by the test, after the fork.
        service_ = std::make_unique<LoopbackService>("friends-messages");
    }
    void settle() { runUntil([] { return false; }, 1.5); }
    void tapOn(const Node* n) {
        const Size& s = n->getContentSize();
        harness->tap(n->convertToWorldSpace(Vec2(s.width / 2, s.height / 2)));
    }

    // This device's game on the level map, on the service at `root`, logged in at the social
    // stand-in as `socialId`; null with `why` set when it does not get there.
    LevelScene* playAs(const std::string& root, const std::string& socialId, std::string& why) {
        Settings::overrideServiceRoot(root);
        start();
        Settings::overrideServiceRoot("");
        harness->useRealTransport();
        loadArt("480X320");
        app->user.level = 3;
        showScene(kLevelScene);
        auto* map = harness->find<LevelScene>({0});
        if (!map || !runUntil([this] { return app->isConnected; })) {
            why = "the guest sync";
            return nullptr;
        }
        std::optional<SocialIdentity> identity;
        bool answered = false;
        host::socialLoginThroughService(socialId)([&](std::optional<SocialIdentity> id) {
            identity = std::move(id);
            answered = true;
        });
        if (!runUntil([&] { return answered; }) || !identity) {
            why = "the social login";
            return nullptr;
        }
        const SocialIdentity& i = *identity;
        app->FBLoginSuccess(i.token.c_str(), i.id.c_str(), i.fullName.c_str(), i.firstName.c_str(),
                            i.lastName.c_str(), i.unused.c_str(), i.email.c_str(), i.gender.c_str(),
                            i.friendsJson.c_str());
        if (!runUntil([this] { return app->isConnected; }) || app->user.fuid != socialId) {
            why = "the social sync";
            return nullptr;
        }
        return map;
    }

    // Uploads a result of level 1 and waits for the service's answer.
    bool upload(LevelScene* map, int score) {
        map->httpSendScores(1, score, 2);
        return runUntil([map] { return !map->arrayScores.empty(); });
    }

    // Level 1's rows in this player's friends' scores panel: "fuid,fuid*" with the marked row starred.
    std::string panelRows(LevelScene* map) {
        map->showLevel(1);
        auto* table = map->scorePanel->getChildByTag<TableView>(PopupSubScore::kTagTable);
        runUntil([&] { return table->numberOfCells() == 2; });
        std::string rows;
        for (int i = 0; i < table->numberOfCells(); ++i) {
            bool own = false;
            if (TableViewCell* cell = table->cellAtIndex(i))
                for (const RefPtr<Node>& child : cell->getChildren())
                    if (auto* s = dynamic_cast<Sprite*>(child.get()))
                        own = own || s->getSpriteFrameName() == "popup_score_avatar_select.png";
            rows += (i ? "," : "") + map->scorePanel->arrayScores[size_t(i)].fuid + (own ? "*" : "");
        }
        return rows;
    }

    // Player B's device: waits for A's request to come with a poll, answers it from the messages
    // popup and reports what it saw.
    std::string playB(Line& fromA, Line& toA) {
        // The service's address and B's id come first.
        std::istringstream start(fromA.hear().value_or(""));
        std::string root, b;
        start >> root >> b;
        std::string why;
        LevelScene* map = playAs(root, b, why);
        if (!map) return "error=" + why;
        if (!upload(map, 700)) return "error=the upload";
        toA.say("ready");
        if (fromA.hear() != "asked") return "error=no turn";
        std::ostringstream report;
        report << "before=" << app->messageCount;
        runUntil([this] { return app->messageCount > 0; }, 31);
        report << " polled=" << app->messageCount << " requests=" << app->arrayRequestLife.size();
        tapOn(map->getChildByTag(LevelScene::kTagMessages));
        harness->advance(1);
        PopupMessages* popup = map->messagesPopup;
        auto* table = popup->getChildByTag<TableView>(PopupMessages::kTagTable);
        if (!popup->isOpen || !table || table->numberOfCells() != 1) return report.str() + " error=the list";
        report << " row=" << popup->items[0].fuid << ":" << popup->items[0].kind;
        tapOn(table->cellAtIndex(0)->getChildByTag(PopupMessages::kTagRowContent)->getChildByTag(
            PopupMessages::kTagRowButton));
        settle();
        report << " after=" << app->messageCount << " rows=" << table->numberOfCells()
               << " requests=" << app->arrayRequestLife.size();
        popup->pressClosePopup(nullptr);
        harness->advance(1);
        report << " panel=" << panelRows(map);
        return report.str();
    }

};

TEST_F(FriendsMessagesLoopback, ALifeAskedForComesBackFromTheFriendAndBothSeeBothScores) {
    int toChild[2], toParent[2];
    ASSERT_EQ(::pipe(toChild), 0);
    ASSERT_EQ(::pipe(toParent), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        Line fromA(toChild[0]), toA(toParent[1]);
        toA.say(playB(fromA, toA));
        // The parent's service and test state are not this process's to tear down.
        ::_exit(0);
    }
    // However the test ends, B's device ends with it.
    struct Reaper {
        pid_t pid;
        ~Reaper() {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
        }
    } reaper{child};
    Line fromB(toParent[0]), toB(toChild[1]);
    std::vector<std::string> ids;
    ASSERT_TRUE(service_->start() && service::seedFriends(service_->store(), 2, ids)) << "the service and two friends";
    const std::string a = ids[0], b = ids[1];
    toB.say(service_->root() + " " + b);
    const std::optional<std::string> ready = fromB.hear();
    ASSERT_EQ(ready, "ready") << "B's device: " << ready.value_or("silent");

    std::string why;
    LevelScene* map = playAs(service_->root(), a, why);
    ASSERT_NE(map, nullptr) << why;
    ASSERT_TRUE(upload(map, 900));
    app->user.life = 4;
    app->user.setTimeStampDefault();
    ASSERT_EQ(app->messageCount, 0);

    // A asks: B is the one friend in the list, ticked.
    map->showRequestLife(nullptr);
    harness->advance(1);
    PopupLifeRequest* ask = map->lifeRequestPopup;
    ASSERT_EQ(ask->candidates.size(), 1u);
    EXPECT_EQ(ask->candidates[0].fuid, b);
    tapOn(ask->getChildByTag(PopupFriendRequest::kTagSend));
    settle();
    EXPECT_FALSE(ask->isOpen);
    EXPECT_EQ(app->arrayDailyRequestLife, std::vector<std::string>{b}) << "the request was taken";
    toB.say("asked");

    const std::optional<std::string> report = fromB.hear();
    ASSERT_TRUE(report) << "B's device reports";
    std::ostringstream expected;
    expected << "before=0 polled=1 requests=1 row=" << a << ":0 after=0 rows=0 requests=0 panel=" << a << "," << b
             << "*";
    EXPECT_EQ(*report, expected.str());

    // A's next poll, at most 30 s on, brings B's life.
    ASSERT_TRUE(runUntil([this] { return app->messageCount > 0; }, 31));
    EXPECT_EQ(app->user.life, 5);
    EXPECT_EQ(app->messageCount, 1);
    ASSERT_EQ(app->arrayReceiveLife.size(), 1u);
    EXPECT_EQ(app->arrayReceiveLife[0].substr(0, b.size() + 7), b + social::kRecordSeparator);
    EXPECT_EQ(map->getChildByTag<TOVButton>(LevelScene::kTagMessages)->getButtonSprite()->getChildByTag(
                  LevelScene::kTagMessageBadge)->isVisible(), true)
        << "the badge shows the gift";
    EXPECT_EQ(panelRows(map), a + "*," + b);
}

}  // namespace
