#pragma once
// Drawing into a texture. There is no GPU headless, so a pass is composed in software: between
// begin() and end(), visit(node) draws the node and its subtree (with its world transform, the
// texture's lower-left corner at the world origin, one unit a texel) onto a canvas; end()
// publishes the canvas into the texture, which sprites can show (rows run from the top, so no
// flip is needed). The texture object stays the same across passes: sprites showing it see each
// finished pass.
#include <memory>

#include "platform/scene/Canvas.h"
#include "platform/scene/Node.h"
#include "platform/scene/Texture.h"

namespace platform {

class RenderTexture : public Ref {
public:
    // A transparent render texture of `width` x `height` texels; nullptr for a bad size.
    static RefPtr<RenderTexture> create(int width, int height);

    // Starts a pass that draws over the present content.
    void begin();
    // Starts a pass on a canvas filled with `color`.
    void beginWithClear(Color4F color);
    void beginWithClear(float r, float g, float b, float a) { beginWithClear(Color4F(r, g, b, a)); }
    // Draws `node` and its visible subtree; only inside a pass.
    void visit(Node* node);
    // Ends the pass: the texture now holds everything drawn in it.
    void end();
    // Fills the texture with `color` at once (outside a pass).
    void clear(Color4F color);
    bool isDrawing() const { return canvas_ != nullptr; }

    Texture* getTexture() const { return texture_.get(); }
    Size getSize() const { return texture_->getContentSize(); }

private:
    RefPtr<Texture> texture_;
    std::unique_ptr<Canvas> canvas_;
};

}  // namespace platform
