/*
 * Feeds one time step through child actions: a sequence or repeat hands the unused rest of a step
 * to the next run, while a spawn gives the whole step to each unfinished child. Sequences and
 * repeats start a child only when its turn comes, so it reads the node as its predecessor left it;
 * a spawn starts its children together. A child step may run a call that stops the composite, so
 * halted_ is checked straight after it. Event forecasts add the rest of the running child to the
 * full durations of those still to come.
 */
#include "platform/action/ActionComposite.h"

#include <algorithm>

#include "platform/base/Log.h"

namespace platform {

namespace {
ActionParts withoutNulls(ActionParts actions) {
    // Dropping null parts here lets the loops below use every part without a check.
    std::erase_if(actions, [](const RefPtr<FiniteTimeAction>& a) {
        if (!a) KERROR("composite action: null part ignored");
        return !a;
    });
    return actions;
}
}  // namespace

// --- Sequence ---

RefPtr<Sequence> Sequence::create(ActionParts actions) {
    actions = withoutNulls(std::move(actions));
    double d = 0;
    for (auto& a : actions) d += a->getDuration();
    return RefPtr<Sequence>(new Sequence(std::move(actions), d));
}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    index_ = 0;
    currentStarted_ = false;
}

double Sequence::advance(double dt) {
    elapsed_ += dt;
    double left = dt;
    while (index_ < actions_.size()) {
        FiniteTimeAction* a = actions_[index_].get();
        if (!currentStarted_) {
            a->startWithTarget(target_);
            currentStarted_ = true;
        }
        // With parts of 1 and 2 seconds, a first step of 1.5 gets 0.5 back from the first part,
        // and the second part starts and moves on by 0.5 within the same step.
        left = a->advance(left);
        // The child may have stopped this sequence, which also stopped the child and cleared
        // target_; going on would start the next part without a target.
        if (halted_) return 0;
        if (!a->isDone()) return 0;
        a->stop();
        ++index_;
        currentStarted_ = false;
    }
    return left;
}

double Sequence::nextEventIn() const {
    double ahead = 0;
    // Parts without events only add their time: a move with 0.4 seconds left, followed by a call,
    // gives 0.4 + 0.
    for (size_t i = index_; i < actions_.size(); ++i) {
        const FiniteTimeAction* a = actions_[i].get();
        bool current = i == index_ && currentStarted_;
        double e = current ? a->nextEventIn() : a->firstEventAt();
        if (e != kNoEvent) return ahead + e;
        ahead += current ? a->remaining() : a->getDuration();
    }
    return kNoEvent;
}

// Reads only fixed durations, not index_, so a repeat can ask about its next round while the
// current one is still running.
double Sequence::firstEventAt() const {
    double ahead = 0;
    for (auto& a : actions_) {
        double e = a->firstEventAt();
        if (e != kNoEvent) return ahead + e;
        ahead += a->getDuration();
    }
    return kNoEvent;
}

void Sequence::update(double t) {
    // Progress becomes a step: with duration 2 and 0.5 seconds elapsed, t = 0.5 advances by 0.5. A
    // t that goes back gives a step of 0, so parts are never rewound.
    if (!isDone()) advance(std::max(0.0, t * duration_ - elapsed_));
}

void Sequence::stop() {
    // Parts before index_ were stopped as they ended, and later ones have not been started in this
    // run.
    if (index_ < actions_.size() && currentStarted_) actions_[index_]->stop();
    ActionInterval::stop();
}

// --- Spawn ---

RefPtr<Spawn> Spawn::create(ActionParts actions) {
    actions = withoutNulls(std::move(actions));
    double d = 0;
    for (auto& a : actions) d = std::max(d, a->getDuration());
    return RefPtr<Spawn>(new Spawn(std::move(actions), d));
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    std::fill(finished_.begin(), finished_.end(), false);
    for (auto& a : actions_) {
        a->startWithTarget(target);
    }
}

double Spawn::advance(double dt) {
    elapsed_ += dt;
    for (size_t i = 0; i < actions_.size(); ++i) {
        if (finished_[i]) continue;
        actions_[i]->advance(dt);
        if (halted_) return 0;
        if (actions_[i]->isDone()) {
            actions_[i]->stop();
            finished_[i] = true;
        }
    }
    // The rest is counted from the longest part: with parts of 1 and 3 seconds and 3.2 elapsed,
    // 0.2 is handed on.
    return isDone() ? std::max(0.0, elapsed_ - duration_) : 0.0;
}

