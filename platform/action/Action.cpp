/*
 * Starting clears the halt mark that stop() left, and a finite action falls due at its next event
 * or its end, whichever is sooner.
 */
#include "platform/action/Action.h"

namespace platform {

void Action::startWithTarget(Node* target) {
    target_ = target;
    halted_ = false;
}

double FiniteTimeAction::dueIn(double nextEvent) const {
    const double end = remaining();
    return nextEvent < end ? nextEvent : end;
}

}  // namespace platform
