#include "platform/system/Scheduler.h"

#include <algorithm>

namespace platform {

TimerId Scheduler::schedule(std::function<void()> fn, double delay, double interval, unsigned repeat,
                            const void* owner) {
    TimerId id = nextId_++;
    timers_.emplace(id, Timer{std::move(fn), std::max(0.0, interval), repeat, owner});
    queue_.push(Slot{time_ + std::max(0.0, delay), order_++, id});
    return id;
}

void Scheduler::unschedule(TimerId id) { timers_.erase(id); }

void Scheduler::unscheduleAllForOwner(const void* owner) {
    if (!owner) return;
    std::erase_if(timers_, [&](const auto& kv) { return kv.second.owner == owner; });
}

void Scheduler::dropCancelled() {
    while (!queue_.empty() && !timers_.count(queue_.top().id)) queue_.pop();
}

double Scheduler::nextDue() {
    dropCancelled();
    return queue_.empty() ? std::numeric_limits<double>::infinity() : queue_.top().due;
}

void Scheduler::fireUntil(double t) {
    for (;;) {
        dropCancelled();
        if (queue_.empty() || queue_.top().due > t + 1e-9) break;
        Slot slot = queue_.top();
        queue_.pop();
        time_ = std::max(time_, slot.due);
        auto it = timers_.find(slot.id);
        // The call may schedule or cancel others (itself included), so copy what is needed first.
        std::function<void()> fn = it->second.fn;
        if (it->second.repeatsLeft == 0) {
            timers_.erase(it);
        } else {
            if (it->second.repeatsLeft != kRepeatForever) --it->second.repeatsLeft;
            // No drift: the next due time counts from this one, not from when it fired.
            queue_.push(Slot{slot.due + std::max(it->second.interval, 1e-6), order_++, slot.id});
        }
        fn();
    }
    time_ = std::max(time_, t);
}

}  // namespace platform
