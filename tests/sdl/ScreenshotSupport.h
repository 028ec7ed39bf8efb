#pragma once
// What the screenshot tests share: the four windows they render in (both orientations of both size
// classes), rendering the harness's scene off-screen into the build's screenshot folder, a node's
// box in window pixels, and how much a box of the picture varies.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/scene/Node.h"
#include "platform/sdl/OffscreenRenderer.h"
#include "tests/sdl/ImageMean.h"
#include "tests/support/BoxChecks.h"
#include "tests/support/Harness.h"

namespace kelvara::test {

struct Window {
    const char* name;
    platform::Size frame;
};
inline const Window kWindows[] = {
    {"480x320", {480, 320}}, {"320x480", {320, 480}}, {"1280x720", {1280, 720}}, {"720x1280", {720, 1280}}};

// Draws the harness's scene at its window size and writes it to the screenshot folder as NAME.png.
inline platform::Image renderScreenshot(Harness& harness, const std::string& name) {
    const platform::Size frame = harness.director().getOpenGLView().getFrameSize();
    platform::OffscreenRenderer picture(int(frame.width), int(frame.height));
    EXPECT_TRUE(picture.isReady());
    picture.drawFrame(harness.director());
    std::filesystem::create_directories(KELVARA_SCREENSHOT_DIR);
    EXPECT_TRUE(picture.savePng(std::string(KELVARA_SCREENSHOT_DIR) + "/" + name + ".png"));
    return picture.readImage();
}

// A node's box on the screen in window pixels (rows from the top), its scale included.
inline platform::Rect windowBox(const Harness& harness, const platform::Node* n) {
    const platform::Size& s = n->getContentSize();
    const platform::View& view = const_cast<Harness&>(harness).director().getOpenGLView();
    const platform::Vec2 a = view.designToWindow(n->convertToWorldSpace(platform::Vec2(0, 0)));
    const platform::Vec2 b = view.designToWindow(n->convertToWorldSpace(platform::Vec2(s.width, s.height)));
    return platform::Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y));
}

// How far the pixels of a box stray from its mean: plain areas are near 0, text and pictures not.
inline double spread(const platform::Image& img, const platform::Rect& r) {
    const Mean m = meanOf(img, int(r.getMinX()), int(r.getMinY()), int(r.getMaxX()), int(r.getMaxY()));
    double sum = 0;
    int n = 0;
    for (int y = std::max(0, int(r.getMinY())); y < std::min(img.height, int(r.getMaxY())); ++y)
        for (int x = std::max(0, int(r.getMinX())); x < std::min(img.width, int(r.getMaxX())); ++x) {
            const uint8_t* p = &img.rgba[(size_t(y) * size_t(img.width) + size_t(x)) * 4];
            sum += std::abs(p[0] - m.r) + std::abs(p[1] - m.g) + std::abs(p[2] - m.b);
            ++n;
        }
    return n ? sum / n : 0;
}

// The box lies within a window of `frame` pixels, give or take `slack`.
inline void expectInside(const platform::Rect& box, platform::Size frame, const std::string& what = "",
                         float slack = 1) {
    EXPECT_GE(box.getMinX(), -slack) << what;
    EXPECT_LE(box.getMaxX(), frame.width + slack) << what;
    EXPECT_GE(box.getMinY(), -slack) << what;
    EXPECT_LE(box.getMaxY(), frame.height + slack) << what;
}

}  // namespace kelvara::test
