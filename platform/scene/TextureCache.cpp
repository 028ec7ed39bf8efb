/*
 * Keeps one shared texture per key in a map that holds a reference to each. File pictures are
 * stored under their resolved path and decoded data under the caller's key, so lookups and
 * removals first pass the name through keyFor().
 */
#include "platform/scene/TextureCache.h"

#include "platform/base/Log.h"
#include "platform/system/FileUtils.h"

namespace platform {

TextureCache& TextureCache::getInstance() {
    static TextureCache instance;
    return instance;
}

std::string TextureCache::keyFor(const std::string& name) const {
    // An exact match wins, so data keys and full paths need no file search; an unresolved name is
    // returned unchanged.
    if (textures_.count(name)) return name;
    std::string full = FileUtils::getInstance().fullPathForFilename(name);
    return full.empty() ? name : full;
}

RefPtr<Texture> TextureCache::addImage(const std::string& fileName) {
    if (fileName.empty()) {
        KERROR("texture cache: no picture name given");
        return nullptr;
    }
    std::string full = FileUtils::getInstance().fullPathForFilename(fileName);
    if (full.empty()) {
        KERROR("picture not found: %s", fileName.c_str());
        return nullptr;
    }
    // Different names that resolve to the same path meet here and share one texture.
    if (auto it = textures_.find(full); it != textures_.end()) return it->second;
    RefPtr<Texture> t = Texture::createWithFile(full);
    if (t) textures_[full] = t;
    return t;
}

RefPtr<Texture> TextureCache::addImageData(const std::vector<unsigned char>& bytes, const std::string& key) {
    RefPtr<Texture> t = Texture::createWithData(bytes.data(), bytes.size(), key);
    // A failed decode leaves an earlier entry under this key in place.
    if (t) textures_[key] = t;
    return t;
}

RefPtr<Texture> TextureCache::getTextureForKey(const std::string& key) const {
    auto it = textures_.find(keyFor(key));
    return it == textures_.end() ? nullptr : it->second;
}

void TextureCache::removeTextureForKey(const std::string& key) { textures_.erase(keyFor(key)); }

void TextureCache::removeUnusedTextures() {
    // A count of 1 is the map's own reference. erase() returns the next iterator, which keeps the
    // loop valid while entries go.
    for (auto it = textures_.begin(); it != textures_.end();)
        it = it->second->referenceCount() == 1 ? textures_.erase(it) : std::next(it);
}

void TextureCache::removeAllTextures() { textures_.clear(); }

}  // namespace platform
