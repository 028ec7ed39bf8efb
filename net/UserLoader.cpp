/*
 * Runs the user sync in one or two steps through a single request slot. While the service base is
 * unknown it asks for the configuration, stores the base and calls httpGetUser again, which then
 * sends the player's data. A good answer is applied to the application before its listeners are
 * told. Failures of either step meet in one method, so the application hears of the end in the
 * same way.
 */
#include "net/UserLoader.h"

#include "app/GameApp.h"
#include "app/Global.h"
#include "app/JsonText.h"
#include "net/FriendLists.h"
#include "net/ServiceRequests.h"
#include "net/UserSyncAnswer.h"
#include "platform/base/Log.h"
#include "platform/system/KeyValueStore.h"

using namespace platform;

namespace {
// An answer body that is a JSON text; false (and a reason) otherwise.
bool answerOf(const HttpResponse& response, Json::Value& out, const char*& why) {
    // The checks run from the transport inwards, so the reason names the first thing that went
    // wrong. The output value is meaningful only when the result is true.
    if (!response.succeeded) {
        why = "no answer";
        return false;
    }
    if (response.body.empty()) {
        why = "an empty answer";
        return false;
    }
    if (!jsontext::parse(response.body, out) || !out.isObject()) {
        why = "an answer that is not a JSON object";
        return false;
    }
    return true;
}

// Searching backwards from position 0 can match only at the start, so this is a prefix test. It is
// case-sensitive.
bool isWebAddress(const std::string& s) { return s.rfind("http://", 0) == 0 || s.rfind("https://", 0) == 0; }
}  // namespace

void UserLoader::initval() { request_.release(); }

void UserLoader::dispose() { request_.release(); }

void UserLoader::httpGetUser() {
    GameApp* app = GameApp::getInstance();
    if (!app) return;
    const net::ServiceRequests requests = net::ServiceRequests::current();
    // The callbacks hold the loader while they run: the application may let it go meanwhile.
    if (app->serviceBaseUrl.empty()) {
        request_.send(net::makeHttpRequest(requests.config(), [this](HttpRequest* c, const HttpResponse& r) {
            RefPtr<UserLoader> keep(this);
            onConfigCompleted(c, r);
        }));
        return;
    }
    // The values are gathered from the application at the moment of sending, so results and
    // friends changed while the configuration was awaited are included.
    net::UserSyncValues v;
    v.fuid = app->user.fuid;
    v.fname = app->user.fname;
    v.lname = app->user.lname;
    v.name = app->user.name;
    v.email = app->user.mail;
    v.gender = app->user.gender;
    v.platform = Global::getDevice();
    v.usertype = app->user.userType;
    v.scoresJson = net::unsentScoresJson(*app);
    v.udid = app->GetDeviceIDD();
    v.friendsJson = net::gameFriendIdsJson(*app);
    v.fbfriendsJson = net::socialFriendIdsJson(*app);
    request_.send(net::makeHttpRequest(requests.users(v), [this](HttpRequest* c, const HttpResponse& r) {
        RefPtr<UserLoader> keep(this);
        onFacebookUserCompleted(c, r);
    }));
}

void UserLoader::fail(const char* why) {
    GameApp* app = GameApp::getInstance();
    KLOG("user sync failed: %s", why);
    if (!app) return;
    // The flag is lowered before the application is notified, so what it runs from these calls
    // already sees the player as unconnected.
    app->isConnected = false;
    app->GetUsersComplate(false);
    app->httpNewUserAndLoginReconnect();
    app->complateUserLoader();
}

void UserLoader::onConfigCompleted(HttpRequest*, const HttpResponse& response) {
    GameApp* app = GameApp::getInstance();
    if (!app) return;
    Json::Value answer;
    const char* why = "";
    if (!answerOf(response, answer, why)) return fail(why);
    const std::string host = jsontext::stringMember(answer, "host");
    // An empty or foreign base would send the sync nowhere, or ask for the configuration again at once.
    if (!isWebAddress(host)) return fail("the configuration answer has no usable \"host\"");
    app->serviceBaseUrl = host.back() == '/' ? host : host + "/";
    // The base is no longer empty, so this call takes the sync branch and replaces the finished
    // configuration request in the slot.
    httpGetUser();
    app->likeReward = jsontext::intMember(answer, "likep");
    app->rateReward = jsontext::intMember(answer, "ratep");
    app->showLikeRate = jsontext::intMember(answer, "ios_like_rate_show") == 1;
}

void UserLoader::onFacebookUserCompleted(HttpRequest*, const HttpResponse& response) {
    GameApp* app = GameApp::getInstance();
    if (!app) return;
    Json::Value answer;
    const char* why = "";
    if (!answerOf(response, answer, why)) return fail(why);
    // Checked before anything is applied, because applying overwrites the player's own id with the
    // one in the answer.
    if (jsontext::stringMember(answer, "fuid").empty()) return fail("the answer has no \"fuid\"");
    net::applyUserSyncAnswer(*app, answer);
    app->GetUsersComplate(true);
    app->complateUserLoader();
}