bool Spawn::isDone() const {
    // A spawn without parts is done from the start, as all_of holds for an empty range.
    return std::all_of(finished_.begin(), finished_.end(), [](bool f) { return f; });
}

double Spawn::nextEventIn() const {
    double e = kNoEvent;
    for (size_t i = 0; i < actions_.size(); ++i)
        if (!finished_[i]) e = std::min(e, actions_[i]->nextEventIn());
    return e;
}

double Spawn::firstEventAt() const {
    double e = kNoEvent;
    for (auto& a : actions_) e = std::min(e, a->firstEventAt());
    return e;
}

void Spawn::update(double t) {
    if (!isDone()) advance(std::max(0.0, t * duration_ - elapsed_));
}

void Spawn::stop() {
    for (size_t i = 0; i < actions_.size(); ++i)
        if (!finished_[i]) actions_[i]->stop();
    ActionInterval::stop();
}

// --- Repeat ---

RefPtr<Repeat> Repeat::create(RefPtr<FiniteTimeAction> action, unsigned times) {
    if (!action) return nullptr;
    return RefPtr<Repeat>(new Repeat(std::move(action), times));
}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    count_ = 0;
    innerStarted_ = false;
}

double Repeat::advance(double dt) {
    elapsed_ += dt;
    double left = dt;
    // With zero times the loop is skipped and the whole step goes back to the caller.
    while (count_ < times_) {
        if (!innerStarted_) {
            inner_->startWithTarget(target_);
            innerStarted_ = true;
        }
        left = inner_->advance(left);
        if (halted_) return 0;
        if (!inner_->isDone()) return 0;
        inner_->stop();
        innerStarted_ = false;
        ++count_;
    }
    return left;
}

double Repeat::nextEventIn() const {
    if (isDone()) return kNoEvent;
    double e = innerStarted_ ? inner_->nextEventIn() : inner_->firstEventAt();
    if (e != kNoEvent) return e;
    // Nothing is left to fire in this round, so the first event of the next round counts, if there
    // is one. For a body of a call and then a 1 second wait with 0.4 seconds left, that is 0.4 +
    // 0.
    double first = inner_->firstEventAt();
    if (count_ + 1 < times_ && first != kNoEvent)
        return (innerStarted_ ? inner_->remaining() : inner_->getDuration()) + first;
    return kNoEvent;
}

void Repeat::update(double t) {
    if (!isDone()) advance(std::max(0.0, t * duration_ - elapsed_));
}

void Repeat::stop() {
    if (innerStarted_) inner_->stop();
    ActionInterval::stop();
}

// --- RepeatForever ---

RefPtr<RepeatForever> RepeatForever::create(RefPtr<FiniteTimeAction> action) {
    if (!action) return nullptr;
    return RefPtr<RepeatForever>(new RepeatForever(std::move(action)));
}

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    innerStarted_ = false;
}

double RepeatForever::advance(double dt) {
    double left = dt;
    for (;;) {
        if (!innerStarted_) {
            inner_->startWithTarget(target_);
            innerStarted_ = true;
        }
        left = inner_->advance(left);
        // The body may have stopped this action from inside its own step; otherwise an unfinished
        // body has used up all the time.
        if (halted_ || !inner_->isDone()) return 0;
        inner_->stop();
        innerStarted_ = false;
        if (inner_->getDuration() <= kTimeEpsilon) return 0;  // once per step, never a busy loop
    }
}

double RepeatForever::nextEventIn() const {
    // A body of no length has no moment to forecast; dueIn() answers 0 for it instead.
    if (inner_->getDuration() <= kTimeEpsilon) return kNoEvent;
    double e = innerStarted_ ? inner_->nextEventIn() : inner_->firstEventAt();
    if (e != kNoEvent) return e;
    double first = inner_->firstEventAt();
    if (first == kNoEvent) return kNoEvent;
    return (innerStarted_ ? inner_->remaining() : inner_->getDuration()) + first;
}

// The end of a round is not a due moment, because advance() catches up: 5 seconds given to a 2
// second body run two full rounds and 1 second of the third.
double RepeatForever::dueIn(double nextEvent) const { return inner_->getDuration() <= kTimeEpsilon ? 0 : nextEvent; }

void RepeatForever::stop() {
    if (innerStarted_) inner_->stop();
    Action::stop();
}

}  // namespace platform
