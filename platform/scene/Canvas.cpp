#include "platform/scene/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/Texture.h"

namespace platform {

namespace {
uint8_t toByte(float v) { return uint8_t(std::lround(std::clamp(v, 0.f, 1.f) * 255)); }

// Which side of the line a->b the point p is on. Evaluated with the end points in one fixed
// order, so the two triangles sharing an edge get exactly opposite values and a pixel centre on
// the edge cannot fall through the rounding between them.
double edge(Vec2 a, Vec2 b, Vec2 p) {
    const bool swapped = b.x < a.x || (b.x == a.x && b.y < a.y);
    if (swapped) std::swap(a, b);
    const double e = (double(b.x) - a.x) * (double(p.y) - a.y) - (double(b.y) - a.y) * (double(p.x) - a.x);
    return swapped ? -e : e;
}

// For a counter-clockwise triangle, a pixel centre exactly on an edge belongs to it only for
// edges running down (or exactly leftwards): the two triangles sharing an edge run it in
// opposite directions, so exactly one of them owns it.
bool ownsEdge(Vec2 a, Vec2 b) { return b.y < a.y || (b.y == a.y && b.x < a.x); }
}  // namespace

Canvas::Canvas(int width, int height) {
    image_.width = std::max(0, width);
    image_.height = std::max(0, height);
    image_.rgba.assign(size_t(image_.width) * size_t(image_.height) * 4, 0);
    clips_.push_back({0, 0, image_.width, image_.height});
}

Canvas::Canvas(Image image) : image_(std::move(image)) { clips_.push_back({0, 0, image_.width, image_.height}); }

void Canvas::clear(Color4F c) {
    const uint8_t px[4] = {toByte(c.r), toByte(c.g), toByte(c.b), toByte(c.a)};
    for (size_t i = 0; i < image_.rgba.size(); i += 4) std::copy(px, px + 4, &image_.rgba[i]);
}

Color4B Canvas::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= image_.width || y >= image_.height) return Color4B{0, 0, 0, 0};
    const uint8_t* p = &image_.rgba[(size_t(y) * size_t(image_.width) + size_t(x)) * 4];
    return Color4B{p[0], p[1], p[2], p[3]};
}

void Canvas::pushClip(Rect r) {
    const Clip& top = clips_.back();
    // Pixel i is inside when its centre i + 0.5 is.
    Clip c{int(std::ceil(r.getMinX() - 0.5f)), int(std::ceil(r.getMinY() - 0.5f)), int(std::ceil(r.getMaxX() - 0.5f)),
           int(std::ceil(r.getMaxY() - 0.5f))};
    c.x0 = std::max(c.x0, top.x0), c.y0 = std::max(c.y0, top.y0);
    c.x1 = std::min(c.x1, top.x1), c.y1 = std::min(c.y1, top.y1);
    clips_.push_back(c);
}

void Canvas::popClip() {
    if (clips_.size() > 1) clips_.pop_back();
}

Color4F Canvas::sample(const Paint& paint, Vec2 device) const {
    if (!paint.texture) return paint.tint;
    const Image& img = paint.texture->getImage();
    Vec2 t = paint.deviceToTexel.apply(device);
    const int minX = std::max(0, int(paint.texelBounds.getMinX())), minY = std::max(0, int(paint.texelBounds.getMinY()));
    const int maxX = std::min(img.width, int(std::ceil(paint.texelBounds.getMaxX()))) - 1;
    const int maxY = std::min(img.height, int(std::ceil(paint.texelBounds.getMaxY()))) - 1;
    if (maxX < minX || maxY < minY) return Color4F(0, 0, 0, 0);
    const int x = std::clamp(int(std::floor(t.x)), minX, maxX), y = std::clamp(int(std::floor(t.y)), minY, maxY);
    const uint8_t* p = &img.rgba[(size_t(y) * size_t(img.width) + size_t(x)) * 4];
    return Color4F(p[0] / 255.f * paint.tint.r, p[1] / 255.f * paint.tint.g, p[2] / 255.f * paint.tint.b, p[3] / 255.f * paint.tint.a);
}

void Canvas::blend(int x, int y, Color4F s, BlendMode mode) {
    if (s.a <= 0) return;
    uint8_t* p = &image_.rgba[(size_t(image_.height - 1 - y) * size_t(image_.width) + size_t(x)) * 4];
    const float da = p[3] / 255.f;
    const float dr = p[0] / 255.f, dg = p[1] / 255.f, db = p[2] / 255.f;
    float oa, r, g, b;
    if (mode == BlendMode::Additive) {
        oa = std::min(1.f, s.a + da);
        r = s.r * s.a + dr * da, g = s.g * s.a + dg * da, b = s.b * s.a + db * da;
    } else {
        oa = s.a + da * (1 - s.a);
        r = s.r * s.a + dr * da * (1 - s.a), g = s.g * s.a + dg * da * (1 - s.a), b = s.b * s.a + db * da * (1 - s.a);
    }
    // Back from premultiplied sums to straight alpha.
    if (oa > 0) r /= oa, g /= oa, b /= oa;
    p[0] = toByte(r), p[1] = toByte(g), p[2] = toByte(b), p[3] = toByte(oa);
}

void Canvas::fillTriangle(Vec2 a, Vec2 b, Vec2 c, const Paint& paint) {
    const double area = edge(a, b, c);
    if (!(std::fabs(area) > 1e-12)) return;  // degenerate (or not a number)
    if (area < 0) std::swap(b, c);
    const Clip& clip = clips_.back();
    const int x0 = std::max(clip.x0, int(std::floor(std::min({a.x, b.x, c.x}))));
    const int x1 = std::min(clip.x1, int(std::ceil(std::max({a.x, b.x, c.x}))));
    const int y0 = std::max(clip.y0, int(std::floor(std::min({a.y, b.y, c.y}))));
    const int y1 = std::min(clip.y1, int(std::ceil(std::max({a.y, b.y, c.y}))));
    const bool ownAB = ownsEdge(a, b), ownBC = ownsEdge(b, c), ownCA = ownsEdge(c, a);
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const Vec2 p(float(x) + 0.5f, float(y) + 0.5f);
            const double w0 = edge(a, b, p), w1 = edge(b, c, p), w2 = edge(c, a, p);
            if (w0 < 0 || w1 < 0 || w2 < 0) continue;
            if ((w0 == 0 && !ownAB) || (w1 == 0 && !ownBC) || (w2 == 0 && !ownCA)) continue;
            blend(x, y, sample(paint, p), paint.blend);
        }
    }
}

void Canvas::fillRect(const AffineTransform& toDevice, Rect r, const Paint& paint) {
    const Vec2 p0 = toDevice.apply(Vec2(r.getMinX(), r.getMinY())), p1 = toDevice.apply(Vec2(r.getMaxX(), r.getMinY()));
    const Vec2 p2 = toDevice.apply(Vec2(r.getMaxX(), r.getMaxY())), p3 = toDevice.apply(Vec2(r.getMinX(), r.getMaxY()));
    fillTriangle(p0, p1, p2, paint);
    fillTriangle(p0, p2, p3, paint);
}

}  // namespace platform
