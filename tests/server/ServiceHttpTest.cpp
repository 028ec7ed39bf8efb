// The service over loopback: the in-process HTTP layer with httplib's client, and the executable
// itself started, stopped and restarted.
#include <httplib.h>
#include <signal.h>
#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <thread>

#include "server/HttpService.h"
#include "server/OpenServiceStore.h"
#include "server/ServiceSettings.h"
#include "server/SocialIdentities.h"
#include "tests/server/ServiceFixture.h"

namespace kelvara::test {
namespace {

class ServiceHttp : public ServiceFixture {
protected:
    void SetUp() override {
        ServiceFixture::SetUp();
        if (stopped()) return;
        http_ = std::make_unique<service::HttpService>(*game_, 4);
        port_ = http_->bind("127.0.0.1", 0);
        ASSERT_GT(port_, 0);
        server_ = std::thread([this] { http_->run(); });
        client_ = std::make_unique<httplib::Client>("127.0.0.1", port_);
    }
    void TearDown() override {
        if (http_) http_->stop();
        if (server_.joinable()) server_.join();
        ServiceFixture::TearDown();
    }
    httplib::Result postForm(const std::string& path, const std::string& body) {
        return client_->Post(path.c_str(), body, "application/x-www-form-urlencoded");
    }

    std::unique_ptr<service::HttpService> http_;
    int port_ = 0;
    std::thread server_;
    std::unique_ptr<httplib::Client> client_;
};

TEST_P(ServiceHttp, AGuestSyncsOverLoopbackWithABodyAboveTheLibraryFormLimit) {
    auto config = postForm("/config.php", "");
    ASSERT_TRUE(config);
    EXPECT_EQ(config->status, 200);
    EXPECT_NE(config->body.find("\"host\":\"http://127.0.0.1:9/\""), std::string::npos);

    // 300 levels of results make a body of about 20 KB.
    SyncBody guest;
    std::string scores = "[";
    for (int level = 1; level <= 300; ++level)
        scores += std::string(level > 1 ? "," : "") + "{\"level\":" + std::to_string(level) +
                  ",\"scores\":1234,\"stars\":3}";
    guest.scores = scores + "]\n";
    ASSERT_GT(guest.body(salt_).size(), 16000u);
    auto res = postForm("/users.php", guest.body(salt_));
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 200);
    Json::Value a;
    ASSERT_TRUE(jsontext::parse(res->body, a));
    EXPECT_EQ(a["fuid"].asString(), guest.fuid);
    EXPECT_EQ(a["scores"].size(), 300u);
    EXPECT_EQ(a["level"].asInt(), 301);

    auto big = postForm("/users.php", std::string(service::GameService::kMaxBodyBytes + 10, 'a'));
    ASSERT_TRUE(big);
    EXPECT_EQ(big->status, 413);
}

TEST_P(ServiceHttp, SocialLoginAnswersTheIdentityAndItsFriendsAndPicturesArePng) {
    ASSERT_TRUE(store_->addSocialFriendship(service::generatedIdentity("4001"), service::generatedIdentity("4002")));
    auto res = postForm("/social/login", "id=4001");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 200);
    Json::Value a;
    ASSERT_TRUE(jsontext::parse(res->body, a));
    for (const char* member : {"token", "id", "name", "firstName", "lastName", "email", "gender"})
        EXPECT_TRUE(a[member].isString() && !a[member].asString().empty()) << member;
    EXPECT_EQ(a["id"].asString(), "4001");
    ASSERT_EQ(a["friends"].size(), 1u);
    EXPECT_EQ(a["friends"][0]["id"].asString(), "4002");
    EXPECT_EQ(a["friends"][0]["name"].asString(), service::generatedIdentity("4002").firstName);
    EXPECT_EQ(a["friends"][0]["lastname"].asString(), service::generatedIdentity("4002").lastName);
    EXPECT_FALSE(a["friends"][0]["installed"].asBool());
    auto again = postForm("/social/login", "id=4001");
    ASSERT_TRUE(again);
    Json::Value b;
    ASSERT_TRUE(jsontext::parse(again->body, b));
    a.removeMember("token");
    b.removeMember("token");
    EXPECT_EQ(a, b);  // the same person every time
    EXPECT_EQ(postForm("/social/login", "id=a-guest-id")->status, 400);

