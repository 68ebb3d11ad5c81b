#include "game/scenes/battle/BattleGlobals.h"

// Its start value is the one ResetBattleGlobals sets, at load too.
int TutorialState;

void ResetBattleGlobals() { TutorialState = TUTO_NONE; }

namespace {
[[maybe_unused]] const bool g_Loaded = (ResetBattleGlobals(), true);
}  // namespace
