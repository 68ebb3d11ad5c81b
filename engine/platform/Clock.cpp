/*
 * Holds the process-wide clock in a slot that is created on first use and refilled with the system
 * clock when empty or given null.
 */
#include "engine/platform/Clock.h"

#include "engine/platform/SystemClock.h"

namespace eng {

namespace {

std::unique_ptr<Clock>& sharedSlot() {
    static std::unique_ptr<Clock> slot;
    return slot;
}

}  // namespace

Clock& Clock::shared() {
    std::unique_ptr<Clock>& slot = sharedSlot();
    if (!slot) slot = std::make_unique<SystemClock>();
    return *slot;
}

void Clock::setShared(std::unique_ptr<Clock> clock) {
    sharedSlot() = clock ? std::move(clock) : std::make_unique<SystemClock>();
}

}  // namespace eng
