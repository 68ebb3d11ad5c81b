#include "game/scenes/battle/BattleGlobals.h"

// Their start values are the ones ResetBattleGlobals sets, at load too.
int d_GameBGResizeWidth;
int d_GameBGResizeHeight;
int TutorialState;
int d_ContinueBuckCost;

void ResetBattleGlobals() {
    d_GameBGResizeWidth = 0;
    d_GameBGResizeHeight = 0;
    TutorialState = TUTO_NONE;
    d_ContinueBuckCost = 0;
}

namespace {
[[maybe_unused]] const bool g_Loaded = (ResetBattleGlobals(), true);
}  // namespace
