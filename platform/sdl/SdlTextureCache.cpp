/*
 * Keeps one SDL copy per engine texture and refreshes it on demand: get() compares the revision
 * noted in the entry with the texture's own and calls upload() only when they differ. Pixel format
 * and scaling are chosen once, from the renderer's info, when the cache is built. The entries hold
 * references, so unused textures live on until sweep() is called. The destructor destroys SDL
 * textures, so the cache has to go before its renderer does.
 */
#include "platform/sdl/SdlTextureCache.h"

#include <SDL.h>

#include <vector>

#include "platform/base/Log.h"

namespace platform {

namespace {
// The format the renderer takes best; software and GL renderers both list ARGB8888 first, and
// blits from a texture of the target's own format take SDL's fastest paths.
uint32_t preferredFormat(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) == 0) {
        for (Uint32 i = 0; i < info.num_texture_formats; ++i)
            if (info.texture_formats[i] == SDL_PIXELFORMAT_ARGB8888) return SDL_PIXELFORMAT_ARGB8888;
        for (Uint32 i = 0; i < info.num_texture_formats; ++i)
            if (info.texture_formats[i] == SDL_PIXELFORMAT_RGBA32) return SDL_PIXELFORMAT_RGBA32;
    }
    return SDL_PIXELFORMAT_ARGB8888;
}

// Smooth scaling where the renderer does it in hardware; the software renderer samples the
// nearest texel, as the platform's own software renderer does, so off-screen pictures agree.
bool isSoftware(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    return SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
}
}  // namespace

SdlTextureCache::SdlTextureCache(SDL_Renderer* renderer)
    : renderer_(renderer), format_(preferredFormat(renderer)), smooth_(!isSoftware(renderer)) {}

SdlTextureCache::~SdlTextureCache() {
    for (auto& [key, e] : entries_)
        if (e.copy) SDL_DestroyTexture(e.copy);
}

SDL_Texture* SdlTextureCache::get(Texture& texture) {
    Entry& e = entries_[&texture];
    if (!e.texture) e.texture = &texture;
    if (e.revision != texture.getRevision()) {
        e.revision = texture.getRevision();
        // The revision is noted before the upload whatever its outcome, so a picture that failed
        // is neither retried nor logged again until its revision changes.
        e.failed = !upload(e);
    }
    return e.failed ? nullptr : e.copy;
}

bool SdlTextureCache::upload(Entry& e) {
    const Image& img = e.texture->getImage();
    if (img.empty()) return false;
    // An SDL texture's size is fixed at creation, so a new size needs a new one; otherwise only
    // the pixels are rewritten.
    if (!e.copy || e.width != img.width || e.height != img.height) {
        if (e.copy) SDL_DestroyTexture(e.copy);
        e.copy = SDL_CreateTexture(renderer_, format_, SDL_TEXTUREACCESS_STATIC, img.width, img.height);
        e.width = img.width, e.height = img.height;
        if (!e.copy) {
            KERROR("renderer: cannot hold a %d x %d texture (%s): %s", img.width, img.height,
                   e.texture->getPath().empty() ? "made in memory" : e.texture->getPath().c_str(), SDL_GetError());
            return false;
        }
        SDL_SetTextureScaleMode(e.copy, smooth_ ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    }
    ++uploads_;
    if (format_ == SDL_PIXELFORMAT_RGBA32) return SDL_UpdateTexture(e.copy, nullptr, img.rgba.data(), img.width * 4) == 0;
    std::vector<uint32_t> argb(size_t(img.width) * size_t(img.height));
    const uint8_t* p = img.rgba.data();
    for (uint32_t& px : argb) {
        // ARGB8888 is defined by the 32-bit value, not by byte order: the bytes 11 22 33 FF (hex,
        // red first) become 0xFF112233 on any machine.
        px = uint32_t(p[3]) << 24 | uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | uint32_t(p[2]);
        p += 4;
    }
    return SDL_UpdateTexture(e.copy, nullptr, argb.data(), img.width * 4) == 0;
}

void SdlTextureCache::sweep() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        // A count of 1 is the entry's own reference. The SDL copy is destroyed before erase()
        // drops the entry holding its pointer.
        if (it->second.texture->referenceCount() == 1) {
            if (it->second.copy) SDL_DestroyTexture(it->second.copy);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace platform
