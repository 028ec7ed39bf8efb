/*
 * Keeps a clipping region in node space and maps it to world space at each query.
 */
#include "platform/scene/ClippingRectangleNode.h"

namespace platform {

RefPtr<ClippingRectangleNode> ClippingRectangleNode::create() { return makeRef<ClippingRectangleNode>(); }

RefPtr<ClippingRectangleNode> ClippingRectangleNode::create(Rect clippingRegion) {
    RefPtr<ClippingRectangleNode> n = create();
    n->setClippingRegion(clippingRegion);
    return n;
}

Rect ClippingRectangleNode::getClippingRegionInWorld() const { return getNodeToWorldTransform().apply(region_); }

// A turned region is tested by its world bounding box, so points just beyond its slanted sides
// pass too.
bool ClippingRectangleNode::isPointVisible(Vec2 world) const {
    return !enabled_ || getClippingRegionInWorld().containsPoint(world);
}

}  // namespace platform
