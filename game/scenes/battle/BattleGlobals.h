#pragma once
// Values the battle scene owns and the battle's other parts read.

// Whole 32-point tiles taken off the battlefield's width and height for the
// battle at hand, half on each side; chosen when a battle is set up and kept
// until the next one.
extern int d_GameBGResizeWidth;
extern int d_GameBGResizeHeight;

// Continues bought in the battle at hand (0 when it is set up); the next one
// costs 2 to this power in bucks.
extern int d_ContinueBuckCost;

// Steps of the first battle's tutorial (the values of TutorialState).
enum e_TutorialState {
    TUTO_NONE = 0,
    TUTO_SWIPE_RIGHT = 1,
    TUTO_RUN_RIGHT = 2,
    TUTO_SWIPE_DOWN = 3,
    TUTO_GO_RESCUE = 4,
    TUTO_RESCUED = 5,
    TUTO_ENEMY = 6,
    TUTO_ENEMY_SEEN = 7,
    TUTO_FIGHT_HINT = 8,
    TUTO_FIGHT = 9,
    TUTO_ENEMY_DOWN = 10,
    TUTO_LAST_HINT = 11,
    TUTO_DONE = 12,
    TUTO_HOWTOPLAY = 100,
};

// Step of the first battle's tutorial: 0 when none runs, 1-12 its steps,
// 100 while its how-to pages show.
extern int TutorialState;

// All four at their start values (0, no tutorial), as at load
// (ResetGameGlobals, game/app/AppGlobals.h).
void ResetBattleGlobals();
