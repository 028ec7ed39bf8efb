/*
 * Gives scenes and layers the window's size on construction and places them by their lower-left
 * corner, with the anchor point still at the centre.
 */
#include "platform/scene/Scene.h"

#include "platform/system/Director.h"

namespace platform {

namespace {
Size designSize() {
    // Without a Director the size is empty, and nodes can still be constructed.
    Director* d = Director::getInstance();
    return d ? d->getWinSize() : Size();
}
}  // namespace

RefPtr<Scene> Scene::create() { return makeRef<Scene>(); }

Scene::Scene() {
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setContentSize(designSize());
}

RefPtr<Layer> Layer::create() { return makeRef<Layer>(); }

Layer::Layer() {
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setContentSize(designSize());
}

RefPtr<LayerColor> LayerColor::create(Color4B color) { return makeRef<LayerColor>(color); }

RefPtr<LayerColor> LayerColor::create(Color4B color, float width, float height) {
    RefPtr<LayerColor> l = create(color);
    // Replaces the window size that the Layer constructor has set.
    l->setContentSize(Size(width, height));
    return l;
}

LayerColor::LayerColor(Color4B color) {
    setColor(Color3B{color.r, color.g, color.b});
    setOpacity(color.a);
}

}  // namespace platform
