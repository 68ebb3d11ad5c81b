#include "engine/platform/SystemClock.h"

#include <ctime>

namespace eng {

std::int64_t SystemClock::now() const {
    timespec ts;
    clock_gettime(CLOCK_REALTIME, &ts);
    return static_cast<std::int64_t>(ts.tv_sec);
}

}  // namespace eng
