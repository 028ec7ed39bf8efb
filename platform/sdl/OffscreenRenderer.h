#pragma once
// The renderer of the window drawing into a picture in memory instead: SDL's software renderer on
// a surface, so no window, display or video driver is needed. Screenshots and render tests use it.
#include <memory>
#include <string>

#include "platform/image/Image.h"
#include "platform/sdl/SdlRenderer.h"

struct SDL_Surface;

namespace platform {

class OffscreenRenderer {
public:
    // A black picture of `width` x `height` pixels; check isReady().
    OffscreenRenderer(int width, int height);
    ~OffscreenRenderer();
    OffscreenRenderer(const OffscreenRenderer&) = delete;
    OffscreenRenderer& operator=(const OffscreenRenderer&) = delete;

    // False (after an error line) when the picture or its renderer could not be made.
    bool isReady() const { return renderer_ != nullptr; }
    int width() const { return width_; }
    int height() const { return height_; }

    // Draws the director's present frame over the whole picture.
    void drawFrame(Director& director);
    // The picture: RGBA rows from the top, opaque.
    Image readImage() const;
    // Writes the picture as a PNG file; false (with an error line) when it cannot.
    bool savePng(const std::string& path) const;

    SdlRenderer& renderer() { return *renderer_; }

private:
    int width_, height_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* sdl_ = nullptr;
    std::unique_ptr<SdlRenderer> renderer_;
};

}  // namespace platform
