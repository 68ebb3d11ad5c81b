#pragma once
#include "tools/assetgen/Canvas.h"

namespace assetgen {

// Who a figure is: the side (player blue or enemy red), whether it leads
// (commander, boss) and its class 1-8 (rifle, swat, sniper, scout, ranger,
// medic, fire, hitman).
struct UnitLook {
    bool enemy = false;
    bool leader = false;
    int unitClass = 1;
};

// Poses of the unit art.
enum class UnitPose { Wait = 0, Go = 1, Death = 2 };

// One 64 x 64 unit art frame: view 1 front, 2 side (facing left), 3 back;
// frame 0-3. The unit's position is the bottom centre of the frame; the
// body fills (20, 18)-(44, 48) counted from the bottom left.
void drawUnitFrame(Canvas& out, const UnitLook& look, int view, UnitPose pose, int frame);
// One 64 x 64 dog frame: kind 1 small and fast, 2 big and heavy.
void drawDogFrame(Canvas& out, int kind, int view, UnitPose pose, int frame);

// The figure of `look` in the front view, standing (wait frame `frame`),
// scaled by `scale` with its foot point (32, 45 of the 64 x 64 frame) placed
// at (footX, footY) of `out`. Used for the title commanders, portraits and
// the boss card.
void drawStandingFigure(Canvas& out, const UnitLook& look, int frame, float scale, float footX, float footY);

// Colours of the two sides and of the class accents, shared with the rest of
// the pack.
Color sideColor(bool enemy);
Color sideDark(bool enemy);
Color classAccent(int unitClass);
const char* className(int unitClass);

}  // namespace assetgen
