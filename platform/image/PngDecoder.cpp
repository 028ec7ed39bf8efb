// PNG through libpng's simplified reader: every colour type, bit depth, palette and transparency
// chunk comes out as 8-bit RGBA.
#include <png.h>

#include "platform/image/Image.h"

namespace platform {

bool decodePng(const uint8_t* data, size_t size, Image& out, std::string& error) {
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&png, data, size)) {
        error = png.message;
        png_image_free(&png);
        return false;
    }
    if (!imageSizeAllowed(png.width, png.height, error)) {
        png_image_free(&png);
        return false;
    }
    png.format = PNG_FORMAT_RGBA;
    std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(png));
    if (!png_image_finish_read(&png, nullptr, pixels.data(), 0, nullptr)) {
        error = png.message;
        png_image_free(&png);
        return false;
    }
    out.width = int(png.width);
    out.height = int(png.height);
    out.rgba = std::move(pixels);
    return true;
}

}  // namespace platform
