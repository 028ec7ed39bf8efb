#pragma once
// One picture of a texture: the rectangle it occupies, whether the sheet stores it turned a
// quarter clockwise, and how it sits in its untrimmed original (sheet tools cut transparent
// borders away and record the offset of the trimmed centre from the original centre).
#include "platform/base/Geometry.h"
#include "platform/base/Ref.h"
#include "platform/scene/Texture.h"

namespace platform {

class SpriteFrame : public Ref {
public:
    // A frame showing `rect` of `texture` untrimmed: no offset, original size = rect size.
    static RefPtr<SpriteFrame> create(RefPtr<Texture> texture, Rect rect);
    // `rect` is in texels from the texture's top-left corner and has the picture's upright size;
    // with `rotated` the texels occupy rect.size turned (height wide, width high).
    static RefPtr<SpriteFrame> create(RefPtr<Texture> texture, Rect rect, bool rotated, Vec2 offset, Size originalSize);
    // A frame covering the whole texture.
    static RefPtr<SpriteFrame> createWithTexture(RefPtr<Texture> texture);

    Texture* getTexture() const { return texture_.get(); }
    const Rect& getRect() const { return rect_; }
    bool isRotated() const { return rotated_; }
    const Vec2& getOffset() const { return offset_; }
    const Size& getOriginalSize() const { return originalSize_; }
    // Where the trimmed picture lies inside the original-size box (lower-left origin).
    Rect getTrimmedRectInOriginal() const;

private:
    RefPtr<Texture> texture_;
    Rect rect_;
    bool rotated_ = false;
    Vec2 offset_;
    Size originalSize_;
};

}  // namespace platform
