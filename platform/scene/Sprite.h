#pragma once
// A picture on the screen, named by its image file or its sprite-frame name.
#include <string>

#include "platform/scene/Node.h"

namespace platform {

class Sprite : public Node {
public:
    // A sprite showing the image file `fileName`.
    static RefPtr<Sprite> create(const std::string& fileName);
    // A sprite showing the named frame of the sprite-frame cache.
    static RefPtr<Sprite> createWithSpriteFrameName(const std::string& frameName);
    static RefPtr<Sprite> create();

    // Shows another frame (by sprite-frame name).
    virtual void setSpriteFrame(const std::string& frameName);
    const std::string& getSpriteFrameName() const { return frameName_; }
    void setFlippedX(bool flipped) { flippedX_ = flipped; }
    bool isFlippedX() const { return flippedX_; }

    Sprite() { setAnchorPoint(Vec2(0.5f, 0.5f)); }

private:
    std::string frameName_;
    bool flippedX_ = false;
};

}  // namespace platform
