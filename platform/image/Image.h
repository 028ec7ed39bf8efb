#pragma once
// Decoded pictures: 8-bit RGBA pixels, straight (not premultiplied) alpha, rows from the top.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;  // width * height * 4 bytes
    bool empty() const { return width <= 0 || height <= 0; }
};

enum class ImageFormat { Unknown, Png, Jpeg };

// Pictures larger than this on either side are refused: a hostile header must not make us
// allocate gigabytes.
inline constexpr int kMaxImageSide = 16384;

// The format named by the first bytes of `data`.
ImageFormat detectImageFormat(const uint8_t* data, size_t size);
// Decodes a PNG or JPEG held in memory; false (with the reason in `error`) when it cannot.
bool decodeImage(const uint8_t* data, size_t size, Image& out, std::string& error);
bool decodePng(const uint8_t* data, size_t size, Image& out, std::string& error);
bool decodeJpeg(const uint8_t* data, size_t size, Image& out, std::string& error);
// Reads and decodes the file at `path` (an exact path).
bool loadImageFile(const std::string& path, Image& out, std::string& error);

}  // namespace platform