    auto square = client_->Get("/social/4001/picture?type=square");
    ASSERT_TRUE(square);
    EXPECT_EQ(square->status, 200);
    EXPECT_EQ(square->get_header_value("Content-Type"), "image/png");
    ASSERT_GT(square->body.size(), 24u);
    EXPECT_EQ(square->body.substr(1, 3), "PNG");
    auto side = [](const std::string& png) { return (uint8_t(png[18]) << 8) | uint8_t(png[19]); };
    EXPECT_EQ(side(square->body), 50);
    auto normal = client_->Get("/social/4001/picture?type=normal");
    ASSERT_TRUE(normal);
    EXPECT_EQ(side(normal->body), 100);
    EXPECT_EQ(client_->Get("/social/4001/picture?type=square")->body, square->body);
    EXPECT_NE(client_->Get("/social/4002/picture?type=square")->body, square->body);
    EXPECT_EQ(client_->Get("/social/a-b/picture?type=square")->status, 404);
    EXPECT_EQ(client_->Get("/social/%2e%2e/picture")->status, 404);
}

// The executable on an ephemeral port: its first line names the port.
class ServiceProcess {
public:
    explicit ServiceProcess(const std::vector<std::string>& args) {
        int out[2];
        if (pipe(out) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            dup2(out[1], 1);
            close(out[0]);
            std::vector<char*> argv;
            std::string exe = KELVARA_SERVICE_EXECUTABLE;
            argv.push_back(exe.data());
            std::vector<std::string> copy = args;
            for (std::string& a : copy) argv.push_back(a.data());
            argv.push_back(nullptr);
            execv(exe.c_str(), argv.data());
            _exit(127);
        }
        close(out[1]);
        stdout_ = fdopen(out[0], "r");
    }
    ~ServiceProcess() {
        if (pid_ > 0 && !stopped_) stop();
        if (stdout_) fclose(stdout_);
    }
    std::string firstLine() {
        char line[256] = {};
        if (!stdout_ || !fgets(line, sizeof line, stdout_)) return "";
        return line;
    }
    // SIGTERM and the exit status.
    int stop() {
        stopped_ = true;
        kill(pid_, SIGTERM);
        int status = 0;
        waitpid(pid_, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

private:
    pid_t pid_ = -1;
    FILE* stdout_ = nullptr;
    bool stopped_ = false;
};

using ServiceCommand = ServiceFixture;

TEST_P(ServiceCommand, StopsCleanlyOnSigtermAndARestartKeepsEveryPlayer) {
    const std::string data = (dir_ / "data").string();
    const std::string settings = KELVARA_SOURCE_DIR "/content/service.json";
    SyncBody ana;
    ana.fuid = "5001";
    ana.scores = scoresJson({{1, 300, 3}, {2, 200, 2}});
    SyncBody guest;
    guest.scores = scoresJson({{1, 50, 1}});
    std::vector<std::string> args = storageArgs(data);
    for (const char* a : {"--port", "0", "--settings"}) args.push_back(a);
    args.push_back(settings);
    // On PostgreSQL the restarted service finds its database in the settings file instead.
    std::vector<std::string> restartArgs = args;
    if (onPostgres()) {
        std::ifstream in(settings);
        std::stringstream text;
        text << in.rdbuf();
        Json::Value withDatabase;
        ASSERT_TRUE(jsontext::parse(text.str(), withDatabase));
        withDatabase["database"] = databaseUrl_;
        const std::string path = (dir_ / "settings.json").string();
        std::ofstream(path) << jsontext::write(withDatabase);
        restartArgs = {"--port", "0", "--settings", path};
    }
    for (int run = 0; run < 2; ++run) {
        ServiceProcess service(run == 0 ? args : restartArgs);
        std::string line = service.firstLine();
        ASSERT_EQ(line.rfind("listening on http://127.0.0.1:", 0), 0u) << line;
        int port = std::stoi(line.substr(std::string("listening on http://127.0.0.1:").size()));
        httplib::Client client("127.0.0.1", port);
        if (run == 0) {
            ASSERT_TRUE(client.Post("/users.php", ana.body(salt_), "application/x-www-form-urlencoded"));
            ASSERT_TRUE(client.Post("/users.php", guest.body(salt_), "application/x-www-form-urlencoded"));
        } else {
            for (SyncBody* p : {&ana, &guest}) {
                p->scores = "[]\n";
                auto res = client.Post("/users.php", p->body(salt_), "application/x-www-form-urlencoded");
                ASSERT_TRUE(res);
                Json::Value a;
                ASSERT_TRUE(jsontext::parse(res->body, a));
                EXPECT_EQ(a["scores"].size(), p == &ana ? 2u : 1u);
                EXPECT_EQ(a["scores"][0]["scores"].asInt(), p == &ana ? 300 : 50);
            }
        }
        EXPECT_EQ(service.stop(), 0);
    }
}

TEST_P(ServiceCommand, FriendsAddLinksTwoSocialIdsInTheStorage) {
    const std::string data = (dir_ / "graph").string();
    const std::string storage = " " + storageArgs(data)[0] + " " + storageArgs(data)[1];
    std::string command = std::string(KELVARA_SERVICE_EXECUTABLE) + " friends add 6001 6002" + storage;
    EXPECT_EQ(std::system(command.c_str()), 0);
    EXPECT_NE(std::system((std::string(KELVARA_SERVICE_EXECUTABLE) + " friends add 6001 bad-id" + storage +
                           " 2>/dev/null").c_str()),
              0);
    std::string error;
    auto store = openStoreOf(data, error);
    ASSERT_TRUE(store) << error;
    std::vector<service::SocialFriend> friends;
    ASSERT_TRUE(store->socialFriends("6002", friends));
    ASSERT_EQ(friends.size(), 1u);
    EXPECT_EQ(friends[0].identity.id, "6001");
}

// Without --db, an operator's command works on the storage the settings name, as the service does:
// never on a data folder the service does not use.
TEST_P(ServiceCommand, OperatorCommandsUseTheSettingsStorage) {
    const std::string data = (dir_ / "configured").string();
    auto settingsNaming = [&](const std::string& database) {
        Json::Value root;
        std::ifstream in(service::ServiceSettings::defaultPath());
        in >> root;
        root["database"] = database;
        const std::string path = (dir_ / "settings.json").string();
        std::ofstream(path) << root;
        return path;
    };
    auto friendsAdd = [&](const std::string& settings) {
        const std::string command = std::string(KELVARA_SERVICE_EXECUTABLE) + " friends add 6101 6102 --data " + data +
                                    " --settings " + settings + " 2>/dev/null";
        return std::system(command.c_str());
    };
    // Storage that cannot be reached: refused, and the data folder's storage stays empty.
    EXPECT_NE(friendsAdd(settingsNaming("postgres://nobody@127.0.0.1:1/none")), 0);
    std::string error;
    {
        auto folderStore = service::openServiceStore("", data, error);
        ASSERT_TRUE(folderStore) << error;
        std::vector<service::SocialFriend> friends;
        ASSERT_TRUE(folderStore->socialFriends("6101", friends));
        EXPECT_TRUE(friends.empty());
    }
    // The storage of this run (SQLite in the folder, or this run's PostgreSQL database).
    ASSERT_EQ(friendsAdd(settingsNaming(onPostgres() ? storageArgs(data)[1] : "")), 0);
    auto store = openStoreOf(data, error);
    ASSERT_TRUE(store) << error;
    std::vector<service::SocialFriend> friends;
    ASSERT_TRUE(store->socialFriends("6101", friends));
    ASSERT_EQ(friends.size(), 1u);
    EXPECT_EQ(friends[0].identity.id, "6102");
}

// The operator reads what players wrote: every kept message, oldest first, as it was written.
TEST_P(ServiceCommand, SupportListPrintsTheKeptMessagesOldestFirst) {
    const std::string data = (dir_ / "mail").string();
    std::filesystem::create_directories(data);
    {
        std::string error;
        auto store = openStoreOf(data, error);
        ASSERT_TRUE(store) << error;
        ASSERT_TRUE(store->storeSupportMessage({"Ann Lee", "ann@example.org", "", "Level 7 & up<br>stays shut", "P-1", 1'800'000'000}));
        ASSERT_TRUE(store->storeSupportMessage({"Bo", "bo@example.org", "", "Thanks!", "P-2", 1'800'000'060}));
    }
    const std::string command =
        std::string(KELVARA_SERVICE_EXECUTABLE) + " support list " + storageArgs(data)[0] + " " + storageArgs(data)[1];
    FILE* out = popen(command.c_str(), "r");
    ASSERT_NE(out, nullptr);
    std::string text;
    char buf[512];
    while (size_t n = fread(buf, 1, sizeof buf, out)) text.append(buf, n);
    EXPECT_EQ(pclose(out), 0);
    EXPECT_EQ(text,
              "2027-01-15 08:00:00 UTC  P-1  Ann Lee <ann@example.org>  \nLevel 7 & up<br>stays shut\n\n"
              "2027-01-15 08:01:00 UTC  P-2  Bo <bo@example.org>  \nThanks!\n\n"
              "2 support messages\n");
}

KELVARA_ON_EVERY_STORAGE(ServiceHttp);
KELVARA_ON_EVERY_STORAGE(ServiceCommand);

}  // namespace
}  // namespace kelvara::test
