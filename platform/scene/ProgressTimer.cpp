#include "platform/scene/ProgressTimer.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace platform {

namespace {
Vec2 clampUnit(Vec2 p) { return Vec2(std::clamp(p.x, 0.f, 1.f), std::clamp(p.y, 0.f, 1.f)); }

// Distance along the border of the unit square, clockwise from the top point (mx, 1).
float borderPosition(Vec2 p, float mx) {
    constexpr float e = 1e-6f;
    if (p.y >= 1 - e && p.x >= mx) return p.x - mx;              // top, right of the start
    if (p.x >= 1 - e) return (1 - mx) + (1 - p.y);               // right edge, downwards
    if (p.y <= e) return (1 - mx) + 1 + (1 - p.x);               // bottom edge, leftwards
    if (p.x <= e) return (1 - mx) + 2 + p.y;                     // left edge, upwards
    return (1 - mx) + 3 + p.x;                                   // top, left of the start
}
}  // namespace

RefPtr<ProgressTimer> ProgressTimer::create(RefPtr<Sprite> sprite) {
    RefPtr<ProgressTimer> t = makeRef<ProgressTimer>();
    t->setSprite(std::move(sprite));
    return t;
}

void ProgressTimer::setSprite(RefPtr<Sprite> sprite) {
    sprite_ = std::move(sprite);
    setContentSize(sprite_ ? sprite_->getContentSize() : Size());
    update();
}

void ProgressTimer::setType(ProgressTimerType type) {
    type_ = type;
    update();
}

void ProgressTimer::setPercentage(float percentage) {
    percentage_ = std::isnan(percentage) ? 0 : std::clamp(percentage, 0.f, 100.f);
    update();
}

void ProgressTimer::setMidpoint(Vec2 midpoint) {
    midpoint_ = clampUnit(midpoint);
    update();
}

void ProgressTimer::setBarChangeRate(Vec2 rate) {
    barChangeRate_ = clampUnit(rate);
    update();
}

void ProgressTimer::setReverseDirection(bool reverse) {
    reverse_ = reverse;
    update();
}

ProgressVertex ProgressTimer::vertexAt(Vec2 unit) const {
    ProgressVertex v;
    v.unit = unit;
    Rect q = sprite_ ? sprite_->getQuadRect() : Rect();
    v.position = Vec2(q.origin.x + unit.x * q.size.width, q.origin.y + unit.y * q.size.height);
    Texture* tex = sprite_ ? sprite_->getTexture() : nullptr;
    if (tex) {
        Vec2 texel = sprite_->getLocalToTexel().apply(v.position);
        v.texCoord = Vec2(texel.x / float(tex->getPixelsWide()), texel.y / float(tex->getPixelsHigh()));
    }
    return v;
}

void ProgressTimer::update() {
    vertices_.clear();
    if (!sprite_ || percentage_ <= 0) return;
    if (type_ == ProgressTimerType::RADIAL) updateRadial();
    else updateBar();
}

// The sweep angle is measured in the unit square of the picture, not in node space, so a ring
// drawn on a non-square picture fills evenly along it and, for a centred midpoint, the corners
// are reached at 12.5 %, 37.5 %, 62.5 % and 87.5 % whatever the picture's proportions.
void ProgressTimer::updateRadial() {
    // Worked clockwise; a reversed sweep is the mirror image about the vertical through the midpoint.
    const bool mirror = reverse_;
    auto flip = [&](Vec2 p) { return mirror ? Vec2(1 - p.x, p.y) : p; };
    const Vec2 m = flip(midpoint_);
    const float alpha = percentage_ / 100;
    const Vec2 top(m.x, 1);
    const Vec2 corners[4] = {{1, 1}, {1, 0}, {0, 0}, {0, 1}};

    std::vector<Vec2> fan{m, top};
    if (alpha >= 1) {
        for (Vec2 c : corners) fan.push_back(c);
        fan.push_back(top);
    } else {
        const double theta = 2 * std::numbers::pi * alpha;
        const Vec2 dir(float(std::sin(theta)), float(std::cos(theta)));
        // Where the ray from the midpoint leaves the unit square.
        float t = std::numeric_limits<float>::infinity();
        if (dir.x > 1e-7f) t = std::min(t, (1 - m.x) / dir.x);
        if (dir.x < -1e-7f) t = std::min(t, -m.x / dir.x);
        if (dir.y > 1e-7f) t = std::min(t, (1 - m.y) / dir.y);
        if (dir.y < -1e-7f) t = std::min(t, -m.y / dir.y);
        Vec2 hit = clampUnit(m + dir * t);
        float end = borderPosition(hit, m.x);
        // A sweep of a full circle but for rounding must not fold back to the start.
        if (end <= 1e-6f && alpha > 0.5f) end = 4;
        for (Vec2 c : corners)
            if (borderPosition(c, m.x) < end) fan.push_back(c);
        fan.push_back(hit);
    }
    for (Vec2 p : fan) vertices_.push_back(vertexAt(flip(p)));
}

Rect ProgressTimer::getBarRect() const {
    if (type_ != ProgressTimerType::BAR || vertices_.empty()) return Rect();
    const Vec2 lo = vertices_[0].position, hi = vertices_[2].position;
    return Rect(lo, Size(hi.x - lo.x, hi.y - lo.y));
}

// Along each axis the bar shows a stretch of length 1 - rate * (1 - alpha), placed so that the
// midpoint keeps its relative place in it: midpoint 0 grows from the low edge, 1 from the high
// edge, 0.5 from the middle.
void ProgressTimer::updateBar() {
    const float alpha = percentage_ / 100;
    const float w = 1 - barChangeRate_.x * (1 - alpha), h = 1 - barChangeRate_.y * (1 - alpha);
    const float x0 = midpoint_.x * (1 - w), y0 = midpoint_.y * (1 - h);
    for (Vec2 p : {Vec2(x0, y0), Vec2(x0 + w, y0), Vec2(x0 + w, y0 + h), Vec2(x0, y0 + h)}) vertices_.push_back(vertexAt(p));
}

}  // namespace platform
