#pragma once
// The HTTP side of the service (cpp-httplib): every game endpoint as a POST below the root, the
// social stand-in's login and pictures, a thread pool, bounded bodies.
#include <atomic>
#include <memory>
#include <string>

namespace httplib {
class Server;
}

namespace service {

class GameService;

class HttpService {
public:
    // `threads` serve requests; a kept-alive connection holds one, so it bounds the clients served
    // at once.
    HttpService(GameService& game, int threads);
    ~HttpService();
    HttpService(const HttpService&) = delete;
    HttpService& operator=(const HttpService&) = delete;

    // Binds `address`:`port` (0 picks a free port); the bound port, or -1.
    int bind(const std::string& address, int port);
    // Serves until `stop()`; false when the socket failed.
    bool run();
    // Safe from any thread, also before `run()` has started listening (it then returns at once);
    // `run()` returns once the requests in progress are answered.
    void stop();

private:
    GameService& game_;
    std::unique_ptr<httplib::Server> server_;
    int listenSocket_ = -1;
    std::atomic<bool> stopRequested_{false}, runEntered_{false}, runEnded_{false}, listened_{false};
};

}  // namespace service
