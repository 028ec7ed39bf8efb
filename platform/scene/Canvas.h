#pragma once
// A software raster target: RGBA8 pixels (straight alpha, rows from the top) that triangles are
// filled into, solid or textured, with source-over or additive blending and a clip rectangle.
// Device space has its origin at the lower-left corner, y up, one unit a pixel; a pixel is
// covered when its centre is inside (shared edges belong to exactly one triangle). Textures are
// sampled at the nearest texel, which is exact for unscaled pictures, the case of off-screen
// composition.
#include <vector>

#include "platform/base/Color.h"
#include "platform/base/Geometry.h"
#include "platform/image/Image.h"

namespace platform {

class Texture;

enum class BlendMode { Normal, Additive };

struct Paint {
    // The colour (no texture), or what each texel is multiplied by.
    Color4F tint{1, 1, 1, 1};
    const Texture* texture = nullptr;
    // Device point -> texel coordinates (x right, y down from the texture's top-left).
    AffineTransform deviceToTexel;
    // Texels that may be sampled (a frame's rectangle): sampling clamps to it.
    Rect texelBounds;
    BlendMode blend = BlendMode::Normal;
};

class Canvas {
public:
    Canvas(int width, int height);
    // A canvas that starts from `image`.
    explicit Canvas(Image image);

    int width() const { return image_.width; }
    int height() const { return image_.height; }
    const Image& image() const { return image_; }
    Image takeImage() { return std::move(image_); }
    void setImage(Image image) { image_ = std::move(image); }
    // Fills every pixel (inside or outside the clip) with `color`.
    void clear(Color4F color);
    // The colour at column x, row y from the top.
    Color4B pixel(int x, int y) const;

    // Narrows the clip to `deviceRect` (pixels whose centre lies inside it stay drawable).
    void pushClip(Rect deviceRect);
    void popClip();

    void fillTriangle(Vec2 a, Vec2 b, Vec2 c, const Paint& paint);
    // Fills `localRect` of a space that `localToDevice` maps onto the canvas.
    void fillRect(const AffineTransform& localToDevice, Rect localRect, const Paint& paint);

private:
    struct Clip {
        int x0, y0, x1, y1;  // device pixels, half-open
    };
    void blend(int x, int y, Color4F src, BlendMode mode);
    Color4F sample(const Paint& paint, Vec2 device) const;

    Image image_;
    std::vector<Clip> clips_;
};

}  // namespace platform
