#pragma once
#include "engine/scene/Geometry.h"
#include "engine/scene/Sprite.h"
#include "game/battle/units/Unit.h"
#include "game/ui/ImageDraw.h"

// Where the battle's rules see a unit, and whether it can be hit. Everything
// is read from the unit sprite, in battle-layer coordinates; the map point
// (m_MapPos) only aims shots. A unit whose sprite is missing has no body: it
// has no position, is never hittable and every rule that needs a position
// passes it over.
class UnitGeometry {
public:
    // The unit sprite; null when the unit has none. Not owned: it belongs to
    // the battle layer.
    // (These few are asked for every pair of units a frame: inline.)
    static eng::Sprite* Body(const CUnit* unit) { return unit->m_UnitImage.Sprite(); }
    // The unit position: where its sprite stands.
    static eng::Point Position(const CUnit* unit) {
        const eng::Sprite* body = Body(unit);
        return body ? body->getPosition() : eng::Point(0, 0);
    }
    // The point the ground hazards, objects and vehicles test: 30 above the
    // unit position.
    static eng::Point FootPoint(const CUnit* unit) {
        const eng::Point p = Position(unit);
        return eng::Point(p.x, p.y + kFootRise);
    }
    // What shots and touches hit: 24 x 30 from (x - 12, y + 18) of the unit
    // position.
    static eng::Rect HitRect(const CUnit* unit) { return ImageDraw::GetSpriteRect(Position(unit)); }
    // The engine's bounding box of the unit sprite (what the plane's gun
    // point is tested against).
    static eng::Rect BoundingBox(const CUnit* unit);
    // Active or in panic, and fully opaque: a protected unit (after a
    // continue) or a hitman in stealth is not.
    static bool Hittable(const CUnit* unit) {
        if (unit->m_UnitState != UNIT_STATE_ACTIVE && unit->m_UnitState != UNIT_STATE_PANIC) return false;
        return Opacity(unit) == 255;
    }
    // The sprite's opacity; 0 for a unit without a body.
    static int Opacity(const CUnit* unit) {
        const eng::Sprite* body = Body(unit);
        return body ? body->getOpacity() : 0;
    }
    // Puts the range flash of an activation on the side of the unit sprite
    // that `direct` (e_direction) faces, anchored at the unit's edge there;
    // facing right keeps the flash's own anchor. Nothing for a null flash or
    // another direction.
    static void PlaceRangeFlash(eng::Sprite* flash, int direct);

private:
    static constexpr float kFootRise = 30;
};
