/*
 * Records each started HTTP call, then either finishes it at once with the responder's answer or
 * keeps it, together with its callback, until answer() picks it by path. The static helpers build
 * the responses a test hands over and read single fields of a form body.
 */
#include "tests/support/ScriptedTransport.h"

namespace kelvara::test {

namespace {
bool endsWithPath(const std::string& url, const std::string& path) {
    // Without a '?' find gives npos and substr keeps the whole URL.
    const std::string bare = url.substr(0, url.find('?'));
    return bare.size() >= path.size() && bare.compare(bare.size() - path.size(), path.size(), path) == 0;
}
}  // namespace

platform::HttpResponse ScriptedTransport::ok(std::string body) {
    platform::HttpResponse r;
    r.succeeded = true;
    r.status = 200;
    r.body = std::move(body);
    return r;
}

platform::HttpResponse ScriptedTransport::failure(std::string why) {
    platform::HttpResponse r;
    r.error = std::move(why);
    return r;
}

void ScriptedTransport::start(platform::HttpCall call, Done done) {
    calls_.push_back(call);
    if (responder_)
        if (std::optional<platform::HttpResponse> r = responder_(call)) {
            done(call.id, std::move(*r));
            return;
        }
    waiting_.push_back({std::move(call), std::move(done)});
}

std::vector<platform::HttpCall> ScriptedTransport::callsTo(const std::string& path) const {
    std::vector<platform::HttpCall> out;
    for (const platform::HttpCall& c : calls_)
        if (endsWithPath(c.url, path)) out.push_back(c);
    return out;
}

bool ScriptedTransport::answer(const std::string& path, platform::HttpResponse response) {
    for (auto it = waiting_.begin(); it != waiting_.end(); ++it) {
        if (!path.empty() && !endsWithPath(it->call.url, path)) continue;
        // Taken out of the list before the callback runs: done may start another call, and that
        // push_back would invalidate the iterator.
        Waiting w = std::move(*it);
        waiting_.erase(it);
        w.done(w.call.id, std::move(response));
        return true;
    }
    return false;
}

std::optional<std::string> ScriptedTransport::formField(const std::string& body, const std::string& name) {
    size_t start = 0;
    while (start <= body.size()) {
        size_t end = body.find('&', start);
        if (end == std::string::npos) end = body.size();
        const std::string field = body.substr(start, end - start);
        // The '=' is part of the comparison, which starts at the field's first letter, so "fuid"
        // finds neither "fuids=1" nor "tfuid=B".
        if (field.compare(0, name.size() + 1, name + "=") == 0) return field.substr(name.size() + 1);
        start = end + 1;
    }
    return std::nullopt;
}

}  // namespace kelvara::test
