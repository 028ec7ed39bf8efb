// The user sync over libcurl against a small local service: the service reads the form fields
// back as the player's values and finds the signature it computes itself.
#include <gtest/gtest.h>
#include <httplib.h>

#include <thread>

#include "app/MD5.h"
#include "app/Settings.h"
#include "platform/system/HttpClient.h"
#include "tests/app/GameAppFixture.h"

using namespace kelvara::test;

namespace {

// Runs an HTTP server on its own thread inside the test and lets the app log in to it through the
// real transport. The config.php answer names the host under /game/, and the users.php handler
// there records the form fields for the checks at the end. The port must be bound before the
// address is built, and the listener joined before the recorded fields are read.
class LoopbackSync : public GameAppFixture {};

TEST_F(LoopbackSync, ASyncOverHttpCarriesTheRawValuesAndTheirSignature) {
    httplib::Server service;
    const int port = service.bind_to_any_port("127.0.0.1");
    ASSERT_GT(port, 0);
    const std::string root = "http://127.0.0.1:" + std::to_string(port) + "/";
    std::map<std::string, std::string> got;
    std::mutex gotMutex;
    service.Post("/config.php", [&](const httplib::Request&, httplib::Response& res) {
        res.set_content(R"({"host":")" + root + R"(game/"})", "application/json");
    });
    service.Post("/game/users.php", [&](const httplib::Request& req, httplib::Response& res) {
        // Handlers run on the server's threads, so the map is locked here; the test reads it
        // without the lock only after the join.
        std::lock_guard<std::mutex> lock(gotMutex);
        for (const char* field : {"fuid", "name", "scores", "hdata"}) got[field] = req.get_param_value(field);
        res.set_content(R"({"fuid":")" + req.get_param_value("fuid") + R"(","gold":77})", "application/json");
    });
    std::thread listener([&] { service.listen_after_bind(); });

    // The override has to be in force while start() runs and is cleared straight after, so that
    // later tests do not inherit the local address.
    Settings::overrideServiceRoot(root);
    start();
    Settings::overrideServiceRoot("");
    harness->useRealTransport();
    showScene(kMainScene);
    // In a form body a bare & would end the field and a bare + would decode to a blank, so this
    // name arrives whole only if it is encoded.
    app->user.name = "Tom & Jerry+1";
    app->httpNewUserAndLogin();
    // Allows two rounds of answers, as users.php can only be asked once config.php has named the
    // host.
    for (int i = 0; i < 2 && !app->isConnected; ++i) EXPECT_TRUE(harness->awaitAnswers(10));
    HttpClient::getInstance().shutdown();  // closes the kept-alive connection the service waits on
    service.stop();
    listener.join();

    EXPECT_TRUE(app->isConnected);
    EXPECT_EQ(app->user.gold, 77);
    const std::string salt = Settings::current().signingSalt;
    EXPECT_EQ(got["fuid"], app->user.fuid);
    EXPECT_EQ(got["name"], "Tom & Jerry+1");
    EXPECT_EQ(got["scores"], "[]\n");
    EXPECT_EQ(got["hdata"], MD5::hex(salt + app->user.fuid + salt));
}

}  // namespace
