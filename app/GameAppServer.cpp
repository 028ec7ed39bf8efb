// GameApp: the server side of the application — user sync, message poll and profile pictures.
// Without a game service client every sync and poll fails as when the service cannot be reached;
// what only concerns the scene or the application is done.
#include "app/GameApp.h"
#include "platform/base/Log.h"

using namespace platform;

void GameApp::noteNoServiceClient() {
    if (noServiceClientNoted_) return;
    noServiceClientNoted_ = true;
    KWARN("game service: this build has no client; syncs and message polls fail as when the service cannot be "
          "reached, and scores and pictures are neither sent nor fetched");
}

void GameApp::GetUsersComplate(bool ok) {
    forwardToLayer([ok](SceneLayer& layer) { layer.GetUsersComplate(ok); });
}

void GameApp::httpNewUserAndLogin() {
    if (isConnected || userLoader) return;
    noteNoServiceClient();
    KLOG("user sync failed: the game service cannot be reached");
    GetUsersComplate(false);
    httpNewUserAndLoginReconnect();
    complateUserLoader();
}

void GameApp::httpNewUserAndLoginReconnect() {
    forwardToLayer([](SceneLayer& layer) { layer.httpNewUserAndLoginReconnect(); });
}

void GameApp::complateUserLoader() { userLoader = nullptr; }

void GameApp::httpgetMessages() {
    if (!isConnected || messageLoader) return;
    noteNoServiceClient();
    KLOG("message poll failed: the game service cannot be reached");
    onhttpgetMessages(false);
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
    noteNoServiceClient();
    KLOG("profile picture %s: not fetched without a game service client", id ? id : "");
}
