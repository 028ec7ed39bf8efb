#pragma once
// A small HTTP server on a loopback port that answers each path the way a broken network or a
// broken service would: not at all, cut short, slowly, with garbage, far too much, or with JSON
// of the wrong shape. Raw sockets, one thread per connection, so every fault is exact.
#include <atomic>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace kelvara::test {

enum class Fault {
    Answer,      // a whole answer with `status` and `body`
    NoAnswer,    // reads the request and says nothing, keeping the connection open
    Truncated,   // promises twice the body's length, sends half of it and closes
    SlowBody,    // sends the body one byte a second
    HugeBody,    // a 24 MB answer that starts as valid JSON
    NotHttp,     // a line that is no HTTP status line, then closes
};

struct PathBehaviour {
    Fault fault = Fault::Answer;
    int status = 200;
    std::string body;
};

class FaultyHttpServer {
public:
    FaultyHttpServer();
    // Stops: every open connection is closed and its thread ends.
    ~FaultyHttpServer();
    FaultyHttpServer(const FaultyHttpServer&) = delete;
    FaultyHttpServer& operator=(const FaultyHttpServer&) = delete;

    bool listening() const { return port_ > 0; }
    std::string root() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }
    // How `path` (without the leading "/") is answered; unknown paths get a 404.
    void set(const std::string& path, PathBehaviour behaviour);
    // Requests read for `path` so far.
    int hits(const std::string& path);

    // A loopback port that nothing listens on: connecting is refused.
    static int closedPort();

private:
    void acceptLoop();
    void serve(int fd);
    void behave(int fd, const PathBehaviour& b);
    // Waits up to `seconds` or until the server stops; false when it stops.
    bool pause(double seconds);

    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    std::mutex mutex_;
    std::condition_variable stopped_;
    std::map<std::string, PathBehaviour> paths_;
    std::map<std::string, int> hits_;
    std::vector<int> open_;
    std::vector<std::thread> connections_;
    std::thread acceptor_;
};

}  // namespace kelvara::test
