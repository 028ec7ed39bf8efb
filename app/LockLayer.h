#pragma once
// The dimmer behind popups: an opaque black layer the size of the window that swallows every touch
// falling on it while it is visible. It stays at z-order −100 and transparent until a popup opens.
#include "platform/input/Touch.h"
#include "platform/scene/Scene.h"

class LockLayer : public platform::LayerColor {
public:
    static platform::RefPtr<LockLayer> create();
    LockLayer();

    void onEnter() override;

    virtual bool onTouchBegan(platform::Touch* touch, platform::Event* event);
    virtual void onTouchMoved(platform::Touch* touch, platform::Event* event);
    virtual void onTouchEnded(platform::Touch* touch, platform::Event* event);
    virtual void onTouchCancelled(platform::Touch* touch, platform::Event* event);
    // The touch's location in the layer's own coordinates.
    platform::Vec2 convertTouch(platform::Touch* touch) const;

private:
    bool listening_ = false;
};
