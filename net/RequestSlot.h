#pragma once
// The one request of a kind that an owner keeps. Sending a new one, releasing the slot or the
// slot's end first clears the old request's callback, so a late answer to it is heard by nobody.
#include "platform/system/HttpClient.h"

namespace net {

class RequestSlot {
public:
    RequestSlot() = default;
    ~RequestSlot() { release(); }
    RequestSlot(const RequestSlot&) = delete;
    RequestSlot& operator=(const RequestSlot&) = delete;

    void send(platform::RefPtr<platform::HttpRequest> request) {
        release();
        current_ = request;
        platform::HttpClient::getInstance().send(std::move(request));
    }
    void release() {
        if (!current_) return;
        current_->setResponseCallback(nullptr);
        current_ = nullptr;
    }
    platform::HttpRequest* get() const { return current_.get(); }

private:
    platform::RefPtr<platform::HttpRequest> current_;
};

}  // namespace net
