/*
 * Leads a POST from path and raw body to a JSON answer. post() checks the size, parses the form
 * and looks the path up in handlers_, whose member function makes the answer. The constructor
 * fills that table once, and postPaths() lists its keys, so the paths offered and the paths
 * handled agree. refuse() shapes every error answer given here.
 */
#include "server/GameService.h"

#include <chrono>

#include "app/JsonText.h"
#include "platform/base/Log.h"
#include "server/FormFields.h"
#include "server/Signature.h"

namespace service {

GameService::GameService(ServiceSettings settings, ServiceStore& store, Clock clock)
    : settings_(std::move(settings)), store_(store), clock_(std::move(clock)) {
    handlers_ = {
        {"config.php", &GameService::config},
        {"users.php", &GameService::users},
        {"userscores.php", &GameService::userScores},
        {"getscores.php", &GameService::getScores},
        {"getmessages.php", &GameService::getMessages},
        {"sendliferequest.php", &GameService::sendLifeRequest},
        {"sendhelprequest.php", &GameService::sendHelpRequest},
        {"sendlife.php", &GameService::sendLife},
        {"sendhelp.php", &GameService::sendHelp},
        {"likerate.php", &GameService::likeRate},
        {"support/api/soap/send.php", &GameService::support},
        {"buyentity.php", &GameService::buyEntity},
        {"powerups.php", &GameService::powerUps},
        {"social/login", &GameService::socialLogin},
    };
}

std::vector<std::string> GameService::postPaths() const {
    std::vector<std::string> paths;
    for (const auto& [path, handler] : handlers_) paths.push_back(path);
    return paths;
}

ServiceAnswer GameService::post(const std::string& path, const std::string& body) {
    // Checked first, so that an oversized body is never split or decoded. The form is parsed
    // before the path is looked up: a malformed body to an unknown path gets 400, not 404.
    if (body.size() > kMaxBodyBytes) return refuse(path, 413, "request too large");
    FormFields fields;
    if (!fields.parse(body)) return refuse(path, 400, "malformed form body");
    auto handler = handlers_.find(path);
    if (handler == handlers_.end()) return refuse(path, 404, "no such endpoint");
    return (this->*handler->second)(fields);
}

ServiceAnswer GameService::config(const FormFields&) {
    Json::Value a(Json::objectValue);
    // Empty until setPublicUrl() has been called, so that call belongs before the first request.
    a["host"] = publicUrl_;
    a["likep"] = settings_.likeReward;
    a["ratep"] = settings_.rateReward;
    a["ios_like_rate_show"] = settings_.iosLikeRateShow;
    return {200, "application/json", jsontext::write(a)};
}

// The values are joined in the order of `names`, which must be the order the sender signed them
// in. An absent field adds nothing to the text, so handlers check for missing fields beforehand.
bool GameService::signatureHolds(const FormFields& f, const std::vector<std::string>& names, bool framed) const {
    if (!f.has("hdata")) return false;
    std::string text;
    for (const std::string& n : names) text += f.get(n);
    std::string expected = framed ? framedSignature(settings_.signingSalt, {text})
                                  : openSignature(settings_.signingSalt, {text});
    return signatureMatches(expected, f.get("hdata"));
}

// The reason goes to the client as well as into the log, so it should hold only what the client
// may read.
ServiceAnswer GameService::refuse(const std::string& path, int status, const std::string& reason) const {
    KWARN("%s refused: %s", path.c_str(), reason.c_str());
    Json::Value a(Json::objectValue);
    a["error"] = reason;
    return {status, "application/json", jsontext::write(a)};
}

int64_t GameService::now() const {
    // A clock given to the constructor takes precedence over the system time.
    if (clock_) return clock_();
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

}  // namespace service
