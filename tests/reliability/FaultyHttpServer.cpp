/*
 * Runs a loopback TCP server that reads one request per connection, looks up how its path should
 * behave and sends the answer, whole or broken. The constructor binds, listens and starts
 * acceptLoop on its own thread, which starts a serve thread for each connection. serve copies the
 * behaviour under mutex_ and plays it without the lock, so a slow answer does not hold up the
 * others. The destructor sets stopping_, shuts the sockets down and wakes pause, so that the
 * threads end and can be joined.
 */
#include "tests/reliability/FaultyHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdlib>

namespace kelvara::test {

namespace {

int boundLoopbackSocket(int& port) {
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return -1;
    int one = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    // The zeroed address leaves the port at 0, which lets the system pick a free one; getsockname
    // then reads back which.
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len) != 0) {
        ::close(fd);
        return -1;
    }
    port = ntohs(a.sin_port);
    return fd;
}

bool sendAll(int fd, const std::string& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        // send may take fewer bytes than offered, hence the loop. MSG_NOSIGNAL turns a connection
        // closed by the client into an error here instead of a SIGPIPE that would end the test
        // program.
        ssize_t n = ::send(fd, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
        if (n <= 0) return false;
        done += size_t(n);
    }
    return true;
}

std::string head(int status, size_t length) {
    return "HTTP/1.1 " + std::to_string(status) + " Fault\r\nContent-Type: application/json\r\nContent-Length: " +
           std::to_string(length) + "\r\nConnection: close\r\n\r\n";
}

// Reads one request; returns its path (without the leading "/"), or "" when none came.
std::string readRequest(int fd) {
    std::string in;
    char chunk[4096];
    size_t headEnd = std::string::npos;
    while ((headEnd = in.find("\r\n\r\n")) == std::string::npos) {
        ssize_t n = ::recv(fd, chunk, sizeof chunk, 0);
        if (n <= 0) return "";
        in.append(chunk, size_t(n));
    }
    size_t length = 0;
    std::string lower = in.substr(0, headEnd);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    if (size_t at = lower.find("content-length:"); at != std::string::npos)
        length = size_t(std::strtoul(lower.c_str() + at + 15, nullptr, 10));
    // The 4 is the length of the blank line's "\r\n\r\n". The body is read although it is not
    // used: closing a socket with unread input can reset the connection and lose the answer.
    while (in.size() < headEnd + 4 + length) {
        ssize_t n = ::recv(fd, chunk, sizeof chunk, 0);
        if (n <= 0) break;
        in.append(chunk, size_t(n));
    }
    // "GET /svc/users.php?a=1 HTTP/1.1" gives "svc/users.php".
    size_t start = in.find(' ');
    size_t end = start == std::string::npos ? start : in.find(' ', start + 1);
    if (end == std::string::npos) return "";
    std::string path = in.substr(start + 1, end - start - 1);
    if (size_t q = path.find('?'); q != std::string::npos) path.resize(q);
    return path.empty() ? path : path.substr(1);
}

}  // namespace

FaultyHttpServer::FaultyHttpServer() {
    listener_ = boundLoopbackSocket(port_);
    if (listener_ < 0 || ::listen(listener_, 64) != 0) {
        port_ = 0;
        return;
    }
    acceptor_ = std::thread([this] { acceptLoop(); });
}

FaultyHttpServer::~FaultyHttpServer() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Set under the lock, so that pause cannot miss the wake-up between its test and its
        // sleep, and acceptLoop cannot add a connection after open_ has been walked.
        stopping_ = true;
        for (int fd : open_) ::shutdown(fd, SHUT_RDWR);
    }
    stopped_.notify_all();
    if (listener_ >= 0) ::shutdown(listener_, SHUT_RDWR);
    // The acceptor is joined first because it is the thread that adds to connections_.
    if (acceptor_.joinable()) acceptor_.join();
    for (std::thread& t : connections_) t.join();
    if (listener_ >= 0) ::close(listener_);
}

int FaultyHttpServer::closedPort() {
    int port = 0;
    int fd = boundLoopbackSocket(port);
    if (fd >= 0) ::close(fd);
    return port;
}

void FaultyHttpServer::set(const std::string& path, PathBehaviour behaviour) {
    std::lock_guard<std::mutex> lock(mutex_);
    paths_[path] = std::move(behaviour);
}

int FaultyHttpServer::hits(const std::string& path) {
    std::lock_guard<std::mutex> lock(mutex_);
    return hits_[path];
}

void FaultyHttpServer::acceptLoop() {
    for (;;) {
        pollfd p{listener_, POLLIN, 0};
        if (::poll(&p, 1, 100) < 0 || stopping_) return;
        if (!(p.revents & POLLIN)) continue;
        int fd = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0) continue;
        std::lock_guard<std::mutex> lock(mutex_);
        if (stopping_) {
            ::close(fd);
            return;
        }
        open_.push_back(fd);
        connections_.emplace_back([this, fd] { serve(fd); });
    }
}

bool FaultyHttpServer::pause(double seconds) {
    std::unique_lock<std::mutex> lock(mutex_);
    return !stopped_.wait_for(lock, std::chrono::duration<double>(seconds), [this] { return stopping_.load(); });
}

void FaultyHttpServer::serve(int fd) {
    const std::string path = readRequest(fd);
    PathBehaviour b{Fault::Answer, 404, "{}"};
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Counted before the answer is played, so a request that gets no answer is a hit too.
        ++hits_[path];
        if (auto it = paths_.find(path); it != paths_.end()) b = it->second;
    }
    if (!path.empty()) behave(fd, b);
    std::lock_guard<std::mutex> lock(mutex_);
    // Removed and closed under one lock, so the destructor cannot shut down a number that the
    // system has already given to another file.
    open_.erase(std::find(open_.begin(), open_.end(), fd));
    ::close(fd);
}

void FaultyHttpServer::behave(int fd, const PathBehaviour& b) {
    switch (b.fault) {
    case Fault::Answer:
        sendAll(fd, head(b.status, b.body.size()) + b.body);
        break;
    case Fault::NoAnswer:
        while (pause(1)) {
        }
        break;
    case Fault::Truncated:
        // A body of 40 bytes promises 80 and sends 20.
        sendAll(fd, head(b.status, b.body.size() * 2) + b.body.substr(0, b.body.size() / 2));
        break;
    case Fault::SlowBody:
        if (!sendAll(fd, head(b.status, b.body.size()))) break;
        for (char c : b.body)
            if (!pause(1) || !sendAll(fd, std::string(1, c))) break;
        break;
    case Fault::HugeBody: {
        const size_t total = size_t(24) << 20;
        // The closing brace gives way to a text member left open: {"a":1} becomes {"a":1,"pad":"
        // and the filler follows. The body must be an object with at least one member.
        std::string start = b.body.substr(0, b.body.size() - 1) + ",\"pad\":\"";
        if (!sendAll(fd, head(b.status, total) + start)) break;
        const std::string chunk(64 * 1024, 'A');
        // The last chunk is cut to fit, so a complete send matches the promised length exactly and
        // still leaves the JSON unfinished.
        for (size_t sent = start.size(); sent < total && !stopping_; sent += chunk.size())
            if (!sendAll(fd, chunk.substr(0, std::min(chunk.size(), total - sent)))) break;
        break;
    }
    case Fault::NotHttp:
        sendAll(fd, "SSH-2.0-OpenSSH_9.2\r\n\r\n");
        break;
    }
}

}  // namespace kelvara::test
