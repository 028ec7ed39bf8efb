#pragma once
// The HTTP client: requests are handed to a transport (libcurl on a worker thread by default, a
// scripted one in tests) and every completion callback runs on the main thread, inside the
// director's `advance`. A request whose callback has been cleared is still completed but heard
// by nobody, and releasing a request while it is in flight is safe: the client keeps it alive
// until its answer is in.
//
// Success: the transfer completed and the status is 2xx. Anything else (no connection, a
// time-out, a refused or redirected answer) is a failure; the body is kept for the log only.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/base/Ref.h"

namespace platform {

enum class HttpMethod { Get, Post };

struct HttpResponse {
    bool succeeded = false;
    long status = 0;    // 0 when no answer came
    std::string body;   // the answer's bytes
    std::string error;  // why it failed, for the log
};

// What a transport needs to carry one request out: plain values, no engine objects, so a worker
// thread may hold it.
struct HttpCall {
    uint64_t id = 0;
    HttpMethod method = HttpMethod::Get;
    std::string url;
    std::string body;
    std::vector<std::string> headers;  // "Name: value"
    double connectTimeout = 15;        // seconds
    double readTimeout = 15;           // seconds after connecting
};

class HttpRequest : public Ref {
public:
    using Callback = std::function<void(HttpRequest* request, const HttpResponse& response)>;

    static RefPtr<HttpRequest> create() { return makeRef<HttpRequest>(); }

    void setMethod(HttpMethod m) { method_ = m; }
    HttpMethod getMethod() const { return method_; }
    void setUrl(std::string url) { url_ = std::move(url); }
    const std::string& getUrl() const { return url_; }
    void setBody(std::string body) { body_ = std::move(body); }
    const std::string& getBody() const { return body_; }
    void setHeaders(std::vector<std::string> headers) { headers_ = std::move(headers); }
    const std::vector<std::string>& getHeaders() const { return headers_; }
    void setTimeouts(double connectSeconds, double readSeconds) {
        connectTimeout_ = connectSeconds;
        readTimeout_ = readSeconds;
    }
    double getConnectTimeout() const { return connectTimeout_; }
    double getReadTimeout() const { return readTimeout_; }
    // The completion callback; an empty one means nobody hears the answer.
    void setResponseCallback(Callback callback) { callback_ = std::move(callback); }
    bool hasResponseCallback() const { return bool(callback_); }

private:
    friend class HttpClient;
    HttpMethod method_ = HttpMethod::Get;
    std::string url_, body_;
    std::vector<std::string> headers_;
    double connectTimeout_ = 15, readTimeout_ = 15;
    Callback callback_;
};

// Carries calls out. `start` is called on the main thread; `done` may be called on any thread,
// once per call, unless the call is dropped by `cancelAll`.
class HttpTransport {
public:
    using Done = std::function<void(uint64_t id, HttpResponse response)>;
    virtual ~HttpTransport() = default;
    virtual void start(HttpCall call, Done done) = 0;
    // Drops every call in flight without completing it; returns when no call is running.
    virtual void cancelAll() = 0;
};

class HttpClient {
public:
    // The client of the process.
    static HttpClient& getInstance();

    ~HttpClient();

    // Sends `request`; its callback runs on the main thread once the answer (or the failure) is in.
    void send(RefPtr<HttpRequest> request);
    // Runs the callbacks of the answers that have come in. The director calls it every advance.
    void dispatchCompleted();
    // Requests sent whose callback has not run yet.
    size_t pendingCount() const { return pending_.size(); }
    // Waits (real time) until every pending request's answer has come in or `seconds` pass;
    // the callbacks still run at the next dispatch. True when none is outstanding.
    bool waitForAnswers(double seconds);

    // Replaces the transport (nullptr: libcurl); the pending requests are dropped. Returns the old one.
    std::shared_ptr<HttpTransport> setTransport(std::shared_ptr<HttpTransport> transport);
    HttpTransport& getTransport();
    // Drops every pending request unheard and lets the transport go, which ends its thread (the
    // application ends). A later send starts the default transport again.
    void shutdown();

private:
    HttpClient();
    void dropPending();
    struct Inbox;

    std::shared_ptr<HttpTransport> transport_;
    std::shared_ptr<Inbox> inbox_;
    std::map<uint64_t, RefPtr<HttpRequest>> pending_;
    uint64_t nextId_ = 1;
};

}  // namespace platform
