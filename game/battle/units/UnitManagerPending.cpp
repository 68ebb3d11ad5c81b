// The combat steps of a unit's turn: not in the game yet. Until they come,
// shots stand still, nothing is aimed at, fired or healed, and captives are
// not rescued by touch.
#include "game/battle/units/UnitManager.h"

// Will move the unit's shots and let them hit units, blockers and the ground vehicle.
void CUnitManager::MoveShots(CUnit*) {}

// Will keep the captive's help marker at the screen edge and rescue it when the unit touches it.
void CUnitManager::RescueByTouch(CUnit*, CUnit*) {}

// Will pick the nearest enemy in the unit's range box and fire at it, or heal an ally for a medic.
void CUnitManager::TargetFireAndHeal(CUnit*) {}
