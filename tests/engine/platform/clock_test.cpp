/*
 * Checks that the shared clock follows the system until a manual one replaces it, and that times
 * beyond 32 bits survive. The shared clock is process-wide, so the test that swaps it resets it
 * before and after.
 */
#include <gtest/gtest.h>

#include <ctime>
#include <memory>

#include "engine/platform/Clock.h"
#include "engine/platform/ManualClock.h"
#include "engine/platform/SystemClock.h"

TEST(Clock, SharedClockIsTheSystemClockUntilATestSetsOne) {
    eng::Clock::setShared(nullptr);
    // The reading is bracketed by two calls to time(), so the check holds however long the lines
    // between them take.
    const std::int64_t before = static_cast<std::int64_t>(std::time(nullptr));
    const std::int64_t now = eng::Clock::shared().now();
    const std::int64_t after = static_cast<std::int64_t>(std::time(nullptr));
    // time() reads a coarser clock that may lag the precise one by a tick
    // near a second's boundary.
    EXPECT_GE(now, before);
    EXPECT_LE(now, after + 1);

    auto manual = std::make_unique<eng::ManualClock>(1767225600);
    eng::ManualClock* clock = manual.get();
    eng::Clock::setShared(std::move(manual));
    EXPECT_EQ(eng::Clock::shared().now(), 1767225600);
    clock->advance(144000);
    EXPECT_EQ(eng::Clock::shared().now(), 1767225600 + 144000);
    clock->set(5);
    EXPECT_EQ(eng::Clock::shared().now(), 5);

    eng::Clock::setShared(nullptr);
    EXPECT_NE(dynamic_cast<eng::SystemClock*>(&eng::Clock::shared()), nullptr);
}

TEST(Clock, TimesPastTheYear2038AreKept) {
    eng::ManualClock clock(2147483647);
    clock.advance(72000);
    // The start is the largest signed 32-bit value. LL makes the expected sum 64 bits wide, as
    // adding 72000 in an int would overflow.
    EXPECT_EQ(clock.now(), 2147483647LL + 72000);
}
