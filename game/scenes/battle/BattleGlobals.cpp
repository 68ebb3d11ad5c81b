#include "game/scenes/battle/BattleGlobals.h"

int d_GameBGResizeWidth = 0;
int d_GameBGResizeHeight = 0;
int TutorialState = 0;
int d_ContinueBuckCost = 0;
