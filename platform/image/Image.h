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

// The largest picture decoded: the game's sheets are at most 2048 x 1832 and its screens 1280 x 720,
// so 4096 x 4096 (64 MB of pixels) is far more than it shows. A header declaring more pixels, or a
// side above kMaxImageSide, is refused before any pixel memory is taken: a tiny hostile file
// (a profile picture from the network) must not make us allocate hundreds of megabytes.
inline constexpr int kMaxImageSide = 8192;
inline constexpr long long kMaxImagePixels = 4096LL * 4096LL;

// Whether a picture whose header declares width x height may be decoded; false with the reason in
// `error` when it is empty or above the caps.
bool imageSizeAllowed(unsigned width, unsigned height, std::string& error);
// The format named by the first bytes of `data`.
ImageFormat detectImageFormat(const uint8_t* data, size_t size);
// Decodes a PNG or JPEG held in memory; false (with the reason in `error`) when it cannot.
bool decodeImage(const uint8_t* data, size_t size, Image& out, std::string& error);
bool decodePng(const uint8_t* data, size_t size, Image& out, std::string& error);
bool decodeJpeg(const uint8_t* data, size_t size, Image& out, std::string& error);
// Reads and decodes the file at `path` (an exact path).
bool loadImageFile(const std::string& path, Image& out, std::string& error);

}  // namespace platform
