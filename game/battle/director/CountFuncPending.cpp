// Air strikes: not in the game yet. These bodies keep the battle running
// without them until they come.
#include "game/battle/director/CountFunc.h"

void CCountFunc::Createvehicle() {}

void CCountFunc::CreateBombEffect() {}

void CCountFunc::vehiclePosArrow(eng::Point, eng::Point, int) {}
