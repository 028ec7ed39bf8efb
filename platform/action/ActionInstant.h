/*
 * Defines actions that have one effect and no duration. The base class keeps the done_ flag, which
 * a start clears and the first step sets; derived classes supply execute() and the value it needs.
 * Until it has fired, an instant reports an event 0 seconds away, so a sequence can forecast the
 * moment its turn comes. After that it reports none until it is started again.
 */
#pragma once
// Actions that happen at one moment: calls, show, hide, flip, place, removal.
#include <functional>

#include "platform/action/Action.h"
#include "platform/base/Geometry.h"

namespace platform {

class ActionInstant : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    double advance(double dt) override;
    bool isDone() const override { return done_; }
    double remaining() const override { return 0; }
    double nextEventIn() const override { return done_ ? kNoEvent : 0; }
    double firstEventAt() const override { return 0; }
    void update(double) override;

protected:
    ActionInstant() : FiniteTimeAction(0) {}
    // The action's one effect.
    virtual void execute() = 0;

private:
    // Keeps the effect to one run per start; repeats rely on a new start to clear it.
    bool done_ = false;
};

// An empty function is accepted and does nothing when its turn comes.
class CallFunc final : public ActionInstant {
public:
    static RefPtr<CallFunc> create(std::function<void()> fn);

protected:
    void execute() override;

private:
    explicit CallFunc(std::function<void()> fn) : fn_(std::move(fn)) {}
    std::function<void()> fn_;
};

class Show : public ActionInstant {
public:
    static RefPtr<Show> create() { return RefPtr<Show>(new Show); }

protected:
    void execute() override;
};

class Hide : public ActionInstant {
public:
    static RefPtr<Hide> create() { return RefPtr<Hide>(new Hide); }

protected:
    void execute() override;
};

class Place : public ActionInstant {
public:
    static RefPtr<Place> create(Vec2 p);

protected:
    void execute() override;

private:
    Vec2 position_;
};

// Flips a sprite horizontally.
class FlipX : public ActionInstant {
public:
    static RefPtr<FlipX> create(bool flipped);

protected:
    void execute() override;

private:
    bool flipped_ = false;
};

// Removes the target from its parent, with cleanup.
class RemoveSelf : public ActionInstant {
public:
    static RefPtr<RemoveSelf> create() { return RefPtr<RemoveSelf>(new RemoveSelf); }

protected:
    void execute() override;
};

}  // namespace platform
