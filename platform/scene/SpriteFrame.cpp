/*
 * Builds sprite frames and works out where a trimmed picture sits in its original box.
 */
#include "platform/scene/SpriteFrame.h"

namespace platform {

RefPtr<SpriteFrame> SpriteFrame::create(RefPtr<Texture> texture, Rect rect) {
    return create(std::move(texture), rect, false, Vec2(), rect.size);
}

RefPtr<SpriteFrame> SpriteFrame::create(RefPtr<Texture> texture, Rect rect, bool rotated, Vec2 offset, Size originalSize) {
    RefPtr<SpriteFrame> f = makeRef<SpriteFrame>();
    f->texture_ = std::move(texture);
    f->rect_ = rect;
    f->rotated_ = rotated;
    f->offset_ = offset;
    f->originalSize_ = originalSize;
    return f;
}

RefPtr<SpriteFrame> SpriteFrame::createWithTexture(RefPtr<Texture> texture) {
    // Read first, because the next line moves `texture` away.
    Size s = texture ? texture->getContentSize() : Size();
    return create(std::move(texture), Rect(Vec2(), s));
}

Rect SpriteFrame::getTrimmedRectInOriginal() const {
    // The offset joins the two centres: original width 100, trimmed width 60 and offset 5 put the
    // left edge at 40 / 2 + 5 = 25.
    return Rect((originalSize_.width - rect_.size.width) / 2 + offset_.x,
                (originalSize_.height - rect_.size.height) / 2 + offset_.y, rect_.size.width, rect_.size.height);
}

}  // namespace platform
