/*
 * Bends the time line of an inner action: the wrapper counts the elapsed time, and its progress
 * goes through ease() before it reaches the inner update(). The inner action forecasts events on
 * its own time line, so eventAfter() carries them back through inverse(), which must undo ease()
 * exactly.
 */
#include "platform/action/ActionEase.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform {

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    inner_->startWithTarget(target);
}

void ActionEase::update(double t) { inner_->update(ease(t)); }

void ActionEase::stop() {
    inner_->stop();
    ActionInterval::stop();
}

double ActionEase::eventAfter(double t, double innerEvent) const {
    if (innerEvent == kNoEvent || duration_ <= 0) return innerEvent;
    // For a sine ease of 2 seconds at t = 0 with an inner event after 1 second, u is 0.5,
    // inverse(u) is 2/3, and the event comes after about 1.33 seconds.
    double u = std::min(1.0, ease(t) + innerEvent / duration_);
    return std::max(0.0, inverse(u) * duration_ - t * duration_);
}

double ActionEase::nextEventIn() const {
    double t = duration_ > 0 ? std::min(1.0, elapsed_ / duration_) : 1.0;
    return eventAfter(t, inner_->nextEventIn());
}

double ActionEase::firstEventAt() const { return eventAfter(0, inner_->firstEventAt()); }

RefPtr<EaseSineIn> EaseSineIn::create(RefPtr<FiniteTimeAction> inner) {
    if (!inner) return nullptr;
    return RefPtr<EaseSineIn>(new EaseSineIn(std::move(inner)));
}

double EaseSineIn::ease(double t) const { return 1 - std::cos(t * std::numbers::pi / 2); }
double EaseSineIn::inverse(double u) const { return std::acos(std::clamp(1 - u, -1.0, 1.0)) * 2 / std::numbers::pi; }

}  // namespace platform
