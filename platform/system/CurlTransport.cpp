/*
 * Runs HTTP calls on one worker thread. start queues a job under the mutex and wakes the worker;
 * run takes the queue, gives each job its own easy handle, drives them together through the multi
 * handle and passes each result to its done on that same thread. cancelAll and the destructor
 * change shared state under the mutex, then wait for the worker to act on it.
 */
#include "platform/system/CurlTransport.h"

#include <curl/curl.h>

#include <map>
#include <memory>

#include "platform/base/Log.h"

namespace platform {

namespace {

// Answers above this are cut off and fail: the game's largest (a friends list, a picture) are
// far smaller.
constexpr size_t kMaxBodyBytes = size_t(16) << 20;

// Curl keeps pointers to this object, its error buffer, its headers and the POST body, so it must
// stay at one address until release; run's map holds it by unique_ptr for that.
struct Active {
    HttpCall call;
    HttpTransport::Done done;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    std::string body;
    bool tooLarge = false;
    char error[CURL_ERROR_SIZE] = {};
};

size_t collectBody(char* data, size_t size, size_t count, void* user) {
    Active& a = *static_cast<Active*>(user);
    size_t n = size * count;
    // A body of exactly 16777216 bytes still passes. Returning less than n makes curl end the
    // transfer with a write error, and tooLarge lets responseOf name the real cause.
    if (a.body.size() + n > kMaxBodyBytes) {
        a.tooLarge = true;
        return 0;
    }
    a.body.append(data, n);
    return n;
}

// Rounds to the nearest millisecond: 0.25 gives 250. Zero or less gives 0, which curl takes as no
// limit for the whole transfer and as its own default for connecting.
long milliseconds(double seconds) { return seconds > 0 ? long(seconds * 1000 + 0.5) : 0; }

void prepare(Active& a) {
    CURL* e = a.easy;
    curl_easy_setopt(e, CURLOPT_URL, a.call.url.c_str());
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, milliseconds(a.call.connectTimeout));
    // The whole exchange may take the connect time and the read time.
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, milliseconds(a.call.connectTimeout + a.call.readTimeout));
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, collectBody);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, &a);
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, a.error);
    curl_easy_setopt(e, CURLOPT_PRIVATE, &a);
    if (a.call.method == HttpMethod::Post) {
        curl_easy_setopt(e, CURLOPT_POST, 1L);
        // Curl does not copy these bytes; the explicit size lets the body contain NULs.
        curl_easy_setopt(e, CURLOPT_POSTFIELDS, a.call.body.c_str());
        curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(a.call.body.size()));
    } else {
        curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
    }
    for (const std::string& h : a.call.headers) a.headers = curl_slist_append(a.headers, h.c_str());
    if (a.headers) curl_easy_setopt(e, CURLOPT_HTTPHEADER, a.headers);
}

// Must run before release, since the status is read from the easy handle. Redirects are not
// followed, so a 302 ends as "status 302" with its body kept.
HttpResponse responseOf(Active& a, CURLcode result) {
    HttpResponse r;
    curl_easy_getinfo(a.easy, CURLINFO_RESPONSE_CODE, &r.status);
    r.body = std::move(a.body);
    if (result != CURLE_OK) {
        r.error = a.tooLarge ? "the answer is too large" : a.error[0] ? a.error : curl_easy_strerror(result);
    } else if (r.status < 200 || r.status > 299) {
        r.error = "status " + std::to_string(r.status);
    } else {
        r.succeeded = true;
    }
    return r;
}

void release(CURLM* multi, Active& a) {
    curl_multi_remove_handle(multi, a.easy);
    curl_easy_cleanup(a.easy);
    curl_slist_free_all(a.headers);
}

}  // namespace

CurlTransport::CurlTransport() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    multi_ = curl_multi_init();
    worker_ = std::thread([this] { run(); });
}

CurlTransport::~CurlTransport() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    curl_multi_wakeup(static_cast<CURLM*>(multi_));
    worker_.join();
    curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

void CurlTransport::start(HttpCall call, Done done) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        queued_.push_back({std::move(call), std::move(done)});
    }
    curl_multi_wakeup(static_cast<CURLM*>(multi_));
}

// Returns once the worker has passed the top of its loop and dropped its transfers. A done
// callback must not call this: it runs on the worker, which would wait for itself.
void CurlTransport::cancelAll() {
    std::unique_lock<std::mutex> lock(mutex_);
    queued_.clear();
    unsigned generation = ++cancelGeneration_;
    curl_multi_wakeup(static_cast<CURLM*>(multi_));
    cancelled_.wait(lock, [&] { return cancelSeen_ == generation; });
}

void CurlTransport::run() {
    CURLM* multi = static_cast<CURLM*>(multi_);
    std::map<CURL*, std::unique_ptr<Active>> active;
    auto dropAll = [&] {
        for (auto& [easy, a] : active) release(multi, *a);
        active.clear();
    };
    for (;;) {
        std::deque<Job> incoming;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (stopping_) break;
            if (cancelSeen_ != cancelGeneration_) {
                dropAll();
                cancelSeen_ = cancelGeneration_;
                cancelled_.notify_all();
            }
            incoming.swap(queued_);
        }
        for (Job& job : incoming) {
            auto a = std::make_unique<Active>();
            a->call = std::move(job.call);
            a->done = std::move(job.done);
            a->easy = curl_easy_init();
            if (!a->easy) {
                HttpResponse r;
                r.error = "cannot make a transfer";
                a->done(a->call.id, std::move(r));
                continue;
            }
            prepare(*a);
            curl_multi_add_handle(multi, a->easy);
            active[a->easy] = std::move(a);
        }
        int running = 0;
        curl_multi_perform(multi, &running);
        int left = 0;
        while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
            if (msg->msg != CURLMSG_DONE) continue;
            auto it = active.find(msg->easy_handle);
            if (it == active.end()) continue;
            std::unique_ptr<Active> a = std::move(it->second);
            active.erase(it);
            HttpResponse r = responseOf(*a, msg->data.result);
            // Removing the handle invalidates msg, so its result has been read by now.
            release(multi, *a);
            // The mutex is not held here, so done may call start.
            a->done(a->call.id, std::move(r));
        }
        // A wakeup sent before the poll begins makes it return at once, so a job queued during
        // this pass does not wait out the second.
        curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
    }
    dropAll();
    // Whoever waits for a cancel is answered: nothing runs any more.
    std::lock_guard<std::mutex> lock(mutex_);
    cancelSeen_ = cancelGeneration_;
    cancelled_.notify_all();
}

}  // namespace platform
