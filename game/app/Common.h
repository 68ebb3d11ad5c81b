#pragma once
#include "engine/scene/Geometry.h"

// Small helpers shared by both scenes.
class Common {
public:
    // (a.x + b.x, a.y + b.y): a popup element's position relative to the
    // popup's origin turned into a screen position for hit tests.
    static eng::Point PopupSetupXY(eng::Point a, eng::Point b);
};
