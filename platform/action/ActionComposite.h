#pragma once
// Actions made of actions: one after another, side by side, repeated.
#include <initializer_list>
#include <vector>

#include "platform/action/ActionInterval.h"

namespace platform {

// The parts of a composite: most have two or three, and thousands are made a second.
using ActionParts = std::vector<RefPtr<FiniteTimeAction>, recycled::Allocator<RefPtr<FiniteTimeAction>>>;

// Runs its actions one after another; what is left of a step after one ends goes to the next.
class Sequence final : public ActionInterval {
public:
    static RefPtr<Sequence> create(const std::vector<RefPtr<FiniteTimeAction>>& actions) {
        return create(ActionParts(actions.begin(), actions.end()));
    }
    static RefPtr<Sequence> create(std::initializer_list<RefPtr<FiniteTimeAction>> actions) {
        return create(ActionParts(actions));
    }
    static RefPtr<Sequence> create(ActionParts actions);
    void startWithTarget(Node* target) override;
    double advance(double dt) override;
    bool isDone() const override { return index_ >= actions_.size(); }
    double nextEventIn() const override;
    double firstEventAt() const override;
    void update(double t) override;
    void stop() override;

private:
    explicit Sequence(ActionParts actions, double duration)
        : ActionInterval(duration), actions_(std::move(actions)) {}
    ActionParts actions_;
    size_t index_ = 0;
    bool currentStarted_ = false;
};

// Runs its actions together; it lasts as long as the longest.
class Spawn : public ActionInterval {
public:
    static RefPtr<Spawn> create(const std::vector<RefPtr<FiniteTimeAction>>& actions) {
        return create(ActionParts(actions.begin(), actions.end()));
    }
    static RefPtr<Spawn> create(std::initializer_list<RefPtr<FiniteTimeAction>> actions) {
        return create(ActionParts(actions));
    }
    static RefPtr<Spawn> create(ActionParts actions);
    void startWithTarget(Node* target) override;
    double advance(double dt) override;
    bool isDone() const override;
    double nextEventIn() const override;
    double firstEventAt() const override;
    void update(double t) override;
    void stop() override;

private:
    explicit Spawn(ActionParts actions, double duration)
        : ActionInterval(duration), actions_(std::move(actions)), finished_(actions_.size(), false) {}
    ActionParts actions_;
    std::vector<bool, recycled::Allocator<bool>> finished_;
};

// Runs an action `times` times in a row.
class Repeat : public ActionInterval {
public:
    static RefPtr<Repeat> create(RefPtr<FiniteTimeAction> action, unsigned times);
    void startWithTarget(Node* target) override;
    double advance(double dt) override;
    bool isDone() const override { return count_ >= times_; }
    double nextEventIn() const override;
    double firstEventAt() const override { return inner_->firstEventAt(); }
    void update(double t) override;
    void stop() override;

private:
    Repeat(RefPtr<FiniteTimeAction> a, unsigned times)
        : ActionInterval(a->getDuration() * times), inner_(std::move(a)), times_(times) {}
    RefPtr<FiniteTimeAction> inner_;
    unsigned times_;
    unsigned count_ = 0;
    bool innerStarted_ = false;
};

// Runs an action again and again until stopped. An action of no duration runs once per step.
class RepeatForever : public Action {
public:
    static RefPtr<RepeatForever> create(RefPtr<FiniteTimeAction> action);
    void startWithTarget(Node* target) override;
    double advance(double dt) override;
    bool isDone() const override { return false; }
    double nextEventIn() const override;
    // Its events; a body of no duration runs at every step.
    double dueIn(double nextEvent) const override;
    void stop() override;

private:
    explicit RepeatForever(RefPtr<FiniteTimeAction> a) : inner_(std::move(a)) {}
    RefPtr<FiniteTimeAction> inner_;
    bool innerStarted_ = false;
};

}  // namespace platform
