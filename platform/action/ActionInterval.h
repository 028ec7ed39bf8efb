#pragma once
// Actions that last a while: delay, move, scale, rotate, fade, Bézier, flip-book and progress.
#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/action/Action.h"
#include "platform/base/Geometry.h"

namespace platform {

class ActionInterval : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    double advance(double dt) override;
    bool isDone() const override { return elapsed_ >= duration_ - kTimeEpsilon; }
    double remaining() const override { return std::max(0.0, duration_ - elapsed_); }
    double nextEventIn() const override { return kNoEvent; }
    double firstEventAt() const override { return kNoEvent; }
    double getElapsed() const { return elapsed_; }

protected:
    explicit ActionInterval(double duration) : FiniteTimeAction(duration) {}
    // The times of an action whose one event is its end, until `called`.
    Times callTimes(bool called) const {
        const double end = remaining();
        return {called ? kNoEvent : end, end};
    }
    // Starts again from the target's present state, to last `duration`.
    void restart(double duration) {
        duration_ = std::max(0.0, duration);
        startWithTarget(target_);
    }
    double elapsed_ = 0;
};

// The call at the end of an action `Self`: a plain one, or one that is handed the action, which it
// may start again from inside the call.
template <class Self>
class EndCall {
public:
    using Call = std::function<void(Self&)>;
    EndCall() = default;
    explicit EndCall(std::function<void()>&& fn) : fn_(std::move(fn)) {}
    explicit EndCall(Call&& fn) : call_(std::move(fn)) {}
    void run(Self& self) {
        if (fn_) {
            fn_();
        } else if (call_) {
            calling_ = true;
            call_(self);
            calling_ = false;
        }
    }
    // Whether the call handed the action is running now.
    bool calling() const { return calling_; }

private:
    // One of the two, or neither.
    std::function<void()> fn_;
    Call call_;
    bool calling_ = false;
};

class DelayTime : public ActionInterval {
public:
    static RefPtr<DelayTime> create(double duration) { return RefPtr<DelayTime>(new DelayTime(duration)); }
    void update(double) override {}

private:
    using ActionInterval::ActionInterval;
};

// A call after a wait: what a sequence of a delay and a call does, as one action. It serves every
// delayed call of the nodes, which start thousands of them a second in a balancing run.
class DelayedCall final : public ActionInterval {
public:
    // A call that is handed the action whose end it is.
    using Call = EndCall<DelayedCall>::Call;
    static RefPtr<DelayedCall> create(double delay, std::function<void()> fn);
    static RefPtr<DelayedCall> create(double delay, Call fn);
    double advance(double dt) override;
    bool isDone() const override { return called_; }
    double nextEventIn() const override { return called_ ? kNoEvent : remaining(); }
    Times nextTimes() const override { return callTimes(called_); }
    double firstEventAt() const override { return duration_; }
    void startWithTarget(Node* target) override;
    void update(double t) override;
    // From inside its own call: waits `delay` again and then makes the same call, as a new action
    // started at this moment would. Anywhere else it changes nothing and returns false.
    bool again(double delay);

private:
    // Made in place with its call: thousands a second.
    template <class Fn>
    DelayedCall(double delay, Fn&& fn) : ActionInterval(delay), end_(std::forward<Fn>(fn)) {}
    EndCall<DelayedCall> end_;
    bool called_ = false;
};

class MoveTo : public ActionInterval {
public:
    static RefPtr<MoveTo> create(double duration, Vec2 to);
    void startWithTarget(Node* target) override;
    void update(double t) override;

protected:
    MoveTo(double duration, Vec2 v) : ActionInterval(duration), value_(v) {}
    Vec2 value_, start_, delta_;
};

// A move and a call at its end: what a sequence of the two does, as one action. Objects of the
// board step from cell to cell by the thousand a second with one of these each, and mostly the
// call of one step sends the same action on to the next cell (`moveOn`).
class MoveToThenCall final : public MoveTo {
public:
    // A call that is handed the action whose end it is.
    using Call = EndCall<MoveToThenCall>::Call;
    static RefPtr<MoveToThenCall> create(double duration, Vec2 to, std::function<void()> fn);
    static RefPtr<MoveToThenCall> create(double duration, Vec2 to, Call fn);
    void startWithTarget(Node* target) override;
    double advance(double dt) override;
    bool isDone() const override { return called_; }
    double nextEventIn() const override { return called_ ? kNoEvent : remaining(); }
    Times nextTimes() const override { return callTimes(called_); }
    double firstEventAt() const override { return duration_; }
    void update(double t) override;
    // From inside its own call: starts again from where the target stands, to `to` in `duration`,
    // with the same call at the end, as a new action started at this moment would. Anywhere else
    // it changes nothing and returns false.
    bool moveOn(double duration, Vec2 to);

private:
    template <class Fn>
    MoveToThenCall(double duration, Vec2 to, Fn&& fn) : MoveTo(duration, to), end_(std::forward<Fn>(fn)) {}
    EndCall<MoveToThenCall> end_;
    bool called_ = false;
};

