/*
 * Tracks sent requests by id and brings their answers back to the thread that calls
 * dispatchCompleted. send files the request in pending_ and starts the call; the transport's done
 * only appends to the inbox, and dispatchCompleted later matches ids and runs the callbacks. The
 * inbox is the only state shared with the transport's thread, guarded by its own mutex.
 */
#include "platform/system/HttpClient.h"

#include <chrono>
#include <condition_variable>

#include "platform/system/CurlTransport.h"

namespace platform {

// Answers handed over by the transport, possibly from its own thread. A new inbox is made when
// the transport changes, so answers to dropped calls land in one nobody reads.
struct HttpClient::Inbox {
    std::mutex mutex;
    std::condition_variable arrived;
    std::vector<std::pair<uint64_t, HttpResponse>> answers;
};

HttpClient& HttpClient::getInstance() {
    static HttpClient client;
    return client;
}

HttpClient::HttpClient() : inbox_(std::make_shared<Inbox>()) {}

HttpClient::~HttpClient() { shutdown(); }

HttpTransport& HttpClient::getTransport() {
    // Made on first use, so no worker thread exists before a request needs it.
    if (!transport_) transport_ = std::make_shared<CurlTransport>();
    return *transport_;
}

void HttpClient::dropPending() {
    if (transport_) transport_->cancelAll();
    pending_.clear();
    inbox_ = std::make_shared<Inbox>();
}

std::shared_ptr<HttpTransport> HttpClient::setTransport(std::shared_ptr<HttpTransport> transport) {
    dropPending();
    std::shared_ptr<HttpTransport> old = std::move(transport_);
    transport_ = std::move(transport);
    return old;
}

void HttpClient::shutdown() {
    dropPending();
    transport_ = nullptr;
}

void HttpClient::send(RefPtr<HttpRequest> request) {
    if (!request) return;
    HttpCall call;
    call.id = nextId_++;
    call.method = request->method_;
    call.url = request->url_;
    call.body = request->body_;
    call.headers = request->headers_;
    call.connectTimeout = request->connectTimeout_;
    call.readTimeout = request->readTimeout_;
    pending_[call.id] = std::move(request);
    // Held weakly, so an answer arriving after dropPending has replaced the inbox is discarded.
    std::weak_ptr<Inbox> weak = inbox_;
    getTransport().start(std::move(call), [weak](uint64_t id, HttpResponse response) {
        std::shared_ptr<Inbox> inbox = weak.lock();
        if (!inbox) return;
        std::lock_guard<std::mutex> lock(inbox->mutex);
        inbox->answers.emplace_back(id, std::move(response));
        inbox->arrived.notify_all();
    });
}

void HttpClient::dispatchCompleted() {
    std::vector<std::pair<uint64_t, HttpResponse>> batch;
    {
        std::shared_ptr<Inbox> inbox = inbox_;
        std::lock_guard<std::mutex> lock(inbox->mutex);
        // Swapped out so that callbacks run without the lock and may send again; answers arriving
        // meanwhile wait for the next dispatch.
        batch.swap(inbox->answers);
    }
    for (auto& [id, response] : batch) {
        auto it = pending_.find(id);
        // An earlier callback in this batch may have dropped the pending requests.
        if (it == pending_.end()) continue;
        RefPtr<HttpRequest> request = std::move(it->second);
        // Erased before the callback, so pendingCount no longer includes this request there.
        pending_.erase(it);
        // A copy: the callback may replace itself on its request.
        HttpRequest::Callback callback = request->callback_;
        if (callback) callback(request.get(), response);
    }
}

bool HttpClient::waitForAnswers(double seconds) {
    std::shared_ptr<Inbox> inbox = inbox_;
    std::unique_lock<std::mutex> lock(inbox->mutex);
    // Each pending call gets one answer, so comparing counts is enough: 2 answers for 3 pending
    // keeps waiting, and nothing pending returns true at once.
    return inbox->arrived.wait_for(lock, std::chrono::duration<double>(seconds),
                                   [&] { return inbox->answers.size() >= pending_.size(); });
}

}  // namespace platform
