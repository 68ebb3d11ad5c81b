/*
 * Finds the window's middle afresh on each call and turns window touches into popup coordinates.
 */
#include "game/ui/PopupGeometry.h"

#include "game/app/Common.h"
#include "game/app/DeviceWH.h"

eng::Point PopupGeometry::Centre() {
    const eng::Point wh = DeviceWH::WH();
    return eng::Point(wh.x / 2, wh.y / 2);
}

eng::Point PopupGeometry::Into(eng::Point p, eng::Point half) {
    return Common::PopupSetupXY(p, half - Centre());
}
