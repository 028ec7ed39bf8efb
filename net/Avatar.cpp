/*
 * Turns a friend's id into a sprite, trying a generated avatar first, then the application's
 * cached picture, then a placeholder.
 */
#include "net/Avatar.h"

#include <algorithm>

#include "app/GameApp.h"
#include "ui/ScreenGlobal.h"

using namespace platform;

namespace net {

namespace {
// Scales `sprite` so that its smaller side fills the avatar box.
void fitToAvatarBox(Sprite& sprite) {
    const Size size = sprite.getContentSize();
    const float side = std::min(size.width, size.height);
    // A sprite without size keeps its scale, which avoids dividing by zero.
    if (side > 0) sprite.setScale(ScreenGlobal::GLOBAL_SIZE_PICTURE().width / side);
}
}  // namespace

// The same id gives the same number: "ab" sums to 97 + 98 = 195, 195 % 39 is 0, so the result is
// 1.
int generatedAvatarNumber(const std::string& id) {
    unsigned sum = 0;
    for (unsigned char c : id) sum += c;
    return int(sum % 39) + 1;
}

RefPtr<Sprite> friendAvatar(const std::string& id) {
    GameApp* app = GameApp::getInstance();
    if (id.find('-') != std::string::npos) {
        RefPtr<Sprite> s = Sprite::createWithSpriteFrameName("av" + std::to_string(generatedAvatarNumber(id)) + ".png");
        fitToAvatarBox(*s);
        return s;
    }
    if (app)
        if (RefPtr<Sprite> picture = app->getFbPicture(id.c_str())) return picture;
    RefPtr<Sprite> placeholder = Sprite::createWithSpriteFrameName("level_avatar.png");
    fitToAvatarBox(*placeholder);
    // Reached only when no picture was cached.
    if (app) app->httpFacebookPicture(id.c_str());
    return placeholder;
}

}  // namespace net
