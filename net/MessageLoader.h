#pragma once
// The message poll: asks getmessages.php for the friends' new requests and gifts. A layer that
// is never shown; GameApp::messageLoader holds the poll in progress.
#include "net/RequestSlot.h"
#include "platform/scene/Scene.h"

class MessageLoader : public platform::Layer {
public:
    static platform::RefPtr<MessageLoader> create() { return platform::makeRef<MessageLoader>(); }
    ~MessageLoader() override { dispose(); }

    virtual void initval();
    virtual void httpgetMessages();
    virtual void onhttpgetMessages(platform::HttpRequest* client, const platform::HttpResponse& response);
    virtual void dispose();

private:
    net::RequestSlot request_;
};