class MoveBy : public MoveTo {
public:
    static RefPtr<MoveBy> create(double duration, Vec2 by);
    void startWithTarget(Node* target) override;

private:
    using MoveTo::MoveTo;
};

class ScaleTo : public ActionInterval {
public:
    static RefPtr<ScaleTo> create(double duration, float s) { return create(duration, s, s); }
    static RefPtr<ScaleTo> create(double duration, float sx, float sy);
    void startWithTarget(Node* target) override;
    void update(double t) override;

protected:
    ScaleTo(double duration, float sx, float sy) : ActionInterval(duration), endX_(sx), endY_(sy) {}
    float endX_, endY_, startX_ = 1, startY_ = 1, factorX_ = 1, factorY_ = 1;
    bool relative_ = false;
};

class ScaleBy : public ScaleTo {
public:
    static RefPtr<ScaleBy> create(double duration, float s) { return create(duration, s, s); }
    static RefPtr<ScaleBy> create(double duration, float sx, float sy);

private:
    using ScaleTo::ScaleTo;
};

class RotateTo : public ActionInterval {
public:
    // Turns the shorter way round to the given angle (degrees, clockwise).
    static RefPtr<RotateTo> create(double duration, float degrees);
    void startWithTarget(Node* target) override;
    void update(double t) override;

protected:
    RotateTo(double duration, float deg) : ActionInterval(duration), value_(deg) {}
    float value_, start_ = 0, delta_ = 0;
};

class RotateBy : public RotateTo {
public:
    static RefPtr<RotateBy> create(double duration, float degrees);
    void startWithTarget(Node* target) override;

private:
    using RotateTo::RotateTo;
};

class FadeTo : public ActionInterval {
public:
    static RefPtr<FadeTo> create(double duration, uint8_t opacity);
    void startWithTarget(Node* target) override;
    void update(double t) override;

protected:
    FadeTo(double duration, uint8_t o) : ActionInterval(duration), to_(o) {}
    uint8_t to_, from_ = 255;
};

struct FadeIn {
    static RefPtr<FadeTo> create(double duration) { return FadeTo::create(duration, 255); }
};
struct FadeOut {
    static RefPtr<FadeTo> create(double duration) { return FadeTo::create(duration, 0); }
};

struct BezierConfig {
    Vec2 controlPoint_1, controlPoint_2, endPosition;
};

// Cubic Bézier path from the node's position.
class BezierTo : public ActionInterval {
public:
    static RefPtr<BezierTo> create(double duration, const BezierConfig& c);
    void startWithTarget(Node* target) override;
    void update(double t) override;

protected:
    BezierTo(double duration, const BezierConfig& c) : ActionInterval(duration), config_(c) {}
    BezierConfig config_;
    Vec2 start_, c1_, c2_, end_;
};

// As BezierTo with all three points relative to the start.
class BezierBy : public BezierTo {
public:
    static RefPtr<BezierBy> create(double duration, const BezierConfig& c);
    void startWithTarget(Node* target) override;

private:
    using BezierTo::BezierTo;
};

// A flip-book: frame names shown one after another, `delayPerUnit` seconds each.
class Animation : public Ref {
public:
    static RefPtr<Animation> create(std::vector<std::string> frames, double delayPerUnit, bool restoreOriginalFrame);
    const std::vector<std::string>& getFrames() const { return frames_; }
    double getDelayPerUnit() const { return delay_; }
    bool getRestoreOriginalFrame() const { return restore_; }
    double getDuration() const { return delay_ * double(frames_.size()); }

private:
    std::vector<std::string> frames_;
    double delay_ = 0;
    bool restore_ = false;
};

// Plays an Animation on a sprite; with restore, the sprite gets back the frame it had before.
class Animate : public ActionInterval {
public:
    static RefPtr<Animate> create(RefPtr<Animation> animation);
    void startWithTarget(Node* target) override;
    void update(double t) override;
    void stop() override;
    const Animation* getAnimation() const { return animation_.get(); }

private:
    Animate(RefPtr<Animation> a) : ActionInterval(a->getDuration()), animation_(std::move(a)) {}
    RefPtr<Animation> animation_;
    std::string original_;
    int shown_ = -1;
};

// Implemented by nodes whose look is a percentage (radial and bar progress nodes).
class PercentageTarget {
public:
    virtual ~PercentageTarget() = default;
    virtual float getPercentage() const = 0;
    virtual void setPercentage(float percentage) = 0;
};

class ProgressFromTo : public ActionInterval {
public:
    static RefPtr<ProgressFromTo> create(double duration, float from, float to);
    void startWithTarget(Node* target) override;
    void update(double t) override;

protected:
    ProgressFromTo(double duration, float from, float to, bool fromCurrent)
        : ActionInterval(duration), from_(from), to_(to), fromCurrent_(fromCurrent) {}
    float from_, to_;
    bool fromCurrent_;
    PercentageTarget* node_ = nullptr;
};

// Progress from the node's present percentage.
class ProgressTo : public ProgressFromTo {
public:
    static RefPtr<ProgressTo> create(double duration, float to);

private:
    using ProgressFromTo::ProgressFromTo;
};

}  // namespace platform
