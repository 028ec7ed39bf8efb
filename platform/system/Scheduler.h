#pragma once
// One-shot and repeating calls on the director's timeline, fired strictly in time order
// (calls due at the same moment in the order they were scheduled).
#include <cstdint>
#include <functional>
#include <limits>
#include <queue>
#include <unordered_map>
#include <vector>

namespace platform {

using TimerId = uint64_t;

class Scheduler {
public:
    static constexpr unsigned kRepeatForever = std::numeric_limits<unsigned>::max();

    // Calls `fn` after `delay` seconds, then `repeat` more times every `interval` seconds.
    // `owner` (any address) lets all calls of one owner be cancelled together.
    TimerId schedule(std::function<void()> fn, double delay, double interval = 0, unsigned repeat = 0,
                     const void* owner = nullptr);
    void unschedule(TimerId id);
    void unscheduleAllForOwner(const void* owner);
    bool isScheduled(TimerId id) const { return timers_.count(id) != 0; }
    size_t size() const { return timers_.size(); }

    // Seconds on the scheduler's timeline (time the director has run).
    double time() const { return time_; }
    // Timeline time of the next due call, or infinity.
    double nextDue();
    // Moves the timeline to `t` and fires every call due by then, in time order.
    void fireUntil(double t);

private:
    struct Timer {
        std::function<void()> fn;
        double interval;
        unsigned repeatsLeft;
        const void* owner;
    };
    struct Slot {
        double due;
        uint64_t order;
        TimerId id;
        bool operator>(const Slot& o) const { return due != o.due ? due > o.due : order > o.order; }
    };
    void dropCancelled();

    std::priority_queue<Slot, std::vector<Slot>, std::greater<Slot>> queue_;
    std::unordered_map<TimerId, Timer> timers_;
    TimerId nextId_ = 1;
    uint64_t order_ = 0;
    double time_ = 0;
};

}  // namespace platform
