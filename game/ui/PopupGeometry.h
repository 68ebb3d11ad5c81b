#pragma once
#include "engine/scene/Geometry.h"

// Where the popups of both scenes stand and how a touch reaches their
// buttons. Every popup and table overlay (the title's popups, the message
// popup both scenes show, the battle's pause popup, result screen and how-to
// pages) is one background anchored at its middle on the middle of the
// window; its elements are its children, placed in its own coordinates
// (origin at its lower-left corner), and are hit-tested there.
class PopupGeometry {
public:
    // Half of each background, in points.
    // "yesno_background.png" (324 x 164): the message popup.
    static constexpr eng::Point kMessageHalf{162, 82};
    // "table_background.png" (460 x 300): the title's commander select,
    // friend, shop and how-to-play popups; the battle's pause popup, result
    // screen and how-to pages.
    static constexpr eng::Point kTableHalf{230, 150};
    // "tablesmall_background.png" (280 x 260): the game-services popup.
    static constexpr eng::Point kSmallTableHalf{140, 130};

    // Where a background stands: the middle of the window (W/2, H/2).
    static eng::Point Centre();
    // A touch point p (window coordinates) in the coordinates of a
    // background of half size `half`: p + (half - (W/2, H/2)), through
    // Common::PopupSetupXY. The background's current scale is ignored, so a
    // touch during a pop-in or a closing is judged against the full-size
    // layout.
    static eng::Point Into(eng::Point p, eng::Point half);
};
