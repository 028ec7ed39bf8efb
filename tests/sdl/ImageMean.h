#pragma once
// Mean colours of boxes of a picture, for screenshot checks that ask what a region shows.
#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "platform/image/Image.h"

namespace kelvara::test {

struct Mean {
    double r = 0, g = 0, b = 0;
    double distance(const Mean& o) const { return std::abs(r - o.r) + std::abs(g - o.g) + std::abs(b - o.b); }
    double brightness() const { return (r + g + b) / 3; }
};

// Mean colour of the box (x0, y0)–(x1, y1) of an image (rows from the top), opaque pixels only.
inline Mean meanOf(const platform::Image& img, int x0, int y0, int x1, int y1) {
    Mean m;
    int n = 0;
    for (int y = std::max(0, y0); y < std::min(img.height, y1); ++y)
        for (int x = std::max(0, x0); x < std::min(img.width, x1); ++x) {
            const uint8_t* p = &img.rgba[(size_t(y) * size_t(img.width) + size_t(x)) * 4];
            if (p[3] < 128) continue;
            m.r += p[0], m.g += p[1], m.b += p[2], ++n;
        }
    if (n) m.r /= n, m.g /= n, m.b /= n;
    return m;
}

}  // namespace kelvara::test
