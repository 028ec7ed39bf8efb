#include "server/HttpService.h"

#include <chrono>
#include <thread>

#include <httplib.h>
#include <sys/socket.h>
#include <unistd.h>

#include "server/GameService.h"

namespace service {

namespace {

void send(httplib::Response& res, const ServiceAnswer& a) {
    res.status = a.status;
    res.set_content(a.body, a.contentType.c_str());
}

}  // namespace

HttpService::HttpService(GameService& game, int threads) : game_(game), server_(std::make_unique<httplib::Server>()) {
    size_t poolSize = size_t(threads > 0 ? threads : 1);
    server_->new_task_queue = [poolSize] { return new httplib::ThreadPool(poolSize); };
    server_->set_payload_max_length(GameService::kMaxBodyBytes);
    server_->set_keep_alive_max_count(10000);
    // A stop waits for every kept-alive connection's worker, and an idle one waits out this time
    // (5 s by default) first; a game's requests come tens of seconds apart, a busy client's at once.
    server_->set_keep_alive_timeout(1);
    // Answers are one small write each: without this, Nagle's algorithm and delayed
    // acknowledgements hold every answer on a kept-alive connection for about 40 ms.
    server_->set_tcp_nodelay(true);
    // The library listens with a backlog of 5: a burst of new clients would overflow it and wait a
    // second for their connection to be retried. The socket is kept to raise it after binding.
    server_->set_socket_options([this](socket_t sock) {
        int yes = 1;
        setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        listenSocket_ = int(sock);
    });
    for (const std::string& path : game_.postPaths()) {
        // The body is read here rather than by the library, which would decode form bodies itself
        // and refuse those above 8 KB: the service decodes exactly what the game encodes.
        server_->Post("/" + path, [this, path](const httplib::Request&, httplib::Response& res,
                                              const httplib::ContentReader& reader) {
            std::string body;
            bool withinLimit = reader([&](const char* data, size_t length) {
                if (body.size() + length > GameService::kMaxBodyBytes) return false;
                body.append(data, length);
                return true;
            });
            send(res, withinLimit ? game_.post(path, body) : game_.refuse(path, 413, "request too large"));
        });
    }
    server_->Get(R"(/social/([^/]+)/picture)", [this](const httplib::Request& req, httplib::Response& res) {
        send(res, game_.picture(req.matches[1], req.get_param_value("type")));
    });
}

// A bound server that never listened still holds its socket: the library closes it only when a
// listening ends.
HttpService::~HttpService() {
    if (listenSocket_ >= 0 && !listened_) ::close(listenSocket_);
}

int HttpService::bind(const std::string& address, int port) {
    int bound = port == 0 ? server_->bind_to_any_port(address) : server_->bind_to_port(address, port) ? port : -1;
    if (bound > 0 && listenSocket_ >= 0) ::listen(listenSocket_, SOMAXCONN);
    return bound;
}

bool HttpService::run() {
    runEntered_ = true;
    bool ok = true;
    if (!stopRequested_) {
        listened_ = true;
        ok = server_->listen_after_bind();
    }
    runEnded_ = true;
    return ok;
}

// The library's stop only reaches a server that is already listening, so a stop that comes while
// `run()` is on its way in waits for the listening to begin (or for `run()` to give up).
void HttpService::stop() {
    stopRequested_ = true;
    if (!runEntered_) return;
    while (!server_->is_running() && !runEnded_) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    server_->stop();
}

}  // namespace service
