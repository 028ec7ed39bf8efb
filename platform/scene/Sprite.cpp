#include "platform/scene/Sprite.h"

namespace platform {

RefPtr<Sprite> Sprite::create() { return makeRef<Sprite>(); }

RefPtr<Sprite> Sprite::create(const std::string& fileName) {
    RefPtr<Sprite> s = create();
    s->frameName_ = fileName;
    return s;
}

RefPtr<Sprite> Sprite::createWithSpriteFrameName(const std::string& frameName) { return create(frameName); }

void Sprite::setSpriteFrame(const std::string& frameName) { frameName_ = frameName; }

}  // namespace platform
