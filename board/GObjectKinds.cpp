// GObject: kind codes, matching values and points.
#include "board/GObject.h"

namespace {
constexpr int kPoint3[14] = {160, 80, 120, 60, 2500, 180, 280, 320, 210, 80, 50, 60, 80, 80};
}

// Codes 140 and 144 to 159 are refused, so buildKind can take any code from 141 to 143 as a cloud
// of one to three layers.
bool GObject::isKnownCode(int code) {
    return (code >= 0 && code < 140) || (code >= 141 && code <= 143) || (code >= 160 && code < 260) ||
           code == kNullObject;
}

int GObject::getPoint3(int i) { return i >= 0 && i < 14 ? kPoint3[i] : 0; }

int GObject::getTargetType() const { return isTarget() ? colour() : -1; }

int GObject::getPoint1() const {
    if (isBomb()) return 120;
    if (isLineHorizontal() || isLineVertical()) return 80;
    return 0;
}

// A case counts before the kind: a helium object in a case gives 80, not 40.
int GObject::getPoint2() const {
    if (isLock()) return 80;
    if (isHelium() || isKeyObject()) return 40;
    return 0;
}
