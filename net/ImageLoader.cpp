/*
 * Fetches a profile picture in the background and turns the answer into a sprite for the
 * application. The caller may drop the loader right after starting it, since the pending request's
 * callback owns a reference.
 */
#include "net/ImageLoader.h"

#include "app/GameApp.h"
#include "net/ServiceRequests.h"
#include "platform/scene/Texture.h"
#include "ui/ScreenGlobal.h"

using namespace platform;

void ImageLoader::httpFacebookPicture(const char* id) {
    id_ = id ? id : "";
    RefPtr<ImageLoader> self(this);
    const net::ServiceRequest r = net::ServiceRequests::current().picture(id_, ScreenGlobal::GLOBAL_TYPE_PICTURE());
    // The request holds the loader until the answer is in; nothing else keeps it.
    HttpClient::getInstance().send(net::makeHttpRequest(r, [self](HttpRequest* c, const HttpResponse& response) {
        self->onFacebookPictureCompleted(c, response);
    }));
}

void ImageLoader::onFacebookPictureCompleted(HttpRequest*, const HttpResponse& response) {
    GameApp* app = GameApp::getInstance();
    if (!app) return;
    RefPtr<Sprite> sprite;
    if (response.succeeded && !response.body.empty()) {
        RefPtr<Texture> texture = Texture::createWithData(reinterpret_cast<const uint8_t*>(response.body.data()),
                                                          response.body.size(), "the profile picture of " + id_);
        if (texture) sprite = Sprite::createWithTexture(texture);
    }
    // Reached after a failure too, with a null sprite: no answer, an empty body and bytes that
    // make no texture all look alike to the application.
    app->FbPictureCompleted(id_.c_str(), sprite.get(), this);
}
