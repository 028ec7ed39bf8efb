#pragma once
// Actions change a node over time. Every action is exact for any step size: `advance` reports the
// part of a step it did not need, which a sequence hands on to its next action in the same step.
#include <cstddef>
#include <limits>

#include "platform/base/RecycledBlocks.h"
#include "platform/base/Ref.h"

namespace platform {

class Node;

inline constexpr double kNoEvent = std::numeric_limits<double>::infinity();

class Action : public Ref {
public:
    static constexpr int kInvalidTag = -1;

    // Actions come and go by the thousand a second: their memory is kept for the next ones.
    static void* operator new(std::size_t size) { return recycled::allocate(size); }
    static void operator delete(void* block, std::size_t size) noexcept { recycled::release(block, size); }

    // Binds the action to its target and resets it to its start.
    virtual void startWithTarget(Node* target);
    // Moves the action on by `dt` seconds; returns the unused rest of `dt` once it has finished.
    virtual double advance(double dt) = 0;
    virtual bool isDone() const = 0;
    // Seconds until the action next fires an instant event (a call, show, hide or removal);
    // kNoEvent when it fires none. The clock never steps over such an event.
    virtual double nextEventIn() const = 0;
    // Seconds until the action must next be stepped: its next instant event or its end. Until then
    // a step only moves its values, which may wait until they are read. 0: at every step. Never
    // later than `nextEvent`, which is what nextEventIn() says now.
    virtual double dueIn(double nextEvent) const {
        (void)nextEvent;
        return 0;
    }
    // The two moments a manager keeps of an action, in seconds from now.
    struct Times {
        double event;  // nextEventIn()
        double due;    // dueIn(event)
    };
    // Both in one call: they are asked for after every step of the action.
    virtual Times nextTimes() const {
        const double event = nextEventIn();
        return {event, dueIn(event)};
    }
    // Called when the action ends or is removed.
    virtual void stop() {
        target_ = nullptr;
        halted_ = true;
    }

    Node* getTarget() const { return target_; }
    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

protected:
    Node* target_ = nullptr;
    // Set by stop(); a composite checks it after every child step, so an action stopped from
    // inside one of its own calls fires nothing more.
    bool halted_ = false;

private:
    int tag_ = kInvalidTag;
};

// An action of known duration: the building block of sequences, spawns and repeats.
class FiniteTimeAction : public Action {
public:
    double getDuration() const { return duration_; }
    // Seconds left until the action ends.
    virtual double remaining() const = 0;
    // Seconds from a fresh start to the first instant event; kNoEvent when there is none.
    virtual double firstEventAt() const = 0;
    // Puts the action at progress t (0..1) of its duration; used by easing wrappers.
    virtual void update(double t) = 0;
    double dueIn(double nextEvent) const override;

protected:
    explicit FiniteTimeAction(double duration) : duration_(duration < 0 ? 0 : duration) {}
    double duration_;
};

// Numerical slack for "this step reached the end": steps land on deadlines computed in doubles.
inline constexpr double kTimeEpsilon = 1e-9;

}  // namespace platform
