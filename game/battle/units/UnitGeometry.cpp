/*
 * Both helpers work on sprites alone: one reads the unit sprite's box, the other sets a flash's
 * anchor and position.
 */
#include "game/battle/units/UnitGeometry.h"

#include "engine/scene/Sprite.h"
#include "game/battle/units/Unit.h"
#include "game/ui/ImageDraw.h"

eng::Rect UnitGeometry::BoundingBox(const CUnit* unit) {
    const eng::Sprite* body = Body(unit);
    return body ? body->getBoundingBox() : eng::Rect(0, 0, 0, 0);
}

void UnitGeometry::PlaceRangeFlash(eng::Sprite* flash, int direct) {
    if (!flash) return;
    switch (direct) {
    // The anchor is the flash's edge nearest the unit, so the flash extends away from it: facing
    // down, its top middle sits at (32, 12).
    case DIRECT_DOWN:
        flash->setAnchorPoint(eng::Point(0.5f, 1));
        flash->setPosition(eng::Point(32, 12));
        break;
    case DIRECT_LEFT:
        flash->setAnchorPoint(eng::Point(1, 0.5f));
        flash->setPosition(eng::Point(12, 32));
        break;
    case DIRECT_UP:
        flash->setAnchorPoint(eng::Point(0.5f, 0));
        flash->setPosition(eng::Point(32, 52));
        break;
    case DIRECT_RIGHT:
        flash->setPosition(eng::Point(52, 32));
        break;
    default:
        break;
    }
}
