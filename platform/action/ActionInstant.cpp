/*
 * Gives instant actions their effect: advance() goes through update(), which runs execute() once
 * per start and only while there is a target. No time is used, so the whole step is returned and a
 * sequence can start its next part at once.
 */
#include "platform/action/ActionInstant.h"

#include "platform/scene/Node.h"
#include "platform/scene/Sprite.h"

namespace platform {

void ActionInstant::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    done_ = false;
}

double ActionInstant::advance(double dt) {
    update(1);
    return dt;
}

void ActionInstant::update(double) {
    if (done_) return;
    // Set before the effect runs, so a call that steps this action again cannot fire it twice.
    done_ = true;
    if (target_) execute();
}

RefPtr<CallFunc> CallFunc::create(std::function<void()> fn) { return RefPtr<CallFunc>(new CallFunc(std::move(fn))); }

void CallFunc::execute() {
    // Copy first: the call may stop and release this very action.
    std::function<void()> fn = fn_;
    if (fn) fn();
}

void Show::execute() { target_->setVisible(true); }
void Hide::execute() { target_->setVisible(false); }

RefPtr<Place> Place::create(Vec2 p) {
    RefPtr<Place> a(new Place);
    a->position_ = p;
    return a;
}
void Place::execute() { target_->setPosition(position_); }

RefPtr<FlipX> FlipX::create(bool flipped) {
    RefPtr<FlipX> a(new FlipX);
    a->flipped_ = flipped;
    return a;
}
void FlipX::execute() {
    // Any other kind of node is left as it is.
    if (auto* s = dynamic_cast<Sprite*>(target_)) s->setFlippedX(flipped_);
}

void RemoveSelf::execute() { target_->removeFromParent(true); }

}  // namespace platform
