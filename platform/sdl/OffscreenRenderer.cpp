/*
 * Draws director frames into a memory surface through SDL's software renderer, with no window
 * needed. The constructor builds a chain of surface, SDL renderer and SdlRenderer, and stops at
 * the first failure. The other methods therefore test the link they need, and pictures are read
 * from the surface after drawFrame().
 */
#include "platform/sdl/OffscreenRenderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include "platform/base/Log.h"

namespace platform {

OffscreenRenderer::OffscreenRenderer(int width, int height) : width_(width), height_(height) {
    if (width <= 0 || height <= 0 || width > kMaxImageSide || height > kMaxImageSide) {
        KERROR("off-screen picture: %d x %d is not a usable size", width, height);
        return;
    }
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface_) {
        KERROR("off-screen picture of %d x %d: %s", width, height, SDL_GetError());
        return;
    }
    sdl_ = SDL_CreateSoftwareRenderer(surface_);
    if (!sdl_) {
        KERROR("off-screen renderer: %s", SDL_GetError());
        return;
    }
    renderer_ = std::make_unique<SdlRenderer>(sdl_);
}

OffscreenRenderer::~OffscreenRenderer() {
    // Torn down in reverse order of creation: the wrapper was built on sdl_, and sdl_ draws into
    // the surface.
    renderer_.reset();
    if (sdl_) SDL_DestroyRenderer(sdl_);
    if (surface_) SDL_FreeSurface(surface_);
}

void OffscreenRenderer::drawFrame(Director& director) {
    if (!renderer_) return;
    renderer_->drawFrame(director);
    // SDL may queue drawing commands; presenting carries them out, so the surface holds the
    // finished frame.
    SDL_RenderPresent(sdl_);
}

Image OffscreenRenderer::readImage() const {
    Image img;
    // Without a surface the caller gets an empty image.
    if (!surface_) return img;
    img.width = width_, img.height = height_;
    img.rgba.resize(size_t(width_) * size_t(height_) * 4);
    // The source pitch comes from the surface, whose rows may be padded, while the target rows are
    // packed. RGBA32 means the byte order R, G, B, A on any machine.
    SDL_ConvertPixels(width_, height_, surface_->format->format, surface_->pixels, surface_->pitch, SDL_PIXELFORMAT_RGBA32,
                      img.rgba.data(), width_ * 4);
    return img;
}

bool OffscreenRenderer::savePng(const std::string& path) const {
    if (!surface_) {
        KERROR("screenshot %s: there is no picture to save", path.c_str());
        return false;
    }
    if (IMG_SavePNG(surface_, path.c_str()) != 0) {
        KERROR("screenshot %s: %s", path.c_str(), IMG_GetError());
        return false;
    }
    return true;
}

}  // namespace platform
