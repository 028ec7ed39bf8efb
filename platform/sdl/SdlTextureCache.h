#pragma once
// The GPU copies of the platform's textures for one SDL renderer. A texture is uploaded the first
// time it is drawn and again whenever its revision changes (render textures are redrawn in place);
// a copy is dropped once nothing but this cache holds its texture.
#include <cstdint>
#include <unordered_map>

#include "platform/scene/Texture.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace platform {

class SdlTextureCache {
public:
    explicit SdlTextureCache(SDL_Renderer* renderer);
    ~SdlTextureCache();
    SdlTextureCache(const SdlTextureCache&) = delete;
    SdlTextureCache& operator=(const SdlTextureCache&) = delete;

    // The renderer's copy of `texture`, uploaded now if it is new or changed; nullptr (with one
    // error line per texture) when the renderer cannot hold it.
    SDL_Texture* get(Texture& texture);
    // Drops the copies of textures that nothing else holds any more.
    void sweep();
    size_t size() const { return entries_.size(); }
    // How many uploads (first or repeated) have happened.
    uint64_t uploadCount() const { return uploads_; }

private:
    struct Entry {
        RefPtr<Texture> texture;  // keeps the address from being reused while the copy lives
        SDL_Texture* copy = nullptr;
        uint64_t revision = 0;
        int width = 0, height = 0;
        bool failed = false;
    };
    bool upload(Entry& e);

    SDL_Renderer* renderer_;
    uint32_t format_;
    bool smooth_;
    std::unordered_map<const Texture*, Entry> entries_;
    uint64_t uploads_ = 0;
};

}  // namespace platform
