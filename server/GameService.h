#pragma once
// The game's endpoints over a store, without sockets: a form body in, a JSON answer out. The HTTP
// layer (HttpService) only moves bytes; every check and every answer is made here.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "server/ServiceSettings.h"
#include "server/ServiceStore.h"

namespace service {

class FormFields;

struct ServiceAnswer {
    int status = 200;
    std::string contentType = "application/json";
    std::string body;
};

class GameService {
public:
    // Bodies above this are refused unread; a full sync of every level is about 300 KB.
    static constexpr size_t kMaxBodyBytes = 512 * 1024;

    using Clock = std::function<int64_t()>;  // seconds since the epoch
    GameService(ServiceSettings settings, ServiceStore& store, Clock clock = {});

    // The base URL that config.php hands to the game, ending in "/".
    void setPublicUrl(const std::string& url) { publicUrl_ = url; }
    const std::string& publicUrl() const { return publicUrl_; }

    // The paths (below the root, no leading "/") that take a POST.
    std::vector<std::string> postPaths() const;
    // Handles a POST of the form `body` to `path`.
    ServiceAnswer post(const std::string& path, const std::string& body);
    // The social stand-in's profile picture of `id` in size `type` ("square" or "normal").
    ServiceAnswer picture(const std::string& id, const std::string& type);
    // A refusal of a request to `path`: logged, and an answer without any member the game reads.
    ServiceAnswer refuse(const std::string& path, int status, const std::string& reason) const;

private:
    using Handler = ServiceAnswer (GameService::*)(const FormFields&);

    ServiceAnswer config(const FormFields& f);
    ServiceAnswer users(const FormFields& f);
    ServiceAnswer userScores(const FormFields& f);
    ServiceAnswer getScores(const FormFields& f);
    ServiceAnswer getMessages(const FormFields& f);
    ServiceAnswer sendLifeRequest(const FormFields& f);
    ServiceAnswer sendHelpRequest(const FormFields& f);
    ServiceAnswer sendLife(const FormFields& f);
    ServiceAnswer sendHelp(const FormFields& f);
    ServiceAnswer sendRequest(const FormFields& f, const char* path, MessageKind kind);
    ServiceAnswer sendGift(const FormFields& f, const char* path, MessageKind kind);
    ServiceAnswer likeRate(const FormFields& f);
    ServiceAnswer support(const FormFields& f);
    ServiceAnswer buyEntity(const FormFields& f);
    ServiceAnswer powerUps(const FormFields& f);
    bool isPrice(int mode, int price) const;
    ServiceAnswer socialLogin(const FormFields& f);

    bool signatureHolds(const FormFields& f, const std::vector<std::string>& names, bool framed) const;
    int64_t now() const;

    ServiceSettings settings_;
    ServiceStore& store_;
    Clock clock_;
    std::string publicUrl_;
    std::map<std::string, Handler> handlers_;
};

}  // namespace service
