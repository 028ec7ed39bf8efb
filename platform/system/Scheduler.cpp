/*
 * Runs timed calls from a queue ordered by due time, while the calls themselves sit in reusable
 * slots. The queue holds only ids: cancelling frees the slot at once, and the leftover queue entry
 * is dropped when it reaches the top. `fireUntil` steps the clock from one due time to the next.
 */
#include "platform/system/Scheduler.h"

#include <algorithm>

namespace platform {

namespace {
// Slot 3 in its second use gets 0x0000000200000003; an id from its first use no longer matches in
// `find`.
TimerId makeId(uint32_t index, uint32_t generation) { return (TimerId(generation) << 32) | index; }
uint32_t indexOf(TimerId id) { return uint32_t(id & 0xffffffffu); }
uint32_t generationOf(TimerId id) { return uint32_t(id >> 32); }
}  // namespace

Scheduler::Timer* Scheduler::find(TimerId id) {
    uint32_t i = indexOf(id);
    if (i >= timers_.size() || !timers_[i].live || timers_[i].generation != generationOf(id)) return nullptr;
    return &timers_[i];
}

const Scheduler::Timer* Scheduler::find(TimerId id) const { return const_cast<Scheduler*>(this)->find(id); }

TimerId Scheduler::schedule(std::function<void()> fn, double delay, double interval, unsigned repeat,
                            const void* owner) {
    uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = uint32_t(timers_.size());
        timers_.emplace_back();
    }
    // Taken only after `emplace_back`, which may move the slots.
    Timer& t = timers_[index];
    t.fn = std::move(fn);
    t.interval = std::max(0.0, interval);
    t.repeatsLeft = repeat;
    t.owner = owner;
    t.live = true;
    ++t.generation;  // ids start at generation 1, so no id is 0
    ++live_;
    TimerId id = makeId(index, t.generation);
    queue_.push(Slot{time_ + std::max(0.0, delay), order_++, id});
    return id;
}

void Scheduler::release(uint32_t index) {
    Timer& t = timers_[index];
    t.live = false;
    t.fn = nullptr;
    --live_;
    free_.push_back(index);
}

void Scheduler::unschedule(TimerId id) {
    if (find(id)) release(indexOf(id));
}

void Scheduler::unscheduleAllForOwner(const void* owner) {
    // Null is the default owner, so matching it would cancel every call scheduled without one.
    if (!owner) return;
    for (uint32_t i = 0; i < timers_.size(); ++i)
        if (timers_[i].live && timers_[i].owner == owner) release(i);
}

void Scheduler::dropCancelled() {
    while (!queue_.empty() && !find(queue_.top().id)) queue_.pop();
}

double Scheduler::nextDue() {
    dropCancelled();
    return queue_.empty() ? std::numeric_limits<double>::infinity() : queue_.top().due;
}

void Scheduler::fireUntil(double t) {
    for (;;) {
        dropCancelled();
        // The tolerance absorbs rounding: a call due at 1.0000000005 fires for t = 1.0.
        if (queue_.empty() || queue_.top().due > t + 1e-9) break;
        Slot slot = queue_.top();
        queue_.pop();
        // During the call the clock shows its due time, so delays scheduled from inside count from
        // there.
        time_ = std::max(time_, slot.due);
        Timer& timer = *find(slot.id);
        // The call may schedule or cancel others (itself included), so take what is needed first.
        std::function<void()> fn;
        if (timer.repeatsLeft == 0) {
            fn = std::move(timer.fn);
            release(indexOf(slot.id));
        } else {
            fn = timer.fn;
            // A `repeat` of 2 makes three calls: 2 and 1 requeue, 0 releases. The minimum step of
            // 1e-6 below lets an interval of 0 get past `t`.
            if (timer.repeatsLeft != kRepeatForever) --timer.repeatsLeft;
            // No drift: the next due time counts from this one, not from when it fired.
            queue_.push(Slot{slot.due + std::max(timer.interval, 1e-6), order_++, slot.id});
        }
        fn();
    }
    time_ = std::max(time_, t);
}

}  // namespace platform
