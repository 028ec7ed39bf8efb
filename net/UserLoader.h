#pragma once
// The user sync: asks config.php for the service base when it is not known yet, then sends the
// player's identity, unsent results and friend lists to users.php and takes back the
// authoritative player state. A layer that is never shown; GameApp::userLoader holds the one in
// progress.
#include "net/RequestSlot.h"
#include "platform/scene/Scene.h"

class UserLoader : public platform::Layer {
public:
    static platform::RefPtr<UserLoader> create() { return platform::makeRef<UserLoader>(); }
    ~UserLoader() override { dispose(); }

    // The configuration call while the service base is unknown, the sync call otherwise.
    virtual void httpGetUser();
    // Empties the request slot.
    virtual void initval();
    virtual void onConfigCompleted(platform::HttpRequest* client, const platform::HttpResponse& response);
    virtual void onFacebookUserCompleted(platform::HttpRequest* client, const platform::HttpResponse& response);
    // Detaches the pending request: its answer, if it comes, is heard by nobody.
    virtual void dispose();

private:
    // The application forgets the sync, which then ends unconnected and is tried again later.
    void fail(const char* why);
    net::RequestSlot request_;
};
