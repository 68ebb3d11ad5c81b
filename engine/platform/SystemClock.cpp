/*
 * Gives the wall-clock time in whole seconds since the epoch, fractions dropped.
 */
#include "engine/platform/SystemClock.h"

#include <chrono>

namespace eng {

std::int64_t SystemClock::now() const {
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

}  // namespace eng
