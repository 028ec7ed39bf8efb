#include "ui/LevelAvatar.h"

#include <algorithm>

#include "app/GameApp.h"
#include "ui/ScreenGlobal.h"

using namespace platform;

int guestAvatarNumber(const std::string& id) {
    int sum = 0;
    for (char c : id) sum += static_cast<signed char>(c);
    // Bytes above 127 count as negative: the remainder is taken upwards so the number stays in range.
    return (sum % 39 + 39) % 39 + 1;
}

namespace {

// A new sprite on the cached profile picture of `id`, or nullptr when none has arrived.
RefPtr<Sprite> cachedPicture(GameApp& app, const std::string& id) {
    auto it = app.arrayFBPictures.find(id);
    if (it == app.arrayFBPictures.end() || !it->second) return nullptr;
    return app.copySprite(it->second.get());
}

}  // namespace

RefPtr<Sprite> levelAvatarPicture(const std::string& id) {
    RefPtr<Sprite> picture;
    GameApp* app = GameApp::getInstance();
    if (id.find('-') != std::string::npos) {
        picture = Sprite::createWithSpriteFrameName("av" + std::to_string(guestAvatarNumber(id)) + ".png");
    } else {
        if (app) picture = cachedPicture(*app, id);
        if (!picture) {
            picture = Sprite::createWithSpriteFrameName("level_avatar.png");
            if (app) app->httpFacebookPicture(id.c_str());
        }
    }
    const Size own = picture->getContentSize();
    const float side = std::max(own.width, own.height);
    if (side > 0) picture->setScale(ScreenGlobal::GLOBAL_SIZE_PICTURE().width / side);
    return picture;
}
