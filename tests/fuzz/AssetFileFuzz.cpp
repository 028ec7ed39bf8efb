/*
 * Keeps one temporary asset folder for the whole process and lets the fuzz targets write files
 * into it. The folder lives in a function static that the AssetFiles methods reach, so AssetFiles
 * itself holds no state.
 */
#include "tests/fuzz/AssetFileFuzz.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include "platform/scene/BMFont.h"
#include "platform/scene/SpriteFrameCache.h"
#include "platform/scene/TextureCache.h"
#include "tests/platform/PictureFixtures.h"

namespace fuzz {

namespace {
kelvara::test::AssetFolder& assetFolder() {
    static kelvara::test::AssetFolder folder;
    // A static initialiser writes the page once, after `folder` exists.
    static const bool page = [] {
        std::vector<platform::Color4B> pixels(16 * 16, platform::Color4B{255, 255, 255, 255});
        folder.writePng("page.png", 16, 16, pixels);
        return true;
    }();
    (void)page;
    return folder;
}
}  // namespace

AssetFiles& AssetFiles::get() {
    static AssetFiles files;
    assetFolder();
    return files;
}

const std::string& AssetFiles::folder() const { return assetFolder().path(); }

std::string AssetFiles::write(const std::string& name, const std::string& bytes) const {
    assetFolder().write(name, bytes);
    return (std::filesystem::path(folder()) / name).string();
}

// Targets reuse one file name for input after input, so nothing loaded from the last may stay
// cached.
void AssetFiles::emptyCaches() const {
    platform::SpriteFrameCache::getInstance().removeSpriteFrames();
    platform::TextureCache::getInstance().removeAllTextures();
    platform::BMFont::purgeCache();
}

}  // namespace fuzz
