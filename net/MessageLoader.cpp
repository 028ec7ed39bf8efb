/*
 * Runs one message poll: it sends the player's id, checks the answer, lets the shared list reader
 * store what arrived, and reports to the application whether anything was new. A failed poll is
 * logged and reported as nothing new.
 */
#include "net/MessageLoader.h"

#include "app/GameApp.h"
#include "app/JsonText.h"
#include "net/ServiceRequests.h"
#include "net/UserSyncAnswer.h"
#include "platform/base/Log.h"

using namespace platform;

void MessageLoader::initval() { request_.release(); }

void MessageLoader::dispose() { request_.release(); }

void MessageLoader::httpgetMessages() {
    GameApp* app = GameApp::getInstance();
    if (!app) return;
    request_.send(net::makeHttpRequest(net::ServiceRequests::current().getMessages(app->user.fuid),
                                       [this](HttpRequest* c, const HttpResponse& r) {
                                           // The slot clears this callback when the loader is
                                           // disposed of, so the bare pointer is valid here; the
                                           // extra reference keeps the loader alive if the
                                           // application drops it during the handling.
                                           RefPtr<MessageLoader> keep(this);
                                           onhttpgetMessages(c, r);
                                       }));
}

void MessageLoader::onhttpgetMessages(HttpRequest*, const HttpResponse& response) {
    GameApp* app = GameApp::getInstance();
    if (!app) return;
    bool hadNew = false;
    Json::Value answer;
    if (response.succeeded && !response.body.empty() && jsontext::parse(response.body, answer) && answer.isObject() &&
        !jsontext::stringMember(answer, "fuid").empty())
        hadNew = net::applyMessageLists(*app, answer);
    else
        KLOG("message poll failed: %s", response.succeeded ? "an answer without a \"fuid\"" : "no answer");
    // Always: the loader is let go and the scene schedules the next poll.
    app->onhttpgetMessages(hadNew);
}
