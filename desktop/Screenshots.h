#pragma once
#include <string>
#include <vector>

#include "desktop/Options.h"

namespace eng {

class SdlRenderer;

// The frames a run writes out as PNG files (--screenshot FRAME:FILE.png).
// Each request is written once, after its frame was drawn; a missing folder
// of the file is made first.
class Screenshots {
public:
    explicit Screenshots(std::vector<ScreenshotRequest> requests);

    bool empty() const { return m_shots.empty(); }
    // True when some request asks for `frame`.
    bool wants(unsigned long frame) const;
    // The latest frame asked for; 0 when none is.
    unsigned long lastFrame() const;
    // Writes every request of `frame` from the renderer's last drawn frame.
    // Each file written or failed is reported on stdout / stderr.
    void take(unsigned long frame, SdlRenderer& renderer);
    // Reports on stderr every request that was never written (its frame
    // was not reached, or writing failed); true when there is none.
    bool reportMissing(unsigned long framesRun) const;

private:
    struct Shot {
        ScreenshotRequest request;
        bool written = false;
        bool failed = false;
    };
    std::vector<Shot> m_shots;
};

}  // namespace eng
