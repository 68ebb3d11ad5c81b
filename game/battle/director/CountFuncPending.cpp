// Weather and air strikes: not in the game yet. These bodies keep the battle
// running without them (no weather, no strikes) until they come.
#include "game/battle/director/CountFunc.h"

void CCountFunc::CreateWeather() {}

void CCountFunc::UpdateWeather() {}

void CCountFunc::SetWindWeather(int) {}

void CCountFunc::Createvehicle() {}

void CCountFunc::CreateBombEffect() {}

void CCountFunc::vehiclePosArrow(eng::Point, eng::Point, int) {}
