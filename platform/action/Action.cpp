#include "platform/action/Action.h"

namespace platform {

void Action::startWithTarget(Node* target) {
    target_ = target;
    halted_ = false;
}

double FiniteTimeAction::dueIn() const {
    const double event = nextEventIn();
    const double end = remaining();
    return event < end ? event : end;
}

}  // namespace platform
