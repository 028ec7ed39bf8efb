/*
 * Posts signed requests to one service root and turns each outcome into a ServiceReply, so callers
 * test a status and a flag instead of handling transport errors. The constructor gives the same
 * root to the request builder and to the connection, which is what lets post() cut it off each url
 * again.
 */
#include "tests/reliability/ServiceClient.h"

#include <httplib.h>

#include "app/JsonText.h"
#include "server/ServiceSettings.h"

namespace kelvara::test {

ServiceClient::ServiceClient(const std::string& root, const std::string& salt)
    : root_(root), requests_(salt, root, root, root + "support/", root + "social/", "") {
    http_ = std::make_unique<httplib::Client>(root_.substr(0, root_.size() - 1));
    http_->set_keep_alive(true);
    http_->set_connection_timeout(15);
    http_->set_read_timeout(15);
    http_->set_write_timeout(15);
}

ServiceClient::~ServiceClient() = default;

ServiceReply ServiceClient::post(const net::ServiceRequest& request) {
    ServiceReply reply;
    // The root ends in a slash, so a url of root_ + "a/b" leaves "a/b" and is posted to "/a/b".
    const std::string path = "/" + request.url.substr(root_.size());
    auto result = http_->Post(path, request.body, "application/x-www-form-urlencoded");
    if (!result) {
        reply.error = httplib::to_string(result.error());
        return reply;
    }
    reply.status = result->status;
    reply.object = jsontext::parse(result->body, reply.json) && reply.json.isObject();
    if (!reply.object) reply.error = "not a JSON object: " + result->body.substr(0, 200);
    return reply;
}

std::string developmentSalt() {
    service::ServiceSettings settings;
    std::string error;
    service::ServiceSettings::load(KELVARA_CONTENT_DIR "/service.json", settings, error);
    return settings.signingSalt;
}

}  // namespace kelvara::test
