#pragma once
// The source of `now()`: the wall clock on the desktop, a virtual clock in tests and in the
// balancing run (it starts at a chosen epoch and moves only when the director advances it).
#include <memory>

namespace platform {

class Clock {
public:
    virtual ~Clock() = default;
    // Seconds since the Unix epoch.
    virtual double now() const = 0;
    virtual bool isVirtual() const = 0;
    // Moves a virtual clock on; the wall clock ignores it.
    virtual void advance(double seconds) = 0;
};

class RealClock : public Clock {
public:
    double now() const override;
    bool isVirtual() const override { return false; }
    void advance(double) override {}
};

class VirtualClock : public Clock {
public:
    explicit VirtualClock(double epochSeconds) : now_(epochSeconds) {}
    double now() const override { return now_; }
    bool isVirtual() const override { return true; }
    void advance(double seconds) override { now_ += seconds; }
    void set(double epochSeconds) { now_ = epochSeconds; }

private:
    double now_;
};

}  // namespace platform
