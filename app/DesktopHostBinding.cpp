/*
 * Joins the desktop host and the game in both directions. Calls from the game arrive through
 * methods registered by class name, method name and signature, and go to the host object; reports
 * from the host arrive through a set of callbacks and go to the game's host entries. The remaining
 * functions supply the login identity: one builds a source that asks the social service, and it
 * hands each successful answer to the other, which turns the JSON text into an identity or into
 * nothing.
 */
#include "app/DesktopHostBinding.h"

#include "app/HostBridge.h"
#include "app/HostEntries.h"
#include "app/JsonText.h"
#include "platform/base/Log.h"
#include "net/ServiceRequests.h"

namespace host {

void bindDesktopHost(platform::DesktopHost& desktop) {
    platform::DesktopHost* d = &desktop;
    // Every handler takes a string and returns a string, whatever its signature says, so methods
    // without a result return an empty string.
    registerMethod(kAppActivity, "GetDeviceIDD", kReturnsString, [d](const std::string&) { return d->getDeviceId(); });
    registerMethod(kAppActivity, "GetDeviceInfo", kReturnsString,
                   [d](const std::string&) { return d->getDeviceInfo(); });
    registerMethod(kAppActivity, "setLockOrientation", kTakesString, [d](const std::string& flag) {
        // The flag "0" locks the orientation, and any other text unlocks it.
        d->setOrientationLocked(flag == "0");
        return std::string();
    });
    registerMethod(kAppActivity, "openURL", kTakesString, [d](const std::string& url) {
        d->openURL(url);
        return std::string();
    });
    registerMethod(kAppActivity, "showVideoAds", kNoArguments, [d](const std::string&) {
        d->showVideoAds();
        return std::string();
    });
    registerMethod(kFbApi, "Login", kNoArguments, [d](const std::string&) {
        d->login();
        return std::string();
    });
    registerMethod(kFbApi, "Logout", kNoArguments, [d](const std::string&) {
        d->logout();
        return std::string();
    });
    // The boolean result travels as the text "1" or "0".
    registerMethod(kFbApi, "isFBSessionValid", kReturnsBool,
                   [d](const std::string&) { return std::string(d->isSessionValid() ? "1" : "0"); });

    platform::HostCallbacks callbacks;
    // The result of the game's back handling is passed on to the host.
    callbacks.backPressed = [] { return pressBackSimulate(); };
    callbacks.orientationChanged = [](const std::string& flag, int width, int height) {
        applicationScreenOrientationChange(flag.c_str(), width, height);
    };
    callbacks.videoWatched = [] { GiveLifeVideo(); };
    callbacks.videoClosed = [] { CloseVideo(); };
    // The c_str() pointers borrow from `who` and are valid only during the call. The arguments are
    // matched by position and are all of one type, so the compiler will not notice two of them
    // swapped.
    callbacks.loginSucceeded = [](const platform::SocialIdentity& who) {
        LoginSuccess(who.token.c_str(), who.id.c_str(), who.fullName.c_str(), who.firstName.c_str(),
                     who.lastName.c_str(), who.unused.c_str(), who.email.c_str(), who.gender.c_str(),
                     who.friendsJson.c_str());
    };
    callbacks.loginFailed = [] { LoginFailed(); };
    desktop.setCallbacks(std::move(callbacks));
}

std::optional<platform::SocialIdentity> socialIdentityOf(const std::string& answer) {
    Json::Value root;
    if (!jsontext::parse(answer, root) || !root.isObject() || jsontext::stringMember(root, "id").empty()) {
        KERROR("social login stand-in: the answer is not a JSON object with an \"id\"");
        return std::nullopt;
    }
    platform::SocialIdentity who;
    who.token = jsontext::stringMember(root, "token");
    who.id = jsontext::stringMember(root, "id");
    who.fullName = jsontext::stringMember(root, "name");
    who.firstName = jsontext::stringMember(root, "firstName");
    who.lastName = jsontext::stringMember(root, "lastName");
    who.email = jsontext::stringMember(root, "email");
    who.gender = jsontext::stringMember(root, "gender");
    const Json::Value& friends = jsontext::member(root, "friends");
    // Anything but an array becomes an empty array, so friendsJson is always written from a list.
    Json::Value list = friends.isArray() ? friends : Json::Value(Json::arrayValue);
    who.friendsJson = jsontext::write(list);
    // Drops the last character of the written text. There always is one, since even an empty array
    // is written as at least two characters.
    who.friendsJson.pop_back();
    return who;
}

// Nothing is sent here. The returned function owns its copy of the id and sends one request each
// time it is called.
platform::DesktopHost::IdentitySource socialLoginThroughService(std::string socialId) {
    return [socialId = std::move(socialId)](platform::DesktopHost::IdentityAnswer answer) {
        // The request is built at each login, so it uses the service settings current at that
        // moment.
        const net::ServiceRequest r = net::ServiceRequests::current().socialLogin(socialId);
        platform::HttpClient::getInstance().send(
            net::makeHttpRequest(r, [answer](platform::HttpRequest*, const platform::HttpResponse& response) {
                // Each completed request calls `answer` once: with nothing when the service
                // failed, otherwise with what socialIdentityOf made of the body, which can also be
                // nothing.
                if (!response.succeeded) {
                    KWARN("social login stand-in: the social service did not answer (%s)", response.error.c_str());
                    return answer(std::nullopt);
                }
                answer(socialIdentityOf(response.body));
            }));
    };
}

}  // namespace host
