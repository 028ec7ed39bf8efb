/*
 * Drives actions that change a node over a duration. A step is added to elapsed_ and turned into
 * progress from 0 to 1, and update() computes the value from the state read at the start, so
 * rounding does not pile up from step to step. startWithTarget() must therefore run before the
 * first step. Actions that end in a call have their own advance(), which keeps them alive during
 * the call and notices when the call has stopped or restarted them.
 */
#include "platform/action/ActionInterval.h"

#include <algorithm>
#include <cmath>

#include "platform/base/Log.h"
#include "platform/scene/Node.h"
#include "platform/scene/Sprite.h"

namespace platform {

void ActionInterval::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    elapsed_ = 0;
}

double ActionInterval::advance(double dt) {
    elapsed_ += dt;
    bool done = isDone();
    // A finished action gets exactly 1.0, so the node lands on its end value whatever the division
    // would give. The duration check also keeps a zero duration out of the division.
    update(done || duration_ <= 0 ? 1.0 : std::min(1.0, elapsed_ / duration_));
    // With duration 1, a step of 0.3 at 0.9 elapsed gives 1.2, and 0.2 goes back to the caller.
    return done ? std::max(0.0, elapsed_ - duration_) : 0.0;
}

// --- delayed call ---

RefPtr<DelayedCall> DelayedCall::create(double delay, std::function<void()> fn) {
    return RefPtr<DelayedCall>(new DelayedCall(delay, std::move(fn)));
}

RefPtr<DelayedCall> DelayedCall::create(double delay, Call fn) {
    return RefPtr<DelayedCall>(new DelayedCall(delay, std::move(fn)));
}

void DelayedCall::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    called_ = false;
}

double DelayedCall::advance(double dt) {
    elapsed_ += dt;
    // The slack lets steps that add up to 0.9999999995 count as a full second.
    if (called_ || elapsed_ < duration_ - kTimeEpsilon) return 0;
    // Must come before the call: a restart from inside it leaves called_ false, and the return
    // below tells the two cases apart by that.
    called_ = true;
    // The call may stop and drop this very action; it lives until the call is over.
    RefPtr<DelayedCall> keep(this);
    if (target_) end_.run(*this);
    // Waiting again, the whole step went into the old wait.
    return halted_ || !called_ ? 0.0 : std::max(0.0, elapsed_ - duration_);
}

// Works only from inside the action's own call and before a stop; otherwise it returns false and
// changes nothing.
bool DelayedCall::again(double delay) {
    if (!end_.calling() || halted_) return false;
    restart(delay);
    return true;
}

void DelayedCall::update(double t) {
    // The step is whatever is missing up to progress t, so the call fires through the same path as
    // in normal stepping.
    if (!called_) advance(std::max(0.0, t * duration_ - elapsed_));
}

// --- move ---

RefPtr<MoveTo> MoveTo::create(double d, Vec2 to) { return RefPtr<MoveTo>(new MoveTo(d, to)); }

void MoveTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Read at each start, so the same action can run again from wherever the node then is.
    start_ = target->getPosition();
    delta_ = value_ - start_;
}

void MoveTo::update(double t) {
    if (target_) target_->setPosition(start_ + delta_ * float(t));
}

RefPtr<MoveBy> MoveBy::create(double d, Vec2 by) { return RefPtr<MoveBy>(new MoveBy(d, by)); }

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getPosition();
    // The value is an offset, not an end point: from (10, 0), a value of (5, 0) leads to (15, 0).
    delta_ = value_;
}

RefPtr<MoveToThenCall> MoveToThenCall::create(double d, Vec2 to, std::function<void()> fn) {
    return RefPtr<MoveToThenCall>(new MoveToThenCall(d, to, std::move(fn)));
}

RefPtr<MoveToThenCall> MoveToThenCall::create(double d, Vec2 to, Call fn) {
    return RefPtr<MoveToThenCall>(new MoveToThenCall(d, to, std::move(fn)));
}

void MoveToThenCall::startWithTarget(Node* target) {
    MoveTo::startWithTarget(target);
    called_ = false;
}

