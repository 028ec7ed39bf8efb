// GameApp: the server side of the application — user sync, social login, message poll and
// profile pictures.
#include <algorithm>

#include "app/GameApp.h"
#include "app/JsonText.h"
#include "net/ImageLoader.h"
#include "net/MessageLoader.h"
#include "net/UserLoader.h"
#include "platform/base/Log.h"
#include "ui/ScreenGlobal.h"

using namespace platform;

// The outcome travels as a queued action that captures `ok` by value. It is lost when there is no
// layer or the busy lock is on.
void GameApp::GetUsersComplate(bool ok) {
    forwardToLayer([ok](SceneLayer& layer) { layer.GetUsersComplate(ok); });
}

// Starts at most one sync at a time and none once connected. FBLogout therefore clears
// `isConnected` before calling this to get a new one.
void GameApp::httpNewUserAndLogin() {
    if (isConnected || userLoader) return;
    // The balancing run plays levels on its own and must not depend on, or change, any account:
    // its syncs fail at once, the same in every run.
    if (playMode == 2) {
        // Both events are queued in this order and no loader is made. `isConnected` stays false,
        // so message polls and picture downloads return early too.
        GetUsersComplate(false);
        httpNewUserAndLoginReconnect();
        return;
    }
    RefPtr<UserLoader> loader = UserLoader::create();
    // The member makes a second call return early, while the local reference keeps the loader
    // alive should complateUserLoader run before httpGetUser returns.
    userLoader = loader;
    loader->initval();
    loader->httpGetUser();
}

void GameApp::httpNewUserAndLoginReconnect() {
    forwardToLayer([](SceneLayer& layer) { layer.httpNewUserAndLoginReconnect(); });
}

void GameApp::complateUserLoader() { userLoader = nullptr; }

void GameApp::httpgetMessages() {
    if (!isConnected || messageLoader) return;
    RefPtr<MessageLoader> loader = MessageLoader::create();
    messageLoader = loader;
    loader->initval();
    loader->httpgetMessages();
}

// The layer's refresh waits for its next update and includes gold and lives only if something new
// arrived.
void GameApp::onhttpgetMessages(bool hadNew) {
    forwardToLayer([hadNew](SceneLayer& layer) {
        layer.onhttpgetMessages();
        if (hadNew) {
            layer.refreshScene();
            layer.RefreshGold(false);
            layer.RefreshLife();
        }
    });
    // Cleared here and not in the queued action: that action may be dropped while busy, and a
    // loader left set would block later polls.
    messageLoader = nullptr;
}

void GameApp::FBLoginSuccess(const char* kept, const char* socialId, const char* fullName, const char* firstName,
                             const char* lastName, const char*, const char* email, const char* genderText,
                             const char* friendsJson) {
    // Building a std::string from a null pointer is undefined, so a null argument becomes an empty
    // text.
    auto text = [](const char* s) { return std::string(s ? s : ""); };
    Json::Value friends;
    const std::string friendsText = text(friendsJson);
    if (!friendsText.empty() && (!jsontext::parse(friendsText, friends) || !friends.isArray()))
        KWARN("social login: the friend list is not a JSON array; no social-network friends are kept");
    arrayFBFriends.clear();
    if (friends.isArray()) {
        for (const Json::Value& item : friends) {
            FBFriendsDM f;
            f.deserialize(item);
            f.installed = true;
            arrayFBFriends.push_back(f);
        }
    }
    std::string id = text(socialId);
    // Compared before `user.fuid` is overwritten: another account must not inherit the level and
    // scores of the previous one, while the same id keeps them.
    if (!id.empty() && id != user.fuid) {
        user.level = 1;
        socialScores.clear();
    }
    user.fuid = id;
    user.name = text(fullName);
    user.fname = text(firstName);
    user.lname = text(lastName);
    user.socialValue = text(kept);
    user.mail = text(email);
    user.gender = text(genderText);
    user.userType = 1;
    // A sync still running was begun before this login. It is disposed of and released, and with
    // `isConnected` false the next httpNewUserAndLogin can start afresh.
    if (auto* loader = dynamic_cast<UserLoader*>(userLoader.get())) loader->dispose();
    userLoader = nullptr;
    isConnected = false;
    saveUserData();
    forwardToLayer([](SceneLayer& layer) { layer.FBLoginSuccess(); });
    socialSessionValid = true;
}

RefPtr<Sprite> GameApp::copySprite(Sprite* sprite) {
    if (!sprite || !sprite->getTexture()) return nullptr;
    return Sprite::createWithTexture(sprite->getTexture(), sprite->getTextureRect(), sprite->isTextureRectRotated());
}

void GameApp::FbPictureCompleted(const char* id, Sprite* sprite, Node*) {
    // Done before the checks below, so a failed download, which brings no sprite, can be asked for
    // again.
    if (id) picturesLoading_.erase(id);
    if (!sprite || !id) return;
    if (!arrayFBPictures.count(id))
        if (RefPtr<Sprite> copy = copySprite(sprite)) arrayFBPictures[id] = copy;
    // The action runs after this call, when the caller's `id` pointer may no longer be valid, so
    // it carries its own copy.
    std::string key = id;
    forwardToLayer([key](SceneLayer& layer) { layer.FBImageLoaded(key.c_str()); });
}

void GameApp::httpFacebookPicture(const char* id) {
    if (!isConnected || !id || !*id) return;
    if (!picturesLoading_.insert(id).second) return;
    ImageLoader::create()->httpFacebookPicture(id);
}

// Cuts equal margins off the longer side: a 200 by 100 picture at origin 0,0 gives side 100 and a
// square starting at 50,0. The scale then brings that side to the box's width.
RefPtr<Sprite> GameApp::getFbPicture(const char* id) {
    auto it = id ? arrayFBPictures.find(id) : arrayFBPictures.end();
    if (it == arrayFBPictures.end() || !it->second->getTexture()) return nullptr;
    const Rect rect = it->second->getTextureRect();
    const float side = std::min(rect.size.width, rect.size.height);
    if (side <= 0) return nullptr;
    const Rect square(rect.origin.x + (rect.size.width - side) / 2, rect.origin.y + (rect.size.height - side) / 2, side,
                      side);
    RefPtr<Sprite> picture = Sprite::createWithTexture(it->second->getTexture(), square);
    picture->setScale(ScreenGlobal::GLOBAL_SIZE_PICTURE().width / side);
    return picture;
}
