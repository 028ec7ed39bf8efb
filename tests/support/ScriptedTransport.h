#pragma once
// An HTTP transport that the test answers: every call is recorded; a responder may answer it at
// once, otherwise it waits until the test answers it. Answers reach the game at the next
// director advance, as real ones do.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/system/HttpClient.h"

namespace kelvara::test {

class ScriptedTransport : public platform::HttpTransport {
public:
    using Responder = std::function<std::optional<platform::HttpResponse>(const platform::HttpCall&)>;

    static platform::HttpResponse ok(std::string body);
    static platform::HttpResponse failure(std::string why = "no service");

    // Answers every call as it starts; nullopt (or no responder) leaves the call waiting.
    void setResponder(Responder responder) { responder_ = std::move(responder); }

    void start(platform::HttpCall call, Done done) override;
    void cancelAll() override { waiting_.clear(); }

    // Every call started, in order.
    const std::vector<platform::HttpCall>& calls() const { return calls_; }
    // The calls whose URL, without the query, ends in `path`.
    std::vector<platform::HttpCall> callsTo(const std::string& path) const;
    size_t waitingCount() const { return waiting_.size(); }
    // Answers the oldest waiting call to `path` (any call with an empty path); false when none waits.
    bool answer(const std::string& path, platform::HttpResponse response);

    // The raw (still encoded) value of field `name` of a form body; nullopt when absent.
    static std::optional<std::string> formField(const std::string& body, const std::string& name);

private:
    struct Waiting {
        platform::HttpCall call;
        Done done;
    };
    std::vector<platform::HttpCall> calls_;
    std::vector<Waiting> waiting_;
    Responder responder_;
};

}  // namespace kelvara::test