double MoveToThenCall::advance(double dt) {
    // The move is over, so the whole step belongs to whatever comes next.
    if (called_) return dt;
    // As ActionInterval::advance, with the move's own look.
    elapsed_ += dt;
    const bool reached = elapsed_ >= duration_ - kTimeEpsilon;
    MoveTo::update(reached || duration_ <= 0 ? 1.0 : std::min(1.0, elapsed_ / duration_));
    if (!reached) return 0;
    // Taken before the call, which may send the move on and so change elapsed_ and duration_.
    const double left = std::max(0.0, elapsed_ - duration_);
    called_ = true;
    // The call may stop and drop this very action; it lives until the call is over.
    RefPtr<MoveToThenCall> keep(this);
    if (target_) end_.run(*this);
    // Sent on by its call, it has only started again: nothing of the step is left over.
    return halted_ || !called_ ? 0.0 : left;
}

// Gives the move a new end and duration from inside its own call, without a new action. Outside
// the call or after a stop it returns false and leaves the move alone.
bool MoveToThenCall::moveOn(double duration, Vec2 to) {
    if (!end_.calling() || halted_) return false;
    // Set before the restart, because a start derives delta_ from value_.
    value_ = to;
    restart(duration);
    return true;
}

// Eased or nested: the move to progress t, and the call once it is reached.
void MoveToThenCall::update(double t) {
    if (called_) return;
    if (t < 1.0) {
        MoveTo::update(t);
        return;
    }
    // Updates below 1 do not touch elapsed_, so this step covers the entire rest of the duration
    // and makes advance() place the node at its end and run the call.
    advance(std::max(0.0, duration_ - elapsed_));
}

// --- scale ---

RefPtr<ScaleTo> ScaleTo::create(double d, float sx, float sy) { return RefPtr<ScaleTo>(new ScaleTo(d, sx, sy)); }

RefPtr<ScaleBy> ScaleBy::create(double d, float sx, float sy) {
    RefPtr<ScaleBy> a(new ScaleBy(d, sx, sy));
    a->relative_ = true;
    return a;
}

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
    // In spite of its name, factorX_ holds the scale to end at: a relative 1.5 on a node scaled by
    // 2 gives 3.
    factorX_ = relative_ ? startX_ * endX_ : endX_;
    factorY_ = relative_ ? startY_ * endY_ : endY_;
}

void ScaleTo::update(double t) {
    if (!target_) return;
    target_->setScaleX(startX_ + (factorX_ - startX_) * float(t));
    target_->setScaleY(startY_ + (factorY_ - startY_) * float(t));
}

// --- rotate ---

RefPtr<RotateTo> RotateTo::create(double d, float deg) { return RefPtr<RotateTo>(new RotateTo(d, deg)); }

void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = std::fmod(target->getRotation(), 360.0f);
    delta_ = value_ - start_;
    // Turns the short way round: from 350 to 10 the difference of -340 becomes 20, and the
    // rotation ends at 370, the same direction as 10.
    if (delta_ > 180) delta_ -= 360;
    if (delta_ < -180) delta_ += 360;
}

void RotateTo::update(double t) {
    if (target_) target_->setRotation(start_ + delta_ * float(t));
}

RefPtr<RotateBy> RotateBy::create(double d, float deg) { return RefPtr<RotateBy>(new RotateBy(d, deg)); }

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getRotation();
    // Unlike RotateTo, the angle is not shortened: 720 makes two full turns.
    delta_ = value_;
}

// --- fade ---

RefPtr<FadeTo> FadeTo::create(double d, uint8_t o) { return RefPtr<FadeTo>(new FadeTo(d, o)); }

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    from_ = target->getOpacity();
}

void FadeTo::update(double t) {
    // Computed in double so that fading down gives a negative difference, then rounded: halfway
    // from 255 to 0 is 127.5, which becomes 128.
    if (target_) target_->setOpacity(uint8_t(std::lround(from_ + (double(to_) - from_) * t)));
}

// --- Bézier ---

namespace {
// One coordinate of a cubic curve. The weights add up to 1: t = 0 gives a, t = 1 gives d, and t =
// 0.5 weighs the four by 1/8, 3/8, 3/8 and 1/8.
float bezierAt(float a, float b, float c, float d, float t) {
    float u = 1 - t;
    return u * u * u * a + 3 * t * u * u * b + 3 * t * t * u * c + t * t * t * d;
}
}  // namespace

