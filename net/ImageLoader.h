#pragma once
// Downloads one profile picture and hands it to the application's picture cache. A layer that
// is never shown; it lives until its answer is in (the pending request holds it).
#include <string>

#include "platform/scene/Scene.h"
#include "platform/system/HttpClient.h"

class ImageLoader : public platform::Layer {
public:
    static platform::RefPtr<ImageLoader> create() { return platform::makeRef<ImageLoader>(); }

    // GET the social network's picture of `id` in the size of the screen class.
    virtual void httpFacebookPicture(const char* id);
    virtual void onFacebookPictureCompleted(platform::HttpRequest* client, const platform::HttpResponse& response);

    const std::string& getId() const { return id_; }

private:
    std::string id_;
};
