// GameApp: the server side of the application — user sync, message poll and profile pictures.
// The game service client is not part of this build yet: the calls that would reach the service
// say so in the log and change nothing; what only concerns the scene or the application is done.
#include "app/GameApp.h"
#include "platform/base/Log.h"

using namespace platform;

void GameApp::GetUsersComplate(bool ok) {
    forwardToLayer([ok](SceneLayer& layer) { layer.GetUsersComplate(ok); });
}

void GameApp::httpNewUserAndLogin() {
    if (isConnected || userLoader) return;
    KWARN("user sync: this build has no game service client; the player stays unconnected");
}

void GameApp::httpNewUserAndLoginReconnect() {
    forwardToLayer([](SceneLayer& layer) { layer.httpNewUserAndLoginReconnect(); });
}

void GameApp::complateUserLoader() { userLoader = nullptr; }

void GameApp::httpgetMessages() {
    if (!isConnected || messageLoader) return;
    KWARN("message poll: this build has no game service client; no messages are fetched");
}

void GameApp::onhttpgetMessages(bool hadNew) {
    forwardToLayer([hadNew](SceneLayer& layer) {
        layer.onhttpgetMessages();
        if (hadNew) {
            layer.refreshScene();
            layer.RefreshGold(false);
            layer.RefreshLife();
        }
    });
    messageLoader = nullptr;
}

RefPtr<Sprite> GameApp::copySprite(Sprite* sprite) {
    if (!sprite) return nullptr;
    RefPtr<Sprite> copy = Sprite::createWithSpriteFrameName(sprite->getSpriteFrameName());
    copy->setContentSize(sprite->getContentSize());
    return copy;
}

void GameApp::FbPictureCompleted(const char* id, Sprite* sprite, Node*) {
    if (!sprite || !id) return;
    if (!arrayFBPictures.count(id)) arrayFBPictures[id] = copySprite(sprite);
    std::string key = id;
    forwardToLayer([key](SceneLayer& layer) { layer.FBImageLoaded(key.c_str()); });
}

void GameApp::httpFacebookPicture(const char* id) {
    if (!isConnected) return;
    KWARN("profile picture %s: this build has no picture loader", id ? id : "");
}