RefPtr<BezierTo> BezierTo::create(double d, const BezierConfig& c) { return RefPtr<BezierTo>(new BezierTo(d, c)); }

void BezierTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getPosition();
    c1_ = config_.controlPoint_1;
    c2_ = config_.controlPoint_2;
    end_ = config_.endPosition;
}

void BezierTo::update(double t) {
    if (!target_) return;
    float ft = float(t);
    target_->setPosition(Vec2(bezierAt(start_.x, c1_.x, c2_.x, end_.x, ft), bezierAt(start_.y, c1_.y, c2_.y, end_.y, ft)));
}

RefPtr<BezierBy> BezierBy::create(double d, const BezierConfig& c) { return RefPtr<BezierBy>(new BezierBy(d, c)); }

void BezierBy::startWithTarget(Node* target) {
    // Runs first because it reads start_; the three points it copies as absolute are then replaced
    // by offsets from that start. config_ stays unchanged, so a later run is relative to its own
    // start.
    BezierTo::startWithTarget(target);
    c1_ = start_ + config_.controlPoint_1;
    c2_ = start_ + config_.controlPoint_2;
    end_ = start_ + config_.endPosition;
}

// --- flip-book ---

RefPtr<Animation> Animation::create(std::vector<std::string> frames, double delayPerUnit, bool restoreOriginalFrame) {
    RefPtr<Animation> a = makeRef<Animation>();
    a->frames_ = std::move(frames);
    a->delay_ = delayPerUnit;
    a->restore_ = restoreOriginalFrame;
    return a;
}

RefPtr<Animate> Animate::create(RefPtr<Animation> animation) {
    if (!animation) return nullptr;
    return RefPtr<Animate>(new Animate(std::move(animation)));
}

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Matches no frame index, so the first update sets a frame even when that is frame 0.
    shown_ = -1;
    auto* sprite = dynamic_cast<Sprite*>(target);
    // The action still runs for its full duration on such a target, but update() shows nothing.
    if (!sprite) KERROR("Animate: the target is not a sprite");
    original_ = sprite ? sprite->getSpriteFrameName() : "";
}

void Animate::update(double t) {
    auto* sprite = dynamic_cast<Sprite*>(target_);
    const auto& frames = animation_->getFrames();
    if (!sprite || frames.empty()) return;
    // Frame i shows from i * delay on; the last one stays to the end.
    int n = int(frames.size());
    // With 4 frames, t = 0.5 gives frame 2, and t = 1 would give 4 and is held at 3. The small
    // addition keeps a t that rounding left just under a frame's start from showing the previous
    // frame.
    int i = std::min(n - 1, int(std::floor(t * n + 1e-9)));
    if (i != shown_) {
        shown_ = i;
        sprite->setSpriteFrame(frames[size_t(i)]);
    }
}

void Animate::stop() {
    // The frame has to be put back before the base stop(), which clears target_.
    if (animation_->getRestoreOriginalFrame() && !original_.empty())
        if (auto* sprite = dynamic_cast<Sprite*>(target_)) sprite->setSpriteFrame(original_);
    ActionInterval::stop();
}

// --- progress ---

RefPtr<ProgressFromTo> ProgressFromTo::create(double d, float from, float to) {
    return RefPtr<ProgressFromTo>(new ProgressFromTo(d, from, to, false));
}

// The 0 is only a placeholder: the last argument makes each start replace it with the node's
// current percentage.
RefPtr<ProgressTo> ProgressTo::create(double d, float to) { return RefPtr<ProgressTo>(new ProgressTo(d, 0, to, true)); }

void ProgressFromTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    node_ = dynamic_cast<PercentageTarget*>(target);
    if (!node_) KERROR("progress action: the target has no percentage");
    if (node_ && fromCurrent_) from_ = node_->getPercentage();
}

void ProgressFromTo::update(double t) {
    // target_ is checked as well as node_, because it is what stop() clears.
    if (node_ && target_) node_->setPercentage(from_ + (to_ - from_) * float(t));
}

}  // namespace platform
