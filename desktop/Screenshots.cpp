/*
 * Keeps the list of requested frames with the outcome of each, saves them as the run reaches them
 * and reports at the end what is missing. take() marks each request as written or failed, and
 * reportMissing() reads those marks, so it belongs after the last take().
 */
#include "desktop/Screenshots.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "engine/render/SdlRenderer.h"

namespace eng {

Screenshots::Screenshots(std::vector<ScreenshotRequest> requests) {
    for (ScreenshotRequest& r : requests) m_shots.push_back(Shot{std::move(r)});
}

bool Screenshots::wants(unsigned long frame) const {
    for (const Shot& s : m_shots)
        if (s.request.frame == frame) return true;
    return false;
}

unsigned long Screenshots::lastFrame() const {
    unsigned long last = 0;
    // Requests stay in the order given, not sorted by frame, so all are looked at.
    for (const Shot& s : m_shots) last = std::max(last, s.request.frame);
    return last;
}

void Screenshots::take(unsigned long frame, SdlRenderer& renderer) {
    for (Shot& s : m_shots) {
        if (s.request.frame != frame || s.written) continue;
        const std::filesystem::path path(s.request.path);
        if (path.has_parent_path()) {
            // With an error code the call does not throw; if the folder cannot be made, the save
            // below reports the failure.
            std::error_code ignored;
            std::filesystem::create_directories(path.parent_path(), ignored);
        }
        s.written = renderer.saveScreenshot(s.request.path);
        s.failed = !s.written;
        if (s.written)
            std::printf("squad: frame %lu written to %s\n", frame, s.request.path.c_str());
        else
            std::fprintf(stderr, "squad: cannot write frame %lu to %s\n", frame, s.request.path.c_str());
    }
    std::fflush(stdout);
}

bool Screenshots::reportMissing(unsigned long framesRun) const {
    bool complete = true;
    for (const Shot& s : m_shots) {
        if (s.written) continue;
        complete = false;
        // A failed write was already reported by take(), so it only makes the result false.
        if (!s.failed)
            std::fprintf(stderr, "squad: no screenshot of frame %lu (%s): the run ended after frame %lu\n",
                         s.request.frame, s.request.path.c_str(), framesRun);
    }
    return complete;
}

}  // namespace eng
