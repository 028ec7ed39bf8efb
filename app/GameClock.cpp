/*
 * Reads the director's clock floored to whole seconds, so 12.9 gives 12.
 */
#include "app/GameClock.h"

#include <cmath>
#include <ctime>

#include "platform/system/Director.h"

long gameNow() {
    if (platform::Director* d = platform::Director::getInstance()) return long(std::floor(d->now()));
    return long(std::time(nullptr));
}
