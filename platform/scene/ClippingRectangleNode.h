#pragma once
// A node that shows its children only inside a rectangle of its own space.
#include "platform/scene/Node.h"

namespace platform {

class ClippingRectangleNode : public Node {
public:
    static RefPtr<ClippingRectangleNode> create();
    static RefPtr<ClippingRectangleNode> create(Rect clippingRegion);

    // The visible rectangle in this node's space.
    void setClippingRegion(Rect region) { region_ = region; }
    const Rect& getClippingRegion() const { return region_; }
    // While disabled the children show unclipped.
    void setClippingEnabled(bool enabled) { enabled_ = enabled; }
    bool isClippingEnabled() const { return enabled_; }
    // The region in world space: the bounding box of the transformed rectangle, as a drawer's
    // scissor takes it (a rotated clipping node clips to the box around its turned region).
    Rect getClippingRegionInWorld() const;
    // True when the world point lies inside the region, or when clipping is off.
    bool isPointVisible(Vec2 world) const;

private:
    Rect region_;
    bool enabled_ = true;
};

}  // namespace platform
