#pragma once
#include <atomic>

#include "engine/platform/Clock.h"

namespace eng {

// A clock that stands still until a test moves it. Safe to read from any
// thread.
class ManualClock : public Clock {
public:
    explicit ManualClock(std::int64_t seconds = 0) : m_now(seconds) {}
    std::int64_t now() const override { return m_now.load(); }
    void set(std::int64_t seconds) { m_now.store(seconds); }
    void advance(std::int64_t seconds) { m_now.fetch_add(seconds); }

private:
    std::atomic<std::int64_t> m_now;
};

}  // namespace eng
