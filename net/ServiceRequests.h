#pragma once
// The requests of the game service, built and signed: the URL, the form body and the time-outs of
// each endpoint. Free-text values (names, e-mail, JSON texts) are form-encoded in the body; every
// signature ("hdata") is the MD5 of the raw values between two copies of the signing salt (one
// only for likerate.php). Ids are form-encoded too: a well-formed id passes unchanged, and one
// carrying "&" or "=" cannot add fields to the body.
#include <string>
#include <vector>

#include "platform/base/Ref.h"
#include "platform/system/HttpClient.h"

namespace net {

struct ServiceRequest {
    platform::HttpMethod method = platform::HttpMethod::Post;
    std::string url;
    std::string body;
    double connectTimeout = 15;
    double readTimeout = 15;
};

// What users.php carries; the JSON texts as the compact writer writes them.
struct UserSyncValues {
    std::string fuid, fname, lname, name, email, gender;
    int platform = 2;
    int usertype = 0;
    std::string scoresJson = "[]\n";
    std::string udid;
    std::string friendsJson = "[]\n";
    std::string fbfriendsJson = "[]\n";
};

struct ScoreUploadValues {
    std::string fuid;
    int score = 0, level = 0, stars = 0;
    std::string fname, lname, name;
    std::string friendsJson;  // the friend list JSON of the score calls
};

class ServiceRequests {
public:
    // `serviceBase` is the configuration answer's "host"; the others are deployment settings.
    ServiceRequests(std::string salt, std::string configBase, std::string serviceBase, std::string supportBase,
                    std::string socialBase, std::string supportKey);
    // From the settings of this process and the running application's service base.
    static ServiceRequests current();

    // MD5 of the values printed one after another between the salt (`closingSalt` false: only before).
    std::string signature(const std::vector<std::string>& values, bool closingSalt = true) const;

    ServiceRequest config() const;
    ServiceRequest users(const UserSyncValues& v) const;
    ServiceRequest userScores(const ScoreUploadValues& v) const;
    ServiceRequest getScores(int level, const std::string& friendsJson) const;
    ServiceRequest getMessages(const std::string& fuid) const;
    // `friendsJson`: the JSON array of the asked friends' ids.
    ServiceRequest sendLifeRequest(const std::string& fuid, const std::string& fname, const std::string& friendsJson) const;
    ServiceRequest sendHelpRequest(const std::string& fuid, const std::string& fname, const std::string& friendsJson) const;
    ServiceRequest sendLife(const std::string& fuid, const std::string& tfuid, const std::string& fname) const;
    ServiceRequest sendHelp(const std::string& fuid, const std::string& tfuid, const std::string& fname) const;
    ServiceRequest powerUps(const std::string& fuid, int level, int mode) const;
    ServiceRequest buyEntity(const std::string& fuid, int mode, int gold, int level) const;
    ServiceRequest likeRate(const std::string& fuid, int type) const;
    // The support message; `device` is "iPad", "iPhone", "Android" or "".
    ServiceRequest supportMessage(const std::string& fname, const std::string& lname, const std::string& email,
                                  const std::string& device, const std::string& message, const std::string& fuid) const;
    // The social network's public picture of `id` in the size `type` ("square", "normal", "large").
    ServiceRequest picture(const std::string& id, const std::string& type) const;
    // The social network stand-in's login of `id` (the desktop host's).
    ServiceRequest socialLogin(const std::string& id) const;

private:
    ServiceRequest post(const std::string& base, const char* path, std::string body) const;
    ServiceRequest friendsRequest(const char* path, const std::string& fuid, const std::string& fname,
                                  const std::string& friendsJson) const;
    ServiceRequest giftRequest(const char* path, const std::string& fuid, const std::string& tfuid,
                               const std::string& fname) const;

    std::string salt_, configBase_, serviceBase_, supportBase_, socialBase_, supportKey_;
};

// An HTTP request for `r` answering to `callback`.
platform::RefPtr<platform::HttpRequest> makeHttpRequest(const ServiceRequest& r, platform::HttpRequest::Callback callback);

}  // namespace net
