/*
 * Reads the system's wall clock in fractional seconds, so adjusting that clock shifts the result.
 */
#include "platform/system/Clock.h"

#include <chrono>

namespace platform {

double RealClock::now() const {
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

}  // namespace platform
