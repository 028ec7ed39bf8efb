#include "app/DesktopHostBinding.h"

#include "app/HostBridge.h"
#include "app/HostEntries.h"
#include "app/JsonText.h"
#include "platform/base/Log.h"
#include "platform/system/FileUtils.h"

namespace host {

void bindDesktopHost(platform::DesktopHost& desktop) {
    platform::DesktopHost* d = &desktop;
    registerMethod(kAppActivity, "GetDeviceIDD", kReturnsString, [d](const std::string&) { return d->getDeviceId(); });
    registerMethod(kAppActivity, "GetDeviceInfo", kReturnsString,
                   [d](const std::string&) { return d->getDeviceInfo(); });
    registerMethod(kAppActivity, "setLockOrientation", kTakesString, [d](const std::string& flag) {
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
    registerMethod(kFbApi, "isFBSessionValid", kReturnsBool,
                   [d](const std::string&) { return std::string(d->isSessionValid() ? "1" : "0"); });

    platform::HostCallbacks callbacks;
    callbacks.backPressed = [] { return pressBackSimulate(); };
    callbacks.orientationChanged = [](const std::string& flag, int width, int height) {
        applicationScreenOrientationChange(flag.c_str(), width, height);
    };
    callbacks.videoWatched = [] { GiveLifeVideo(); };
    callbacks.videoClosed = [] { CloseVideo(); };
    callbacks.loginSucceeded = [](const platform::SocialIdentity& who) {
        LoginSuccess(who.token.c_str(), who.id.c_str(), who.fullName.c_str(), who.firstName.c_str(),
                     who.lastName.c_str(), who.unused.c_str(), who.email.c_str(), who.gender.c_str(),
                     who.friendsJson.c_str());
    };
    callbacks.loginFailed = [] { LoginFailed(); };
    desktop.setCallbacks(std::move(callbacks));
}

std::optional<platform::SocialIdentity> loadSocialIdentity(const std::string& path) {
    std::string text;
    Json::Value root;
    if (!platform::readWholeFile(path, text, jsontext::kMaxTextBytes)) {
        KERROR("social identity file %s: cannot be read", path.c_str());
        return std::nullopt;
    }
    if (!jsontext::parse(text, root) || !root.isObject() || jsontext::stringMember(root, "id").empty()) {
        KERROR("social identity file %s: not a JSON object with an \"id\"", path.c_str());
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
    Json::Value list = friends.isArray() ? friends : Json::Value(Json::arrayValue);
    who.friendsJson = jsontext::write(list);
    who.friendsJson.pop_back();
    return who;
}

}  // namespace host
