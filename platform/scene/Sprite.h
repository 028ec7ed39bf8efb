#pragma once
// A picture on the screen: a sprite frame (from a file, a texture or the sprite-frame cache)
// drawn at the frame's original size. A sprite whose picture is missing is empty: content size
// 0, nothing drawn, still a working node.
#include <string>

#include "platform/scene/Node.h"
#include "platform/scene/SpriteFrame.h"

namespace platform {

class Sprite final : public Node {
public:
    // An empty sprite.
    static RefPtr<Sprite> create();
    // A sprite showing the whole image file `fileName` (found through the file finder).
    static RefPtr<Sprite> create(const std::string& fileName);
    // A sprite showing `rect` (texels from the top-left) of the image file `fileName`.
    static RefPtr<Sprite> create(const std::string& fileName, Rect rect);
    static RefPtr<Sprite> createWithTexture(RefPtr<Texture> texture);
    static RefPtr<Sprite> createWithTexture(RefPtr<Texture> texture, Rect rect, bool rotated = false);
    static RefPtr<Sprite> createWithSpriteFrame(RefPtr<SpriteFrame> frame);
    // A sprite showing the named frame of the sprite-frame cache.
    static RefPtr<Sprite> createWithSpriteFrameName(const std::string& frameName);

    Sprite() {
        setAnchorPoint(Vec2(0.5f, 0.5f));
        keepNodeHooks();
    }

    // Shows another frame of the sprite-frame cache; a missing one leaves the sprite empty.
    virtual void setSpriteFrame(const std::string& frameName);
    // Shows `frame` (nullptr empties the sprite); the content size becomes its original size.
    virtual void setSpriteFrame(RefPtr<SpriteFrame> frame);
    SpriteFrame* getSpriteFrame() const { return frame_.get(); }
    // The frame or file name last asked for, shown or not; "" for a frame given directly.
    const std::string& getSpriteFrameName() const { return frameName_; }
    // Shows the whole of `texture`.
    void setTexture(RefPtr<Texture> texture);
    Texture* getTexture() const { return frame_ ? frame_->getTexture() : nullptr; }
    // Shows `rect` of the present texture (texels from the top-left); with `rotated` the texels are
    // stored turned a quarter clockwise.
    void setTextureRect(Rect rect, bool rotated = false);
    Rect getTextureRect() const { return frame_ ? frame_->getRect() : Rect(); }
    bool isTextureRectRotated() const { return frame_ && frame_->isRotated(); }
    // False for an empty sprite.
    bool hasPicture() const { return frame_ && frame_->getTexture(); }

    void setFlippedX(bool flipped) { flippedX_ = flipped; }
    bool isFlippedX() const { return flippedX_; }
    void setFlippedY(bool flipped) { flippedY_ = flipped; }
    bool isFlippedY() const { return flippedY_; }

    // --- for drawers ---
    // Where the picture's texels land in node space (the trimmed rectangle at its offset).
    Rect getQuadRect() const;
    // Maps a point of node space inside the quad to texel coordinates (x right, y down from the
    // texture's top-left corner), with rotation and flips applied.
    AffineTransform getLocalToTexel() const;

private:
    RefPtr<SpriteFrame> frame_;
    std::string frameName_;
    bool flippedX_ = false;
    bool flippedY_ = false;
};

}  // namespace platform
