#pragma once
// Scenes and layers: full-window nodes placed by their lower-left corner.
#include "platform/scene/Node.h"

namespace platform {

class Scene : public Node {
public:
    // A scene the size of the design resolution.
    static RefPtr<Scene> create();
    Scene();
};

class Layer : public Node {
public:
    static RefPtr<Layer> create();
    Layer();
};

// A layer filled with one colour (opacity from the colour's alpha).
class LayerColor : public Layer {
public:
    static RefPtr<LayerColor> create(Color4B color);
    static RefPtr<LayerColor> create(Color4B color, float width, float height);
    explicit LayerColor(Color4B color);
};

}  // namespace platform
