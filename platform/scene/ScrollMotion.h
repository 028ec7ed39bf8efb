#pragma once
// The physics of a scrolled list along one axis: following the finger with resistance past the
// ends, the speed of the release, inertia with deceleration, the bounce back into range and eased
// moves. Motion advances in fixed ticks, so the same touches give the same positions however the
// director's clock is cut into steps.
#include <deque>
#include <utility>

namespace platform {

// The positions a list may rest at; a list shorter than its view has min == max.
struct ScrollRange {
    float min = 0, max = 0;

    float clamp(float position) const;
    // How far `position` lies beyond an end (negative below min), 0 inside.
    float excess(float position) const;
};

class ScrollMotion {
public:
    // The length of one tick; the owner calls step() once per tick while isMoving().
    static constexpr double kTick = 1.0 / 60;
    // The length of an eased move.
    static constexpr double kEasedMoveSeconds = 0.3;

    // Where the content goes when the finger moves it by `delta` from `position`: past an end it
    // follows at a reduced rate, so pulling on the end of a list stretches it.
    static float follow(float position, float delta, ScrollRange range);

    // Lets go at `velocity` (units per second): inertia, or a bounce when `position` lies outside
    // the range. Returns whether anything moves.
    bool release(float velocity, float position, ScrollRange range);
    // An eased move from `from` to `to`, over kEasedMoveSeconds.
    void moveTo(float from, float to);
    void stop() { mode_ = Mode::Idle; }
    bool isMoving() const { return mode_ != Mode::Idle; }
    // One tick from `position`; returns the new position. The motion stops by itself at rest.
    float step(float position, ScrollRange range);

private:
    enum class Mode { Idle, Inertia, Eased };
    float inertiaStep(float position, ScrollRange range);

    Mode mode_ = Mode::Idle;
    float velocity_ = 0;
    float from_ = 0, to_ = 0;
    int tick_ = 0, ticks_ = 0;
};

// The speed of the finger over its last moments, from timed samples of the content position.
// A finger that rested before lifting gives no speed.
class VelocityTracker {
public:
    // How far back samples count.
    static constexpr double kWindowSeconds = 0.1;

    void reset() { samples_.clear(); }
    void add(double time, float position);
    // Units per second over the window ending at the last sample; 0 when it spans no time.
    float velocity() const;

private:
    std::deque<std::pair<double, float>> samples_;
};

}  // namespace platform
