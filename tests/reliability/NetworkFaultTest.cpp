// The game's real client (libcurl) against a service that fails in every way a network or a broken
// service can, at the configuration call and at the user sync: each fault is a failure of that
// call, nothing stored changes, the game keeps running, and the sync is tried again 30 s later.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <set>

#include "app/MainScene.h"
#include "app/Settings.h"
#include "platform/system/HttpClient.h"
#include "tests/app/GameAppFixture.h"
#include "tests/reliability/FaultyHttpServer.h"
#include "tests/support/LogCapture.h"

using namespace kelvara::test;

namespace {

// The call that meets the fault. A Sync case needs a good configuration answer first, since that
// names the host for the sync.
enum class Call { Config, Sync };

struct FaultCase {
    const char* name;
    Call call;
    PathBehaviour behaviour;
    bool refused = false;  // the call goes to a port nobody listens on
};

// GoogleTest finds this by its name and arguments and prints the case's name in messages instead
// of the object's raw bytes.
void PrintTo(const FaultCase& c, std::ostream* out) { *out << c.name; }

// The server matches paths without the leading "/". The "svc/" part comes from the host that the
// test puts into the configuration answer.
const char* const kSyncPath = "svc/users.php";

// The id sits inside "player" and not at the top level, so the answer looks rich but lacks the
// field where the other sync bodies have it.
const std::string kAnswerWithoutFuid = R"({"gold":99999,"level":40,"player":{"fuid":"x"}})";
// A well-formed configuration whose host would show up in serviceBaseUrl if a failed answer were
// used after all.
const std::string kConfigLike = R"({"host":"http://127.0.0.1:1/","likep":10,"ratep":10})";

// The texts above must stay above this table, because objects in one file are initialised in
// order. Sync bodies carry gold 99999 so that an answer wrongly applied shows in the comparison
// with the player's earlier values. The garbage text gives its length, 14, to keep the zero byte
// at its end. The slow body has 50 bytes and so needs 50 s, longer than the test's 45 s wait: the
// call has to end by its time-out.
const FaultCase kCases[] = {
    {"ConfigRefused", Call::Config, {}, true},
    {"ConfigNoAnswer", Call::Config, {Fault::NoAnswer, 200, ""}},
    {"ConfigTruncated", Call::Config, {Fault::Truncated, 200, kConfigLike}},
    {"ConfigNotHttp", Call::Config, {Fault::NotHttp, 200, ""}},
    {"ConfigGarbage", Call::Config, {Fault::Answer, 200, std::string("\x01\xff{{garbage]]\0", 14)}},
    {"ConfigEmpty", Call::Config, {Fault::Answer, 200, ""}},
    {"ConfigServerError", Call::Config, {Fault::Answer, 500, kConfigLike}},
    {"ConfigArray", Call::Config, {Fault::Answer, 200, "[" + kConfigLike + "]"}},
    {"ConfigHostNotText", Call::Config, {Fault::Answer, 200, R"({"host":["http://127.0.0.1:1/"],"likep":10})"}},
    {"ConfigHuge", Call::Config, {Fault::HugeBody, 200, kConfigLike}},
    {"SyncRefused", Call::Sync, {}, true},
    {"SyncSlowBody", Call::Sync, {Fault::SlowBody, 200, R"({"fuid":"x","gold":99999,"level":40,"name":"slow"})"}},
    {"SyncTruncated", Call::Sync, {Fault::Truncated, 200, R"({"fuid":"x","gold":99999,"level":40})"}},
    {"SyncGarbage", Call::Sync, {Fault::Answer, 200, "<html><body>502 Bad Gateway</body></html>"}},
    {"SyncHuge", Call::Sync, {Fault::HugeBody, 200, R"({"fuid":"x","gold":99999})"}},
    {"SyncNotFound", Call::Sync, {Fault::Answer, 404, R"({"fuid":"x","gold":99999})"}},
    {"SyncWithoutFuid", Call::Sync, {Fault::Answer, 200, kAnswerWithoutFuid}},
    {"SyncFuidNotText", Call::Sync, {Fault::Answer, 200, R"({"fuid":17,"gold":99999,"level":40})"}},
    {"SyncString", Call::Sync, {Fault::Answer, 200, R"("fuid")"}},
    {"SyncArray", Call::Sync, {Fault::Answer, 200, R"([{"fuid":"x","gold":99999}])"}},
};

// The game started against the faulty server, on the title scene (a scene base: it syncs when it
// appears, retries and polls).
class FaultyServiceGame : public GameAppFixture {
protected:
    void SetUp() override {
        GameAppFixture::SetUp();
        MainScene::registerScene();
        // Without a port, root() would name port 0 and the cases would fail for the wrong reason,
        // so the test stops here.
        ASSERT_TRUE(server.listening());
    }
    void TearDown() override {
        // The server is a member and is destroyed after TearDown, so the client is shut down while
        // the server still exists.
        platform::HttpClient::getInstance().shutdown();
        GameAppFixture::TearDown();
        // These settings are static and outlive the fixture; the next test would otherwise start
        // with this one's service root.
        Settings::setCurrent(Settings());
        Settings::overrideServiceRoot("");
    }

    // Game time moves on in steps of 0.05 s while answers come in real time, until `done` or
    // `realSeconds` have passed.
    bool runUntil(const std::function<bool()>& done, double realSeconds) {
        const auto start = std::chrono::steady_clock::now();
        // The condition is tested before the clock moves, so one that already holds costs no game
        // time. A wait of 30 s of game time takes 600 rounds, which must fit into realSeconds.
        while (!done()) {
            if (std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() > realSeconds)
                return false;
            harness->awaitAnswers(0.01);
            harness->advance(0.05);
        }
        return true;
    }

    FaultyHttpServer server;
};

class NetworkFault : public FaultyServiceGame, public ::testing::WithParamInterface<FaultCase> {};

// The keys whose stored values differ, each with its two values cut short.
std::vector<std::string> changedKeys(const std::map<std::string, std::string>& before,
                                     const std::map<std::string, std::string>& after) {
    // An absent key gives an empty optional, which keeps it apart from a key stored with an empty
    // text.
    auto valueOf = [](const std::map<std::string, std::string>& m, const std::string& key) {
        auto it = m.find(key);
        return it == m.end() ? std::optional<std::string>() : it->second;
    };
    auto shortText = [](const std::optional<std::string>& v) { return v ? v->substr(0, 80) : "(absent)"; };
    std::set<std::string> keys;
    for (const auto& [k, v] : before) keys.insert(k);
    for (const auto& [k, v] : after) keys.insert(k);
    std::vector<std::string> out;
    // The keys of both maps are walked, so added and removed ones count as well: {a:1} against
    // {a:2, b:3} gives "a: 1 -> 2" and "b: (absent) -> 3".
    for (const std::string& k : keys)
        if (valueOf(before, k) != valueOf(after, k))
            out.push_back(k + ": " + shortText(valueOf(before, k)) + " -> " + shortText(valueOf(after, k)));
    return out;
}

}  // namespace

TEST_P(NetworkFault, FailsTheCallKeepsTheStoreAndRetriesAfterThirtySeconds) {
    const FaultCase& c = GetParam();
    const std::string closed = "http://127.0.0.1:" + std::to_string(FaultyHttpServer::closedPort()) + "/";
    std::string faultyPath = "config.php";
    // A Config case puts the fault on config.php itself. A Sync case answers config.php properly
    // and moves the fault to the host named in that answer, either the closed port or this
    // server's "svc/".
    if (c.call == Call::Config) {
        server.set(faultyPath, c.behaviour);
        Settings::overrideServiceRoot(c.refused ? closed : server.root());
    } else {
        faultyPath = kSyncPath;
        const std::string host = c.refused ? closed : server.root() + "svc/";
        server.set("config.php", {Fault::Answer, 200,
                                  R"({"host":")" + host + R"(","ios_like_rate_show":1,"likep":10,"ratep":10})"});
        server.set(faultyPath, c.behaviour);
        Settings::overrideServiceRoot(server.root());
    }
    LogCapture log;
    start();
    harness->useRealTransport();
    app->saveUserData();  // as the scene will on entry
    const UserDM before = app->user;
    // Both copies are taken after the save above, so that the scene's own save on entry does not
    // count as a change made by the failed call.
    const std::map<std::string, std::string> stored = store->values();

    showScene(kMainScene);
    ASSERT_TRUE(app->userLoader) << "the scene started the sync";
    // Both time-outs of the calls are 15 s: a call that hangs fails after 30 s of real time.
    ASSERT_TRUE(runUntil([&] { return !app->userLoader; }, 45)) << "the call ended";
    // This is the game's clock, not real time; the 30 s to the retry are measured on it.
    const double failedAt = harness->now();
    // Searches the log anew at each call, so it serves both for the exact count here and for
    // spotting a second failure below.
    auto failures = [&] { return log.find(platform::LogLevel::Info, {"user sync failed"}).size(); };
    EXPECT_EQ(failures(), 1u) << "the failure was seen as one";
    EXPECT_FALSE(app->isConnected);
    if (c.call == Call::Config) {
        // The base stays empty when the configuration fails; in a Sync case the configuration
        // succeeded, so the base must be set even though the sync failed.
        EXPECT_EQ(app->serviceBaseUrl, "") << "no service base taken from a failed answer";
    } else {
        EXPECT_NE(app->serviceBaseUrl, "");
    }
    // A refused call goes to the closed port and leaves no trace in the server's counts. For the
    // others, one hit shows that the failure did not set off an immediate second request.
    if (!c.refused) {
        EXPECT_EQ(server.hits(faultyPath), 1);
    }
    EXPECT_EQ(app->user.fuid, before.fuid);
    EXPECT_EQ(app->user.gold, before.gold);
    EXPECT_EQ(app->user.level, before.level);
    EXPECT_EQ(app->user.fname, before.fname);
    EXPECT_EQ(changedKeys(stored, store->values()), std::vector<std::string>{}) << "a failed call changes nothing stored";

    // The game keeps running on its clock, and the scene tries again after 30 s (a refused call
    // may have failed again by the time the clock stops).
    ASSERT_TRUE(runUntil([&] { return app->userLoader || failures() > 1; }, 20));
    // runUntil looks at the condition between steps of 0.05 s, so the measured time can be off by
    // a step at either end; 0.1 allows for both.
    EXPECT_NEAR(harness->now() - failedAt, 30, 0.1) << "the retry came 30 s after the failure";
    EXPECT_EQ(app->currentLayer, harness->scene()->getChildByTag(0)) << "still on the title scene";
    // The loader can exist before its request has arrived, as the network runs in real time, so
    // the second hit is waited for separately.
    if (!c.refused) {
        EXPECT_TRUE(runUntil([&] { return server.hits(faultyPath) == 2; }, 20)) << "the retry reached the service";
    }
    EXPECT_EQ(changedKeys(stored, store->values()), std::vector<std::string>{});
}

// The case's name becomes the end of the test's name, so names must be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Faults, NetworkFault, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<FaultCase>& info) { return std::string(info.param.name); });

namespace {

// The message poll, every 30 s once the sync has succeeded. "FUID" in a body stands for the
// player's id, so that the answer is the player's own.
struct PollCase {
    const char* name;
    PathBehaviour behaviour;
};

void PrintTo(const PollCase& c, std::ostream* out) { *out << c.name; }

// Several bodies carry a proper message from "ann", which would appear in a list if a broken
// answer were accepted. The last two are whole answers with the player's own id, where the lists
// or the senders' ids have the wrong type or are missing; they check that each bad entry is
// skipped.
const PollCase kPollCases[] = {
    {"NoAnswer", {Fault::NoAnswer, 200, ""}},
    {"Truncated", {Fault::Truncated, 200, R"({"fuid":"FUID","lifes":[{"fname":"Ann","fuid":"ann"}]})"}},
    {"Garbage", {Fault::Answer, 200, "lifes=ann&lrequests=bob"}},
    {"ServerError", {Fault::Answer, 503, R"({"fuid":"FUID","lifes":[{"fname":"Ann","fuid":"ann"}]})"}},
    {"WithoutFuid", {Fault::Answer, 200, R"({"lifes":[{"fname":"Ann","fuid":"ann"}]})"}},
    {"Huge", {Fault::HugeBody, 200, R"({"fuid":"FUID","lrequests":[]})"}},
    {"ListsOfTheWrongKind", {Fault::Answer, 200, R"({"fuid":"FUID","helps":{"fuid":"ann"},"lifes":"ann",)"
                                                 R"("lrequests":[1,"bob",null,[{"fuid":"cy"}]],"hrequests":7})"}},
    {"MessagesWithoutSender", {Fault::Answer, 200, R"({"fuid":"FUID","helps":[{"fname":"Ann"}],)"
                                                   R"("lifes":[{},{"fuid":""},{"fuid":12,"fname":"Bob"}],)"
                                                   R"("lrequests":[{"fuid":null}],"hrequests":[{"fuid":["cy"]}]})"}},
};

class MessagePollFault : public FaultyServiceGame, public ::testing::WithParamInterface<PollCase> {};

// The search is case-sensitive, so the key "fuid" stays as it is. It starts from the beginning
// after each replacement, so the id itself must not contain "FUID", or the loop would not end.
std::string withFuid(std::string body, const std::string& fuid) {
    for (size_t at; (at = body.find("FUID")) != std::string::npos;) body.replace(at, 4, fuid);
    return body;
}

}  // namespace

TEST_P(MessagePollFault, ChangesNoMessageNorLifeAndPollsAgainAfterThirtySeconds) {
    const PollCase& c = GetParam();
    const std::string poll = "svc/getmessages.php";
    server.set("config.php", {Fault::Answer, 200, R"({"host":")" + server.root() + R"(svc/","likep":10,"ratep":10})"});
    Settings::overrideServiceRoot(server.root());
    start();
    harness->useRealTransport();
    const std::string fuid = app->user.fuid;
    // The sync gets a good answer with the player's own id, because the poll starts after a sync
    // that succeeded.
    server.set("svc/users.php", {Fault::Answer, 200, R"({"fuid":")" + fuid + R"(","gold":10,"level":1,"usertype":0})"});
    PathBehaviour b = c.behaviour;
    b.body = withFuid(b.body, fuid);
    server.set(poll, b);
    showScene(kMainScene);
    ASSERT_TRUE(runUntil([&] { return app->isConnected; }, 10));
    // Taken once the sync is through, so that whatever a successful sync stores is not blamed on
    // the poll.
    const std::map<std::string, std::string> stored = store->values();
    const int messages = app->messageCount;

    ASSERT_TRUE(runUntil([&] { return server.hits(poll) == 1; }, 20)) << "the poll began 30 s after the sync";
    ASSERT_TRUE(runUntil([&] { return !app->messageLoader; }, 45)) << "the poll ended";
    const double failedAt = harness->now();
    EXPECT_EQ(app->messageCount, messages);
    // All four lists must stay empty, whether the answer was rejected as a whole or its entries
    // one by one.
    for (const auto* list : {&app->arrayRequestLife, &app->arrayRequestHelp, &app->arrayReceiveLife, &app->arrayReceiveHelp})
        EXPECT_EQ(*list, std::vector<std::string>{}) << "no message from a sender without an id";
    EXPECT_EQ(changedKeys(stored, store->values()), std::vector<std::string>{});
    EXPECT_TRUE(app->isConnected) << "a failed poll is no lost connection";

    // The second hit covers a poll that began and ended between two looks at the loader.
    ASSERT_TRUE(runUntil([&] { return bool(app->messageLoader) || server.hits(poll) == 2; }, 20));
    EXPECT_NEAR(harness->now() - failedAt, 30, 0.1) << "the next poll came 30 s later";
}

INSTANTIATE_TEST_SUITE_P(Faults, MessagePollFault, ::testing::ValuesIn(kPollCases),
                         [](const ::testing::TestParamInfo<PollCase>& info) { return std::string(info.param.name); });
