#pragma once
// Helpers for the picture tests: a temporary asset folder on the file finder's search path,
// pictures encoded with libpng and libjpeg, and (from the harness support) a capture of log lines.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/base/Color.h"
#include "platform/base/Log.h"
#include "tests/support/LogCapture.h"

namespace kelvara::test {

// A fresh folder that the file finder searches (alone); removed, with the caches emptied, at the end.
class AssetFolder {
public:
    AssetFolder();
    ~AssetFolder();
    const std::string& path() const { return path_; }
    // Writes `text` to `name` (sub-folders are created).
    void write(const std::string& name, const std::string& text) const;
    // Writes a PNG of width x height RGBA pixels (rows from the top).
    void writePng(const std::string& name, int width, int height, const std::vector<platform::Color4B>& pixels) const;

private:
    std::string path_;
};

// PNG bytes of the pixels, encoded with libpng.
std::vector<unsigned char> encodePng(int width, int height, const std::vector<platform::Color4B>& pixels);
// JPEG bytes of the pixels (alpha ignored), encoded with libjpeg at `quality`.
std::vector<unsigned char> encodeJpeg(int width, int height, const std::vector<platform::Color4B>& pixels, int quality);

}  // namespace kelvara::test
