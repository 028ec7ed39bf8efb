#include "platform/action/Action.h"

namespace platform {

void Action::startWithTarget(Node* target) {
    target_ = target;
    halted_ = false;
}

}  // namespace platform
