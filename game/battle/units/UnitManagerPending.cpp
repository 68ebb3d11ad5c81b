// The per-frame battle rules, the boss and dog steering and the rescue
// marker: not in the game yet. Until they come, units stand still, nothing
// fires and the help markers stay hidden.
#include "game/battle/units/UnitManager.h"

void CUnitManager::UpdateCheck() {}

void CUnitManager::UpdateBossAI(int) {}

void CUnitManager::RescueUnitPosArrow(CUnit*, CUnit*) {}
