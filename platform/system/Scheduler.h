#pragma once
// One-shot and repeating calls on the director's timeline, fired strictly in time order
// (calls due at the same moment in the order they were scheduled).
#include <cstdint>
#include <functional>
#include <limits>
#include <queue>
#include <vector>

namespace platform {

// Names one scheduled call; stays unique even after its slot is reused.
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
    bool isScheduled(TimerId id) const { return find(id) != nullptr; }
    size_t size() const { return live_; }

    // Seconds on the scheduler's timeline (time the director has run).
    double time() const { return time_; }
    // Timeline time of the next due call, or infinity.
    double nextDue();
    // Moves the timeline to `t` and fires every call due by then, in time order.
    void fireUntil(double t);

private:
    struct Timer {
        std::function<void()> fn;
        double interval = 0;
        unsigned repeatsLeft = 0;
        const void* owner = nullptr;
        uint32_t generation = 0;
        bool live = false;
    };
    struct Slot {
        double due;
        uint64_t order;
        TimerId id;
        bool operator>(const Slot& o) const { return due != o.due ? due > o.due : order > o.order; }
    };
    Timer* find(TimerId id);
    const Timer* find(TimerId id) const;
    void release(uint32_t index);
    void dropCancelled();

    std::priority_queue<Slot, std::vector<Slot>, std::greater<Slot>> queue_;
    std::vector<Timer> timers_;  // slots, reused through free_
    std::vector<uint32_t> free_;
    size_t live_ = 0;
    uint64_t order_ = 0;
    double time_ = 0;
};

}  // namespace platform
