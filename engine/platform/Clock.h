#pragma once
#include <cstdint>
#include <memory>

namespace eng {

// The time of day the game reads: whole seconds since the epoch.
class Clock {
public:
    virtual ~Clock() = default;
    // Whole seconds since 1970-01-01 00:00 UTC (fractions dropped).
    virtual std::int64_t now() const = 0;

    // The one clock the game reads: the system's clock unless a test or the
    // program set another one.
    static Clock& shared();
    // Takes ownership of `clock` and frees the previous one, so no reference
    // to the old clock may be held across this call. Null puts the system
    // clock back.
    static void setShared(std::unique_ptr<Clock> clock);
};

}  // namespace eng
