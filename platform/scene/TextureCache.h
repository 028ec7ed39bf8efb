#pragma once
// The process-wide cache of pictures loaded from files, keyed by their full path, so that every
// sprite of one picture shares one texture.
#include <string>
#include <unordered_map>

#include "platform/scene/Texture.h"

namespace platform {

class TextureCache {
public:
    static TextureCache& getInstance();

    // The texture of the picture file `fileName` (found through the file finder), loaded on first
    // use; nullptr with an error line when it is missing or does not decode.
    RefPtr<Texture> addImage(const std::string& fileName);
    // Decodes `bytes` and caches the result under `key` (which replaces an earlier entry); nullptr
    // when they do not decode.
    RefPtr<Texture> addImageData(const std::vector<unsigned char>& bytes, const std::string& key);
    // The cached texture for a file name (as given or as a full path) or a data key, or nullptr.
    RefPtr<Texture> getTextureForKey(const std::string& key) const;
    // Forgets one texture; sprites still showing it keep it alive until they let go.
    void removeTextureForKey(const std::string& key);
    // Forgets the textures nothing but the cache holds.
    void removeUnusedTextures();
    void removeAllTextures();
    size_t size() const { return textures_.size(); }

private:
    std::string keyFor(const std::string& name) const;
    std::unordered_map<std::string, RefPtr<Texture>> textures_;
};

}  // namespace platform
