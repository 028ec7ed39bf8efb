// The HTTP client over libcurl against a small local server: what goes out, what comes back, on
// which thread the callback runs, and what counts as failure.
#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "platform/system/HttpClient.h"
#include "tests/support/Harness.h"

using namespace kelvara::test;
using namespace platform;

namespace {

class HttpClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Sends back the content type, the X-Kind header and the body joined by bars, so one
        // comparison checks all that went out.
        server.Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(req.get_header_value("Content-Type") + "|" + req.get_header_value("X-Kind") + "|" + req.body,
                            "text/plain");
        });
        server.Get("/bytes", [](const httplib::Request&, httplib::Response& res) {
            // Six bytes with a zero among them; the length is given so that the body does not end
            // at the zero.
            res.set_content(std::string("\x89PNG\0\1", 6), "image/png");
        });
        server.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content("gone", "text/plain");
        });
        server.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            // Waits up to 100 times 20 ms, about 2 seconds, but looks at the flag each time so
            // that the end of a test need not sit it out.
            for (int i = 0; i < 100 && !stopping; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(20));
            res.set_content("late", "text/plain");
        });
        // Bound here, before the thread starts, so the port is known by the time a test builds its
        // first address.
        port = server.bind_to_any_port("127.0.0.1");
        ASSERT_GT(port, 0);
        listener = std::thread([this] { server.listen_after_bind(); });
        harness.useRealTransport();
    }
    void TearDown() override {
        // The order matters. The flag lets a waiting /slow handler finish, the client drops its
        // requests while the fixture they call back into still exists, and the server is stopped
        // before the join, which would otherwise wait for ever.
        stopping = true;
        HttpClient::getInstance().shutdown();
        server.stop();
        listener.join();
    }

    // The callback writes to the fixture without a lock, which holds because answers are handed
    // out on the test's own thread. The same number serves for both time-outs.
    RefPtr<HttpRequest> request(HttpMethod method, const std::string& path, double timeout = 5) {
        auto r = HttpRequest::create();
        r->setMethod(method);
        r->setUrl("http://127.0.0.1:" + std::to_string(port) + path);
        r->setTimeouts(timeout, timeout);
        r->setResponseCallback([this](HttpRequest*, const HttpResponse& response) {
            answers.push_back(response);
            threads.push_back(std::this_thread::get_id());
        });
        return r;
    }
    // Waits for the answers and lets the director hand them to their callbacks.
    void deliver(double seconds = 10) { EXPECT_TRUE(harness.awaitAnswers(seconds)); }

    Harness harness;
    httplib::Server server;
    int port = 0;
    std::thread listener;
    // Atomic because the test's thread sets it while a server thread reads it.
    std::atomic<bool> stopping{false};
    std::vector<HttpResponse> answers;
    std::vector<std::thread::id> threads;
};

TEST_F(HttpClientTest, PostCarriesBodyAndHeadersAndAnswersOnTheMainLoop) {
    auto r = request(HttpMethod::Post, "/echo");
    r->setBody("a=1&b=x%26y");
    r->setHeaders({"Content-Type: application/x-www-form-urlencoded", "X-Kind: test"});
    HttpClient::getInstance().send(r);
    // Waits for the answer to arrive without running its callback. Moving the harness on by no
    // time at all is what delivers it.
    EXPECT_TRUE(HttpClient::getInstance().waitForAnswers(10));
    EXPECT_TRUE(answers.empty()) << "the answer waits for the main loop";
    harness.advance(0);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_TRUE(answers[0].succeeded) << answers[0].error;
    EXPECT_EQ(answers[0].status, 200);
    // The body comes back with %26 as it was sent: the client neither decodes nor encodes it
    // again.
    EXPECT_EQ(answers[0].body, "application/x-www-form-urlencoded|test|a=1&b=x%26y");
    EXPECT_EQ(threads[0], std::this_thread::get_id());
    EXPECT_EQ(HttpClient::getInstance().pendingCount(), 0u);
}

// A 404 counts as a failure, yet its status and body still reach the callback. A refused
// connection also calls back, with an error text.
TEST_F(HttpClientTest, WhatCountsAsSuccess) {
    struct Case {
        const char* path;
        bool succeeded;
        long status;
        std::string body;
    } cases[] = {
        {"/bytes", true, 200, std::string("\x89PNG\0\1", 6)},
        {"/missing", false, 404, "gone"},
    };
    for (const Case& c : cases) {
        answers.clear();
        // The test keeps no reference to the request, so the client has to hold it until the
        // answer is delivered.
        HttpClient::getInstance().send(request(HttpMethod::Get, c.path));
        deliver();
        ASSERT_EQ(answers.size(), 1u) << c.path;
        EXPECT_EQ(answers[0].succeeded, c.succeeded) << c.path;
        EXPECT_EQ(answers[0].status, c.status) << c.path;
        EXPECT_EQ(answers[0].body, c.body) << c.path;
    }
    // Nobody listens on port 1 of the loopback: the connection is refused.
    answers.clear();
    auto r = request(HttpMethod::Get, "/");
    r->setUrl("http://127.0.0.1:1/");
    HttpClient::getInstance().send(r);
    deliver();
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_FALSE(answers[0].succeeded);
    EXPECT_FALSE(answers[0].error.empty());
}

TEST_F(HttpClientTest, AnAnswerLaterThanTheTimeOutIsAFailure) {
    const auto started = std::chrono::steady_clock::now();
    HttpClient::getInstance().send(request(HttpMethod::Get, "/slow", 0.2));
    deliver();
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_FALSE(answers[0].succeeded);
    EXPECT_NE(answers[0].body, "late");
    // The handler needs about 2 seconds, so finishing sooner shows that the client gave up by
    // itself.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(2));
}

// A request released by its owner with its callback cleared is still carried out, and heard by
// nobody; the client's end drops what is in flight without a callback.
TEST_F(HttpClientTest, ClearedCallbacksAndShutdownDropAnswers) {
    {
        auto r = request(HttpMethod::Post, "/echo");
        HttpClient::getInstance().send(r);
        // In time even if the server has already answered, because callbacks wait for the main
        // loop and that first runs in deliver().
        r->setResponseCallback(nullptr);
    }
    deliver();
    EXPECT_TRUE(answers.empty());
    EXPECT_EQ(HttpClient::getInstance().pendingCount(), 0u);

    HttpClient::getInstance().send(request(HttpMethod::Get, "/slow"));
    EXPECT_EQ(HttpClient::getInstance().pendingCount(), 1u);
    HttpClient::getInstance().shutdown();
    EXPECT_EQ(HttpClient::getInstance().pendingCount(), 0u);
    // Gives the main loop a turn in which a leftover answer would show up.
    harness.advance(1);
    EXPECT_TRUE(answers.empty());
}

}  // namespace
