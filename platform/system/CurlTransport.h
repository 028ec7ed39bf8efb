#pragma once
// The default transport: libcurl's multi interface on one worker thread, so several requests
// run at once and the main thread never waits on the network.
#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "platform/system/HttpClient.h"

namespace platform {

class CurlTransport : public HttpTransport {
public:
    CurlTransport();
    ~CurlTransport() override;

    void start(HttpCall call, Done done) override;
    void cancelAll() override;

private:
    struct Job {
        HttpCall call;
        Done done;
    };
    void run();

    std::mutex mutex_;
    std::deque<Job> queued_;
    bool cancelRequested_ = false;
    bool stopping_ = false;
    unsigned cancelGeneration_ = 0;  // bumped by cancelAll; the worker answers when it has seen it
    unsigned cancelSeen_ = 0;
    std::condition_variable cancelled_;
    void* multi_ = nullptr;  // CURLM*, owned by the worker once started
    std::thread worker_;
};

}  // namespace platform
