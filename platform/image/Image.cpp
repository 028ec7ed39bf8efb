/*
 * Picks a decoder from the first bytes of the data, not from a file name, and hands it the whole
 * buffer. Loading a file only adds reading it into memory first. The size check stands apart
 * because both decoders call it once they know the picture's size and before they allocate pixels.
 */
#include "platform/image/Image.h"

#include <cstring>

#include "platform/system/FileUtils.h"

namespace platform {

bool imageSizeAllowed(unsigned width, unsigned height, std::string& error) {
    const std::string declared = "declares " + std::to_string(width) + " x " + std::to_string(height) + " pixels";
    if (width == 0 || height == 0) {
        error = declared;
        return false;
    }
    // Both tests are needed: 8192 x 2048 is exactly 16777216 pixels and passes, while 8192 x 2049
    // passes the side test and fails on the product.
    if (width > unsigned(kMaxImageSide) || height > unsigned(kMaxImageSide) ||
        (long long)width * (long long)height > kMaxImagePixels) {
        error = declared + ", above the cap of " + std::to_string(kMaxImageSide) + " a side and " +
                std::to_string(kMaxImagePixels) + " in all";
        return false;
    }
    return true;
}

ImageFormat detectImageFormat(const uint8_t* data, size_t size) {
    static const uint8_t kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // The length is tested before the bytes, so short or empty data ends as Unknown without being
    // read.
    if (size >= 8 && std::memcmp(data, kPng, 8) == 0) return ImageFormat::Png;
    if (size >= 3 && data[0] == 0xff && data[1] == 0xd8 && data[2] == 0xff) return ImageFormat::Jpeg;
    return ImageFormat::Unknown;
}

bool decodeImage(const uint8_t* data, size_t size, Image& out, std::string& error) {
    switch (detectImageFormat(data, size)) {
        case ImageFormat::Png: return decodePng(data, size, out, error);
        case ImageFormat::Jpeg: return decodeJpeg(data, size, out, error);
        case ImageFormat::Unknown: break;
    }
    error = size == 0 ? "no data" : "neither PNG nor JPEG";
    return false;
}

bool loadImageFile(const std::string& path, Image& out, std::string& error) {
    std::string bytes;
    if (!readWholeFile(path, bytes)) {
        error = "cannot read the file";
        return false;
    }
    return decodeImage(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), out, error);
}

}  // namespace platform
