#include "platform/scene/ScrollMotion.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform {

namespace {
// Past an end the content moves by this share of the finger's move.
constexpr float kOverscrollFollowRate = 0.5f;
// Inertia keeps this share of its speed from one tick to the next: a fling of 1000 units/s comes
// to rest after about 330 units and 1.5 s.
constexpr float kDecelerationPerTick = 0.95f;
// Below this speed (units per second) the content is at rest.
constexpr float kRestSpeed = 10;
// Past an end the outward speed keeps this share per tick, so a fling overshoots only a little...
constexpr float kOverscrollBrakePerTick = 0.6f;
// ...while this share of the overshoot is taken back every tick.
constexpr float kReturnPerTick = 0.2f;
// An overshoot smaller than this snaps onto the end.
constexpr float kSnapDistance = 0.5f;
}  // namespace

float ScrollRange::clamp(float position) const { return std::clamp(position, min, max); }

float ScrollRange::excess(float position) const {
    if (position > max) return position - max;
    if (position < min) return position - min;
    return 0;
}

float ScrollMotion::follow(float position, float delta, ScrollRange range) {
    if (delta > 0 && position + delta > range.max) {
        float inside = std::max(0.0f, range.max - position);
        return position + inside + (delta - inside) * kOverscrollFollowRate;
    }
    if (delta < 0 && position + delta < range.min) {
        float inside = std::min(0.0f, range.min - position);
        return position + inside + (delta - inside) * kOverscrollFollowRate;
    }
    return position + delta;
}

bool ScrollMotion::release(float velocity, float position, ScrollRange range) {
    if (range.excess(position) == 0 && std::fabs(velocity) < kRestSpeed) {
        mode_ = Mode::Idle;
        return false;
    }
    mode_ = Mode::Inertia;
    velocity_ = velocity;
    return true;
}

void ScrollMotion::moveTo(float from, float to) {
    mode_ = Mode::Eased;
    from_ = from;
    to_ = to;
    tick_ = 0;
    ticks_ = std::max(1, int(std::lround(kEasedMoveSeconds / kTick)));
}

float ScrollMotion::step(float position, ScrollRange range) {
    switch (mode_) {
        case Mode::Idle:
            return position;
        case Mode::Inertia:
            return inertiaStep(position, range);
        case Mode::Eased:
            if (++tick_ >= ticks_) {
                mode_ = Mode::Idle;
                return to_;
            }
            // Sine ease-out: quick start, soft arrival.
            return from_ + (to_ - from_) * float(std::sin(double(tick_) / ticks_ * std::numbers::pi / 2));
    }
    return position;
}

float ScrollMotion::inertiaStep(float position, ScrollRange range) {
    position += velocity_ * float(kTick);
    float out = range.excess(position);
    if (out == 0) {
        velocity_ *= kDecelerationPerTick;
        if (std::fabs(velocity_) < kRestSpeed) mode_ = Mode::Idle;
        return position;
    }
    velocity_ = velocity_ * out > 0 ? velocity_ * kOverscrollBrakePerTick : 0;
    if (std::fabs(velocity_) < kRestSpeed) velocity_ = 0;
    position -= out * kReturnPerTick;
    if (velocity_ == 0 && std::fabs(range.excess(position)) < kSnapDistance) {
        mode_ = Mode::Idle;
        return range.clamp(position);
    }
    return position;
}

void VelocityTracker::add(double time, float position) {
    samples_.emplace_back(time, position);
    while (samples_.size() > 1 && time - samples_.front().first > kWindowSeconds) samples_.pop_front();
}

float VelocityTracker::velocity() const {
    if (samples_.size() < 2) return 0;
    double span = samples_.back().first - samples_.front().first;
    if (span <= 0) return 0;
    return float((samples_.back().second - samples_.front().second) / span);
}

}  // namespace platform
