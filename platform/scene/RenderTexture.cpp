/*
 * Composes a pass on a canvas that exists only from begin() to end(), so canvas_ itself marks
 * whether a pass is running. end() hands its image to the texture.
 */
#include "platform/scene/RenderTexture.h"

#include "platform/base/Log.h"
#include "platform/scene/SoftwareRenderer.h"

namespace platform {

RefPtr<RenderTexture> RenderTexture::create(int width, int height) {
    RefPtr<Texture> t = Texture::createEmpty(width, height);
    if (!t) return nullptr;
    RefPtr<RenderTexture> rt = makeRef<RenderTexture>();
    rt->texture_ = std::move(t);
    return rt;
}

void RenderTexture::begin() {
    if (canvas_) {
        KERROR("render texture: begin() inside a pass; the pass goes on");
        return;
    }
    canvas_ = std::make_unique<Canvas>(texture_->getImage());
}

void RenderTexture::beginWithClear(Color4F color) {
    // Inside a running pass begin() only logs, so the clear then wipes what that pass has drawn so
    // far.
    begin();
    canvas_->clear(color);
}

void RenderTexture::visit(Node* node) {
    if (!canvas_) {
        KERROR("render texture: visit() outside begin()/end() draws nothing");
        return;
    }
    SoftwareRenderer(*canvas_).draw(node);
}

void RenderTexture::end() {
    if (!canvas_) {
        KERROR("render texture: end() without begin()");
        return;
    }
    texture_->setImage(canvas_->takeImage());
    canvas_.reset();
}

void RenderTexture::clear(Color4F color) {
    if (canvas_) {
        canvas_->clear(color);
        return;
    }
    // A pass in which nothing is visited, so the texture gets the plain colour.
    beginWithClear(color);
    end();
}

}  // namespace platform
