/*
 * Turns plain values into requests for the game service, the support service and the social
 * network. An endpoint method encodes its values into the body or URL, signs them where the
 * endpoint asks for it, and returns a description that nothing has sent yet. makeHttpRequest then
 * turns that description into a real request with its callback. The order of values inside a
 * signature is separate from the order of the body fields, so the two must be edited
 * independently.
 */
#include "net/ServiceRequests.h"

#include "app/GameApp.h"
#include "app/Global.h"
#include "app/MD5.h"
#include "app/Settings.h"

namespace net {

namespace {
std::string enc(const std::string& s) { return Global::urlEncode(s.c_str()); }
std::string num(int n) { return std::to_string(n); }
}  // namespace

ServiceRequests::ServiceRequests(std::string salt, std::string configBase, std::string serviceBase,
                                 std::string supportBase, std::string socialBase, std::string supportKey)
    : salt_(std::move(salt)),
      configBase_(std::move(configBase)),
      serviceBase_(std::move(serviceBase)),
      supportBase_(std::move(supportBase)),
      socialBase_(std::move(socialBase)),
      supportKey_(std::move(supportKey)) {}

// Built anew at each call, so a service base learned from the configuration answer is used from
// the next request on. Without an application the service base is empty, and the endpoints under
// it have no usable address.
ServiceRequests ServiceRequests::current() {
    const Settings& s = Settings::current();
    GameApp* app = GameApp::getInstance();
    return ServiceRequests(s.signingSalt, s.configBaseUrl, app ? app->serviceBaseUrl : std::string(), s.supportBaseUrl,
                           s.socialBaseUrl, s.supportKey);
}

// The values are joined without separators, so their order is part of the signature. With the salt
// "s" and the values "12" and "3" the hashed text is "s123s", or "s123" when closingSalt is false.
std::string ServiceRequests::signature(const std::vector<std::string>& values, bool closingSalt) const {
    std::string text = salt_;
    for (const std::string& v : values) text += v;
    if (closingSalt) text += salt_;
    return MD5::hex(text);
}

// Base and path are joined as they are, so a base has to end with its own slash. The method and
// both time-outs keep the defaults of ServiceRequest, POST and 15, unless the caller changes them
// afterwards.
ServiceRequest ServiceRequests::post(const std::string& base, const char* path, std::string body) const {
    ServiceRequest r;
    r.url = base + path;
    r.body = std::move(body);
    return r;
}

ServiceRequest ServiceRequests::config() const { return post(configBase_, "config.php", ""); }

// Only the player's id goes into the signature here. The three JSON texts are encoded whole,
// including their final line feed.
ServiceRequest ServiceRequests::users(const UserSyncValues& v) const {
    return post(serviceBase_, "users.php",
                "fuid=" + enc(v.fuid) + "&fname=" + enc(v.fname) + "&lname=" + enc(v.lname) + "&name=" + enc(v.name) +
                    "&email=" + enc(v.email) + "&gender=" + enc(v.gender) + "&platform=" + num(v.platform) +
                    "&usertype=" + num(v.usertype) + "&scores=" + enc(v.scoresJson) + "&udid=" + enc(v.udid) +
                    "&friends=" + enc(v.friendsJson) + "&fbfriends=" + enc(v.fbfriendsJson) +
                    "&hdata=" + signature({v.fuid}));
}

ServiceRequest ServiceRequests::userScores(const ScoreUploadValues& v) const {
    // The friend list is signed second, straight after the id, although it is the last field
    // before the signature in the body. The signature takes the raw list while the body carries
    // the encoded one.
    ServiceRequest r = post(
        serviceBase_, "userscores.php",
        "fuid=" + enc(v.fuid) + "&scores=" + num(v.score) + "&level=" + num(v.level) + "&stars=" + num(v.stars) +
            "&fname=" + enc(v.fname) + "&lname=" + enc(v.lname) + "&name=" + enc(v.name) + "&friends=" +
            enc(v.friendsJson) + "&hdata=" +
            signature({v.fuid, v.friendsJson, num(v.score), num(v.level), num(v.stars)}));
    // A score upload gives up sooner than the other service calls, which wait 15.
    r.connectTimeout = r.readTimeout = 5;
    return r;
}

// The signature takes the friend list first and the level second, the reverse of the body. The
// list must be the same string in both places, since a difference of one blank or line feed
// changes the hash.
ServiceRequest ServiceRequests::getScores(int level, const std::string& friendsJson) const {
    return post(serviceBase_, "getscores.php",
                "level=" + num(level) + "&friends=" + enc(friendsJson) + "&hdata=" + signature({friendsJson, num(level)}));
}

ServiceRequest ServiceRequests::getMessages(const std::string& fuid) const {
    return post(serviceBase_, "getmessages.php", "fuid=" + enc(fuid) + "&hdata=" + signature({fuid}));
}

// Shared by the life and the help request, which differ in the path alone. The signature starts
// with the list of asked friends, then the sender's id and name.
ServiceRequest ServiceRequests::friendsRequest(const char* path, const std::string& fuid, const std::string& fname,
                                               const std::string& friendsJson) const {
    return post(serviceBase_, path,
                "fuid=" + enc(fuid) + "&fname=" + enc(fname) + "&friends=" + enc(friendsJson) +
                    "&hdata=" + signature({friendsJson, fuid, fname}));
}

ServiceRequest ServiceRequests::sendLifeRequest(const std::string& fuid, const std::string& fname,
                                                const std::string& friendsJson) const {
    return friendsRequest("sendliferequest.php", fuid, fname, friendsJson);
}

ServiceRequest ServiceRequests::sendHelpRequest(const std::string& fuid, const std::string& fname,
                                                const std::string& friendsJson) const {
    return friendsRequest("sendhelprequest.php", fuid, fname, friendsJson);
}

// Shared by both gifts. The receiver comes first in the signature: with fuid 7, tfuid 9 and fname
// Ann the text between the salts is "97Ann", while the body starts with "fuid=7&tfuid=9".
ServiceRequest ServiceRequests::giftRequest(const char* path, const std::string& fuid, const std::string& tfuid,
                                            const std::string& fname) const {
    return post(serviceBase_, path,
                "fuid=" + enc(fuid) + "&tfuid=" + enc(tfuid) + "&fname=" + enc(fname) +
                    "&hdata=" + signature({tfuid, fuid, fname}));
}

ServiceRequest ServiceRequests::sendLife(const std::string& fuid, const std::string& tfuid, const std::string& fname) const {
    return giftRequest("sendlife.php", fuid, tfuid, fname);
}

ServiceRequest ServiceRequests::sendHelp(const std::string& fuid, const std::string& tfuid, const std::string& fname) const {
    return giftRequest("sendhelp.php", fuid, tfuid, fname);
}

// Mode is signed before level, although the body has level first: level 12 and mode 3 add "312"
// after the id.
ServiceRequest ServiceRequests::powerUps(const std::string& fuid, int level, int mode) const {
    return post(serviceBase_, "powerups.php",
                "fuid=" + enc(fuid) + "&level=" + num(level) + "&mode=" + num(mode) +
                    "&hdata=" + signature({fuid, num(mode), num(level)}));
}

ServiceRequest ServiceRequests::buyEntity(const std::string& fuid, int mode, int gold, int level) const {
    return post(serviceBase_, "buyentity.php",
                "fuid=" + enc(fuid) + "&mode=" + num(mode) + "&gold=" + num(gold) + "&level=" + num(level) +
                    "&hdata=" + signature({fuid, num(mode), num(gold), num(level)}));
}

// Here the signature leads the body and has no closing salt, unlike the other signed calls.
ServiceRequest ServiceRequests::likeRate(const std::string& fuid, int type) const {
    return post(serviceBase_, "likerate.php",
                "hdata=" + signature({fuid, num(type)}, false) + "&fuid=" + enc(fuid) + "&type=" + num(type));
}

// This call has no "hdata"; it carries the support key as "kdata" instead. An empty device leaves
// the subject empty.
ServiceRequest ServiceRequests::supportMessage(const std::string& fname, const std::string& lname,
                                               const std::string& email, const std::string& device,
                                               const std::string& message, const std::string& fuid) const {
    // The blank between the names is encoded like every other one ("+"), so the body stays a
    // well-formed form.
    return post(supportBase_, "api/soap/send.php",
                "name=" + enc(fname + " " + lname) + "&email=" + enc(email) +
                    "&origin=Mobil&topicId=1&subject=" + enc(device) + "&message=" + enc(message) +
                    "&user=" + enc(fuid) + "&kdata=" + enc(supportKey_));
}

// The id is part of the path and is encoded, so a slash in it cannot change the address. Id 7 and
// type "large" give the base followed by "7/picture?type=large".
ServiceRequest ServiceRequests::picture(const std::string& id, const std::string& type) const {
    ServiceRequest r;
    r.method = platform::HttpMethod::Get;
    r.url = socialBase_ + enc(id) + "/picture?type=" + enc(type);
    r.connectTimeout = r.readTimeout = 5;
    return r;
}

ServiceRequest ServiceRequests::socialLogin(const std::string& id) const {
    return post(socialBase_, "login", "id=" + enc(id));
}

platform::RefPtr<platform::HttpRequest> makeHttpRequest(const ServiceRequest& r, platform::HttpRequest::Callback callback) {
    auto request = platform::HttpRequest::create();
    request->setMethod(r.method);
    request->setUrl(r.url);
    // A GET keeps its values in the URL, so the body and the form content type are set for POST
    // alone.
    if (r.method == platform::HttpMethod::Post) {
        request->setBody(r.body);
        request->setHeaders({"Content-Type: application/x-www-form-urlencoded"});
    }
    request->setTimeouts(r.connectTimeout, r.readTimeout);
    // The callback is in place before the request is returned, so a caller can send it at once.
    // Sending, and keeping hold of the request, are left to the caller.
    request->setResponseCallback(std::move(callback));
    return request;
}

}  // namespace net
