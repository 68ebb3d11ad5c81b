#pragma once
#include <atomic>
#include <chrono>
#include <cstdint>

#include "engine/platform/Clock.h"

namespace eng {

// The clock of a run started with --clock: it starts at a given second and
// runs either with the frames the program steps (60 a second, for a
// headless run that must come out the same every time) or with real time.
class PinnedClock : public Clock {
public:
    static constexpr int kFramesPerSecond = 60;

    PinnedClock(std::int64_t startSec, bool byFrames)
        : m_start(startSec), m_byFrames(byFrames), m_began(std::chrono::steady_clock::now()) {}

    std::int64_t now() const override {
        if (m_byFrames) return m_start + static_cast<std::int64_t>(m_frames.load() / kFramesPerSecond);
        const auto since = std::chrono::steady_clock::now() - m_began;
        return m_start + std::chrono::duration_cast<std::chrono::seconds>(since).count();
    }
    // One more frame has been stepped.
    void frameStepped() { m_frames.fetch_add(1); }

private:
    std::int64_t m_start;
    bool m_byFrames;
    std::chrono::steady_clock::time_point m_began;
    std::atomic<unsigned long> m_frames{0};
};

}  // namespace eng
