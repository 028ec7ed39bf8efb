#pragma once
// The PNG and JPEG targets share one body: the decoder named by the build flag, the format sniffer
// and, for what decodes, the promises of a decoded picture.
#include <string>

#include "platform/image/Image.h"
#include "tests/fuzz/FuzzSupport.h"

namespace fuzz {

using Decoder = bool (*)(const uint8_t*, size_t, platform::Image&, std::string&);

inline void decodePicture(Decoder decode, const uint8_t* data, size_t size) {
    platform::Image image;
    std::string error;
    if (decode(data, size, image, error)) {
        FUZZ_CHECK(!image.empty());
        FUZZ_CHECK(image.width <= platform::kMaxImageSide && image.height <= platform::kMaxImageSide);
        FUZZ_CHECK((long long)image.width * image.height <= platform::kMaxImagePixels);
        FUZZ_CHECK(image.rgba.size() == size_t(image.width) * size_t(image.height) * 4);
        std::string again;
        FUZZ_CHECK(platform::imageSizeAllowed(unsigned(image.width), unsigned(image.height), again));
    } else {
        FUZZ_CHECK(!error.empty());
    }
    // The general entry picks a decoder by the first bytes; it must never crash either.
    platform::Image any;
    platform::decodeImage(data, size, any, error);
}

}  // namespace fuzz
