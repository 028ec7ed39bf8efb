/*
 * Gives a picture test its own asset folder and encodes pixels into PNG or JPEG bytes in memory.
 * Construction points the shared file finder at the new folder, and destruction clears the
 * finder's search paths and deletes the folder. Because both act on process-wide singletons, only
 * one AssetFolder should be alive at a time.
 */
#include "tests/platform/PictureFixtures.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <jpeglib.h>
#include <png.h>

#include "platform/scene/BMFont.h"
#include "platform/scene/SpriteFrameCache.h"
#include "platform/scene/TextureCache.h"
#include "platform/system/FileUtils.h"

namespace fs = std::filesystem;
using namespace platform;

namespace kelvara::test {

namespace {
// These caches outlive a single test, so an entry left behind could answer for a file of the same
// name that a later test writes with other contents.
void emptyCaches() {
    SpriteFrameCache::getInstance().removeSpriteFrames();
    TextureCache::getInstance().removeAllTextures();
    BMFont::purgeCache();
}
}  // namespace

AssetFolder::AssetFolder() {
    std::string pattern = (fs::temp_directory_path() / "kelvara-pictures-XXXXXX").string();
    // mkdtemp replaces the X's inside the string's own buffer, so pattern holds the real folder
    // name afterwards.
    path_ = mkdtemp(pattern.data()) ? pattern : std::string();
    emptyCaches();
    FileUtils::getInstance().setSearchPaths({path_});
    FileUtils::getInstance().setSearchResolutionsOrder({});
}

AssetFolder::~AssetFolder() {
    emptyCaches();
    FileUtils::getInstance().setSearchPaths({});
    std::error_code ec;
    // The error_code overload reports a failed deletion through ec instead of throwing out of the
    // destructor.
    fs::remove_all(path_, ec);
}

void AssetFolder::write(const std::string& name, const std::string& text) const {
    fs::path p = fs::path(path_) / name;
    fs::create_directories(p.parent_path());
    // Binary mode keeps PNG bytes unaltered, and the temporary stream closes at the end of the
    // statement, so the file is complete on return.
    std::ofstream(p, std::ios::binary) << text;
}

void AssetFolder::writePng(const std::string& name, int width, int height, const std::vector<Color4B>& pixels) const {
    std::vector<unsigned char> bytes = encodePng(width, height, pixels);
    write(name, std::string(bytes.begin(), bytes.end()));
}

// Runs libpng twice: with a null buffer to learn the size, then to write. Pixels are handed over
// as raw memory with tightly packed rows, so Color4B must be four bytes in r, g, b, a order and
// the vector must hold width x height of them. Failure gives an empty vector.
std::vector<unsigned char> encodePng(int width, int height, const std::vector<Color4B>& pixels) {
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png.width = png_uint_32(width);
    png.height = png_uint_32(height);
    png.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    const void* data = pixels.data();
    if (!png_image_write_to_memory(&png, nullptr, &size, 0, data, 0, nullptr)) return {};
    std::vector<unsigned char> out(size);
    if (!png_image_write_to_memory(&png, out.data(), &size, 0, data, 0, nullptr)) return {};
    out.resize(size);
    return out;
}

std::vector<unsigned char> encodeJpeg(int width, int height, const std::vector<Color4B>& pixels, int quality) {
    jpeg_compress_struct cinfo;
    jpeg_error_mgr err;
    cinfo.err = jpeg_std_error(&err);
    jpeg_create_compress(&cinfo);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // With a null buffer libjpeg allocates the output itself; buffer and size are final only after
    // jpeg_finish_compress.
    jpeg_mem_dest(&cinfo, &buffer, &size);
    cinfo.image_width = JDIMENSION(width);
    cinfo.image_height = JDIMENSION(height);
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    // Defaults depend on the input colour space set above, and would overwrite a quality chosen
    // earlier.
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, quality, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    std::vector<unsigned char> row(size_t(width) * 3);
    while (cinfo.next_scanline < cinfo.image_height) {
        for (int x = 0; x < width; ++x) {
            const Color4B& c = pixels[size_t(cinfo.next_scanline) * size_t(width) + size_t(x)];
            row[size_t(x) * 3] = c.r, row[size_t(x) * 3 + 1] = c.g, row[size_t(x) * 3 + 2] = c.b;
        }
        JSAMPROW r = row.data();
        jpeg_write_scanlines(&cinfo, &r, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    std::vector<unsigned char> out(buffer, buffer + size);
    // The output buffer is not released by jpeg_destroy_compress; the caller frees it, here once
    // the bytes are copied.
    std::free(buffer);
    return out;
}

}  // namespace kelvara::test
